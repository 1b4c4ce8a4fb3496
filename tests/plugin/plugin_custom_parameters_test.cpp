// The helpers that store a gradient or a spline under a parameter of a node: the value is of the
// custom data type a reader of the saved .c4d document takes it for, and comes back from the file
// with its knots.
#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_gradient.h"
#include "c4d_splinedata.h"
#include "memfile_roundtrip.h"
#include "plugin_fixture.h"
#include "tolvek_HostString.h"

namespace plugintest {
namespace {

// The custom data types of a gradient and of a spline in a document.
constexpr host::Int32 kGradientType = 1000481;
constexpr host::Int32 kSplineType = 1009060;
// The parameters of the null object that take them.
constexpr host::Int32 kGradientId = 3000, kSplineId = 3001;

struct DocumentFree {
  void operator()(scenedoc::BaseDocument* d) const { scenedoc::FreeSceneDocument(d); }
};
using DocumentPtr = std::unique_ptr<scenedoc::BaseDocument, DocumentFree>;

// The knot counts of the gradient and the spline the object holds, -1 where the value is not of
// its type.
std::pair<int, int> StoredKnots(const scenedoc::BaseList2D& node) {
  const scenedoc::GeData gradient = node.GetDataInstance()->GetData(kGradientId);
  const scenedoc::GeData spline = node.GetDataInstance()->GetData(kSplineId);
  const auto* g = static_cast<const scenedoc::Gradient*>(gradient.GetValuePointer(kGradientType));
  const auto* s = static_cast<const scenedoc::SplineData*>(spline.GetValuePointer(kSplineType));
  return {gradient.GetType() == kGradientType && g != nullptr ? g->GetKnotCount() : -1,
          spline.GetType() == kSplineType && s != nullptr ? s->GetKnotCount() : -1};
}

TEST_F(PluginTest, AGradientAndASplineAreStoredAsTheirCustomDataTypesAndSurviveASave) {
  StartEmpty();
  DocumentPtr doc(scenedoc::NewSceneDocument());
  ASSERT_TRUE(doc);
  scenedoc::BaseObject* object = scenedoc::BaseObject::Alloc(scenedoc::OBJECT_NULL);
  ASSERT_NE(object, nullptr);
  object->SetName(host::String("holder"));
  ASSERT_TRUE(doc->InsertObject(object, nullptr, nullptr));

  scenedoc::Gradient* gradient = scenedoc::Gradient::Alloc();
  scenedoc::SplineData* spline = scenedoc::SplineData::Alloc();
  ASSERT_NE(gradient, nullptr);
  ASSERT_NE(spline, nullptr);
  for (const double position : {0.0, 0.5, 1.0}) {
    scenedoc::GradientKnotData knot;
    knot.pos = position;
    ASSERT_GE(gradient->InsertKnot(knot), 0);
  }
  ASSERT_TRUE(spline->SetCosineKnots(5));
  const bool gradientSet = SetGradientParameter(object, kGradientId, gradient);
  const bool splineSet = SetSplineParameter(object, kSplineId, spline);
  // The node holds copies: the values given stay the caller's.
  scenedoc::Gradient::Free(gradient);
  scenedoc::SplineData::Free(spline);
  ASSERT_TRUE(gradientSet);
  ASSERT_TRUE(splineSet);
  EXPECT_EQ(StoredKnots(*object), std::make_pair(3, 5));

  DocumentPtr loaded(memfile::LoadScene(memfile::SaveCheckedScene(doc.get())));
  ASSERT_TRUE(loaded);
  const auto* back = dynamic_cast<const scenedoc::BaseObject*>(loaded->GetFirstObject());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(host::ToUtf8(back->GetName()), "holder");
  EXPECT_EQ(StoredKnots(*back), std::make_pair(3, 5));

  // Nothing to store, or nowhere to store it.
  EXPECT_FALSE(SetGradientParameter(object, kGradientId, nullptr));
  scenedoc::SplineData* other = scenedoc::SplineData::Alloc();
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(SetSplineParameter(nullptr, kSplineId, other));
  scenedoc::SplineData::Free(other);
}

}  // namespace
}  // namespace plugintest
