// Point generator, instance object and hair light tag payloads.
#include "c4d_plainpayloads.h"

#include "c4d_basecontainer.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

// Smallest file form of a matrix and of a vector item: a tag and twelve (three) single reals.
constexpr Int64 kMinMatrixBytes = 1 + 12 * 4;
// A vector is counted as three 8-byte reals behind the tag, 25 bytes, while a matrix can go down
// to twelve 4-byte ones, 49 bytes.
constexpr Int64 kMinVectorBytes = 1 + 3 * 8;

}  // namespace

PointGenerator* PointGenerator::Alloc() { return NewObj<PointGenerator>(); }

// Fails without a node, because the defaults go into the node's container. mode is kept in the
// payload instead and starts at -1, a value SetParameter does not accept.
Bool PointGenerator::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  mode = -1;
  BaseContainer* data = node->GetDataInstance();
  data->SetInt32(6002, 1);
  data->SetBool(6009, true);
  data->SetBool(6038, false);
  data->SetVector(6012, Vector());
  data->SetVector(6013, Vector(1.0));
  data->SetVector(6014, Vector());
  // The literal is single precision, so the default is 0.16 as rounded to a Float32; writing plain
  // 0.16 could change the stored value.
  data->SetFloat(6003, Float(0.16f));
  const struct {
    Int32 id, value;
  } ints[] = {{6004, 1}, {6005, 2}, {6006, 2}, {6007, 20}, {6008, 12345}, {6022, 830}};
  for (const auto& i : ints) data->SetInt32(i.id, i.value);
  data->SetFloat(6029, 1.0);
  data->SetFloat(6030, 1.0);
  data->SetBool(6031, true);
  const struct {
    Int32 id, value;
  } more[] = {{6033, 2}, {6035, 1}, {6036, 100}, {6019, 20}, {6020, 12345}};
  for (const auto& i : more) data->SetInt32(i.id, i.value);
  data->SetFloat(6021, 0.0);
  data->SetBool(1036851, true);
  node->ChangeBit(82, BITMODE_SET);
  node->ChangeBit(63, BITMODE_SET);
  return true;
}

// Only the mode id is answered, from the member; for other ids the result is false and out is left
// alone.
Bool PointGenerator::GetParameter(const ParameterPath& path, GeData& out, Int32) const {
  if (path.GetLevel(0).id != POINTGENERATOR_MODE) return false;
  out = GeData(mode);
  return true;
}

Bool PointGenerator::SetParameter(const ParameterPath& path, const GeData& value, Int32) {
  if (path.GetLevel(0).id == POINTGENERATOR_MODE) {
    // Values other than 1 and 2 are dropped and leave the mode as it was. The result is false even
    // after a change, so it does not tell a caller whether the value was taken.
    const Int32 v = value.GetInt32();
    if (v == 1 || v == 2) mode = v;
  }
  return false;
}

Bool PointGenerator::Write(HyperFile* hf) const { return hf->WriteInt32(mode); }

Bool PointGenerator::ReadData(HyperFile* hf, Int32, Int32) { return hf->ReadInt32(mode); }

Bool PointGenerator::CopyTo(PrivateChunk* dest, Int32, LinkTranslation*) const {
  PointGenerator* target = dynamic_cast<PointGenerator*>(dest);
  if (!target) return false;
  target->mode = mode;
  return true;
}

InstanceObjectData* InstanceObjectData::Alloc() { return NewObj<InstanceObjectData>(); }

Bool InstanceObjectData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  data->SetLink(1001, nullptr);
  data->SetInt32(1002, 0);
  data->SetLink(INSTANCE_LINK, nullptr);
  return true;
}

void InstanceObjectData::Free() {
  matrices.Free();
  vectors.Free();
}

// The link keeps its stored value; setting it changes nothing else either.
Bool InstanceObjectData::SetParameter(const ParameterPath& path, const GeData&, Int32) {
  return path.GetLevel(0).id == INSTANCE_LINK;
}

// Each array goes out as an Int64 count followed by its elements, matrices first. ReadData takes
// them back in that order, so the two have to change together.
Bool InstanceObjectData::Write(HyperFile* hf) const {
  if (!hf->WriteInt64(matrices.Count())) return false;
  for (Int64 i = 0; i < matrices.Count(); ++i)
    if (!hf->WriteMatrix(matrices[i])) return false;
  if (!hf->WriteInt64(vectors.Count())) return false;
  for (Int64 i = 0; i < vectors.Count(); ++i)
    if (!hf->WriteVector64(vectors[i])) return false;
  return true;
}

Bool InstanceObjectData::ReadData(HyperFile* hf, Int32, Int32 level) {
  // Below level 1 no arrays are expected, so nothing is read and the payload stays as it is.
  if (level < 1) return true;
  Int64 count = 0;
  if (!hf->ReadInt64(count)) return false;
  // The count is checked against the bytes left before memory is taken: with 490 bytes left, at
  // most 10 matrices of 49 bytes pass.
  if (count < 0 || count > hf->GetBytesLeft() / kMinMatrixBytes) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  if (!matrices.Resize(count, Matrix())) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  for (Int64 i = 0; i < count; ++i)
    if (!hf->ReadMatrix(matrices[i])) return false;
  if (!hf->ReadInt64(count)) return false;
  if (count < 0 || count > hf->GetBytesLeft() / kMinVectorBytes) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  if (!vectors.Resize(count, Vector())) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  for (Int64 i = 0; i < count; ++i)
    if (!hf->ReadVector64(vectors[i])) return false;
  return true;
}

Bool InstanceObjectData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation*) const {
  InstanceObjectData* target = dynamic_cast<InstanceObjectData*>(dest);
  if (!target) return false;
  // If the vectors fail to copy, the target already has the new matrices.
  return target->matrices.CopyFrom(matrices) && target->vectors.CopyFrom(vectors);
}

HairLightTagData* HairLightTagData::Alloc() { return NewObj<HairLightTagData>(); }

Bool HairLightTagData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  level = 2;
  BaseContainer* data = node->GetDataInstance();
  data->SetBool(1000, true);
  data->SetInt32(1001, 2);
  data->SetInt32(1002, 250);
  data->SetFloat(1003, 0.0);
  data->SetInt32(1004, 3);
  data->SetFloat(1005, 0.1);
  data->SetInt32(1012, 3);
  data->SetFloat(1013, 1.0);
  data->SetFloat(1007, 0.1);
  data->SetInt32(1008, 0);
  data->SetFloat(1011, 1.0);
  data->SetFloat(1010, 1.0);
  return true;
}

// Takes no bytes from the file; the only thing kept is the chunk's level, which replaces the 2
// from Init.
Bool HairLightTagData::ReadData(HyperFile*, Int32, Int32 chunkLevel) {
  level = chunkLevel;
  return true;
}

Bool HairLightTagData::GetParameter(const ParameterPath& path, GeData& out, Int32) const {
  if (path.GetLevel(0).id != HAIRLIGHT_SHADOW_MODE) return false;
  // Set before the tests so that a tag not on a light still answers 0 and true.
  out = GeData(Int32(0));
  const BaseTag* tag = dynamic_cast<const BaseTag*>(GetNode());
  const BaseObject* object = tag ? tag->GetObject() : nullptr;
  if (!object || !object->IsInstanceOf(OBJECT_LIGHT)) return true;
  Int32 mode = tag->GetDataInstance()->GetInt32(1001);
  // Mode 3 takes the answer from the light's own value through the table: 0 gives 0, 1 gives 2, 2
  // gives 1 and 3 gives 2. A light value that is not an Int32 counts as 0, and one outside 0 to 3
  // leaves mode at 3.
  if (mode == 3) {
    static const Int32 kByLightShadow[] = {0, 2, 1, 2};
    // The light answers 90003 from its payload.
    GeData shadow;
    object->GetParameter(90003, shadow);
    const Int32 s = shadow.GetType() == GeDataType::Int32 ? shadow.GetInt32() : 0;
    if (s >= 0 && s <= 3) mode = kByLightShadow[s];
  }
  out = GeData(mode);
  return true;
}

}  // namespace scenedoc
