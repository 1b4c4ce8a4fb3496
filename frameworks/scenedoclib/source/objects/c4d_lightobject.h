// LightObjectData: the payload of light objects (type 5102). Unlike most kinds it keeps nearly
// all its parameters in members, answers them itself, and writes them as one flat sequence in
// the object's node-data chunk. The IES profile and values derived from it live in the object's
// container.
#pragma once

#include "c4d_lightelements.h"
#include "c4d_nodedata.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class IESLight;

enum : Int32 {
  LIGHT_CHUNK_LEVEL = 6,
  LIGHT_MAX_ENTRIES = 40,
  LIGHT_SIZE_PRESET = 1002,
  LIGHT_SIZE_A = 50005,
  LIGHT_SIZE_B = 50006,
  LIGHT_ELEMENT_PRESET = 80014,
  LIGHT_ENTRY_PRESET = 80015,
  LIGHT_ELEMENTS = 80016,
  LIGHT_COLOR = 90000,
  LIGHT_KIND = 90002,
  LIGHT_RADIUS = 90013,
  LIGHT_IES_FILE = 90036,
  LIGHT_DIAMETER = 100010,
  LIGHT_AREA_SIZE_B = 100011,
  LIGHT_AREA_SIZE_C = 100012,
  LIGHT_OLD_SAMPLES = 100006,
  LIGHT_GRADIENT_A = 100025,
  LIGHT_GRADIENT_B = 100026,
};

// One lens entry: a ring, glow or streak along the lens axis.
struct LightLensEntry {
  Float position = 0.0;
  Float size = 0.2;
  Vector colour = Vector(1.0, 1.0, 1.0);
  Int32 type = 0;
};

// The member values; gNNNNN is the parameter of that id. A group's defaults are its member
// initialisers; only the lens group needs a routine (LightObjectData::InitLensGroup).
struct LightValues {
  // Group 90000 (general).
  Float g90013 = 100.0;
  Int32 g90014 = 0;
  Float g90025 = 500.0;
  Vector colour = Vector(1.0, 1.0, 1.0);
  Float g90001 = 1.0;
  Int32 kind = 0;
  Int32 g90003 = 0, g90004 = 0, g90005 = 0;
  Bool g90006 = true, g90007 = true, g90008 = true, g90009 = false;
  Float g90010 = 0.0, g90011 = 0.5235987755982988, g90012 = 0.0;
  Bool g90015 = false;
  Bool inv100018 = false, inv100019 = false;
  Bool g90018 = true, g90019 = false, g90020 = false, g90033 = false;
  Float g90021 = 0.0, g90022 = 1.0, g90024 = 0.0;
  Bool g90027 = false, g90028 = false;
  Float g90029 = 0.0, g90030 = 10.0, g90031 = 90.0, g90032 = 100.0;
  // Group 60000.
  Int32 g60000 = 1, g60001 = 4;
  Float g60003 = 4.0, g60002 = 0.25;
  Float g60004 = 1.0, g60005 = 0.0, g60006 = 0.0;
  Vector g60007 = Vector(1.0, 0.0, 0.0);
  Vector g60009 = Vector(100.0, 100.0, 100.0);
  Bool g60008 = true;
  // Group 70000.
  Bool g70000 = false, g70001 = true, g70002 = true, g70003 = false;
  Bool g70022 = false, g70023 = true;
  Float g70004 = 1.0, g70005 = 0.5, g70006 = 0.0, g70009 = 0.0;
  Float g70027 = 500.0;
  Vector g70028 = Vector(1.0, 1.0, 1.0);
  Float g70019 = 1.0, g70020 = 25.0, g70021 = 0.0;
  // Group 50000.
  Float g50016 = 2.0;
  Float g50000 = 0.01, g50001 = 1.0, g50002 = 500.0;
  Float g50003 = 1.5707963267948966;
  Float g50004 = 100.0;
  Int32 sizeA = 250, sizeB = 250;
  Int32 g50007 = 3;
  Bool g50008 = true, g50009 = true, g50010 = false, g50011 = false, g50012 = true;
  Bool g50015 = false;
  Vector g50013;
  Int32 sizePreset = 0;
  // Group 80000 (lens).
  Float g80000 = 1.0, g80001 = 1.0, g80002 = 1.0, g80003 = 1.0, g80004 = 1.0;
  Float g80005 = 0.0, g80006 = 1000.0;
  Bool g80007 = true, g80008 = true, g80009 = false, g80010 = false, g80011 = false, g80012 = false;
  Int32 entryCount = 0;
  Int32 elementPreset = 0;
  Int32 entryPreset = 0;
  LightLensEntry entries[LIGHT_MAX_ENTRIES];
  // Group 91000.
  Bool g91000 = false, g91003 = false;
  Float g91001 = 1.0, g91004 = 1.0, g91007 = 0.0, g91008 = 1000.0;
  Int32 g91002 = 10000, g91005 = 10000, g91006 = 0;
};

class LightObjectData : public NodeData {
 public:
  LightObjectData();
  ~LightObjectData() override;

  // Null when memory fails.
  static LightObjectData* Alloc();

  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  // False unless the payload belongs to an object.
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkLevel() const override { return LIGHT_CHUNK_LEVEL; }
  Bool Write(HyperFile* hf) const override;
  Bool ReadData(HyperFile* hf, Int32 id, Int32 level) override;

  // p = 1 keeps the entries; 2 to 13 fixed tables; 14 to 16 random entries; others none.
  void ApplyEntryPreset(Int32 preset);
  // The random entries of kind t (0 to 2), n of them (at most 150 and the list's room).
  void GenerateRandomEntries(Int32 t, Int32 n);

  const LightValues& Values() const { return _v; }
  LightValues& Values() { return _v; }
  const LightElementsData& Elements() const { return _elements; }
  // The IES profile, owned; null without one.
  const IESLight* GetIES() const { return _ies; }
  // Takes over the profile (the old one is freed).
  void SetIES(IESLight* ies);
  // What became of the last photometric file given (IESLight::LoadFile's result; IES_LOADED
  // before any): a file not taken leaves the light as it was, and its caller can tell why.
  Int32 GetIESFileResult() const { return _iesFileResult; }

 private:
  void ConvertBefore9420(HyperFile* hf, Float s, Float p, const Vector& q, const Vector& v1, const Vector& v2);
  Bool ReadOldLensParts(HyperFile* hf, Int32 part);
  Bool ReadEntries(HyperFile* hf);
  Bool SetSpecial(Int32 id, const GeData& value, Bool& handled);
  // Group 80000's defaults: element preset 2 and entry preset 2, both preset ids left at 0.
  void InitLensGroup();

  LightValues _v;
  LightElementsData _elements;
  IESLight* _ies = nullptr;
  Int32 _iesFileResult = 1;
};

}  // namespace scenedoc
