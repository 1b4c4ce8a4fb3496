// Value conversion of single parameter records, the image-alpha flags, and text fields that
// fill their whole size without a terminating zero.
#include "materialfile_fixture.h"

#include "VEMRO_import_XmlHelper.h"
#include "VEMRO_import_XmlLog.h"
#include "VEMRO_import_XmlShader.h"

namespace mftest {
namespace {


// GetCStringCopy hands over a buffer that the caller must release, so the bytes are copied into
// the std::string before MemFree. A null buffer becomes an empty string, because building a
// std::string from null is undefined.
std::string Utf8(const String& text) {
  Char* bytes = text.GetCStringCopy(STRING_ENCODING_UTF8);
  std::string out = bytes ? bytes : "";
  MemFree(bytes);
  return out;
}

// The log sink is global state, so TearDown removes it again; otherwise tests that run later would
// still write into g_log.
class ValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log.clear();
    SetConverterLogSink(&Collect);
  }
  void TearDown() override { SetConverterLogSink(nullptr); }
  // Converts the one parameter of a one-record set.
  Int32 Convert(const TestParam& param, Int32 code, GeData& out, const char* folder = "tex") {
    RecordSet set({{"M", {param}}});
    // The scale of 0.01 is what the length codes multiply by, and the folder is what image file
    // names are placed under.
    ValueReader reader(nullptr, 0.01, Filename(folder));
    return reader.GetXmlValue(code, set[0].params[0], out);
  }
};

// Code 4 scales (2.5 x 0.01 = 0.025), code 7 turns degrees into radians (90 gives pi/2), code 2
// cuts towards zero (-3.7 gives -3), code 1 stops at the largest Int32 (3e10 gives 2147483647) and
// code 5 passes the number through. The last three rows are refused and leave the output Nil.
TEST_F(ValueTest, PlainKinds) {
  const struct {
    TestParam param;
    Int32 code;
    Int32 result;
    Int32 type;
    // Also holds the expected integers; a Float64 represents every Int32 exactly, so the cast back
    // loses nothing.
    Float64 real;
  } cases[] = {
      {Num("G", "P", 2.5), 4, 1, GeDataType::Float, 0.025},
      {Num("G", "P", 90), 7, 1, GeDataType::Float, 1.5707963267948966},
      {Num("G", "P", -3.7), 2, 1, GeDataType::Int32, -3},
      {Num("G", "P", 3e10), 1, 1, GeDataType::Int32, 2147483647},
      {Num("G", "P", 0.5), 5, 1, GeDataType::Float, 0.5},
      {Text("G", "P", "x"), 1, 0, GeDataType::Nil, 0},
      {Num("G", "P", 1), 14, 0, GeDataType::Nil, 0},
      {Num("G", "P", 1), 0, 0, GeDataType::Nil, 0},
  };
  for (const auto& c : cases) {
    GeData out;
    g_log.clear();
    EXPECT_EQ(Convert(c.param, c.code, out), c.result) << c.code;
    ASSERT_EQ(out.GetType(), c.type) << c.code;
    if (c.type == GeDataType::Float) {
      EXPECT_DOUBLE_EQ(out.GetFloat(), c.real) << c.code;
    }
    if (c.type == GeDataType::Int32) {
      EXPECT_EQ(out.GetInt32(), static_cast<Int32>(c.real)) << c.code;
    }
    if (!c.result) {
      // Compares the whole log, so a refused value must report exactly one line. This is why the
      // log is cleared for each row.
      EXPECT_EQ(g_log, (std::vector<std::string>{"Warning: Not found GetXmlValue: 'C4D_G_P'\n"}));
    }
  }
}

// Code 9 converts each element to radians, while code 11 scales each one, so 100 x 0.01 gives 1.
// Refused rows are checked by their result alone, and their expected vector is never compared.
TEST_F(ValueTest, VectorsNeedThreeElements) {
  const struct {
    TestParam param;
    Int32 code;
    Int32 result;
    Vector expected;
  } cases[] = {
      {Vec("G", "P", {1, 2, 3}, 0, 3, 1), 8, 1, Vector(1, 2, 3)},
      {Vec("G", "P", {1, 2, 3}, 0, 1, 3), 8, 0, Vector()},
      {Vec("G", "P", {1, 2}, 0, 2, 0), 12, 0, Vector()},  // would read past the array
      {Vec("G", "P", {180, 90, 0}, 0, 3, 0), 9, 1, Vector(3.141592653589793, 1.5707963267948966, 0)},
      {Vec("G", "P", {100, 200, 300}, 0, 3, 0), 11, 1, Vector(1, 2, 3)},
  };
  for (const auto& c : cases) {
    GeData out;
    EXPECT_EQ(Convert(c.param, c.code, out), c.result) << c.code;
    if (c.result) {
      EXPECT_EQ(out.GetVector(), c.expected) << c.code;
    }
  }
}

TEST_F(ValueTest, FileNamesAndTexts) {
  TestParam image = Text("SHIMAGE", "FILE", "maps/wood.jpg");
  GeData out;
  // The record's own directory is dropped: "maps/wood.jpg" with folder "tex" gives "tex/wood.jpg".
  ASSERT_EQ(Convert(image, 13, out, "tex"), 1);
  EXPECT_EQ(Utf8(out.GetFilename().GetString()), vemrotest::NativePath("tex/wood.jpg"));
  ASSERT_EQ(Convert(image, 13, out, ""), 1);
  EXPECT_EQ(Utf8(out.GetFilename().GetString()), "wood.jpg");
  // The same code 13 gives a String instead of a Filename for this record, and still counts as a
  // success although it logs a warning.
  ASSERT_EQ(Convert(Text("X", "FILE", "a.txt"), 13, out), 1);
  EXPECT_EQ(out.GetType(), GeDataType::String);
  EXPECT_EQ(g_log.back(), "Warning: String value set: 'C4D_X_FILE' 'a.txt'\n");
  ASSERT_EQ(Convert(Text("G", "P", "Linear Knot"), 150, out), 1);
  EXPECT_EQ(Utf8(out.GetString()), "Linear Knot");
  // Empty text counts as not converted. The output comes into this call as a String from the
  // conversion before and must still be one afterwards.
  EXPECT_EQ(Convert(Text("G", "P", ""), 1003, out), 0);
  EXPECT_EQ(out.GetType(), GeDataType::String);
}

TEST_F(ValueTest, TextFieldsWithoutTerminatorStayInsideTheirField) {
  RecordSet set({{"M", {Text("G", "P", "")}}});
  MaterialParamRecord& p = set[0].params[0];
  // Every byte is filled, so only the field's size can end the text. The expected lengths of 64
  // and 256 below are those sizes.
  std::memset(p.idName, 'I', sizeof p.idName);
  std::memset(p.text, 'T', sizeof p.text);
  p.value = 1.0;  // the bytes after the text field
  ValueReader reader(nullptr, 1.0, Filename());
  GeData out;
  ASSERT_EQ(reader.GetXmlValue(13, p, out), 1);
  EXPECT_EQ(Utf8(out.GetString()), std::string(256, 'T'));
  EXPECT_EQ(g_log.back(), "Warning: String value set: '" + std::string(64, 'I') + "' '" + std::string(256, 'T') + "'\n");
}

// The switches add 1, 2, 4 and 8 in the order of the columns, but invAlpha brings the useAlpha bit
// with it: alone it gives 4 + 2 = 6. Any nonzero value counts as on, as the 5 in the last row
// shows.
TEST(ImageAlpha, FlagsOfTheFourSwitches) {
  const struct {
    Int32 invImage, useAlpha, invAlpha, alphaFromRgb, flags;
  } cases[] = {{1, 0, 1, 0, 7}, {0, 1, 0, 0, 2}, {1, 1, 1, 1, 15}, {0, 0, 1, 0, 6}, {0, 0, 0, 5, 8}};
  for (const auto& c : cases) {
    ImageAlphaValues values;
    values.invImage = c.invImage;
    values.useAlpha = c.useAlpha;
    values.invAlpha = c.invAlpha;
    values.alphaFromRgb = c.alphaFromRgb;
    EXPECT_EQ(ShaderBuilder::MakeImgAlphaFlags(values).GetInt32(), c.flags);
  }
}

}  // namespace
}  // namespace mftest
