// Document accessors: the active render settings and the walk over the document's nodes.
#include "c4d_basedocument.h"
#include "c4d_debug.h"

namespace scenedoc {

// The first node with the active bit wins. When none has it, the first node is marked as well as
// returned, so this getter can change the document.
BaseList2D* BaseDocument::GetActiveRenderData() {
  BaseList2D* first = GetFirstRenderData();
  if (!first) {
    SCENEDOC_DEBUGSTOP("c4d_basedocument");
    return nullptr;
  }
  for (BaseList2D* rd = first; rd; rd = rd->GetNext()) {
    if (rd->GetBit(RENDERDATA_ACTIVE_BIT)) return rd;
  }
  first->SetBit(RENDERDATA_ACTIVE_BIT);
  return first;
}

// The old marks are cleared before the new one is set. With null none stays marked, and the next
// GetActiveRenderData picks the first node.
void BaseDocument::SetActiveRenderData(BaseList2D* renderData) {
  for (BaseList2D* rd = GetFirstRenderData(); rd; rd = rd->GetNext()) {
    rd->DelBit(RENDERDATA_ACTIVE_BIT);
  }
  if (renderData) renderData->SetBit(RENDERDATA_ACTIVE_BIT);
}

// VisitBegin comes before the walk, then layers, then objects. The results of the single visits
// are not used.
Bool BaseDocument::VisitAll() {
  VisitBegin();
  for (BaseList2D* layer = GetFirstLayer(); layer; layer = layer->GetNext()) VisitLayer(layer);
  for (BaseList2D* object = GetFirstObject(); object; object = object->GetNext()) {
    VisitObject(object);
  }
  return true;
}

// Goes down into the children only; siblings of the given node belong to the caller's loop,
// otherwise subtrees would be walked repeatedly.
Bool BaseDocument::VisitLayer(BaseList2D* layer) {
  if (!layer) return false;
  for (GeListNode* child = layer->GetDown(); child; child = child->GetNext()) {
    VisitLayer(static_cast<BaseList2D*>(child));
  }
  return true;
}

Bool BaseDocument::VisitObject(BaseList2D* object) {
  if (!object) return false;
  for (GeListNode* child = object->GetDown(); child; child = child->GetNext()) {
    VisitObject(static_cast<BaseList2D*>(child));
  }
  return true;
}

}  // namespace scenedoc
