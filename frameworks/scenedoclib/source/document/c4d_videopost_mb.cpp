// VPXMBData: sampling defaults and the coupling of the quality selector to its values.
#include "c4d_videopost_mb.h"

#include <cmath>

#include "c4d_baselist2d.h"
#include "c4d_memory.h"
#include "c4d_renderdata_fill.h"

namespace scenedoc {

namespace {

// The quality selector starts at 0, and the sample counts 2, 0, 3 and the threshold 0.2 equal that
// selector's row in kQualities. Change the two together, or a new node would show a quality that
// its values do not match.
const ContainerDefault kMotionBlurInit[] = {
    DefInt(1401, 4),
    DefInt(1402, 1),
    DefInt(1403, 1),
    DefInt(3100, 1),
    DefInt(MB_QUALITY, 0),
    DefInt(3190, 0),
    DefInt(3191, 256),
    DefFloat(3192, 10.0),
    DefInt(3193, 16),
    DefInt(3194, 0),
    DefFloat(MB_SAMPLES, 2.0),
    DefFloat(MB_SAMPLES_MIN, 0.0),
    DefFloat(MB_SAMPLES_MAX, 3.0),
    DefFloat(MB_THRESHOLD, 0.2),
    DefBool(3128, false),
    DefFloat(3170, 8.0),
    DefFloat(3171, 2.0),
    DefFloat(3172, 2.0),
    DefFloat(3173, 2.0),
    DefFloat(3177, 4.0),
    DefBool(3176, false),
    DefFloat(3174, 4.0),
    DefInt(3175, 1),
    DefInt(4000, 1),
    DefInt(4001, 1),
    DefInt(4003, 5),
    DefInt(4004, 1),
    DefInt(4002, 0),
    DefBool(9002, false),
    DefBool(9003, false),
    DefBool(9000, false),
    DefFloat(9001, 0.0),
    DefInt(9004, 0),
    DefFloat(9015, 10000.0),
};

// The member order matters, because the rows are filled by position.
struct QualityRow {
  Float samples, samplesMin, samplesMax, threshold;
};
// Selector values 0, 1 and 2.
const QualityRow kQualities[] = {{2, 0, 3, 0.2}, {4, 2, 5, 0.05}, {6, 4, 7, 0.01}};

// Both ends are allowed values, so -3 becomes 0 and 16 stays 16.
Float ClampSamples(Float v) { return v < 0.0 ? 0.0 : (v > 16.0 ? 16.0 : v); }

}  // namespace

VPXMBData* AllocVPXMBData() { return NewObj<VPXMBData>(); }

Bool VPXMBData::Init() {
  BaseList2D* node = GetNode();
  if (!node) return false;
  ApplyContainerDefaults(*node->GetDataInstance(), kMotionBlurInit);
  return true;
}

void VPXMBData::DeriveSamples(BaseContainer& bc, Float threshold) {
  // NaN and thresholds below 0.001 are taken as 0.001; thresholds above 1 give a quotient
  // below 1 whose logarithm would be unbounded, so the quotient is held at 1 (all values 0).
  const Float x = (threshold >= 0.001) ? threshold : 0.001;
  // A threshold of 0.2 gives 5, whose base-2 logarithm of about 2.32 rounds up to 3, so the
  // samples become 2, 0 and 3, as in quality 0. The lowest threshold, 0.001, gives 1000 and then
  // 10, so the upper clamp is not reached.
  Float quotient = std::trunc(1.0 / x);
  if (quotient < 1.0) quotient = 1.0;
  const Float a = std::ceil(std::log(quotient) / std::log(2.0));
  // For a threshold of 1 the logarithm is 0, and the clamp turns -1 and -3 into 0.
  bc.SetFloat(MB_SAMPLES, ClampSamples(a - 1.0));
  bc.SetFloat(MB_SAMPLES_MIN, ClampSamples(a - 3.0));
  bc.SetFloat(MB_SAMPLES_MAX, ClampSamples(a));
}

Bool VPXMBData::SetParameter(const ParameterPath& path, const GeData& value, Int32 /*flags*/) {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer& bc = *node->GetDataInstance();
  switch (path.GetLevel(0).id) {
    case MB_QUALITY: {
      const Int32 quality = value.GetInt32();
      // The range check guards the table index. Choosing custom (4) or an unknown number leaves
      // the sampling values as they are.
      if (quality >= 0 && quality <= 2) {
        const QualityRow& row = kQualities[quality];
        bc.SetFloat(MB_SAMPLES, row.samples);
        bc.SetFloat(MB_SAMPLES_MIN, row.samplesMin);
        bc.SetFloat(MB_SAMPLES_MAX, row.samplesMax);
        bc.SetFloat(MB_THRESHOLD, row.threshold);
      } else if (quality == MB_QUALITY_DERIVED) {
        // Only the selector is changing, so the stored threshold is the current one.
        DeriveSamples(bc, bc.GetFloat(MB_THRESHOLD));
      }
      break;
    }
    case MB_THRESHOLD:
      // The derivation takes the incoming value, because the container still holds the old
      // threshold until the node stores the new one after this call.
      if (bc.GetInt32(MB_QUALITY) == MB_QUALITY_DERIVED)
        DeriveSamples(bc, value.GetFloat());
      else
        bc.SetInt32(MB_QUALITY, MB_QUALITY_CUSTOM);
      break;
    case MB_SAMPLES_MIN:
    case MB_SAMPLES_MAX:
    case MB_SAMPLES: {
      const Int32 id = path.GetLevel(0).id;
      const Float v = value.GetFloat();
      // Custom also ends the derived mode, so later threshold edits no longer overwrite these
      // samples.
      bc.SetInt32(MB_QUALITY, MB_QUALITY_CUSTOM);
      // Setting the minimum to 6 while the maximum is 3 raises the maximum to 6; the next line
      // does the reverse. Editing 3126 moves neither bound.
      if (id == MB_SAMPLES_MIN && v > bc.GetFloat(MB_SAMPLES_MAX)) bc.SetFloat(MB_SAMPLES_MAX, v);
      if (id == MB_SAMPLES_MAX && v < bc.GetFloat(MB_SAMPLES_MIN)) bc.SetFloat(MB_SAMPLES_MIN, v);
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace scenedoc
