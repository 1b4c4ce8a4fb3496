// Comparing shaders by their containers, following links into linked shaders once each.
#include <algorithm>
#include <vector>

#include "c4d_baseshader.h"
#include "c4d_containerbrowser.h"
#include "c4d_link.h"

namespace scenedoc {

namespace {

using VisitedShaders = std::vector<const BaseList2D*>;

// Null counts as no shader. The test asks for the common shader type instead of one plug-in id, so
// it covers the shader kinds together.
Bool IsShader(const BaseList2D* node) { return node && node->IsInstanceOf(SHADER_BASE_TYPE); }

// Only a's entries drive the loop, so an id that exists in b alone is not looked at. The visited
// list is passed by reference through nested containers and linked shaders alike.
Bool CompareContainers(const BaseContainer& a, const BaseContainer& b, VisitedShaders& visited) {
  ContainerBrowser browser(&a);
  Int32 id = 0;
  GeData* first = nullptr;
  while (browser.GetNext(&id, &first)) {
    const GeData& second = b.GetData(id);
    const Int32 type = first->GetType();
    if (type == GeDataType::Container && second.GetType() == GeDataType::Container) {
      if (!CompareContainers(*first->GetContainer(), *second.GetContainer(), visited)) return false;
      continue;
    }
    if (type != GeDataType::BaseLink) {
      if (*first != second) return false;
      continue;
    }
    if (second.GetType() != GeDataType::BaseLink) return false;
    const BaseList2D* p = first->GetLink();
    const BaseList2D* q = second.GetLink();
    // Links to the same node pass. Different targets can pass only where each non-null one is a
    // shader, because only shaders are compared by content.
    if (p != q && ((p && !IsShader(p)) || (q && !IsShader(q)))) return false;
    if (!p) {
      if (q) continue;
      const BaseLink* la = first->GetBaseLink();
      const BaseLink* lb = second.GetBaseLink();
      const GeAliasGoal* ga = la ? la->GetAliasGoal() : nullptr;
      const GeAliasGoal* gb = lb ? lb->GetAliasGoal() : nullptr;
      if (ga && gb && ga != gb) return false;
      continue;
    }
    if (q && IsShader(p) && IsShader(q) &&
        std::find(visited.begin(), visited.end(), p) == visited.end()) {
      // Recorded before the descent, so shaders that link each other in a ring end the recursion
      // instead of repeating it.
      visited.push_back(p);
      if (!CompareContainers(p->GetDataContainer(), q->GetDataContainer(), visited)) return false;
    }
  }
  return true;
}

}  // namespace

Bool BaseShader::Compare(const BaseShader* a, const BaseShader* b) {
  // Two null shaders do not count as equal either.
  if (!a || !b) return false;
  VisitedShaders visited;
  return CompareContainers(a->GetDataContainer(), b->GetDataContainer(), visited);
}

}  // namespace scenedoc
