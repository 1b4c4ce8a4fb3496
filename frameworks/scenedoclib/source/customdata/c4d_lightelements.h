// Light elements: the fixed record of five colour records, five elements and one shared record
// that every light carries (custom data type 1000997). Plain data: nothing is evaluated here.
#pragma once

#include "c4d_customdatatype.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;
class LinkTranslation;

struct LightColourRecord {
  Float value1 = 0.0;
  Float value2 = 0.0;
  Vector colour;
  Int32 mode = 0;
};

struct LightElement {
  Bool flag1 = false;
  Bool flag2 = false;
  Bool flag3 = false;
  Int32 integer1 = 0;
  Int32 integer2 = 0;
  Float real1 = 0.0;
  Float real2 = 0.0;
  Float real3 = 0.0;
  Float real4 = 0.0;
  Float angle = 0.0;  // radians
  Vector vector;
  Int32 enabled = 0;
};

class LightElementsData : public CustomDataType {
 public:
  static constexpr Int32 kRecords = 5;

  // All fields zero; ApplyPreset gives the useful values.
  LightElementsData() = default;

  // 1 leaves the record as it is; 0 gives the base values; 3 to 23 their own changes over the
  // base; every other number the default changes (preset 2).
  void ApplyPreset(Int32 preset);

  // Field by field, reals exactly (a NaN is never equal).
  Bool operator==(const LightElementsData& other) const;
  Bool operator!=(const LightElementsData& other) const { return !(*this == other); }

  // The whole record: shared, elements, colour records.
  Bool Write(HyperFile* hf) const;
  Bool Read(HyperFile* hf);
  // The three parts on their own (old light chunks hold them apart).
  void ReadShared(HyperFile* hf);
  void ReadElements(HyperFile* hf);
  void ReadColours(HyperFile* hf);

  LightColourRecord colours[kRecords];
  LightElement elements[kRecords];
  Float sharedReal1 = 0.0;
  Float sharedReal2 = 0.0;
  Vector sharedVector;
  Int32 sharedInteger = 0;

 private:
  void SetBase();
};

class LightElementsDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_LIGHTELEMENTS;

  // Preset 2 applied; null when out of memory.
  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 0 when either is null or both are equal, else 1.
  static Int32 CompareData(const void* a, const void* b);
  static Bool WriteData(const void* data, HyperFile* hf);
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

  static const CustomDataTypeHandlers& GetHandlers();
};

}  // namespace scenedoc
