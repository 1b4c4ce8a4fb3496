// Preview data (custom data type 1011153): what a preview shows (a node, an object or a bitmap),
// how it is placed and the values a renderer of the preview takes. Only the settings go to files;
// the source is live state.
#pragma once

#include "c4d_basetime.h"
#include "c4d_customdatatype.h"
#include "c4d_matrix.h"
#include "c4d_string.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseBitmap;
class BaseContainer;
class BaseLink;
class BaseList2D;
class GeData;
class HyperFile;
class LinkTranslation;

// Modes a preview value takes.
enum : Int32 {
  PREVIEW_MODE_NEW = 999,
  PREVIEW_MODE_SOURCE = 1000,         // object or bitmap source set
  PREVIEW_MODE_SECOND_NODE = 1002,    // second node source set over PREVIEW_MODE_SOURCE
  PREVIEW_MODE_OLD_FILE = 1006,       // read from a file older than level 4
  PREVIEW_MODE_VARIATION = 1010,      // preview of the variation shader
};

// Level written; the reader takes levels 0 to 9.
constexpr Int32 PREVIEWDATA_LEVEL = 7;

class PreviewData {
 public:
  // Every field at its default.
  PreviewData() = default;
  // Frees the source link and the bitmap copy.
  ~PreviewData();
  PreviewData(const PreviewData&) = delete;
  PreviewData& operator=(const PreviewData&) = delete;

  void SetFlag(Bool flag) { _flag = flag; }
  Bool GetFlag() const { return _flag; }
  void SetMode(Int32 mode) { _mode = mode; }
  Int32 GetMode() const { return _mode; }
  void SetNumber(Int32 number) { _number = number; }
  Int32 GetNumber() const { return _number; }
  void SetName(const String& name) { _name = name; }
  const String& GetName() const { return _name; }
  // Sets the matrix and marks it valid.
  void SetMatrix(const Matrix& matrix);
  // Copies the matrix out; whether it is valid.
  Bool GetMatrix(Matrix& matrix) const;
  void ClearMatrix() { _matrixValid = false; }
  void SetReal(Float value) { _real1 = value; }
  Float GetReal() const { return _real1; }
  // In seconds.
  void SetTime(Float seconds) { _time = BaseTime::FromSeconds(seconds); }
  Float GetTime() const { return _time.Get(); }
  void SetRealVector(Float value, const Vector& vector);
  void GetRealVector(Float& value, Vector& vector) const;
  void SetRegion(Bool on, Float a, Float b, Float c, Float d);
  // The region values; whether the region is on.
  Bool GetRegion(Float& a, Float& b, Float& c, Float& d) const;
  Int32 GetSourceNumber() const { return _sourceNumber; }
  void SetIndexA(Int32 index) { _indexA = index; }
  Int32 GetIndexA() const { return _indexA; }
  void SetIndexB(Int32 index) { _indexB = index; }
  Int32 GetIndexB() const { return _indexB; }
  // Frees the source link and the bitmap copy.
  void ClearSource();

  // Source setters: keep the source (clearing the other three) with its number. Setting what is
  // already set changes nothing. False when memory fails (the old source is then released).
  Bool SetObjectSource(void* object, Int32 number);
  Bool SetNodeSource(BaseList2D* node, Int32 number);
  Bool SetSecondNodeSource(BaseList2D* node, Int32 number);
  Bool SetBitmapSource(BaseBitmap* bitmap, Int32 number);

  void* GetObjectSource() const { return _objectSource; }
  BaseList2D* GetNodeSource() const { return _nodeSource; }
  BaseList2D* GetSecondNodeSource() const { return _secondNodeSource; }
  BaseBitmap* GetBitmapSource() const { return _bitmapSource; }
  BaseLink* GetSourceLink() const { return _sourceLink; }
  BaseBitmap* GetBitmapCopy() const { return _bitmapCopy; }
  const BaseTime& GetBaseTime() const { return _time; }
  void* GetCache() const { return _cache; }
  void SetCache(void* cache, Int32 number) { _cache = cache, _cacheNumber = number; }
  Int32 GetCacheNumber() const { return _cacheNumber; }

 private:
  friend class PreviewDataTypeClass;
  friend Bool SetPreviewData(BaseContainer& container, const GeData& value, Int32 id);

  // Steps shared by the source setters; false when the link cannot be made.
  Bool ReplaceSource(Int32 number, BaseList2D* linkTarget);
  void ReleaseBitmapCopy();
  // A copy through the imaging services; null without them or when memory fails.
  static BaseBitmap* CloneBitmap(const BaseBitmap* bitmap);

  BaseLink* _sourceLink = nullptr;
  BaseBitmap* _bitmapCopy = nullptr;
  Int32 _sourceNumber = -1;
  Int32 _indexA = -1;
  Int32 _indexB = -1;
  Bool _flag = false;
  Bool _matrixValid = false;
  Matrix _matrix;
  Int32 _number = 2000;
  Float _real1 = 1.0;
  BaseTime _time;
  Float _real2 = 0.0;
  Vector _vector{1.0, 1.0, 1.0};
  void* _cache = nullptr;
  Int32 _cacheNumber = -1;
  Bool _region = false;
  Float _regionA = 0.0;
  Float _regionB = 0.0;
  Float _regionC = 1.0;
  Float _regionD = 1.0;
  void* _objectSource = nullptr;
  BaseList2D* _nodeSource = nullptr;
  BaseList2D* _secondNodeSource = nullptr;
  BaseBitmap* _bitmapSource = nullptr;
  Int32 _mode = PREVIEW_MODE_NEW;
  String _name;
};

// Handler set of custom data type 1011153; the data is a PreviewData.
class PreviewDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_PREVIEW;
  static Int32 GetId() { return TYPE_ID; }

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 1 when either is null or at the first difference; else 0.
  static Int32 CompareData(const void* a, const void* b);
  static Bool WriteData(const void* data, HyperFile* hf);
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

  static const CustomDataTypeHandlers& GetHandlers();
};

// Copies the settings of the preview value into the one the container holds under the id,
// keeping the stored source, source number and indexes. False when either value is missing.
Bool SetPreviewData(BaseContainer& container, const GeData& value, Int32 id);

// Whether two times differ: equal parts, or equal cross products (floored), are the same time.
Bool BaseTimeDiffers(const BaseTime& a, const BaseTime& b);

}  // namespace scenedoc
