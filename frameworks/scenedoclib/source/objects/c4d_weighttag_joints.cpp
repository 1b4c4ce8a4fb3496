// Weight tag payload: the joint list shown for the entries and resetting their bind poses.
#include "c4d_basecontainer.h"
#include "c4d_baseobject.h"
#include "c4d_entrytree.h"
#include "c4d_link.h"
#include "c4d_weighttag.h"

namespace scenedoc {

namespace {

// Null for a missing link, for a link without a target and for a target that is not an object.
BaseObject* LinkedObject(const BaseLink* link) { return link ? dynamic_cast<BaseObject*>(link->GetLink()) : nullptr; }

String NameOf(const BaseObject* object) { return object ? object->GetName() : String(); }

}  // namespace

Bool WeightTagData::BuildJointList() {
  BaseList2D* node = GetNode();
  BaseContainer* data = node ? node->GetDataInstance() : nullptr;
  if (!data) return false;
  auto* tree = static_cast<EntryTreeData*>(data->GetValuePointer(WEIGHTTAG_JOINT_LIST, CUSTOMDATATYPE_ENTRYTREE));
  // The container may hold no tree under this id yet. An empty one is stored and then fetched
  // again, because the rows have to go into the container's own value.
  if (!tree) {
    data->SetData(WEIGHTTAG_JOINT_LIST, GeData::OfType(CUSTOMDATATYPE_ENTRYTREE));
    tree = static_cast<EntryTreeData*>(data->GetValuePointer(WEIGHTTAG_JOINT_LIST, CUSTOMDATATYPE_ENTRYTREE));
    if (!tree) return false;
  }
  tree->Clear();
  if (!tree->SetOwnerLink(node)) return false;
  for (Int64 i = 0; i < entries.GetCount(); ++i) {
    const WeightTagJoint& entry = entries[i];
    BaseObject* object = entry.GetJoint();
    const UInt32 flags = (entry.flags & WEIGHTJOINT_MARKED) ? ENTRYTREE_SELECTED : 0;
    EntryTreeEntry* row = tree->AppendEntry(Int32(i), NameOf(object), object, GeData(), flags);
    if (!row) return false;
    // Starts anew for each entry. Handing the last inserted row to the next insertion keeps the
    // rows in the order of entry.links.
    EntryTreeEntry* previous = nullptr;
    for (Int64 k = 0; k < entry.links.GetCount(); ++k) {
      const JointLink& link = entry.links[k];
      BaseObject* linked = LinkedObject(link.record.link);
      previous = tree->InsertEntry(link.value, NameOf(linked), linked, GeData(), 0, row, previous);
      if (!previous) return false;
    }
  }
  return true;
}

// Index -1 gives the range 0 to count, and index 2 gives 2 to 3, so one loop serves both. With no
// entries, -1 succeeds and does nothing, while index 0 fails.
Bool WeightTagData::ResetBindPose(Int32 index, Bool skipFixed) {
  const Int64 count = entries.GetCount();
  if (index < -1 || index >= count) return false;
  const Int64 first = index < 0 ? 0 : index;
  const Int64 end = index < 0 ? count : index + 1;
  for (Int64 i = first; i < end; ++i) {
    WeightTagJoint& entry = entries[i];
    Matrix pose;
    Float64 length = 0.0;
    // The null bind set makes ComputeBind use the objects' current matrices. It can write to its
    // outputs and still return null, so they go into locals and the entry changes after a success
    // only.
    if (!entry.ComputeBind(pose, length, skipFixed, nullptr)) continue;
    entry.bindMatrix = pose;
    MatrixInverse(entry.bindMatrixInverse, pose);
    entry.length = length;
  }
  return true;
}

}  // namespace scenedoc
