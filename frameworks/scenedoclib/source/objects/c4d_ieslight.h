// IESLight: the photometric profile of a light from an IES LM-63 file: the text reader, sampling
// and the integral over the sphere, the profile's block in a light chunk, and its installation
// into a light object.
#pragma once

#include "c4d_string.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class BaseList2D;
class Filename;
class HyperFile;
class UnitScaleData;

enum : Int32 {
  IES_LOADED = 1,
  IES_ERROR_OPEN = -1,
  IES_ERROR_NOT_IES = -2,
  IES_ERROR_MEMORY = -3,
  IES_ERROR_PARSE = -5,
  IES_MAX_ANGLES = 1024,
  IES_BLOCK_VERSION = 4,
};

class IESLight {
 public:
  IESLight();
  virtual ~IESLight();
  IESLight(const IESLight&) = delete;
  IESLight& operator=(const IESLight&) = delete;

  static IESLight* Alloc();
  static void Free(IESLight*& ies);
  // A deep copy; null when memory fails.
  IESLight* Clone() const;

  // 1 loaded; -1 cannot open; -2 not an IES file (an empty one too); -3 out of memory; -5 read or
  // parse failure.
  // A failed load leaves the profile as it was.
  Int32 LoadFile(const Filename& name);

  // The block inside a light chunk.
  Bool Write(HyperFile* hf) const;
  Bool Read(HyperFile* hf);

  // Maximum and integral recomputed from the candela values.
  void ComputeIntegral();
  // Normalised intensity (0 to 1) towards a unit direction.
  Float GetIntensity(const Vector& direction) const;

  // Installs the profile into a light object (type 5102); false for anything else.
  static Bool ApplyToLight(BaseList2D* object, IESLight* profile, BaseDocument* document);

  // Fills the angles and values (counts within IES_MAX_ANGLES); false when memory fails.
  Bool SetData(Int32 verticalCount, const Float64* vertical, Int32 horizontalCount, const Float64* horizontal,
               const Float64* candela);

  Int32 format = 0;
  Int32 tilt = 0;
  String manufacturer;
  String luminaireCatalogue;
  String luminaire;
  String lampCatalogue;
  String lamp;
  Int32 shape = 2;
  Vector size;
  Float64* verticalAngles = nullptr;
  Float64* horizontalAngles = nullptr;
  Int32 verticalCount = 0;
  Int32 horizontalCount = 0;
  Float64* candela = nullptr;  // value (h, v) at v + h * verticalCount
  Float maximum = 0.0;
  Float integral = 12.566370614359172;

 private:
  friend class IESParser;
  void FreeArrays();
  // Arrays of the counts (each 0 to IES_MAX_ANGLES); false when memory fails or a count is out.
  Bool AllocArrays(Int32 vertical, Int32 horizontal);
  // Exchanges everything with the other profile.
  void Swap(IESLight& other);
};

// Metres per unit of a unit scale (1.0 and a failure report without one).
Float UnitScaleToMetres(const UnitScaleData* scale);
// Factor from unit scale a to unit scale b.
Float UnitScaleFactor(const UnitScaleData* a, const UnitScaleData* b);

}  // namespace scenedoc
