#include "c4d_fieldlist.h"

#include "c4d_memory.h"

namespace scenedoc {

namespace {

const FieldList* AsList(const void* data) { return static_cast<const FieldList*>(data); }

GeListNode* FirstLayerOf(const FieldList* list) {
  return list && list->GetLayers() ? list->GetLayers()->GetFirst() : nullptr;
}

// Walks two layer trees in step, depth first, and calls visit for each pair. False as soon as
// the shapes part (one side has children, a next sibling or an ancestor's sibling where the
// other has none) or visit answers false; true when both walks end together.
template <typename Visit>
Bool WalkInStep(GeListNode* left, GeListNode* right, Visit visit) {
  while (left && right) {
    if (!visit(left, right)) return false;
    GeListNode* leftDown = left->GetDown();
    GeListNode* rightDown = right->GetDown();
    if (!leftDown != !rightDown) return false;
    if (leftDown) {
      left = leftDown;
      right = rightDown;
      continue;
    }
    for (;;) {
      GeListNode* leftNext = left->GetNext();
      GeListNode* rightNext = right->GetNext();
      if (!leftNext != !rightNext) return false;
      if (leftNext) {
        left = leftNext;
        right = rightNext;
        break;
      }
      left = left->GetUp();
      right = right->GetUp();
      if (!left != !right) return false;
      if (!left) return true;
    }
  }
  return !left && !right;
}

Bool SameLayers(const GeListNode* left, const GeListNode* right) {
  const FieldLayer* a = dynamic_cast<const FieldLayer*>(left);
  const FieldLayer* b = dynamic_cast<const FieldLayer*>(right);
  return a && b && a->SameLayer(*b);
}

}  // namespace

FieldList::~FieldList() {
  RootList2D* layers = _layers;
  FreeRootList(layers);
  _layers = nullptr;
}

Bool FieldList::MakeLayers() {
  if (!_layers) _layers = NewObj<FieldlayerRootNode>();
  return _layers != nullptr;
}

FieldLayer* FieldList::GetFirstLayer() const { return static_cast<FieldLayer*>(FirstLayerOf(this)); }

void* FieldListDataTypeClass::AllocData() {
  FieldList* list = NewObj<FieldList>();
  if (list && !list->MakeLayers()) DeleteObj(list);
  return list;
}

void FieldListDataTypeClass::FreeData(void* data) {
  FieldList* list = static_cast<FieldList*>(data);
  DeleteObj(list);
}

Bool FieldListDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation* translation) {
  const FieldList* from = AsList(source);
  FieldList* to = static_cast<FieldList*>(destination);
  if (!from || !to || !to->MakeLayers()) return false;
  if (from == to) return true;
  GeListNode* fromFirst = FirstLayerOf(from);
  GeListNode* toFirst = to->GetLayers()->GetFirst();
  const auto anyPair = [](GeListNode*, GeListNode*) { return true; };
  if (WalkInStep(fromFirst, toFirst, anyPair)) {
    // Same shape: only the layers that differ are overwritten, each without its children, so
    // the destination's tree stays as it is.
    Bool ok = true;
    WalkInStep(fromFirst, toFirst, [&](GeListNode* a, GeListNode* b) {
      const FieldLayer* layer = dynamic_cast<const FieldLayer*>(a);
      FieldLayer* target = dynamic_cast<FieldLayer*>(b);
      if (!layer || !target) return ok = false;
      if (layer->SameLayer(*target)) return true;
      if (!layer->CopyNode(target, COPYFLAGS_LIST_CLONE, translation)) return ok = false;
      target->SetType(layer->GetLayerType());
      return true;
    });
    if (!ok) return false;
  } else if (from->GetLayers()) {
    if (!from->GetLayers()->CopyNode(to->GetLayers(), 0, translation)) return false;
  } else {
    to->GetLayers()->FlushAll();
  }
  to->_settingA = from->_settingA;
  to->_settingB = from->_settingB;
  return true;
}

Int32 FieldListDataTypeClass::CompareData(const void* a, const void* b) {
  const FieldList* left = AsList(a);
  const FieldList* right = AsList(b);
  if (!left || !right) return 1;
  if (!WalkInStep(FirstLayerOf(left), FirstLayerOf(right), &SameLayers)) return 1;
  return left->_settingB != right->_settingB ? 1 : 0;
}

}  // namespace scenedoc
