// The standard material in scene files: the channel chunk written after the BaseMaterial part,
// and the conversions of parameters read from older files.
#include <cmath>

#include "c4d_basecontainer.h"
#include "c4d_hyperfile.h"
#include "c4d_material.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// log2 of a sample count as the older files stored it, clamped to 1 .. 12. The divisor is taken
// in single precision, which puts exact powers of two one step lower.
Int32 SampleExponent(Int32 samples) {
  // The logarithm of a count below 1 is undefined; such counts give the lowest exponent.
  if (samples < 1) return 1;
  const Float32 ln2 = Float32(std::log(2.0));
  const Float64 e = std::log(Float64(samples)) / Float64(ln2);
  Int32 n = Int32(e);
  if (n < 1) n = 1;
  if (n > 12) n = 12;
  return n;
}

// Makes data hold what before holds again, touching only the entries that differ.
void PutBack(BaseContainer& data, const BaseContainer& before) {
  for (Int32 i = 0; const GeData* value = before.GetIndexData(i); ++i) {
    const Int32 id = before.GetIndexId(i);
    if (!(data.GetData(id) == *value)) data.SetData(id, *value);
  }
  for (Int32 i = 0; data.GetIndexData(i);) {
    const Int32 id = data.GetIndexId(i);
    if (before.FindIndex(id) < 0) data.RemoveData(id);
    else ++i;
  }
}

}  // namespace

Bool Material::Write(HyperFile* hf) const {
  if (!hf) return false;
  Material* self = const_cast<Material*>(this);
  const Int32 target = hf->GetSaveTarget();
  const Bool legacyTarget = target == 1 || target == 2;
  BaseContainer& data = self->GetDataContainer();
  // The write changes the container for its time (legacy reflection values, the layer list).
  // When memory runs short on the way the changes cannot be trusted to be undone one by one:
  // the container as it was is put back whole.
  const Int failedBefore = GetFailedAllocationCount();
  const BaseContainer before(data);
  if (GetFailedAllocationCount() != failedBefore) return false;
  // Targets without layers leave the list out of the file; the material keeps it.
  GeData layers;
  const Int32 layersIndex = legacyTarget ? data.FindIndex(MATERIAL_REFLECTANCE_LAYERS) : -1;
  if (layersIndex >= 0) {
    layers = data.GetData(MATERIAL_REFLECTANCE_LAYERS);
    data.RemoveData(MATERIAL_REFLECTANCE_LAYERS);
  }
  if (!legacyTarget) self->_reflections.PrepareWrite(data, false);

  Bool ok = BaseMaterial::Write(hf) && hf->WriteChunkStart(CHUNK_MATERIAL_STANDARD, 0);
  for (Int32 i = 0; ok && i < MATERIAL_CHANNEL_COUNT; ++i)
    ok = hf->WriteBool(_states[i]) && _channels[i].Write(hf);
  ok = ok && hf->WriteChunkEnd();

  // Put back what the write changed even when it failed.
  if (!legacyTarget) self->_reflections.RestoreAfterWrite();
  if (layersIndex >= 0)
    data.InsertDataAfter(MATERIAL_REFLECTANCE_LAYERS, layers, layersIndex > 0 ? data.GetIndexData(layersIndex - 1) : nullptr);
  if (GetFailedAllocationCount() != failedBefore) {
    PutBack(data, before);
    return false;
  }
  return ok;
}

Bool Material::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseMaterial::Read(hf, id, level)) {
    if (id == CHUNK_NAMEDNODE && !GetName().Content()) SetName(String("Mat"));
    return true;
  }
  if (id != CHUNK_MATERIAL_STANDARD) return false;
  // Chunks offered while the channel chunks are read come back here: bound the nesting.
  if (!hf->EnterNesting()) return false;
  const Bool ok = ReadStandardChunk(hf, level);
  hf->LeaveNesting();
  return ok;
}

Bool Material::ReadStandardChunk(HyperFile* hf, Int32 level) {
  const Int32 version = hf->GetFileVersion();
  if (version < 7500) {
    ReadOldLayout(hf, level);
    return hf->GetError() == 0;
  }
  const Int32 channels = version < 9400 ? MATERIAL_CHANNEL_COUNT - 1 : MATERIAL_CHANNEL_COUNT;
  for (Int32 i = 0; i < channels; ++i) {
    Bool state = false;
    if (!hf->ReadBool(state)) return false;
    _states[i] = state;
    if (!ReadChunk(hf, true)) return false;
  }
  if (!hf->SkipToChunkEnd()) return false;
  ConvertAfterRead(version);
  return true;
}

void Material::ConvertAfterRead(Int32 version) {
  BaseContainer& c = GetDataContainer();
  if (version < 7802) c.SetFloat(1009, c.GetFloat(1009) * 0.01);
  if (version < 8080) c.SetBool(1028, false);
  if (version < 8620) c.SetInt32(3210, 0);
  if (version < 8650) c.SetInt32(3203, SampleExponent(c.GetInt32(3203)));
  if (version < 10881 && c.GetData(1117).GetType() != GeDataType::Int32) {
    c.RemoveData(1117);
    c.SetBool(1117, false);
  }
  if (version < 11002) c.SetBool(1107, true);
  if (version < 14001) {
    const Int32 v = c.GetInt32(1118);
    if (v == 2 || v == 3) c.SetBool(1180, true);
  }
  if (version < 16000) _reflections.ConvertOnRead(c, false, version);
  if (version < 16027) c.SetInt32(MATERIAL_REFLECTANCE_33010, 0);
  if (version < 15809 && c.GetInt32(MATERIAL_SPECULAR_KIND) == 2) c.SetInt32(2110, 1);
  _reflections.ConvertOnRead(c, true, 16000);
}

void Material::ReadOldLayout(HyperFile* hf, Int32 level) {
  BaseContainer& c = GetDataContainer();
  Bool b = false;
  Float f = 0.0;
  Int32 i = 0;
  Vector v;
  const Int32 states = level > 0 ? 13 : 12;
  for (Int32 k = 0; k < states; ++k)
    if (hf->ReadBool(b)) _states[k] = b;
  if (hf->ReadBool(b)) c.SetBool(1003, b);
  if (hf->ReadBool(b)) c.SetBool(1004, b);
  for (Int32 id : {1005, 1006, 1007, 1008})
    if (hf->ReadReal(f)) c.SetFloat(id, f);
  if (hf->ReadReal(f)) c.SetFloat(1009, f * 0.01);
  if (hf->ReadBool(b)) c.SetBool(1010, b);
  if (hf->ReadVector(v)) c.SetVector(1011, v);
  if (hf->ReadBool(b)) c.SetBool(1012, b);
  Bool a = false, second = false;
  hf->ReadBool(a);
  hf->ReadBool(second);
  if (hf->ReadReal(f)) c.SetFloat(1016, std::cbrt(f));
  if (hf->ReadReal(f)) c.SetFloat(1017, f);
  if (hf->ReadInt32(i)) c.SetInt32(1018, i);
  for (Int32 id : {1019, 1020, 1021, 1022, 1023})
    if (hf->ReadReal(f)) c.SetFloat(id, f);
  if (hf->ReadBool(b)) c.SetBool(1024, b);
  if (hf->ReadReal(f)) c.SetFloat(1025, f);
  if (hf->ReadReal(f)) c.SetFloat(1026, f);
  c.SetBool(1028, false);
  c.SetInt32(3210, 0);
  if (hf->GetFileVersion() < 7990) {
    c.SetBool(1013, a);
    c.SetBool(1014, second);
  }
  if (level > 0) {
    if (hf->ReadBool(b)) c.SetBool(1000, b);
    if (hf->ReadBool(b)) c.SetBool(1001, b);
  }
  if (level > 1 && hf->ReadBool(b)) c.SetBool(1002, b);
  if (level > 2) hf->ReadContainer(c, false);
  if (level > 3 && hf->ReadBool(b)) c.SetBool(1027, b);
  hf->SkipToChunkEnd();
}

}  // namespace scenedoc
