// Skin object payload: defaults, the bind step, file form and copies.
#include "c4d_skinobject.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "c4d_basecontainer.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_containerdata.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_hashedlink.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_link_nodes.h"
#include "c4d_nodelinklist.h"
#include "c4d_parameterpath.h"
#include "c4d_pointblock_file.h"
#include "c4d_pointobject.h"

namespace scenedoc {

namespace {

// Smallest stored entry: a UInt32 and a link value with their tags, and an empty point array.
constexpr Int64 kLeastSkinEntryBytes = 15;

// Keeps, for each deformed point object, a link and a copy of its points at rest, and puts those
// points back when binding. Init writes defaults that hold binding off, since 2005 starts at 1;
// SetParameter later runs Bind once the stored 2005 is 0 and 2006 is on. Bind brings the entries
// in line with the list at 2004, and Write, ReadData and CopyTo carry the same entries to files
// and to other skins.
Bool IsPointObject(const BaseObject* object) { return object && object->IsInstanceOf(OBJECT_POINTCHUNK); }

}  // namespace

SkinObjectData* SkinObjectData::Alloc() { return NewObj<SkinObjectData>(); }

Bool SkinObjectData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  IntPairFlagData pair;
  pair.first = 4;
  pair.second = -1;
  const GeData pairValue(CUSTOMDATATYPE_INTPAIRFLAG, &pair);
  // Checked before the first default is stored, so this failure leaves the container as it was.
  if (pairValue.GetType() == GeDataType::Nil) return false;
  data->SetData(2009, pairValue);
  data->SetInt32(2000, 0);
  data->SetInt32(2001, 1);
  data->SetFloat(2002, 0.5);
  data->SetInt32(2005, 1);
  data->SetInt32(2007, 1);
  data->SetInt32(2008, 0);
  value = -1;
  return node->SetParameter(ParameterPath(SKIN_OBJECTS), GeData::OfType(CUSTOMDATATYPE_NODELINKLIST), 0);
}

// The test reads the values already in the container, not the incoming one, which is ignored.
Bool SkinObjectData::SetParameter(const ParameterPath& path, const GeData&, Int32) {
  const Int32 id = path.GetLevel(0).id;
  BaseList2D* node = GetNode();
  if ((id == 2005 || id == 2006) && node) {
    const BaseContainer* data = node->GetDataInstance();
    if (data->GetInt32(2005) == 0 && data->GetBool(2006)) Bind();
  }
  return false;
}

// Works in four steps: gather the objects, mark entries that still fit, drop the others, then add
// what is missing and reset the points. With A still at 8 points and B grown from 8 to 12, A's
// entry stays, B's is removed and taken anew with 12 points.
void SkinObjectData::Bind() {
  BaseList2D* node = GetNode();
  const NodeLinkListData* list =
      node ? static_cast<const NodeLinkListData*>(node->GetDataInstance()->GetValuePointer(SKIN_OBJECTS, CUSTOMDATATYPE_NODELINKLIST))
           : nullptr;
  // The deformed objects: listed objects and the objects of listed weight tags, by address.
  std::vector<BaseObject*> objects;
  for (Int32 i = 0; list && i < list->GetEntryCount(); ++i) {
    BaseList2D* listed = list->GetEntryNode(i);
    if (BaseTag* tag = dynamic_cast<BaseTag*>(listed)) {
      if (tag->GetType() == TAG_WEIGHT && tag->GetObject()) objects.push_back(tag->GetObject());
    } else if (BaseObject* object = dynamic_cast<BaseObject*>(listed)) {
      objects.push_back(object);
    }
  }
  // An object may be listed itself and again through its weight tag. Sorting puts equal addresses
  // side by side, as unique needs; a duplicate left in would get a second entry below. Entries are
  // therefore added in address order, not list order.
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
  if (objects.empty()) {
    entries.Free();
    return;
  }
  std::vector<Bool> entryKept(std::size_t(entries.GetCount()), false);
  std::vector<Bool> objectDone(objects.size(), false);
  for (std::size_t o = 0; o < objects.size(); ++o) {
    if (!IsPointObject(objects[o])) continue;
    for (Int64 e = 0; e < entries.GetCount(); ++e) {
      const SkinEntry& entry = entries[e];
      // Only the number of points is compared. An object whose points moved but kept their count
      // keeps its old rest points, and the last loop moves it back to them.
      if (entry.record.link && entry.record.link->GetLink() == objects[o] &&
          entry.restPoints.Count() == PointObject::GetPointCountOf(objects[o])) {
        entryKept[std::size_t(e)] = true;
        objectDone[o] = true;
      }
    }
  }
  // Runs backwards so that a removal does not shift entries still to be visited, and before the
  // append below, because entryKept is indexed by the old positions.
  for (Int64 e = entries.GetCount() - 1; e >= 0; --e) {
    if (!entryKept[std::size_t(e)]) entries[e].restPoints.Free();
    if (entries[e].restPoints.Count() == 0) entries.RemoveAt(e);
  }
  for (std::size_t o = 0; o < objects.size(); ++o) {
    if (objectDone[o] || !IsPointObject(objects[o])) continue;
    SkinEntry* entry = entries.Append();
    if (!entry) return;
    const Int32 count = PointObject::GetPointCountOf(objects[o]);
    if (!entry->record.MakeLink() || !entry->record.link->SetLink(objects[o]) || !entry->restPoints.Resize(count)) {
      // The half-made entry is taken out again; entries added before it stay, and the reset to the
      // rest points is skipped.
      entries.RemoveAt(entries.GetCount() - 1);
      return;
    }
    entry->record.identity = GetUuidHash(LinkNodeGetUuid(objects[o]));
    if (count > 0)
      std::memcpy(static_cast<void*>(entry->restPoints.Data()), PointObject::GetPointsOf(objects[o]),
                  std::size_t(count) * sizeof(Vector));
  }
  // The deformed objects start again from their rest points.
  for (Int64 e = 0; e < entries.GetCount(); ++e) {
    const SkinEntry& entry = entries[e];
    BaseObject* object = entry.record.link ? dynamic_cast<BaseObject*>(entry.record.link->GetLink()) : nullptr;
    Vector* points = IsPointObject(object) ? PointObject::GetPointsOf(object) : nullptr;
    // The counts must agree because the copy length comes from the entry, not from the object's
    // point tag.
    if (points && entry.restPoints.Count() > 0 && PointObject::GetPointCountOf(object) == entry.restPoints.Count())
      std::memcpy(static_cast<void*>(points), entry.restPoints.Data(), std::size_t(entry.restPoints.Count()) * sizeof(Vector));
  }
}

Bool SkinObjectData::Write(HyperFile* hf) const {
  Bool ok = hf->WriteInt32(Int32(entries.GetCount()));
  for (Int64 i = 0; ok && i < entries.GetCount(); ++i) {
    const SkinEntry& entry = entries[i];
    // ReadData reads state, link and points in this same order. An entry without a link makes the
    // whole write fail.
    ok = entry.record.link && hf->WriteUInt32(entry.record.state) && entry.record.link->Write(hf) &&
         hf->WriteVectorArray(entry.restPoints.Data(), Int32(entry.restPoints.Count()));
  }
  return ok || hf->Fail(HYPERFILE_ERROR_CHUNKEND_WRITEMODE);
}

Bool SkinObjectData::ReadData(HyperFile* hf, Int32, Int32 chunkLevel) {
  // Data of chunk level 0 is accepted without reading anything, and the entries stay as they are.
  if (chunkLevel < 1) return true;
  Int32 n = 0;
  if (!hf->ReadInt32(n)) return false;
  // Rejects a count the rest of the file cannot hold before any entry is allocated: 100 entries
  // need at least 1500 bytes, so with 1400 left the read fails. The product is taken in 64 bits
  // because a large n times 15 would overflow an Int32.
  if (n < 0 || Int64(n) * kLeastSkinEntryBytes > hf->GetBytesLeft()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  flags |= SKIN_FLAG_READ;
  entries.Free();
  for (Int32 i = 0; i < n; ++i) {
    SkinEntry* entry = entries.Append();
    if (!entry || !entry->record.MakeLink()) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    if (!hf->ReadUInt32(entry->record.state) || !entry->record.link->Read(hf) || !ReadPointBlock(hf, entry->restPoints))
      return false;
  }
  return true;
}

// The target must already sit on a skin node. Its entries are replaced, not merged, and a failure
// midway leaves those copied so far.
Bool SkinObjectData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation* translation) const {
  SkinObjectData* target = dynamic_cast<SkinObjectData*>(dest);
  if (!target || !target->GetNode() || target->GetNode()->GetType() != OBJECT_SKIN) return false;
  if (target == this) return true;
  target->entries.Free();
  target->flags |= SKIN_FLAG_COPIED;
  target->value = -1;
  for (Int64 i = 0; i < entries.GetCount(); ++i) {
    SkinEntry* entry = target->entries.Append();
    if (!entry || !entry->record.CopyFrom(entries[i].record, translation) ||
        !entry->restPoints.CopyFrom(entries[i].restPoints))
      return false;
    // The copy does not keep the source's state; every bit is set, and Write would store that
    // value.
    entry->record.state = 0xFFFFFFFFu;
  }
  return true;
}

}  // namespace scenedoc
