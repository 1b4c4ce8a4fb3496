// Conversions of render settings from old files: the video posts that early formats kept as
// plain settings, and the sample settings of versions 8000 to 8101.
#include <algorithm>
#include <cmath>

#include "c4d_renderdata.h"
#include "c4d_geommath.h"
#include "c4d_renderdata_defaults.h"

namespace scenedoc {

namespace {

constexpr Int32 kVideoPostLensEffects = 1001009;
constexpr Int32 kVideoPostMotion = 1001010;
constexpr Int32 kVideoPostMovie = 1001015;
constexpr Int32 kVideoPostGlow = 1001049;
constexpr Int32 kVideoPostSpecular = 1001007;

void RemoveFirstOfType(RenderData* rd, Int32 type) {
  for (BaseVideoPost* vp = rd->GetFirstVideoPost(); vp; vp = vp->GetNext()) {
    if (vp->GetType() == type) {
      GeListNode* node = vp;
      vp->Remove();
      FreeListNode(node);
      return;
    }
  }
}

}  // namespace

void RenderData::ConvertLegacyVideoPosts() {
  BaseContainer& bc = *GetDataInstance();
  if (bc.GetInt32(5002) > 2) bc.SetInt32(5002, 2);

  const Int32 mode = bc.GetInt32(5001);
  if (mode == 1 || mode == 2) {
    BaseVideoPost* vp = BaseVideoPost::Alloc(kVideoPostLensEffects);
    if (!vp) return;
    BaseContainer& v = *vp->GetDataInstance();
    v.SetBool(1000, mode == 2);
    v.SetBool(1001, bc.GetBool(5030));
    v.SetBool(1002, bc.GetBool(5032));
    v.SetBool(1003, bc.GetBool(5060));
    v.SetVector(1004, bc.GetVector(5029));
    v.SetVector(1005, bc.GetVector(5059));
    v.SetBool(1006, true);
    v.SetInt32(1007, 6);
    AppendVideoPost(vp);
  }
  const Int32 motion = bc.GetInt32(5053);
  if (motion != 0) {
    BaseVideoPost* vp = BaseVideoPost::Alloc(kVideoPostMotion);
    if (!vp) return;
    vp->GetDataInstance()->SetInt32(1000, motion - 1);
    vp->GetDataInstance()->SetFloat(1002, bc.GetFloat(5062));
    AppendVideoPost(vp);
  }
  const Filename movie = bc.GetFilename(5042);
  if (movie.Content()) {
    BaseVideoPost* vp = BaseVideoPost::Alloc(kVideoPostMovie);
    if (!vp) return;
    vp->GetDataInstance()->SetFilename(1000, movie);
    AppendVideoPost(vp);
  }
  if (!bc.GetBool(5050)) RemoveFirstOfType(this, kVideoPostGlow);
  if (!bc.GetBool(5051)) RemoveFirstOfType(this, kVideoPostSpecular);
}

void RenderData::AdjustLegacySettings(Bool withSampleCount) {
  BaseContainer& bc = *GetDataInstance();
  if (withSampleCount && bc.GetBool(5100) && bc.GetBool(5126)) {
    bc.SetFloat(5129, 0.0);
    // Worked in floating point and clamped before it becomes an Int32 again: stored counts can
    // be negative or large enough to overflow the old integer arithmetic.
    const Float n = std::max(0.0, Float(bc.GetInt32(5128)));
    const Float r = std::trunc(std::sqrt(n / MATH_PI) + 0.5);
    const Float m = r * std::trunc(r * MATH_PI + 0.5);
    Float count = m + std::floor(m / 2.0);
    if (count < 1.0) count = 1.0;
    if (count > 10000.0) count = 10000.0;
    bc.SetInt32(5128, Int32(count));
  }
  if (bc.GetBool(5126))
    bc.SetInt32(5131, 1);
  else if (bc.GetBool(5124))
    bc.SetInt32(5131, 2);
}

}  // namespace scenedoc
