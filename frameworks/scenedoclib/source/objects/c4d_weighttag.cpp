// Weight tag payload: defaults, the marked entry's link parameter, file form and copies.
#include "c4d_weighttag.h"

#include "c4d_basecontainer.h"
#include "c4d_basetag.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_parameterpath.h"
#include "c4d_pointobject.h"

namespace scenedoc {

namespace {

// Smallest stored entry: the Int32, a link, a matrix, a real, the weights' counts and more.
constexpr Int64 kLeastWeightEntryBytes = 64;

}  // namespace

WeightTagData* WeightTagData::Alloc() { return NewObj<WeightTagData>(); }

// The defaults go into the node's container, not into this object's fields, so the payload must be
// attached to its node before this runs; without a node it reports failure.
Bool WeightTagData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  data->SetFloat(2007, 1.0);
  data->SetData(2009, GeData::OfType(CUSTOMDATATYPE_ENTRYTREE));
  return true;
}

// The scan stops at the second marked entry. With entries 1 and 3 marked, i = 3 finds marked
// already set and returns null, so GetParameter and SetParameter act on no entry instead of on the
// first one.
WeightTagJoint* WeightTagData::GetMarkedEntry() const {
  WeightTagJoint* marked = nullptr;
  for (Int64 i = 0; i < entries.GetCount(); ++i) {
    if (!(entries[i].flags & WEIGHTJOINT_MARKED)) continue;
    if (marked) return nullptr;
    marked = &entries[i];
  }
  return marked;
}

Bool WeightTagData::GetParameter(const ParameterPath& path, GeData& out, Int32) const {
  if (path.GetLevel(0).id != WEIGHTTAG_JOINT_LINK || !GetNode()) return false;
  const WeightTagJoint* marked = GetMarkedEntry();
  out = marked && marked->secondLink ? GeData(*marked->secondLink) : GeData(BaseLink());
  return true;
}

// True means the id belongs to this tag, not that something was stored. The value is dropped when
// there is no single marked entry, when that entry has no joint link, or when the value carries no
// link.
Bool WeightTagData::SetParameter(const ParameterPath& path, const GeData& value, Int32) {
  if (path.GetLevel(0).id != WEIGHTTAG_JOINT_LINK) return false;
  WeightTagJoint* marked = GetMarkedEntry();
  const BaseLink* link = value.GetBaseLink();
  if (marked && marked->joint && link) {
    if (!marked->secondLink) marked->secondLink = BaseLink::Alloc();
    if (marked->secondLink) link->CopyTo(marked->secondLink, nullptr);
  }
  return true;
}

Bool WeightTagData::Write(HyperFile* hf) const {
  Bool ok = hf->WriteInt32(Int32(entries.GetCount())) && hf->WriteMatrix(bindMatrix);
  for (Int64 i = 0; ok && i < entries.GetCount(); ++i) ok = entries[i].Write(*hf);
  // The bind chunks follow after all main records. ReadData makes the same two passes, so joining
  // these loops would change the file form.
  for (Int64 i = 0; ok && i < entries.GetCount(); ++i) ok = entries[i].WriteBindChunk(*hf);
  return ok || hf->Fail(HYPERFILE_ERROR_CHUNKEND_WRITEMODE);
}

Bool WeightTagData::ReadData(HyperFile* hf, Int32, Int32 chunkLevel) {
  level = chunkLevel;
  Int32 n = 0;
  if (!hf->ReadInt32(n)) return false;
  // The count is checked against the bytes left before anything is allocated: n = 10 needs at
  // least 640 bytes. The Int64 cast keeps the product from overflowing for a large n.
  if (n < 0 || Int64(n) * kLeastWeightEntryBytes > hf->GetBytesLeft()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  if (chunkLevel >= 1) {
    if (!hf->ReadMatrix(bindMatrix)) return false;
    // The inverse is not stored in the file, so it has to be rebuilt whenever the matrix is read.
    MatrixInverse(bindMatrixInverse, bindMatrix);
  }
  entries.Free();
  for (Int32 i = 0; i < n; ++i) {
    WeightTagJoint* entry = entries.Append();
    if (!entry) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    if (!entry->Read(*hf, chunkLevel)) return false;
  }
  // Up to level 4 the main record is all there is for an entry; from level 5 on a bind chunk per
  // entry follows, in the same order as the records.
  for (Int32 i = 0; chunkLevel > 4 && i < n; ++i)
    if (!entries[i].ReadBindChunk(*hf, chunkLevel)) return false;
  return true;
}

Bool WeightTagData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation* translation) const {
  WeightTagData* target = dynamic_cast<WeightTagData*>(dest);
  if (!target || !target->GetNode() || target->GetNode()->GetType() != TAG_WEIGHT) return false;
  // A copy onto itself has to leave here, because the Free below would destroy the entries it is
  // about to read.
  if (target == this) return true;
  target->bindMatrix = bindMatrix;
  target->bindMatrixInverse = bindMatrixInverse;
  target->entries.Free();
  // Weights past the points of the object the copy sits on have nothing to weigh: they are cut.
  const BaseTag* tag = dynamic_cast<const BaseTag*>(target->GetNode());
  const BaseObject* host = tag ? tag->GetObject() : nullptr;
  // -1 stands for no known point count and turns the cut off, while a count of 0 still cuts.
  const Int32 points = host && host->IsInstanceOf(OBJECT_POINTCHUNK) ? PointObject::GetPointCountOf(host) : -1;
  Bool ok = true;
  for (Int64 i = 0; i < entries.GetCount(); ++i) {
    WeightTagJoint* entry = target->entries.Append();
    if (!entry) return false;
    // CopyFrom is called before ok is tested, so a failed entry makes the result false but the
    // entries after it are still copied.
    ok = entry->CopyFrom(entries[i], translation) && ok;
    if (points >= 0 && entry->weights.GetExtent() > points) ok = entry->weights.Shift(0, points) && ok;
  }
  return ok;
}

}  // namespace scenedoc
