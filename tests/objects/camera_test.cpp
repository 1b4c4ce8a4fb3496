// The camera payload: its defaults and the parameters it derives, with zero and broken inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "c4d_basedocument.h"
#include "c4d_camera.h"
#include "c4d_parameterpath.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

// NaN compares unequal to everything, itself included, so a plain check such as "value == 0" lets
// it through. The tests feed it in where a zero would also have to be caught.
const Float64 kNaN = std::numeric_limits<Float64>::quiet_NaN();

// GetParameter has to report success even when it leaves nothing in the value: the angle tests
// below get a Nil value back through this helper. The check is non-fatal, so a failed read still
// returns whatever is in the value, and the id in the message tells which parameter it was.
GeData Get(BaseObject& camera, Int32 id) {
  GeData value;
  EXPECT_TRUE(camera.GetParameter(ParameterPath(id), value, 0)) << id;
  return value;
}

// Returns the result instead of checking it, so each caller states what it expects. A true result
// doesn't mean that anything changed, as the unknown shutter number below shows.
Bool Set(BaseObject& camera, Int32 id, const GeData& value) {
  return camera.SetParameter(ParameterPath(id), value, 0);
}

// Reads the stored number straight from the container, past the payload's GetParameter, so it
// shows what a Set really left there.
Float64 Focal(BaseObject& camera) { return camera.GetDataInstance()->GetFloat(CAMERA_FOCAL_LENGTH); }

// The camera defaults, row by row as the table gives them (Bool values are stored as Int32 0/1).
struct Default {
  Int32 id;
  // The type matters as much as the value: I(0) and F(0.0) are different defaults. A Nil value
  // marks a row whose default is an empty link.
  GeData value;
};
GeData I(Int32 v) { return GeData(v); }
GeData F(Float64 v) { return GeData(v); }
GeData V(Float64 x, Float64 y, Float64 z) { return GeData(Vector(x, y, z)); }
GeData L() { return GeData(); }  // stands for an empty link

// Walks the container by index, not by id, so a default that is missing, added or moved fails, as
// well as one with a wrong value.
TEST(Camera, DefaultsInTheirOrder) {
  Owned<BaseObject> camera = MakeObject(OBJECT_CAMERA);
  const BaseContainer* data = camera->GetDataInstance();
  const Default defaults[] = {
      {1001, I(0)}, {1160, I(0)}, {500, F(36.0)},
      {1006, F(36.0)}, {1000, F(1.0)}, {1010, F(2000.0)},
      {1130, L()}, {1009, I(0)}, {1003, I(0)},
      {1004, I(0)}, {1161, I(0)}, {1162, I(0)},
      {1170, F(-kPi)}, {1171, F(kPi)}, {1172, F(-kPi/2)},
      {1173, F(kPi/2)}, {1180, F(0.0)}, {1190, I(0)},
      {1005, I(0)}, {1181, F(6.5)}, {1191, F(100.0)},
      {1182, F(6.5)}, {1192, I(0)}, {1193, I(0)},
      {1194, F(-kPi/2)}, {1195, F(kPi/2)}, {1196, F(0.0)},
      {1197, F(0.0)}, {1111, I(0)}, {1114, I(0)},
      {1112, F(0.0)}, {1113, F(1000.0)}, {1115, F(0.0)},
      {1116, F(1000.0)}, {1123, I(0)}, {1122, F(0.0)},
      {1129, I(0)}, {1128, F(10000.0)}, {1007, I(1)},
      {5001, I(1)}, {5012, I(0)}, {5013, I(1)},
      {5014, I(0)}, {5015, I(0)}, {5031, V(0.77, 0.87, 0.81)},
      {5002, I(0)}, {5003, I(3)}, {5028, V(0.77, 0.87, 0.81)},
      {5004, I(0)}, {5005, I(1)}, {5006, I(1)},
      {5007, I(1)}, {5008, I(1)}, {5009, I(1)},
      {5029, V(0.77, 0.87, 0.81)}, {5010, I(0)}, {5011, I(0)},
      {5030, V(0.77, 0.87, 0.81)}, {5016, I(0)}, {5017, I(0)},
      {5018, I(0)}, {5025, I(0)}, {5026, I(0)},
      {5027, I(0)}, {5032, V(0.77, 0.87, 0.81)}, {5034, I(0)},
      {5035, V(0.77, 0.87, 0.81)}, {5036, F(1.0)}, {1201, F(8.0)},
      {1211, F(0.03333333333333333)}, {1212, F(kPi)}, {1213, F(0.0)},
      {1214, F(0.7)}, {1220, I(0)}, {1231, F(200.0)},
      {1241, F(0.0)}, {1300, I(0)}, {1301, I(6)},
      {1302, F(0.0)}, {1303, F(0.0)}, {1306, F(0.0)},
      {1305, L()}, {1118, F(0.0)}, {1119, F(0.0)},
      {1321, F(0.0)}, {1322, F(0.0)}, {1331, F(0.0)},
      {1333, F(0.0)}, {1341, F(0.0)}, {4200, I(0)},
      {4201, F(6.5)}, {4202, I(0)}, {4204, F(800.0)},
      {4205, F(1000.0)}, {4206, F(1200.0)}, {4207, I(1)},
      {1311, F(6500.0)}, {1312, F(0.0)}, {1344, I(1)},
  };
  // The loop below runs to a literal 99, so this ties it to the table: a row added or removed
  // stops the build until both numbers are changed.
  static_assert(sizeof defaults / sizeof defaults[0] == 99, "the table has 99 defaults");
  for (Int32 i = 0; i < 99; ++i) {
    const Default& d = defaults[i];
    SCOPED_TRACE(d.id);
    EXPECT_EQ(data->GetIndexId(i), d.id);
    const GeData* value = data->GetIndexData(i);
    // Fatal, because the pointer is dereferenced just below.
    ASSERT_NE(value, nullptr);
    // The table can't hold a real link value, so a Nil row asks for two things: the entry is of
    // link type, and it resolves to no target.
    if (d.value.GetType() == GeDataType::Nil) {
      ASSERT_EQ(value->GetType(), GeDataType::BaseLink);
      EXPECT_EQ(value->GetLink(), nullptr);
    } else {
      // The type is compared first and fatally, so an Int32 0 stored where the table has 0.0 is
      // reported as a type error.
      ASSERT_EQ(value->GetType(), d.value.GetType());
      EXPECT_TRUE(*value == d.value);
    }
  }
  // Index 99 is one past the last row. Null here shows that the container has no further entries.
  EXPECT_EQ(data->GetIndexData(99), nullptr);

  // A payload without an object has no container to fill or answer from.
  CameraObjectData alone;
  EXPECT_FALSE(alone.Init());
  GeData value;
  EXPECT_FALSE(alone.GetParameter(ParameterPath(CAMERA_FIELD_OF_VIEW), value, 0));
  EXPECT_FALSE(alone.SetParameter(ParameterPath(CAMERA_FIELD_OF_VIEW), GeData(1.0), 0));
}

TEST(Camera, DerivedValuesOfANewCamera) {
  Owned<BaseObject> camera = MakeObject(OBJECT_CAMERA);
  // The angle is 2 * atan(sensor / (2 * focal)). With both defaults at 36 this is 2 * atan(0.5) =
  // 0.9272952180016122, compared exactly.
  EXPECT_EQ(Get(*camera, CAMERA_FIELD_OF_VIEW).GetFloat(), 0.9272952180016122);
  EXPECT_EQ(Get(*camera, CAMERA_RENDER_FIELD_OF_VIEW).GetFloat(), 0.9272952180016122);  // no document
  const struct {
    Int32 id;
    Int32 number;
  } presets[] = {{CAMERA_FOCAL_PRESET, 3},   {CAMERA_SENSOR_PRESET, 3}, {CAMERA_APERTURE_PRESET, 19},
                 {CAMERA_SHUTTER_PRESET, 6}, {CAMERA_ISO_PRESET, 3},    {CAMERA_WHITE_PRESET, 5}};
  // No preset number was set here, so each answer comes from the default values of a new camera.
  for (const auto& p : presets) EXPECT_EQ(Get(*camera, p.id).GetInt32(), p.number) << p.id;
  // With the sensor 36 wide the text shows the focal length itself, with a leading space.
  // FromFloat builds the expected number, so its formatting isn't repeated here.
  EXPECT_TRUE(Get(*camera, CAMERA_EQUIVALENT_TEXT).GetString() ==
              String(" ") + String::FromFloat(36.0, -1, -1) + String(" mm"));
  // Ids the payload does not derive come from the container.
  EXPECT_EQ(Get(*camera, 4205).GetFloat(), 1000.0);
}

TEST(Camera, PresetsSetTheirValues) {
  Owned<BaseObject> camera = MakeObject(OBJECT_CAMERA);
  EXPECT_TRUE(Set(*camera, CAMERA_FOCAL_PRESET, GeData(Int32(7))));
  EXPECT_EQ(Focal(*camera), 300.0);
  // An unknown shutter number is accepted with true but writes nothing, so the shutter stays at
  // its default of 1/30. White balance differs: there the payload returns false.
  EXPECT_TRUE(Set(*camera, CAMERA_SHUTTER_PRESET, GeData(Int32(10))));  // no such number
  EXPECT_EQ(camera->GetDataInstance()->GetFloat(CAMERA_SHUTTER), 1.0 / 30.0);
  // The payload refuses white-balance numbers outside its list (the object then keeps the
  // number in its container as it does for any parameter no one derives).
  NodeData* payload = camera->GetNodeData();
  EXPECT_FALSE(payload->SetParameter(ParameterPath(CAMERA_WHITE_PRESET), GeData(Int32(0)), 0));
  EXPECT_EQ(camera->GetDataInstance()->GetFloat(CAMERA_COLOR_TEMPERATURE), 6500.0);
  EXPECT_TRUE(Set(*camera, CAMERA_WHITE_PRESET, GeData(Int32(1))));
  EXPECT_EQ(Get(*camera, CAMERA_WHITE_PRESET).GetInt32(), 1);
  // Written past the payload, so no preset is chosen. Reading the preset then looks for 8.5, finds
  // no match and answers 0.
  camera->GetDataInstance()->SetFloat(CAMERA_APERTURE, 8.5);
  EXPECT_EQ(Get(*camera, CAMERA_APERTURE_PRESET).GetInt32(), 0);
}

TEST(Camera, AngleOfViewWithZeroAndBrokenInputs) {
  struct Case {
    const char* what;
    Float64 focal;
    Float64 sensor;
    // False means the parameter is read with success but the value stays Nil. A zero sensor still
    // has an angle, as 2 * atan(0) is 0; a focal length that is zero, negative or NaN has none.
    bool hasAngle;
    const char* equivalent;
  };
  const Case cases[] = {
      {"zero focal length", 0.0, 36.0, false, " 0 mm"},
      {"negative focal length", -5.0, 36.0, false, " -5 mm"},
      {"NaN focal length", kNaN, 36.0, false, " 0 mm"},
      {"zero sensor", 36.0, 0.0, true, " 0 mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owned<BaseObject> camera = MakeObject(OBJECT_CAMERA);
    camera->GetDataInstance()->SetFloat(CAMERA_FOCAL_LENGTH, c.focal);
    camera->GetDataInstance()->SetFloat(CAMERA_SENSOR_WIDTH, c.sensor);
    const GeData angle = Get(*camera, CAMERA_FIELD_OF_VIEW);
    EXPECT_EQ(angle.GetType() != GeDataType::Nil, c.hasAngle);
    // The equivalent text never shows a division by a zero sensor.
    char text[64] = {};
    Get(*camera, CAMERA_EQUIVALENT_TEXT).GetString().GetCString(text, sizeof(text));
    EXPECT_STREQ(text, c.equivalent);
  }

  // The other direction: setting an angle stores focal = sensor / (2 * tan(angle / 2)). For a
  // right angle that is 36 / (2 * 1) = 18. Zero, negative, NaN and full-circle angles return true
  // as well but leave the focal length alone.
  Owned<BaseObject> camera = MakeObject(OBJECT_CAMERA);
  const struct {
    Float64 angle;
    Float64 focal;
  } sets[] = {{0.0, 36.0}, {-1.0, 36.0}, {kNaN, 36.0}, {2 * 3.141592653589793, 36.0}, {3.141592653589793 / 2, 18.0}};
  for (const auto& s : sets) {
    // Put back before each case, so that "unchanged" always means 36 and no case sees the result
    // of the one before.
    camera->GetDataInstance()->SetFloat(CAMERA_FOCAL_LENGTH, 36.0);
    EXPECT_TRUE(Set(*camera, CAMERA_FIELD_OF_VIEW, GeData(s.angle)));
    EXPECT_NEAR(Focal(*camera), s.focal, 1e-12) << s.angle;
  }
}

TEST(Camera, FocusLimits) {
  struct Case {
    const char* what;
    Float64 focal;
    Float64 distance;  // 4201
    Float64 scale;     // 4205
    Int32 symmetric;   // 4202
    Int32 projection;
    // The expected 800 and 1200 are the defaults of a new camera, so in those rows the limits must
    // stay untouched.
    Float64 nearLimit, farLimit;
  };
  // Half the width of the symmetric range: 1000000 / (1000 + 390) is about 719.42, which gives
  // limits of about 280.58 and 1719.42. The one-sided row expects 30 * 6.5 = 195 for both limits.
  const Float64 e = 1000.0 * 1000.0 / (1000.0 + 2 * 30 * 6.5);
  const Case cases[] = {
      {"one-sided", 36.0, 6.5, 1000.0, 0, 0, 195.0, 195.0},
      {"symmetric", 36.0, 6.5, 1000.0, 1, 0, 1000.0 - e, 1000.0 + e},
      {"not for other projections", 36.0, 6.5, 1000.0, 0, 1, 800.0, 1200.0},
      {"zero focal length", 0.0, 6.5, 1000.0, 0, 0, 800.0, 1200.0},
      {"zero distance, symmetric", 36.0, 0.0, 1000.0, 1, 0, 800.0, 1200.0},
      {"zero scale, one-sided", 36.0, 6.5, 0.0, 0, 0, 800.0, 1200.0},
      {"NaN distance", 36.0, kNaN, 1000.0, 0, 0, 800.0, 1200.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Owned<BaseObject> camera = MakeObject(OBJECT_CAMERA);
    BaseContainer* data = camera->GetDataInstance();
    data->SetFloat(CAMERA_FOCAL_LENGTH, c.focal);
    data->SetInt32(CAMERA_FOCUS_SYMMETRIC, c.symmetric);
    data->SetInt32(CAMERA_PROJECTION, c.projection);
    data->SetFloat(CAMERA_FOCUS_DISTANCE, c.distance);
    data->SetFloat(CAMERA_FOCUS_SCALE, c.scale);
    // Setting the mode is what works out the limits, from the values in the container at that
    // moment. The inputs above must therefore be written first.
    EXPECT_TRUE(Set(*camera, CAMERA_FOCUS_MODE, GeData(Int32(1))));
    EXPECT_EQ(data->GetFloat(CAMERA_FOCUS_MODE), 1.0);
    EXPECT_NEAR(data->GetFloat(CAMERA_NEAR_LIMIT), c.nearLimit, 1e-9);
    EXPECT_NEAR(data->GetFloat(CAMERA_FAR_LIMIT), c.farLimit, 1e-9);
  }
}

TEST(Camera, RenderAngleFollowsTheDocumentsRenderSettings) {
  BaseDocument* doc = NewSceneDocument();
  ASSERT_NE(doc, nullptr);
  BaseObject* camera = BaseObject::Alloc(OBJECT_CAMERA);
  // The camera has to be in the document, because the render angle takes the aspect from that
  // document's active render settings. It is released with the document at the end.
  ASSERT_TRUE(doc->InsertObject(camera, nullptr, nullptr));
  BaseContainer* render = doc->GetActiveRenderData()->GetDataInstance();
  const struct {
    Float64 aspect;
    Int32 mode;
    // At aspect 2 and mode 0 the tangent of the half angle, 0.5, is divided by the aspect, giving
    // 0.25. Mode 1150 and an aspect of zero or NaN leave it at 0.5, the camera's own angle.
    Float64 angle;
  } cases[] = {{2.0, 0, 2 * std::atan(0.25)}, {2.0, 1150, 2 * std::atan(0.5)}, {0.0, 0, 2 * std::atan(0.5)},
               {kNaN, 0, 2 * std::atan(0.5)}};
  for (const auto& c : cases) {
    render->SetFloat(6006, c.aspect);
    render->SetInt32(5033, c.mode);
    EXPECT_NEAR(Get(*camera, CAMERA_RENDER_FIELD_OF_VIEW).GetFloat(), c.angle, 1e-15) << c.aspect << " " << c.mode;
  }
  // The last case left NaN as the aspect, so a usable one is needed before the angle is set.
  render->SetFloat(6006, 2.0);
  render->SetInt32(5033, 0);
  // Setting the render angle undoes the aspect: 0.25 * 2 = 0.5 and 36 / (2 * 0.5) = 36. If the
  // aspect were ignored, the focal length would become 72.
  EXPECT_TRUE(Set(*camera, CAMERA_RENDER_FIELD_OF_VIEW, GeData(2 * std::atan(0.25))));
  EXPECT_NEAR(Focal(*camera), 36.0, 1e-9);
  FreeSceneDocument(doc);
}

TEST(Camera, TargetFlagNeedsALinkedTarget) {
  Owned<BaseObject> camera = MakeObject(OBJECT_CAMERA);
  camera->GetDataInstance()->SetBool(CAMERA_TARGET_VALID, true);
  // No tag links a target yet, so the answer is 0 although the flag was stored as true. The read
  // also clears the stored flag, which the next check confirms.
  EXPECT_EQ(Get(*camera, CAMERA_TARGET_VALID).GetInt32(), 0);
  EXPECT_FALSE(camera->GetDataInstance()->GetBool(CAMERA_TARGET_VALID));

  BaseObject target(OBJECT_NULL);
  BaseTag* tag = camera->MakeTag(TAG_TARGETLINKS);
  tag->GetDataInstance()->SetLink(1001, &target);
  // Must be set again, because the read above cleared it. With a linked target the flag now
  // survives.
  camera->GetDataInstance()->SetBool(CAMERA_TARGET_VALID, true);
  EXPECT_EQ(Get(*camera, CAMERA_TARGET_VALID).GetInt32(), 1);
}

}  // namespace
}  // namespace objtest
