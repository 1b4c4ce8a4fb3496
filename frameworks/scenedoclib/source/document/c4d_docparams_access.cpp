// Document accessors: the active render settings and the walk over the document's nodes.
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_debug.h"

namespace scenedoc {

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

void BaseDocument::SetActiveRenderData(BaseList2D* renderData) {
  for (BaseList2D* rd = GetFirstRenderData(); rd; rd = rd->GetNext()) {
    rd->DelBit(RENDERDATA_ACTIVE_BIT);
  }
  if (renderData) renderData->SetBit(RENDERDATA_ACTIVE_BIT);
}

Bool BaseDocument::VisitAll() {
  VisitBegin();
  for (BaseList2D* layer = GetFirstLayer(); layer; layer = layer->GetNext()) VisitLayer(layer);
  for (BaseList2D* object = GetFirstObject(); object; object = object->GetNext()) {
    VisitObject(object);
  }
  return true;
}

Bool BaseDocument::VisitLayer(BaseList2D* layer) {
  if (!layer) return false;
  for (GeListNode* child = layer->GetDown(); child; child = child->GetNext()) {
    VisitLayer(static_cast<BaseList2D*>(child));
  }
  return true;
}

namespace {

constexpr Int32 kDeformedBit = 512;
constexpr Int32 kPlainChunk = 5154;
constexpr Int32 kPolygonChunk = 1001091;

// Walks along deform caches while the current one (or, without one, the object) carries bit 512:
// true when the chain ends in a deform cache with neither cache of its own.
Bool DeformChainEnds(const BaseObject* object) {
  const BaseObject* current = object;
  // Cache chains are made in memory and bounded by what was built, but a cycle must not hang.
  for (Int32 depth = 0; current && depth < 4096; ++depth) {
    const BaseObject* deform = current->GetDeformCache();
    if (!(deform ? deform->GetBit(kDeformedBit) : current->GetBit(kDeformedBit))) return false;
    if (!deform || (!deform->GetDeformCache() && !deform->GetCache())) return true;
    current = deform;
  }
  return false;
}

// The deform-cache test of the object walk.
Bool DeformCacheVisible(const BaseDocument& document, const BaseObject* object) {
  const Int32 chunk = object->GetChunkType();
  if (!document.GetHeaderFlag() || !object->GetBit(kDeformedBit) || (chunk != kPlainChunk && chunk != kPolygonChunk) ||
      !DeformChainEnds(object))
    return !object->QueryPayloadFlag();
  const BaseObject* deform = object->GetDeformCache();
  return deform && deform->GetCache();
}

}  // namespace

Bool BaseDocument::VisitObject(BaseList2D* object) {
  if (!object) return false;
  if (BaseObject* node = dynamic_cast<BaseObject*>(object)) {
    if (BaseObject* cache = node->GetCache())
      VisitObject(cache);
    else if (BaseObject* deform = node->GetDeformCache(); deform && DeformCacheVisible(*this, node))
      VisitObject(deform);
  }
  for (GeListNode* child = object->GetDown(); child; child = child->GetNext()) {
    VisitObject(static_cast<BaseList2D*>(child));
  }
  return true;
}

}  // namespace scenedoc
