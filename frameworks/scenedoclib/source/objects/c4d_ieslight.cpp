// The IES profile: ownership, its block in a light chunk, sampling, integral and installation
// into a light.
#include "c4d_ieslight.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "c4d_basecontainer.h"
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_baselist2d.h"
#include "c4d_gedata.h"
#include "c4d_geommath.h"
#include "c4d_hyperfile.h"
#include "c4d_lightobject.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"
#include "c4d_debug.h"
#include "c4d_unitscale.h"

namespace scenedoc {

namespace {

// Keeps a light profile as two angle tables and a candela table, and turns it into intensities, an
// integral and light settings. The candela values lie plane after plane, one plane per horizontal
// angle with verticalCount values each. SetData and Read both size the tables through AllocArrays.
// GetIntensity divides by the maximum, so ComputeIntegral finds that first and then samples
// directions. ApplyToLight runs ComputeIntegral on the profile, clones it into the light and
// writes the matching parameters.
constexpr Float kDegrees = 180.0 / MATH_PI;
constexpr Int32 kIntegralSamples = 65536;

void FreeArray(Float64*& p) {
  MemFree(p);
  p = nullptr;
}

// Cubic Hermite value between p0 and p1 with tangents t0, t1 at parameter f.
Float Hermite(Float p0, Float p1, Float t0, Float t1, Float f) {
  const Float d = p1 - p0;
  // Gives p0 at f = 0 and p1 at f = 1. With p0 = 0, p1 = 1 and flat tangents, f = 0.25 gives
  // 0.1875 - 0.03125 = 0.15625. Steep tangents can carry the curve outside p0..p1.
  return p0 + t0 * f + (3.0 * d - 2.0 * t0 - t1) * f * f + (t0 + t1 - 2.0 * d) * f * f * f;
}

}  // namespace

IESLight::IESLight() = default;

IESLight::~IESLight() { FreeArrays(); }

IESLight* IESLight::Alloc() { return NewObj<IESLight>(); }

void IESLight::Free(IESLight*& ies) { DeleteObj(ies); }

void IESLight::FreeArrays() {
  FreeArray(verticalAngles);
  FreeArray(horizontalAngles);
  FreeArray(candela);
  verticalCount = horizontalCount = 0;
}

Bool IESLight::AllocArrays(Int32 vertical, Int32 horizontal) {
  // The old tables go first, even when the counts are then refused, so a false result leaves an
  // empty profile.
  FreeArrays();
  if (vertical < 0 || horizontal < 0 || vertical > IES_MAX_ANGLES || horizontal > IES_MAX_ANGLES) return false;
  const Int64 values = Int64(vertical) * Int64(horizontal);
  if (vertical > 0) verticalAngles = static_cast<Float64*>(MemAllocClear(vertical * Int64(sizeof(Float64))));
  if (horizontal > 0) horizontalAngles = static_cast<Float64*>(MemAllocClear(horizontal * Int64(sizeof(Float64))));
  if (values > 0) candela = static_cast<Float64*>(MemAllocClear(values * Int64(sizeof(Float64))));
  if ((vertical > 0 && !verticalAngles) || (horizontal > 0 && !horizontalAngles) || (values > 0 && !candela)) {
    FreeArrays();
    return false;
  }
  // Set only once all tables exist, so the counts never promise more than was allocated.
  verticalCount = vertical;
  horizontalCount = horizontal;
  return true;
}

Bool IESLight::SetData(Int32 vertical, const Float64* v, Int32 horizontal, const Float64* h, const Float64* values) {
  // The sources must not be this object's own tables: they would be freed before the copying
  // below.
  if (!AllocArrays(vertical, horizontal)) return false;
  if (vertical > 0) std::memcpy(verticalAngles, v, std::size_t(vertical) * sizeof(Float64));
  if (horizontal > 0) std::memcpy(horizontalAngles, h, std::size_t(horizontal) * sizeof(Float64));
  const Int64 n = Int64(vertical) * horizontal;
  if (n > 0) std::memcpy(candela, values, std::size_t(n) * sizeof(Float64));
  return true;
}

void IESLight::Swap(IESLight& o) {
  // Tables change hands by pointer, so nothing is allocated and nothing can fail. A member added
  // to the class needs a line here and in Clone.
  std::swap(format, o.format);
  std::swap(tilt, o.tilt);
  std::swap(manufacturer, o.manufacturer);
  std::swap(luminaireCatalogue, o.luminaireCatalogue);
  std::swap(luminaire, o.luminaire);
  std::swap(lampCatalogue, o.lampCatalogue);
  std::swap(lamp, o.lamp);
  std::swap(shape, o.shape);
  std::swap(size, o.size);
  std::swap(verticalAngles, o.verticalAngles);
  std::swap(horizontalAngles, o.horizontalAngles);
  std::swap(verticalCount, o.verticalCount);
  std::swap(horizontalCount, o.horizontalCount);
  std::swap(candela, o.candela);
  std::swap(maximum, o.maximum);
  std::swap(integral, o.integral);
}

IESLight* IESLight::Clone() const {
  IESLight* copy = Alloc();
  if (!copy) return nullptr;
  // Copies the tables themselves, so the clone shares no memory with this profile; an empty one
  // passes null sources with counts of 0.
  if (!copy->SetData(verticalCount, verticalAngles, horizontalCount, horizontalAngles, candela)) {
    Free(copy);
    return nullptr;
  }
  copy->format = format;
  copy->tilt = tilt;
  copy->manufacturer = manufacturer;
  copy->luminaireCatalogue = luminaireCatalogue;
  copy->luminaire = luminaire;
  copy->lampCatalogue = lampCatalogue;
  copy->lamp = lamp;
  copy->shape = shape;
  copy->size = size;
  copy->maximum = maximum;
  copy->integral = integral;
  return copy;
}

// --- Block in the light chunk

Bool IESLight::Write(HyperFile* hf) const {
  // The version leads because Read chooses the number format and the trailing fields by it.
  if (!hf->WriteInt32(IES_BLOCK_VERSION) || !hf->WriteInt32(format) || !hf->WriteInt32(tilt) ||
      !hf->WriteReal(maximum) || !hf->WriteInt32(verticalCount) || !hf->WriteInt32(horizontalCount))
    return false;
  for (Int32 i = 0; i < verticalCount; ++i)
    if (!hf->WriteReal(verticalAngles[i])) return false;
  for (Int32 i = 0; i < horizontalCount; ++i)
    if (!hf->WriteReal(horizontalAngles[i])) return false;
  const Int64 values = Int64(verticalCount) * horizontalCount;
  for (Int64 i = 0; i < values; ++i)
    if (!hf->WriteReal(candela[i])) return false;
  for (const String* text : {&manufacturer, &luminaireCatalogue, &luminaire, &lampCatalogue, &lamp})
    if (!hf->WriteString(*text)) return false;
  return hf->WriteInt32(shape) && hf->WriteVector(size) && hf->WriteReal(integral);
}

Bool IESLight::Read(HyperFile* hf) {
  Int32 version = 0, vertical = 0, horizontal = 0;
  if (!hf->ReadInt32(version) || !hf->ReadInt32(format) || !hf->ReadInt32(tilt)) return false;
  // Up to version 3 the numbers are read as plain Float64, later ones with ReadReal.
  auto readValue = [&](Float64& v) { return version > 3 ? hf->ReadReal(v) : hf->ReadFloat64(v); };
  if (!readValue(maximum) || !hf->ReadInt32(vertical) || !hf->ReadInt32(horizontal)) return false;
  // The block carries its counts unchecked: the bound of the text reader applies, and the values
  // must fit in what is left of the file (at least five bytes a value) before anything is made.
  if (vertical < 0 || horizontal < 0 || vertical > IES_MAX_ANGLES || horizontal > IES_MAX_ANGLES) {
    FreeArrays();
    return false;
  }
  const Int64 values = Int64(vertical) * horizontal;
  // 10 vertical and 4 horizontal angles make 10 + 4 + 40 = 54 values, so 270 bytes must be left.
  if ((Int64(vertical) + horizontal + values) * 5 > hf->GetBytesLeft()) {
    FreeArrays();
    return hf->Fail(HYPERFILE_ERROR_FORMAT);
  }
  if (!AllocArrays(vertical, horizontal)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  for (Int32 i = 0; i < vertical; ++i)
    if (!readValue(verticalAngles[i])) return false;
  for (Int32 i = 0; i < horizontal; ++i)
    if (!readValue(horizontalAngles[i])) return false;
  for (Int64 i = 0; i < values; ++i)
    if (!readValue(candela[i])) return false;
  // Version 1 ends with the candela values; the texts, shape and size then keep what they held.
  if (version > 1) {
    for (String* text : {&manufacturer, &luminaireCatalogue, &luminaire, &lampCatalogue, &lamp})
      if (!hf->ReadString(*text)) return false;
    if (!hf->ReadInt32(shape) || !hf->ReadVector(size)) return false;
  }
  // Older blocks have no integral. Computing it also replaces the maximum just read with the
  // largest candela value.
  if (version < 3) {
    ComputeIntegral();
    return true;
  }
  return hf->ReadReal(integral);
}

// --- Sampling

Float IESLight::GetIntensity(const Vector& d) const {
  if (verticalCount <= 0 || horizontalCount <= 0 || !verticalAngles || !horizontalAngles || !candela) return 0.0;
  // Theta is measured from -z and d must have unit length. The factor holds the cosine just inside
  // -1..1, so straight along -z theta is about 0.08 degrees, not 0.
  const Float c = -0.999999 * d.z;
  const Float theta = c >= 1.0 ? 0.0 : (c <= -1.0 ? 180.0 : std::acos(c) * kDegrees);
  // Measured from +y towards +x; a direction with y = 0, the poles included, lies at 90 degrees
  // (270 on the negative x side).
  Float phi = d.y == 0.0 ? (d.x < 0.0 ? 270.0 : 90.0) : std::atan2(d.x, d.y) * kDegrees;
  if (phi < 0.0) phi += 360.0;

  const Float64* v = verticalAngles;
  const Int32 vn = verticalCount;
  // Directions outside the table's vertical range are dark. The negated test also catches a theta
  // that is not a number.
  if (!(theta >= v[0]) || theta > v[vn - 1]) return 0.0;
  // Looks for the first angle above theta, which needs ascending angles. With 0, 45, 90 and theta
  // 50 it ends with i = 2, i0 = 1 and f = 5 / 45 = 0.11.
  Int32 i = 1;
  while (i < vn && !(v[i] > theta)) ++i;
  if (i >= vn) i = vn - 1;
  const Int32 i0 = i > 0 ? i - 1 : 0;  // a single angle gives the pair (0, 0)
  const Int32 im = i - 2 < 0 ? 0 : i - 2;
  const Int32 ip = i + 1 >= vn ? vn - 1 : i + 1;
  const Float span = v[i] - v[i0];
  const Float f = span > 0.0 ? (theta - v[i0]) / span : 1.0;

  const Float64* h = horizontalAngles;
  const Int32 hn = horizontalCount;
  // The horizontal span tells how much of the circle is tabulated: below 45 one plane serves all
  // around, below 135 a quarter is mirrored, below 225 a half is mirrored, and beyond that phi is
  // used as it is.
  const Float s = h[hn - 1] - h[0];
  if (s < 45.0) {
    phi = 0.0;
  } else if (s < 135.0) {
    // Folds the four quadrants onto 0..90: 120 becomes 60, 200 becomes 20 and 300 becomes 60.
    if (phi <= 90.0) {
    } else if (phi <= 180.0) {
      phi = 180.0 - phi;
    } else if (phi <= 270.0) {
      phi -= 180.0;
    } else {
      phi = 360.0 - phi;
    }
  } else if (s < 225.0) {
    // Mirrors the other half: with h[0] = 0, phi 270 becomes 90.
    phi = std::fabs(phi - h[0]);
    if (phi > 180.0) phi = 360.0 - phi;
  }
  Int32 j = 1;
  while (j < hn && !(phi < h[j] - h[0])) ++j;
  if (j >= hn) j = hn - 1;
  // One horizontal plane stands for every direction: it is used on both sides.
  const Int32 j0 = j > 0 ? j - 1 : 0;
  const Float hspan = h[j] - h[j0];
  // Share of the upper plane: angles 0, 90, 180 and phi 120 give j = 2 and m = 30 / 90 = 0.33. A
  // zero span takes plane j alone.
  const Float m = hspan > 0.0 ? (phi - (h[j0] - h[0])) / hspan : 1.0;

  auto plane = [&](Int32 k) {
    const Float64* p = candela + Int64(k) * vn;
    const Float interval = v[i] - v[i0];
    // Each tangent is the slope across the neighbouring angles, scaled to this interval. At the
    // table's ends im equals i0 or ip equals i, which leaves a one-sided slope.
    const Float spanA = v[i] - v[im];
    const Float spanB = v[ip] - v[i0];
    const Float t0 = spanA > 0.0 ? (p[i] - p[im]) / spanA * interval : 0.0;
    const Float t1 = spanB > 0.0 ? (p[ip] - p[i0]) / spanB * interval : 0.0;
    return Hermite(p[i0], p[i], t0, t1, f);
  };
  // Cubic along the vertical angles, linear between the two planes.
  Float value = plane(j0) * (1.0 - m) + plane(j) * m;
  if (maximum > 0.0) value /= maximum;
  // The cubic can dip below 0 next to a steep fall, hence the clamp.
  return value < 0.0 ? 0.0 : value;
}

void IESLight::ComputeIntegral() {
  // Must be settled before the sampling loop, since GetIntensity scales by it.
  maximum = 0.0;
  const Int64 values = Int64(verticalCount) * horizontalCount;
  for (Int64 i = 0; i < values; ++i)
    if (candela[i] > maximum) maximum = candela[i];
  Random random;
  // A fixed seed makes the same profile give the same integral each time.
  random.Init(117641);
  Float sum = 0.0;
  for (Int32 n = 0; n < kIntegralSamples; ++n) {
    Float r1, r2, r3;
    // Redraws points outside the unit ball; normalising points from the whole cube would crowd the
    // directions towards its corners.
    do {
      r1 = random.Get11();
      r2 = random.Get11();
      r3 = random.Get11();
    } while (r1 * r1 + r2 * r2 + r3 * r3 > 1.0);
    const Float length = std::sqrt(r1 * r1 + r2 * r2 + r3 * r3);
    const Vector direction = length > 0.0 ? Vector(r3 / length, r2 / length, r1 / length) : Vector();
    sum += GetIntensity(direction);
  }
  // Mean intensity times the full solid angle: a constant 1 in all directions gives 4 pi, about
  // 12.57.
  integral = sum * (4.0 * MATH_PI / kIntegralSamples);
}

// --- Units and installation

Float UnitScaleToMetres(const UnitScaleData* scale) {
  if (!scale) {
    SCENEDOC_DEBUGSTOP("c4d_ieslight");
    return 1.0;
  }
  Float s = 1.0;
  // Unit 2 and unlisted units fall to the default branch, which returns the scale unchanged; unit
  // 3 with scale 5 gives 0.05.
  Int32 unit = 2;
  scale->Get(s, unit);
  switch (unit) {
    case 1: return 1000.0 * s;
    case 3: return 0.01 * s;
    case 4: return 0.001 * s;
    case 5: return 1e-6 * s;
    case 6: return 1e-9 * s;
    case 7: return 1609.344 * s;
    case 8: return 0.9144 * s;
    case 9: return 0.3048 * s;
    case 10: return 0.0254 * s;
    default: return s;
  }
}

Float UnitScaleFactor(const UnitScaleData* a, const UnitScaleData* b) {
  if ((a == nullptr) != (b == nullptr) || a != b) {
    const Float fa = UnitScaleToMetres(a);
    const Float fb = UnitScaleToMetres(b);
    // Converts lengths from a to b: one metre against one centimetre gives 1 / 0.01 = 100. A zero
    // target scale falls back to 1.
    if (fa != fb && fb != 0.0) return fb == 1.0 ? fa : fa / fb;
  }
  return 1.0;
}

Bool IESLight::ApplyToLight(BaseList2D* object, IESLight* profile, BaseDocument* document) {
  if (!object || !profile || object->GetType() != OBJECT_LIGHT) return false;
  LightObjectData* light = dynamic_cast<LightObjectData*>(object->GetNodeData());
  if (!light) return false;
  light->SetIES(nullptr);
  // Done before cloning so that the light's copy carries the fresh maximum and integral; the
  // caller's profile is changed too.
  profile->ComputeIntegral();
  IESLight* copy = profile->Clone();
  if (!copy) return true;
  light->SetIES(copy);
  object->SetParameter(ParameterPath(LIGHT_KIND), GeData(Int32(9)), 0);

  BaseContainer* data = object->GetDataInstance();
  data->SetBool(90042, true);
  data->SetBool(90046, true);
  data->SetInt32(90037, 1);
  data->SetFloat(90043, profile->maximum);
  const String* texts[] = {&profile->manufacturer, &profile->luminaireCatalogue, &profile->luminaire,
                           &profile->lampCatalogue, &profile->lamp};
  // The texts take ids 90050 to 90054 in array order, so reordering the array would swap them.
  for (Int32 i = 0; i < 5; ++i) data->SetString(90050 + i, *texts[i]);

  Float k = 1.0;
  if (document) {
    GeData unit;
    document->GetParameter(ParameterPath(DOCUMENT_UNITSCALE), unit, 0);
    const UnitScaleData metre;
    // If the default scale is one metre, a document in centimetres gives k = 100: a size.x of 0.6
    // becomes a diameter of 60 and a g90013 of 30.
    k = UnitScaleFactor(&metre, static_cast<const UnitScaleData*>(unit.GetValuePointer(CUSTOMDATATYPE_UNITSCALE)));
  }
  // A shape of -1 is stored as 1; other values pass unchanged.
  data->SetInt32(100015, profile->shape == -1 ? 1 : profile->shape);
  data->SetFloat(LIGHT_DIAMETER, k * profile->size.x);
  data->SetFloat(LIGHT_AREA_SIZE_B, k * profile->size.y);
  data->SetFloat(LIGHT_AREA_SIZE_C, k * profile->size.z);
  // These are set directly in the light's own values, apart from the container entries above.
  LightValues& values = light->Values();
  values.g90014 = 10;
  values.g90025 = 1000.0;
  values.g90013 = k * profile->size.x * 0.5;
  return true;
}

}  // namespace scenedoc
