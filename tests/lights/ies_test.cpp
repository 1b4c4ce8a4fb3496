// IES profiles: the text reader on files of the 1995 and 2002 forms, sampling, the block in a
// light chunk, and installing a profile into a light.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "c4d_basedocument.h"
#include "c4d_filename.h"
#include "c4d_gedata.h"
#include "c4d_ieslight.h"
#include "c4d_lightobject.h"
#include "c4d_parameterpath.h"
#include "c4d_unitscale.h"
#include "test_temp_folder.h"
#include "../objects/objects_fixture.h"

namespace objtest {
namespace {

// A 1995 file: five vertical angles, one plane, width -0.5 in metres, candela multiplier 2.
const char* const k1995 =
    "IESNA:LM-63-1995\r\n"
    "[MANUFAC] Acme Lights\r\n"
    "[LUMCAT]   X-1\r\n"
    "\r\n"
    "[LAMP] Bulb 60W\r\n"
    "TILT=NONE\r\n"
    "1 1000 2.0 5 1 1 2 -0.5 0 0\r\n"
    "1.0 1.0 60\r\n"
    "0 22.5 45 67.5 90\r\n"
    "0\r\n"
    "100 90 80 50 10\r\n";

// A 2002 file with tilt data, two planes, a 1 x 2 feet opening and a ballast factor of 0.5.
const char* const k2002 =
    "IESNA:LM-63-2002\n"
    "[LUMINAIRE] Panel\n"
    "TILT=INCLUDE\n"
    "1\n3\n0 45 90\n1.0 0.9 0.8\n"
    "1 1000 1 3 2 1 1 1.0 2.0 0\n"
    "0.5 1.0 0\n"
    "0 45 90\n"
    "0 90\n"
    "10 20 30\n"
    "40 50 60\n";

// The profiles are written into a folder of the test's own, gone after it.
class IesFiles : public ::testing::Test {
 protected:
  // Each test gets a new folder, so leaf names may repeat between tests without one reading
  // another's file.
  void SetUp() override { folder_ = vemrotest::MakeTempFolder("vemro_ies_"); }
  void TearDown() override { vemrotest::RemoveTree(folder_); }
  Filename Write(const std::string& leaf, const std::string& text) {
    const std::string path = folder_ + "/" + leaf;
    // Binary mode keeps the \r\n and \n endings exactly as the test spells them on any platform.
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadFile opens the path.
    std::ofstream(path, std::ios::binary) << text;
    return Filename(path.c_str());
  }
  Int32 Load(IESLight& ies, const std::string& leaf, const std::string& text) {
    return ies.LoadFile(Write(leaf, text));
  }

  std::string folder_;
};

// Turns a String into a std::string so that a failed comparison prints readable text. The buffer
// is zeroed first and its contents are copied into the result on return.
std::string Text(const String& s) {
  char buffer[300] = {};
  s.GetCString(buffer, sizeof(buffer));
  return buffer;
}

TEST_F(IesFiles, Reads1995Form) {
  IESLight ies;
  ASSERT_EQ(Load(ies, "1995.ies", k1995), IES_LOADED);
  // The format number follows the version line: 2 for the 1995 form, 3 for the 2002 form and 0
  // when there is no such line.
  EXPECT_EQ(ies.format, 2);
  EXPECT_EQ(ies.tilt, 1);
  EXPECT_EQ(Text(ies.manufacturer), "Acme Lights");
  EXPECT_EQ(Text(ies.luminaireCatalogue), "X-1");
  EXPECT_EQ(Text(ies.lamp), "Bulb 60W");
  EXPECT_EQ(Text(ies.luminaire), "");
  ASSERT_EQ(ies.verticalCount, 5);
  ASSERT_EQ(ies.horizontalCount, 1);
  EXPECT_EQ(ies.verticalAngles[3], 67.5);
  // Candela values are stored already multiplied: 100 x 2.0 gives 200 for the first angle and 10 x
  // 2.0 gives 20 for the last.
  EXPECT_EQ(ies.candela[0], 200.0);
  EXPECT_EQ(ies.candela[4], 20.0);
  EXPECT_EQ(ies.maximum, 200.0);
  EXPECT_EQ(ies.shape, 0);
  // A negative width describes a round opening: its sign is dropped and the 0.5 is used for all
  // three extents, with shape 0. The file is in metres, so no conversion applies.
  EXPECT_EQ(ies.size, Vector(0.5, 0.5, 0.5));
  // Straight down is the brightest direction; above the last angle nothing is emitted.
  EXPECT_NEAR(ies.GetIntensity(Vector(0, 0, -1)), 1.0, 1e-3);
  EXPECT_EQ(ies.GetIntensity(Vector(0, 0, 1)), 0.0);
  EXPECT_GT(ies.integral, 0.0);
  // Intensity is relative to the maximum and so at most 1. A light at full intensity in every
  // direction would integrate to 4 pi over the sphere, and this one fades towards the side and is
  // dark above.
  EXPECT_LT(ies.integral, 4 * 3.141592653589793);
}

// The tilt block adds a lamp position, a count, angles and factors between the TILT line and the
// main numbers. If the reader did not consume exactly those, every later number would be shifted.
TEST_F(IesFiles, Reads2002FormWithTiltData) {
  IESLight ies;
  ASSERT_EQ(Load(ies, "2002.ies", k2002), IES_LOADED);
  EXPECT_EQ(ies.format, 3);
  EXPECT_EQ(ies.tilt, 2);
  EXPECT_EQ(Text(ies.luminaire), "Panel");
  ASSERT_EQ(ies.horizontalCount, 2);
  EXPECT_EQ(ies.horizontalAngles[1], 90.0);
  // Values lie plane by plane, so plane 1, angle 0 is at 1 x 3 + 0 = 3. The file has 40 there, and
  // the ballast factor of 0.5 makes it 20; the maximum is 60 x 0.5 = 30.
  EXPECT_EQ(ies.candela[3], 20.0);  // plane 1, angle 0
  EXPECT_EQ(ies.maximum, 30.0);
  EXPECT_EQ(ies.shape, 1);
  // A positive width and length give shape 1, and feet become metres: 1 x 0.3048 and 2 x 0.3048.
  EXPECT_NEAR(ies.size.x, 0.3048, 1e-15);
  EXPECT_NEAR(ies.size.y, 0.6096, 1e-15);
}

TEST_F(IesFiles, LineAndNumberRules) {
  IESLight ies;
  // No version line: format 0. A comma after a blank ends an empty token (a 0); feet turn
  // a width of -0.5 into 0.1524 m.
  ASSERT_EQ(Load(ies, "plain.ies",
                 "TILT=NONE\n1 1000 1 3 1 1 1 -0.5 0 0\n1 1 0\n0 ,90\n0\n+1.5E+1 1e-1 -0\n"),
            IES_LOADED);
  EXPECT_EQ(ies.format, 0);
  // The line "0 ,90" has to fill all three angles: 0, the empty token read as 0, and 90. Were the
  // empty token dropped, the reader would take the plane angle as the third one and run short
  // later.
  ASSERT_EQ(ies.verticalCount, 3);
  EXPECT_EQ(ies.verticalAngles[1], 0.0);
  EXPECT_EQ(ies.verticalAngles[2], 90.0);
  EXPECT_EQ(ies.candela[0], 15.0);
  EXPECT_EQ(ies.candela[1], 0.1);
  EXPECT_EQ(ies.shape, 0);
  EXPECT_NEAR(ies.size.x, 0.1524, 1e-15);
  EXPECT_EQ(ies.size.y, ies.size.x);
}

// Two kinds of refusal are told apart. Files where the opening check finds no keyword, among them
// one with TILT after 1100 line breaks, are not IES; files that pass it but break a rule later are
// parse errors. The latter cover counts of 1025 or -1, a number with trailing letters, and too few
// candela values. 1e999 does not fit a double, and 1e300 x 1e300 overflows only after the
// multiplier is applied.
TEST_F(IesFiles, RefusedFilesLeaveTheProfileAsItWas) {
  const struct {
    const char* leaf;
    std::string text;
    Int32 result;
  } cases[] = {
      {"empty.ies", "", IES_ERROR_NOT_IES},
      {"eight.ies", "TILT=NON", IES_ERROR_NOT_IES},
      {"late.ies", std::string(1100, '\n') + "TILT=NONE\n1 1000 1 1 1 1 2 0 0 0\n1 1 0\n0\n0\n1\n", IES_ERROR_NOT_IES},
      {"short.ies", "TILT=NON", IES_ERROR_NOT_IES},
      {"other.txt", "just some text without the keywords", IES_ERROR_NOT_IES},
      {"lower.ies", "tilt=none\n1 1000 1 1 1 1 2 0 0 0\n1 1 0\n0\n0\n1\n", IES_ERROR_PARSE},
      {"notilt.ies", "IESNA:LM-63-2002\n[LAMP] x\n", IES_ERROR_PARSE},
      {"tiltfile.ies", "TILT=lamp.tlt\n1 1000 1 1 1 1 2 0 0 0\n1 1 0\n0\n0\n1\n", IES_ERROR_PARSE},
      {"many.ies", "TILT=NONE\n1 1000 1 1025 1 1 2 0 0 0\n1 1 0\n", IES_ERROR_PARSE},
      {"wide.ies", "TILT=NONE\n1 1000 1 1 1025 1 2 0 0 0\n1 1 0\n", IES_ERROR_PARSE},
      {"negative.ies", "TILT=NONE\n1 1000 1 -1 1 1 2 0 0 0\n1 1 0\n", IES_ERROR_PARSE},
      {"huge.ies", "TILT=NONE\n1 1000 1 1 1 1 2 0 0 0\n1 1 0\n0\n0\n1e999\n", IES_ERROR_PARSE},
      {"overflow.ies", "TILT=NONE\n1 1000 1e300 1 1 1 2 0 0 0\n1 1 0\n0\n0\n1e300\n", IES_ERROR_PARSE},
      {"letters.ies", "TILT=NONE\n1 1000 1 1 1 1 2 0 0 0\n1 1 0\n0\n0\n12a\n", IES_ERROR_PARSE},
      {"cut.ies", "TILT=NONE\n1 1000 1 3 1 1 2 0 0 0\n1 1 0\n0 45 90\n0\n5 4\n", IES_ERROR_PARSE},
  };
  IESLight ies;
  // One good profile is loaded first and kept for all cases, so a reader that stored anything
  // before the whole file was accepted would show up as a changed count or maximum.
  ASSERT_EQ(Load(ies, "good.ies", k1995), IES_LOADED);
  for (const auto& c : cases) {
    EXPECT_EQ(Load(ies, c.leaf, c.text), c.result) << c.leaf;
    EXPECT_EQ(ies.verticalCount, 5) << c.leaf;
    EXPECT_EQ(ies.maximum, 200.0) << c.leaf;
  }
  // A file that cannot be opened has its own result, apart from the two for bad contents.
  EXPECT_EQ(ies.LoadFile(Filename((folder_ + "/missing/none.ies").c_str())), IES_ERROR_OPEN);
}

TEST(Ies, OnePlaneIsAxiallySymmetric) {
  IESLight ies;
  const Float64 vertical[] = {0, 30, 60, 90}, horizontal[] = {0}, candela[] = {10, 8, 5, 1};
  ASSERT_TRUE(ies.SetData(4, vertical, 1, horizontal, candela));
  ies.ComputeIntegral();
  EXPECT_EQ(ies.maximum, 10.0);
  // This unit vector lies about 36.9 degrees from straight down, between the samples at 30 and 60,
  // so the value is interpolated and not one of the table's own. The other directions are the same
  // one turned about the z axis by quarter turns.
  const Float a = ies.GetIntensity(Vector(0.6, 0.0, -0.8));
  EXPECT_GT(a, 0.0);
  for (const Vector& d : {Vector(0.0, 0.6, -0.8), Vector(-0.6, 0.0, -0.8), Vector(0.0, -0.6, -0.8)})
    EXPECT_DOUBLE_EQ(ies.GetIntensity(d), a);
}

TEST(Ies, HorizontalAngleIsMeasuredFromPlusYTowardsPlusX) {
  // Five planes around the full circle, each the same at every vertical angle, so a direction's
  // intensity names the plane its horizontal angle falls on.
  IESLight ies;
  const Float64 vertical[] = {0, 90}, horizontal[] = {0, 90, 180, 270, 360};
  // Two values for each plane: 10, 40, 20, 30 and again 10, since the plane at 360 degrees is the
  // one at 0. With 40 as the maximum, the expected intensities are 10/40 = 0.25, 40/40 = 1, 20/40
  // = 0.5 and 30/40 = 0.75.
  const Float64 candela[] = {10, 10, 40, 40, 20, 20, 30, 30, 10, 10};
  ASSERT_TRUE(ies.SetData(2, vertical, 5, horizontal, candela));
  ies.ComputeIntegral();
  // Makes each tilted direction a unit vector 45 degrees from straight down, halfway between the
  // two vertical samples.
  const Float r = 1.0 / std::sqrt(2.0);
  const struct {
    Vector direction;
    Float intensity;
  } cases[] = {
      {Vector(0, 0, -1), 1.0},   // x = y = 0 lies at 90 degrees
      {Vector(0, r, -r), 0.25},  // +y: 0 degrees
      {Vector(r, 0, -r), 1.0},   // +x: 90 degrees
      {Vector(0, -r, -r), 0.5},  // 180 degrees
      {Vector(-r, 0, -r), 0.75}, // 270 degrees
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ies.GetIntensity(c.direction), c.intensity) << c.direction.x << " " << c.direction.y;
}

// A profile block of the version written by hand (values as Float64 items before version 4).
Bytes Block(Int32 version, Int32 vertical, Int32 horizontal, Float64 integral) {
  return WriteItems([&](HyperFile& hf) {
    hf.WriteInt32(version);
    hf.WriteInt32(2);
    hf.WriteInt32(1);
    hf.WriteFloat64(10.0);
    hf.WriteInt32(vertical);
    hf.WriteInt32(horizontal);
    // With three vertical angles and one plane this gives 0, 45 and 90 degrees with candela 10, 9
    // and 8, the same data BlockVersionsAndBrokenCounts passes to SetData for its reference.
    for (Int32 i = 0; i < vertical; ++i) hf.WriteFloat64(i * 45.0);
    for (Int32 i = 0; i < horizontal; ++i) hf.WriteFloat64(0.0);
    for (Int32 i = 0; i < vertical * horizontal; ++i) hf.WriteFloat64(10.0 - i);
    for (Int32 i = 0; i < 5; ++i) hf.WriteString(String("t"));
    hf.WriteInt32(1);
    hf.WriteVector(Vector(1, 2, 0));
    // The integral is written from version 3 on; an older block ends with the size.
    if (version >= 3) hf.WriteReal(integral);
  });
}

TEST(Ies, BlockVersionsAndBrokenCounts) {
  IESLight two;
  Reader r2(Block(2, 3, 1, 0.0));
  ASSERT_TRUE(two.Read(&r2.hf));
  IESLight reference;
  const Float64 vertical[] = {0, 45, 90}, horizontal[] = {0}, candela[] = {10, 9, 8};
  ASSERT_TRUE(reference.SetData(3, vertical, 1, horizontal, candela));
  reference.ComputeIntegral();
  // A version 2 block carries no integral, so reading must compute it. The comparison is exact,
  // which holds only if Read arrives at it by the same arithmetic as ComputeIntegral.
  EXPECT_EQ(two.integral, reference.integral);
  EXPECT_EQ(two.shape, 1);

  IESLight three;
  Reader r3(Block(3, 3, 1, 1.5));
  ASSERT_TRUE(three.Read(&r3.hf));
  // From version 3 the stored integral is taken as it stands and not computed again from the
  // candela values.
  EXPECT_EQ(three.integral, 1.5);

  // Negative counts, one above 1024, and a pair that is large only as a product: 1024 x 1024 asks
  // for 1,048,576 candela values, while a single number follows in the block.
  for (const auto& counts : {std::pair<Int32, Int32>{-1, 1}, {1, -3}, {2000, 1}, {1024, 1024}}) {
    IESLight broken;
    Reader patched(WriteItems([&](HyperFile& hf) {
      hf.WriteInt32(3);
      hf.WriteInt32(2);
      hf.WriteInt32(1);
      hf.WriteFloat64(10.0);
      hf.WriteInt32(counts.first);
      hf.WriteInt32(counts.second);
      hf.WriteFloat64(1.0);
    }));
    EXPECT_FALSE(broken.Read(&patched.hf)) << counts.first << " " << counts.second;
    // A refused block must not leave a candela array behind, since other code tells by that
    // pointer whether there is data.
    EXPECT_EQ(broken.candela, nullptr);
  }
}

// Setting the file parameter loads the profile, attaches it to the light's payload and mirrors its
// values into the light's container. A refused file goes first, on the same light, to show that it
// leaves neither a file name nor a profile.
TEST_F(IesFiles, InstalledThroughTheFileParameter) {
  BaseDocument* document = NewSceneDocument();
  ASSERT_NE(document, nullptr);
  BaseObject* light = BaseObject::Alloc(OBJECT_LIGHT);
  ASSERT_TRUE(document->InsertObject(light, nullptr, nullptr));
  const Filename bad = Write("bad.ies", "TILT=NONE\n");
  // SetParameter returns true for the refused file too, so its result does not say whether a
  // profile was installed; GetIES does.
  EXPECT_TRUE(light->SetParameter(ParameterPath(LIGHT_IES_FILE), GeData(bad), 0));
  EXPECT_EQ(light->GetDataInstance()->GetData(LIGHT_IES_FILE).GetType(), GeDataType::Nil);
  EXPECT_EQ(dynamic_cast<LightObjectData*>(light->GetNodeData())->GetIES(), nullptr);

  const Filename good = Write("install.ies", k1995);
  EXPECT_TRUE(light->SetParameter(ParameterPath(LIGHT_IES_FILE), GeData(good), 0));
  const LightObjectData* payload = dynamic_cast<LightObjectData*>(light->GetNodeData());
  ASSERT_NE(payload->GetIES(), nullptr);
  // Installing a profile also switches the light's kind, to 9, without the test setting it.
  EXPECT_EQ(payload->Values().kind, 9);
  const BaseContainer* data = light->GetDataInstance();
  EXPECT_TRUE(data->GetBool(90042));
  EXPECT_EQ(data->GetInt32(90037), 1);
  // The container receives the profile's maximum after the multiplier, 200, and not the 100
  // written in the file.
  EXPECT_EQ(data->GetFloat(90043), 200.0);
  EXPECT_EQ(Text(data->GetString(90050)), "Acme Lights");
  EXPECT_EQ(data->GetInt32(100015), 0);
  // A new document counts in centimetres: the 0.5 m opening is 50 units.
  EXPECT_DOUBLE_EQ(data->GetFloat(LIGHT_DIAMETER), 50.0);
  // Half the diameter of 50 units, so this value follows from the opening and was not set by the
  // test.
  EXPECT_DOUBLE_EQ(payload->Values().g90013, 25.0);
  EXPECT_EQ(payload->Values().g90014, 10);
  FreeSceneDocument(document);
}

// Each scale is set to 2.0 so that value and unit both matter: unit 3 gives 2 x 0.01 = 0.02 and
// unit 9 gives 2 x 0.3048 = 0.6096. The unknown unit 42 counts like unit 2, in whole metres.
TEST(Ies, UnitScales) {
  const struct {
    Int32 unit;
    Float64 metres;
  } cases[] = {{1, 2000.0}, {2, 2.0}, {3, 0.02}, {4, 0.002}, {7, 3218.688}, {9, 0.6096}, {10, 0.0508}, {42, 2.0}};
  for (const auto& c : cases) {
    UnitScaleData scale;
    scale.Set(2.0, c.unit);
    EXPECT_DOUBLE_EQ(UnitScaleToMetres(&scale), c.metres) << c.unit;
  }
  // A scale that was never set stands for one metre, so its factor to one centimetre is 1 / 0.01 =
  // 100.
  UnitScaleData metre, centimetre;
  centimetre.Set(1.0, 3);
  EXPECT_DOUBLE_EQ(UnitScaleFactor(&metre, &centimetre), 100.0);
  EXPECT_EQ(UnitScaleFactor(&metre, &metre), 1.0);
  // A target scale of zero would mean dividing by zero; the factor falls back to 1, which leaves
  // sizes unchanged.
  UnitScaleData zero;
  zero.Set(0.0, 2);
  EXPECT_EQ(UnitScaleFactor(&metre, &zero), 1.0);
}

}  // namespace
}  // namespace objtest
