// HN weight tag payload.
#include "c4d_hnweighttag.h"

#include "c4d_basecontainer.h"
#include "c4d_baselist2d.h"
#include "c4d_hyperfile.h"

namespace scenedoc {

HNWeightTagData* HNWeightTagData::Alloc() { return NewObj<HNWeightTagData>(); }

// Needs an attached node, because the defaults live in its container; without one nothing is set.
// The closing Free empties both blocks, so a second Init starts with no payload.
Bool HNWeightTagData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  data->SetInt32(1100, 2);
  data->SetInt32(1101, 3);
  data->SetBool(1102, false);
  Free();
  return true;
}

void HNWeightTagData::Free() {
  values.Free();
  records.Free();
}

// Both counts go out before any array, because ReadData checks and sizes both blocks before it
// reads the first value.
Bool HNWeightTagData::Write(HyperFile* hf) const {
  const Int32 a = Int32(values.Count()), b = Int32(records.Count());
  hf->WriteInt32(a);
  hf->WriteInt32(b);
  if (a > 0) hf->WriteArray(values.Data(), HYPERFILEARRAY_FLOAT32, sizeof(Float32), a);
  // One array per component across all records, the stride of 16 bytes stepping from record to
  // record: with b = 3, three v[0], then three v[1], and so on. ReadData relies on this order.
  for (Int32 k = 0; b > 0 && k < 4; ++k)
    hf->WriteArray(&records.Data()->v[k], HYPERFILEARRAY_FLOAT32, sizeof(HNWeightRecord), b);
  return true;
}

Bool HNWeightTagData::ReadData(HyperFile* hf, Int32, Int32) {
  Int32 a = 0, b = 0;
  // The counts are tested before anything is allocated, so a damaged count cannot ask for a huge
  // block. Ten values and five records need (10 + 5 * 4) * 4 = 120 bytes; Int64 keeps the sum from
  // overflowing.
  if (!hf->ReadInt32(a) || !hf->ReadInt32(b)) return false;
  // Each value takes at least four bytes of the file.
  if (a < 0 || b < 0 || (Int64(a) + Int64(b) * 4) * 4 > hf->GetBytesLeft()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  if (!records.Resize(b, HNWeightRecord{{0, 0, 0, 0}}) || !values.Resize(a, 0.0f)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  // Newer files hold the strided arrays of Write; older ones hold single reals, record by record,
  // read by the loops below.
  if (hf->GetFileVersion() > 11924) {
    if (a > 0 && !hf->ReadArray(values.Data(), HYPERFILEARRAY_FLOAT32, sizeof(Float32), a)) return false;
    for (Int32 k = 0; b > 0 && k < 4; ++k)
      if (!hf->ReadArray(&records.Data()->v[k], HYPERFILEARRAY_FLOAT32, sizeof(HNWeightRecord), b)) return false;
    return true;
  }
  for (Int32 i = 0; i < a; ++i)
    if (!hf->ReadFloat32(values[i])) return false;
  for (Int32 i = 0; i < b; ++i)
    for (Float32& v : records[i].v)
      if (!hf->ReadFloat32(v)) return false;
  return true;
}

Bool HNWeightTagData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation*) const {
  HNWeightTagData* target = dynamic_cast<HNWeightTagData*>(dest);
  if (!target) return false;
  if (target == this) return true;
  // The container is copied only when both sides have a node; the arrays are copied either way.
  if (GetNode() && target->GetNode()) *target->GetNode()->GetDataInstance() = *GetNode()->GetDataInstance();
  return target->values.CopyFrom(values) && target->records.CopyFrom(records);
}

}  // namespace scenedoc
