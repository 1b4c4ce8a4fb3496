// Sky objects list (custom data type 450000019): objects placed on a sky, each with two direction
// angles, an angular size, a value, a name, two file names, two flags, a small preview bitmap and
// the bytes of its image file. Each object has a key; its values are parameters whose ids are
// 10000 + 20 * key + sub-id.
#pragma once

#include "c4d_customdatatype.h"
#include "c4d_dynarray_objects.h"
#include "c4d_filename.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseBitmap;
class GeData;
class HyperFile;
class LinkTranslation;
class ParameterPath;

enum : Int32 {
  SKYOBJECTS_ELEMENT_VERSION = 2,  // element version written
  SKYOBJECTS_PARAM_FIRST = 10000,  // id of key 0, sub-id 0
  SKYOBJECTS_PARAM_STRIDE = 20,    // ids per key
  SKYOBJECT_NAME = 0,              // sub-ids
  SKYOBJECT_HORIZONTAL = 1,
  SKYOBJECT_VERTICAL = 2,
  SKYOBJECT_SIZE = 3,
  SKYOBJECT_VALUE = 4,
  SKYOBJECT_FLAG2 = 5,
  SKYOBJECT_PREVIEW_SIZE = 20,     // preview bitmaps are 20 x 20 pixels, 24 bits
  SKYOBJECTS_DESCFLAGS_DONE = 2,   // set in the flags when a parameter was read or written
};

class SkyObject {
 public:
  SkyObject() = default;
  // Frees the preview and the image bytes.
  virtual ~SkyObject();
  SkyObject(const SkyObject&) = delete;
  SkyObject& operator=(const SkyObject&) = delete;

  // Keeps a copy of the encoded image file and hands it to the preview; false when memory fails.
  Bool SetImageBytes(const void* bytes, Int64 size);
  const void* GetImageBytes() const { return _image; }
  Int64 GetImageSize() const { return _imageSize; }

  Float vertical = 0.0;    // radians, -pi/2 .. pi/2
  Float horizontal = 0.0;  // radians, -pi .. pi
  Float size = 0.0;        // radians, 0 .. pi
  Float value = 0.0;       // 0 .. 1
  String name;
  Filename file1;
  Filename file2;
  Bool flag1 = false;
  Bool flag2 = false;
  BaseBitmap* preview = nullptr;  // owned
  Int32 key = 0;

 private:
  void* _image = nullptr;
  Int64 _imageSize = 0;
};

class SkyObjects : public CDynamicObjectArray<SkyObject> {
 public:
  SkyObjects() = default;
  ~SkyObjects() override;

  // A new object with its 20 x 20 preview; null when any step fails.
  SkyObject* AllocObject() override;
  void FreeObject(SkyObject** obj) override;
  // Angles, name, file names, flags, value and the preview; not the key, not the image bytes.
  SkyObject* CopyObject(const SkyObject* src) const override;
  Bool ReadObject(HyperFile* hf, SkyObject* obj, Int32 version) override;
  Bool WriteObject(HyperFile* hf, const SkyObject* obj) const override;
  Bool ReadNewObject(HyperFile* hf, SkyObject** obj, Int32 version) override;
  // Angles, name, file names, flags and value.
  Bool CompareObject(const SkyObject* a, const SkyObject* b) const override;

  // The first object of the key; null when none.
  SkyObject* FindObject(Int32 key) const;
  // The sub-ids of the key's object; false for an empty list or an unknown key.
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32& flags) const;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32& flags);

  Int32 nextKey = 0;
};

class SkyObjectsDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_SKYOBJECTS;

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 0 when counts, objects and next keys agree; 1 otherwise or when either is null.
  static Int32 CompareData(const void* a, const void* b);
  // Count, element version 2, the objects, the next key.
  static Bool WriteData(const void* data, HyperFile* hf);
  // Level 0 numbers the objects 0, 1, 2, ... and skips the stored next key.
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);
};

}  // namespace scenedoc
