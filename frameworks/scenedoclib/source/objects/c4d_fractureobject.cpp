// Voronoi fracture object payload: links, object list, file form by level and copies.
#include "c4d_fractureobject.h"

#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "c4d_rootlists.h"

namespace scenedoc {

namespace {

// Smallest stored tag index or link: a value with its tag.
constexpr Int64 kLeastFractureItemBytes = 5;

void FreeLinks(PlainArray<BaseLink*>& links) {
  // The array holds bare pointers, so the links have to be freed before the array lets go of them.
  for (Int64 i = 0; i < links.GetCount(); ++i) BaseLink::Free(links[i]);
  links.Free();
}

Bool WriteLinks(HyperFile* hf, const PlainArray<BaseLink*>& links, Int64 from, Int64 to) {
  // The range is half open and cut off at the array's count.
  for (Int64 i = from; i < to && i < links.GetCount(); ++i)
    if (links[i] && !links[i]->Write(hf)) return false;
  return true;
}

}  // namespace

MoGraphFractureVoronoiObject* MoGraphFractureVoronoiObject::Alloc() { return NewObj<MoGraphFractureVoronoiObject>(); }

MoGraphFractureVoronoiObject::~MoGraphFractureVoronoiObject() { FreeLinks(links); }

Bool MoGraphFractureVoronoiObject::Init() {
  BaseList2D* node = GetNode();
  if (!PrepareList(node, false) || !node) return false;
  value = false;
  tagIndicesRead = false;
  indexCount = 0;
  // Exactly ten links, each new and empty.
  FreeLinks(links);
  if (!links.ResizeExact(FRACTURE_LINK_COUNT)) return false;
  for (Int64 i = 0; i < FRACTURE_LINK_COUNT; ++i) {
    links[i] = BaseLink::Alloc();
    if (!links[i]) return false;
  }
  return true;
}

void MoGraphFractureVoronoiObject::Free() {
  // The list and the links are released separately; the destructor calls FreeLinks again, which
  // then finds an empty array.
  FreeList();
  FreeLinks(links);
}

Int32 MoGraphFractureVoronoiObject::TagIndexOf(const GeListNode* node) const {
  const auto* object = dynamic_cast<const BaseObject*>(GetNode());
  Int32 index = 0;
  // A null node or an owner that isn't a BaseObject starts the loop at null and so ends in -1. The
  // third tag gives 2.
  for (const BaseTag* tag = object && node ? object->GetFirstTag() : nullptr; tag; tag = tag->GetNext(), ++index)
    if (tag == node) return index;
  return -1;
}

Bool MoGraphFractureVoronoiObject::Write(HyperFile* hf) const {
  // Order in the chunk: object list, value, links 0 to 5, link count, one tag index per link, the
  // remaining links, closing flag. ReadData takes the parts in this order, so both must change
  // together.
  if (!GetNode() || !_objects || !_objects->WriteChunk(hf, CHUNK_PAYLOAD_OBJECTS) || !hf->WriteBool(value) ||
      !WriteLinks(hf, links, 0, 6) || !hf->WriteInt32(Int32(links.GetCount())))
    return false;
  for (Int64 i = 0; i < links.GetCount(); ++i)
    if (!hf->WriteInt32(TagIndexOf(links[i] ? links[i]->GetLink() : nullptr))) return false;
  return WriteLinks(hf, links, 6, links.GetCount()) && hf->WriteBool(false);
}

Bool MoGraphFractureVoronoiObject::ReadData(HyperFile* hf, Int32, Int32 level) {
  if (!GetNode() || !hf) return false;
  if (level >= 1) {
    if (!_objects || !_objects->ReadChunk(hf, true)) return false;
    value = false;
  }
  if (level >= 2 && !hf->ReadBool(value)) return false;
  // Level 4 chunks are read without these six links: the tag index count directly follows the
  // value.
  for (Int64 i = 0; level >= 3 && level != 4 && i < 6 && i < links.GetCount(); ++i)
    if (!links[i] || !links[i]->Read(hf)) return false;
  Int32 n = 0;
  if (level >= 4) {
    tagIndicesRead = true;
    if (!hf->ReadInt32(n)) return false;
    // Bounds the count before memory is reserved for it: 100 indices need at least 500 bytes left
    // in the file.
    if (n < 0 || Int64(n) * kLeastFractureItemBytes > hf->GetBytesLeft()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
    indexCount = n;
    if (!tagIndices.Reserve(n)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    for (Int32 i = 0; i < n; ++i) {
      Int32 index = 0;
      if (!hf->ReadInt32(index) || !tagIndices.Append(index)) return false;
    }
  }
  if (level >= 6) {
    // Links the array has no room for are read and dropped.
    for (Int64 i = 6; i < n; ++i) {
      BaseLink spare;
      // With a stored count of 12, links 6 to 9 go to the array and 10 and 11 to the spare.
      // Reading them moves the file on to the closing flag.
      BaseLink* link = i < links.GetCount() && links[i] ? links[i] : &spare;
      if (!link->Read(hf)) return false;
    }
  }
  if (level < 7) return false;
  Bool more = false;
  if (!hf->ReadBool(more)) return false;
  // A true flag announces further data, which is skipped to the chunk end and not treated as an
  // error.
  return !more || hf->SkipToChunkEnd();
}

Bool MoGraphFractureVoronoiObject::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  auto* target = dynamic_cast<MoGraphFractureVoronoiObject*>(dest);
  if (!target) return false;
  if (target == this) return true;
  // The list goes first; when it fails, the target's value and links are still untouched.
  if (!_objects || !target->_objects || !_objects->CopyTo(target->_objects, flags, translation)) return false;
  target->value = value;
  // Copies into the link objects the target already owns, never the pointers, so each side frees
  // its own.
  for (Int64 i = 0; i < links.GetCount() && i < target->links.GetCount(); ++i)
    if (links[i] && target->links[i]) links[i]->CopyTo(target->links[i], translation);
  return true;
}

}  // namespace scenedoc
