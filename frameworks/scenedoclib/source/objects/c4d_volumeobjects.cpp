// Volume group and volume builder payloads: their object lists, defaults, file form and copies.
#include "c4d_volumeobjects.h"

#include "c4d_basecontainer.h"
#include "c4d_baselist2d.h"
#include "c4d_customdatatype.h"
#include "c4d_entrytree.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_parameterpath.h"
#include "c4d_rootlists.h"

namespace scenedoc {

namespace {

// An entry tree whose owner link points at the node.
void StoreOwnedEntryTree(BaseList2D* node, Int32 id) {
  // The link has to be set on the tree inside the container, so the code works on the value
  // SetData returns and not on the temporary passed in. If either pointer is null the link is left
  // unset and the caller is not told.
  GeData* stored = node->GetDataInstance()->SetData(id, GeData::OfType(CUSTOMDATATYPE_ENTRYTREE));
  auto* tree = stored ? static_cast<EntryTreeData*>(stored->GetValuePointer(CUSTOMDATATYPE_ENTRYTREE)) : nullptr;
  if (tree) tree->SetOwnerLink(node);
}

Bool CopyRootList(const RootObject* source, RootObject* dest, Int32 flags, LinkTranslation* translation) {
  return source && dest && source->CopyTo(dest, flags, translation);
}

}  // namespace

// --- ObjectListPayload

ObjectListPayload::~ObjectListPayload() { FreeList(); }

// An existing list is reused, so Init can run again on the same payload without allocating a
// second one; by default its old contents are flushed.
Bool ObjectListPayload::PrepareList(BaseList2D* owner, Bool empty) {
  if (!_objects) _objects = AllocRootObject();
  if (!_objects) return false;
  _objects->SetOwner(owner);
  if (empty) _objects->FlushAll();
  return true;
}

void ObjectListPayload::FreeList() {
  RootList2D* list = _objects;
  FreeRootList(list);
  // VolumeGroupData::Free and the destructor both come through here. Clearing the member keeps the
  // second pass from freeing the same list again.
  _objects = nullptr;
}

// --- VolumeGroupData

VolumeGroupData* VolumeGroupData::Alloc() { return NewObj<VolumeGroupData>(); }

Bool VolumeGroupData::Init() {
  BaseList2D* node = GetNode();
  if (!node || !PrepareList(node)) return false;
  StoreOwnedEntryTree(node, 6001);
  return true;
}

void VolumeGroupData::Free() { FreeList(); }

Bool VolumeGroupData::Write(HyperFile* hf) const {
  // The closing false is the flag that ReadData fetches as more; it says that nothing further
  // follows the list.
  return GetNode() && _objects && _objects->WriteChunk(hf, CHUNK_PAYLOAD_OBJECTS) && hf->WriteBool(false);
}

Bool VolumeGroupData::ReadData(HyperFile* hf, Int32, Int32 level) {
  if (!GetNode() || !_objects || !_objects->ReadChunk(hf, true)) return false;
  // A level 0 record ends after the list, so reading the flag there would run past its data. From
  // level 1 on the flag is read, and a true one makes the reader skip the rest of the chunk.
  if (level < 1) return true;
  Bool more = false;
  if (!hf->ReadBool(more)) return false;
  return !more || hf->SkipToChunkEnd();
}

Bool VolumeGroupData::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  auto* target = dynamic_cast<VolumeGroupData*>(dest);
  if (target == this) return true;
  return target && CopyRootList(_objects, target->_objects, flags, translation);
}

// --- VolumeBuilderData

VolumeBuilderData* VolumeBuilderData::Alloc() { return NewObj<VolumeBuilderData>(); }

Bool VolumeBuilderData::Init() {
  BaseList2D* node = GetNode();
  if (!node || !PrepareList(node)) return false;
  BaseContainer* data = node->GetDataInstance();
  data->SetFloat(VOLUMEBUILDER_VOXEL_SIZE, 10.0);
  data->SetInt32(6001, 2);
  data->SetInt32(6002, 2);
  data->SetInt32(6024, 2);
  data->SetInt32(6025, 2);
  data->SetBool(6022, true);
  data->SetInt32(6020, 1);
  data->SetInt32(6021, 0);
  StoreOwnedEntryTree(node, 6016);
  return true;
}

Bool VolumeBuilderData::SetParameter(const ParameterPath& path, const GeData& value, Int32) {
  BaseList2D* node = GetNode();
  // Only the voxel size is handled here; another id, or a payload without a node, gives false and
  // changes nothing.
  if (!node || path.GetLevel(0).id != VOLUMEBUILDER_VOXEL_SIZE) return false;
  // A voxel size of 0 (either sign) would make an empty grid of infinite resolution.
  const Float size = value.GetFloat();
  // Only an exact zero is replaced: 0.0005 is stored as it is, although it is below the substitute
  // 0.001.
  node->GetDataInstance()->SetFloat(VOLUMEBUILDER_VOXEL_SIZE, size == 0.0 ? 0.001 : size);
  return true;
}

Bool VolumeBuilderData::Write(HyperFile* hf) const {
  return !_objects || _objects->WriteChunk(hf, CHUNK_PAYLOAD_OBJECTS);
}

Bool VolumeBuilderData::ReadData(HyperFile* hf, Int32, Int32 level) {
  if (!hf) return false;
  // A level 0 record is taken to hold no list, so nothing is read and the present list stays.
  if (level < 1) return true;
  return _objects && _objects->ReadChunk(hf, true);
}

Bool VolumeBuilderData::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  auto* target = dynamic_cast<VolumeBuilderData*>(dest);
  if (!target) return false;
  // With no source list there is nothing to copy; the call succeeds and the target keeps its own
  // list.
  if (target == this || !_objects) return true;
  return CopyRootList(_objects, target->_objects, flags, translation);
}

}  // namespace scenedoc
