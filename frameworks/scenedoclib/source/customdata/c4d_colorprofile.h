// Colour profile: an ICC profile held as a byte block with a name, custom data type 200000266.
// Render settings carry one; four display profiles are built in.
#pragma once

#include "c4d_customdatatype.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;
class LinkTranslation;

// Built-in profiles, numbered by their size in bytes.
enum : Int32 {
  COLORPROFILE_SRGB = 664,
  COLORPROFILE_LINEAR = 620,
  COLORPROFILE_LINEAR_GRAY = 376,
  COLORPROFILE_GRAY_GAMMA22 = 372,
};

class ColorProfileData : public CustomDataType {
 public:
  ColorProfileData() = default;
  ~ColorProfileData();
  ColorProfileData(const ColorProfileData&) = delete;
  ColorProfileData& operator=(const ColorProfileData&) = delete;

  // Replaces the bytes by the built-in profile of the number (unlisted numbers: 664) and takes its
  // name. Without memory for the bytes the profile holds none (size 0) and false is returned.
  Bool SetBuiltInProfile(Int32 number);
  // Releases the bytes; size 0.
  void ReleaseBytes();

  const void* GetBytes() const { return _bytes; }
  Int64 GetSize() const { return _size; }
  const String& GetName() const { return _name; }
  Int32 GetStoredValue() const { return _stored; }
  void SetStoredValue(Int32 value) { _stored = value; }

 private:
  friend class ColorProfileDataTypeClass;

  void* _bytes = nullptr;  // MemAlloc block of _size bytes
  Int64 _size = 0;
  String _name;
  Int32 _stored = 0;  // kept with the profile, not interpreted
};

// Writes the built-in profile of the number (664 for unlisted numbers) into out, which holds at
// least that many bytes; returns the size written. The name is returned in name when not null.
Int32 BuildColorProfile(Int32 number, UChar* out, String* name);
// Size of the built-in profile the number selects.
Int32 ColorProfileSize(Int32 number);

class ColorProfileDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_COLORPROFILE;

  static void* AllocData();
  static void FreeData(void* data);
  // False when either is null or memory fails (the destination then holds no bytes); the name
  // and stored value are copied too. A source without bytes empties the destination.
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 0 when either is null; else by size (smaller first), then by the bytes. Names and stored
  // values are not compared.
  static Int32 CompareData(const void* a, const void* b);
  // Int32 stored value, then the bytes as one memory block; the name is not written.
  static Bool WriteData(const void* data, HyperFile* hf);
  // Level 0 and below: nothing; level 2 on: the stored value first; then the block.
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

};

}  // namespace scenedoc
