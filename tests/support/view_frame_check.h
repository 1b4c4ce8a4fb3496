// Whether a view's camera frames a box: the camera looks at the box's centre, every corner lies
// in front of it within its angle of view (horizontally the camera's own, vertically as the
// document's render frame is shaped), and the sphere around the box touches the narrower of the
// two angles, so the camera stands no farther off than it must.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_camera.h"
#include "c4d_matrix.h"
#include "c4d_vector.h"

namespace vemrotest {

inline ::testing::AssertionResult FramesBox(scenedoc::BaseDocument* doc, scenedoc::BaseObject* camera,
                                            const scenedoc::Vector& min, const scenedoc::Vector& max) {
  if (camera == nullptr) return ::testing::AssertionFailure() << "no camera";
  scenedoc::GeData fov;
  camera->GetParameter(scenedoc::CAMERA_FIELD_OF_VIEW, fov);
  const double tanX = std::tan(fov.GetFloat() * 0.5);
  const scenedoc::BaseContainer* render = doc->GetActiveRenderData()->GetDataInstance();
  const double tanY = tanX * render->GetFloat(5009) / render->GetFloat(5008);
  const scenedoc::Matrix m = camera->GetGlobalMatrix();
  const scenedoc::Matrix inverse = scenedoc::MatrixInverse(m);
  const scenedoc::Vector centre = (min + max) * 0.5;
  const scenedoc::Vector toCentre = centre - m.off;
  const double off = scenedoc::Length(scenedoc::Cross(scenedoc::NormalizeVector(m.axisZ), toCentre));
  if (!(scenedoc::Dot(toCentre, m.axisZ) > 0.0) || off > 1e-9 * scenedoc::Length(toCentre))
    return ::testing::AssertionFailure() << "the camera does not look at the centre (" << centre.x << ", "
                                         << centre.y << ", " << centre.z << ")";
  const double radius = scenedoc::Length(max - min) * 0.5;
  const double fit = radius / std::sin(std::atan(std::min(tanX, tanY)));
  const double distance = scenedoc::Length(toCentre);
  if (radius > 0.0 && !(std::fabs(distance - fit) <= 1e-9 * fit))
    return ::testing::AssertionFailure() << "the camera stands " << distance
                                         << " from the centre; the sphere around the box fits at " << fit;
  for (int i = 0; i < 8; ++i) {
    const scenedoc::Vector corner(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
    const scenedoc::Vector p = inverse * corner;
    if (!(p.z > 0.0) || std::fabs(p.x) > p.z * tanX * (1 + 1e-12) || std::fabs(p.y) > p.z * tanY * (1 + 1e-12))
      return ::testing::AssertionFailure() << "corner " << i << " lies outside the view";
  }
  return ::testing::AssertionSuccess();
}

}  // namespace vemrotest
