// The variation shader's defaults: every container value its Init stores, in its order, with the
// gradient's two knots and the preview's mode, on a new shader and on one written and read back.
#include <gtest/gtest.h>

#include <vector>

#include "c4d_baseshader.h"
#include "c4d_gradient.h"
#include "c4d_previewdata.h"
#include "../objects/objects_fixture.h"
#include "container_defaults.h"

namespace objtest {
namespace variationdefaults {
using namespace containerdefaults;
namespace {

// The two values every shader's construction stores, then the variation shader's own.
const std::vector<Default> kVariation = {
    Re(1001068, 0.0),   Re(1001069, 0.0),  In(1000, 12345),     In(1002, 1),        In(1003, 0),
    In(1006, 1),        Re(1004, 1.0),     NoLink(1005),        NoLink(30003),      Re(30004, 1.0),
    In(30009, 28),      Re(30007, 1.0),    In(30011, 28),       Re(10001, 0.0),     Re(10002, 0.0),
    Re(10003, 0.0),     Re(10004, 0.0),    Re(10005, 0.0),      Re(10006, 0.0),     Ve(40001, 0, 0, 0),
    Bo(40004, false),   Bo(40005, false),  Re(40003, 0.0),      In(40006, 0),       Ve(40007, 0, 0, 0),
    Bo(50002, true),    Cu(30005, 1000481), Re(30006, 0.0),     In(30010, 28),      Cu(520000000, 1011153),
    In(11050, 1),       Bo(9050, true),    Re(10050, 1.0)};

// The table of defaults names these two custom values by id and type only, so their contents are
// checked here. An ASSERT that fails leaves just this function, and the calling test carries on.
void ExpectGradientAndPreview(const BaseContainer& c) {
  const auto* gradient = static_cast<const Gradient*>(c.GetData(30005).GetValuePointer(1000481));
  ASSERT_NE(gradient, nullptr);
  // The count has to be certain before the loop, which asks for knots 0 and 1 by index.
  ASSERT_EQ(gradient->GetKnotCount(), 2);
  // The expected gradient runs from blue at position 0 to white at position 1, with both knots at
  // full brightness and a bias of 0.5.
  const struct {
    Vector col;
    double brightness, pos, bias;
    Int32 interpolation;
  } knots[] = {{Vector(0, 0, 1), 1.0, 0.0, 0.5, 2}, {Vector(1, 1, 1), 1.0, 1.0, 0.5, 2}};
  for (Int32 i = 0; i < 2; ++i) {
    // Adds the knot's index to a failure message, since both knots go through the same checks.
    SCOPED_TRACE(i);
    const GradientKnotData k = gradient->GetKnot(i);
    EXPECT_EQ(k.col, knots[i].col);
    EXPECT_DOUBLE_EQ(k.brightness, knots[i].brightness);
    EXPECT_DOUBLE_EQ(k.pos, knots[i].pos);
    EXPECT_DOUBLE_EQ(k.bias, knots[i].bias);
    EXPECT_EQ(k.interpolation, knots[i].interpolation);
  }
  const auto* preview = static_cast<const PreviewData*>(c.GetData(520000000).GetValuePointer(1011153));
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetMode(), 1010);
}

TEST(VariationShaderDefaults, EveryDefaultNewAndReadBack) {
  Owned<BaseShader> shader(BaseShader::Alloc(1033825));
  ASSERT_TRUE(shader);
  {
    // The trace lasts until the end of this inner block, so failures in the later part are not
    // labelled as coming from the new shader.
    SCOPED_TRACE("new");
    ExpectContainerDefaults(*shader->GetDataInstance(), kVariation);
    ExpectGradientAndPreview(*shader->GetDataInstance());
  }
  Int32 error = 0;
  // The node read back is a second shader beside the first, so its defaults have to come through
  // writing and reading and not from the shader checked above.
  Owned<BaseShader> read = ReadChunkNode<BaseShader>(WriteNode(*shader), 13000, &error);
  ASSERT_TRUE(read);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(read->GetType(), 1033825);
  // This trace holds until the test ends and so covers both of the calls below.
  SCOPED_TRACE("written and read back");
  ExpectContainerDefaults(*read->GetDataInstance(), kVariation);
  ExpectGradientAndPreview(*read->GetDataInstance());
}

}  // namespace
}  // namespace variationdefaults
}  // namespace objtest
