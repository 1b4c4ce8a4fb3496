// Colour profiles: the four built-in profiles, the handler set and the file form.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "c4d_colorprofile.h"
#include "customdata_fixture.h"

namespace cdt {
namespace {

// The buffer starts zeroed and the names compared here are at most 25 characters long, so 128
// bytes hold them with their terminator.
std::string Text(const String& s) {
  char buffer[128] = {};
  s.GetCString(buffer, sizeof(buffer));
  return buffer;
}

// Every byte below the top one is widened before it is shifted, and so is the top one, so a value
// of 0x80 or more never lands in a sign bit. The bytes 00 00 F6 D6 give 0xF6D6 = 63190, which is
// 0.96420 once divided by 65536.
UInt32 BE32(const UChar* p) { return UInt32(p[0]) << 24 | UInt32(p[1]) << 16 | UInt32(p[2]) << 8 | p[3]; }
// Takes exactly four bytes, since signatures have no terminating zero. Trailing spaces stay, so a
// caller compares with "RGB " and not "RGB".
std::string Sig(const UChar* p) { return std::string(reinterpret_cast<const char*>(p), 4); }

// Tag signatures in table order, checking that every tag lies inside and starts aligned.
std::vector<std::string> Tags(const ColorProfileData& p) {
  // The profile must hold at least a header and a tag count: an empty one has a null block, and
  // nothing is checked before the first read.
  const UChar* b = static_cast<const UChar*>(p.GetBytes());
  std::vector<std::string> tags;
  // The 128-byte header is followed by the tag count and then by rows of 12 bytes: signature,
  // offset from the start of the profile, length. Row 2 therefore starts at 132 + 24 = 156.
  const UInt32 n = BE32(b + 128);
  for (UInt32 i = 0; i < n; ++i) {
    const UChar* row = b + 132 + 12 * i;
    const UInt32 offset = BE32(row + 4), length = BE32(row + 8);
    EXPECT_EQ(offset % 4, 0u) << Sig(row);
    // The sum is made in 64 bits, as a large offset plus a length could wrap round in 32 bits and
    // pass as a small number.
    EXPECT_LE(Int64(offset) + length, p.GetSize()) << Sig(row);
    tags.push_back(Sig(row));
  }
  return tags;
}

// The text of the first record of a multi-localised text tag, its terminating zero dropped.
std::string TagText(const ColorProfileData& p, const std::string& sig) {
  const UChar* b = static_cast<const UChar*>(p.GetBytes());
  // The first row with the signature decides the result. Without one the function returns an empty
  // text, which fails the comparison with a name or a length in the caller.
  for (UInt32 i = 0; i < BE32(b + 128); ++i) {
    const UChar* row = b + 132 + 12 * i;
    if (Sig(row) != sig) continue;
    const UChar* tag = b + BE32(row + 4);
    EXPECT_EQ(Sig(tag), "mluc");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(tag + 16), 4), "enUS");
    const UInt32 bytes = BE32(tag + 20);
    std::string text;
    // The text is big-endian UTF-16 and only the low byte of each unit is kept, which is enough
    // for ASCII. "Grey Gamma 2.2" has 14 characters and a zero, so it takes 30 bytes. The text's
    // offset at byte 24 counts from the start of the tag, not of the profile.
    for (UInt32 k = 0; k + 2 <= bytes; k += 2) text.push_back(char(tag[BE32(tag + 24) + k + 1]));
    EXPECT_EQ(text.back(), '\0');
    text.pop_back();
    return text;
  }
  return "";
}

TEST(ColorProfile, BuiltInProfilesHaveTheirSizesNamesAndLayout) {
  // Both lists are compared in order, so the places of the tags count too: the blue colorant
  // stands before the green one, while the curves run red, green, blue.
  const std::vector<std::string> rgb = {"desc", "cprt", "wtpt", "chad", "rXYZ", "bXYZ",
                                        "gXYZ", "rTRC", "gTRC", "bTRC", "chrm"};
  const std::vector<std::string> gray = {"desc", "cprt", "wtpt", "kTRC"};
  // In the first four rows the number asked for is also the size in bytes. The last row asks for
  // 5, which is no such size, and expects the same profile as 664.
  struct Case {
    Int32 number;
    Int64 size;
    const char* name;
    const char* space;
    UInt32 curveType;
  } cases[] = {
      {664, 664, "sRGB IEC61966-2.1", "RGB ", 3},
      {620, 620, "Linear Color Space", "RGB ", 0},
      {376, 376, "Linear Color Space (Gray)", "GRAY", 0},
      {372, 372, "Grey Gamma 2.2", "GRAY", 3},
      {5, 664, "sRGB IEC61966-2.1", "RGB ", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    ColorProfileData p;
    // These two checks end the test on failure, because everything after them reads the block
    // through a raw pointer at fixed offsets.
    ASSERT_TRUE(p.SetBuiltInProfile(c.number));
    ASSERT_EQ(p.GetSize(), c.size);
    EXPECT_EQ(Text(p.GetName()), c.name);
    const UChar* b = static_cast<const UChar*>(p.GetBytes());
    EXPECT_EQ(BE32(b), UInt32(c.size));
    EXPECT_EQ(Sig(b + 4), "lcms");
    EXPECT_EQ(BE32(b + 8), 0x04200000u);
    EXPECT_EQ(Sig(b + 12), "mntr");
    EXPECT_EQ(Sig(b + 16), c.space);
    EXPECT_EQ(Sig(b + 20), "XYZ ");
    // Both sides pass through ToHex, so the spacing of the literal does not matter and a mismatch
    // prints as readable digits. The creation time is fixed, which keeps the built-in bytes the
    // same on every run.
    EXPECT_EQ(hfbytes::ToHex(Bytes(b + 24, b + 36)), hfbytes::ToHex(hfbytes::FromHex("07DA 0002 0018 000C 0000 0000")));
    EXPECT_EQ(Sig(b + 36), "acsp");
    EXPECT_EQ(Sig(b + 40), "MSFT");
    EXPECT_EQ(BE32(b + 64), 0u);  // rendering intent
    EXPECT_EQ(BE32(b + 68), 0x0000F6D6u);  // D50 X = 0.9642
    EXPECT_EQ(BE32(b + 72), 0x00010000u);
    EXPECT_EQ(Sig(b + 80), "lcms");
    // The expected list follows the colour space found in the header, which was compared with the
    // table of cases a few lines above.
    EXPECT_EQ(Tags(p), Sig(b + 16) == "GRAY" ? gray : rgb);
    EXPECT_EQ(TagText(p, "desc"), c.name);
    EXPECT_EQ(TagText(p, "cprt").size(), 24u);
    // The last tag of the table is a tone curve for grey profiles; find the first curve either way.
    const UInt32 rows = BE32(b + 128);
    const UChar* curve = nullptr;
    // Dropping the first letter lets kTRC and rTRC match alike. The break keeps the first hit,
    // which is row 3 in a grey profile and row 7 in an RGB one.
    for (UInt32 i = 0; i < rows; ++i)
      if (Sig(b + 132 + 12 * i).substr(1) == "TRC") {
        curve = b + BE32(b + 132 + 12 * i + 4);
        break;
      }
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(Sig(curve), "para");
    // The function type is a 16-bit number at byte 8; two reserved bytes follow it, so the
    // parameters start at byte 12 with the gamma.
    EXPECT_EQ(UInt32(curve[8]) << 8 | curve[9], c.curveType);
    // 0x00026666 is 157286, and 157286 / 65536 = 2.39999, the nearest step to 2.4.
    EXPECT_EQ(BE32(curve + 12), c.curveType == 3 ? 0x00026666u : 0x00010000u);  // gamma 2.4 or 1.0
  }
}

// The numbers of a tag found by its signature: s15Fixed16 values after the type signature, the
// reserved word and skip further bytes.
std::vector<double> TagNumbers(const UChar* b, const std::string& sig, UInt32 skip) {
  std::vector<double> numbers;
  for (UInt32 i = 0; i < BE32(b + 128); ++i) {
    const UChar* row = b + 132 + 12 * i;
    if (Sig(row) != sig) continue;
    const UChar* tag = b + BE32(row + 4);
    const UInt32 length = BE32(row + 8);
    // The cast to Int32 restores the sign: 0xFFFFF32A is -3286, or -0.05014. The bound leaves out
    // an incomplete last number, so an XYZ tag of 20 bytes gives the three numbers at 8, 12 and
    // 16.
    for (UInt32 at = 8 + skip; at + 4 <= length; at += 4) numbers.push_back(Int32(BE32(tag + at)) / 65536.0);
    return numbers;
  }
  ADD_FAILURE() << "no tag " << sig;
  return numbers;
}

// Half a step is 1/131072, about 7.63e-6, hence the tolerance of 8e-6. The size check returns from
// this function only, which protects the indexing below it; the calling test carries on.
void ExpectNumbers(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  // The table gives five decimals; a stored number may lie half a step of 1/65536 off them.
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 8e-6) << what << " " << i;
}

TEST(ColorProfile, BuiltInPrimariesWhitePointAndCurvesReadBackAsTheirTable) {
  const std::vector<double> d50 = {0.96420, 1.0, 0.82491};
  const std::vector<double> grayWhite = {0.95015, 1.0, 1.08826};
  // The order is gamma, a, b, c, d: (a * x + b) to the power gamma from d upwards, c * x below it.
  // Both branches meet at d, where 0.04045 * 0.07739 and 0.09048 to the power 2.4 each give
  // 0.00313.
  const std::vector<double> srgbCurve = {2.4, 0.94786, 0.05214, 0.07739, 0.04045};
  const std::vector<double> linearCurve = {1.0};
  // A 3 by 3 matrix, row by row, that takes the white of the grey profiles to D50. For X: 1.04800
  // * 0.95015 + 0.02299 - 0.05014 * 1.08826 = 0.9642.
  const std::vector<double> chad = {1.04800, 0.02299, -0.05014, 0.02971, 0.99034,
                                    -0.01706, -0.00923, 0.01501, 0.75226};
  const struct {
    Int32 number;
    bool rgb;
    const std::vector<double>* curve;
    UInt32 curveType;
  } cases[] = {{664, true, &srgbCurve, 3}, {620, true, &linearCurve, 0},
               {376, false, &linearCurve, 0}, {372, false, &srgbCurve, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    GeData value = GeData::OfType(CUSTOMDATATYPE_COLORPROFILE);
    ASSERT_TRUE(Payload<ColorProfileData>(value, CUSTOMDATATYPE_COLORPROFILE)->SetBuiltInProfile(c.number));
    // The profile as a file holds it.
    const GeData back = ReadValue(WriteValue(value));
    const auto* p = Payload<ColorProfileData>(back, CUSTOMDATATYPE_COLORPROFILE);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetSize(), c.number);
    const UChar* b = static_cast<const UChar*>(p->GetBytes());
    std::vector<double> illuminant;
    for (int k = 0; k < 3; ++k) illuminant.push_back(Int32(BE32(b + 68 + 4 * k)) / 65536.0);
    ExpectNumbers(illuminant, d50, "illuminant");
    // The header's illuminant is D50 in all four profiles, but the white point tag is not: the
    // grey profiles keep their own white there.
    ExpectNumbers(TagNumbers(b, "wtpt", 0), c.rgb ? d50 : grayWhite, "wtpt");
    const char* curves[] = {"rTRC", "gTRC", "bTRC"};
    for (const char* curve : c.rgb ? std::vector<const char*>(curves, curves + 3) : std::vector<const char*>{"kTRC"}) {
      ExpectNumbers(TagNumbers(b, curve, 4), *c.curve, curve);
      // Without the skip, the first word read is the function type and its reserved half. Type 3
      // is stored as 00 03 00 00, which reads as 3.0.
      EXPECT_EQ(TagNumbers(b, curve, 0).front(), double(c.curveType)) << curve;  // the function type
    }
    // Grey profiles lack the tags below, and TagNumbers reports a missing tag as a failure.
    if (!c.rgb) continue;
    ExpectNumbers(TagNumbers(b, "chad", 0), chad, "chad");
    // The three colorants add up to the D50 white: for X, 0.43585 + 0.38533 + 0.14302 = 0.9642.
    ExpectNumbers(TagNumbers(b, "rXYZ", 0), {0.43585, 0.22238, 0.01392}, "rXYZ");
    ExpectNumbers(TagNumbers(b, "gXYZ", 0), {0.38533, 0.71704, 0.09714}, "gXYZ");
    ExpectNumbers(TagNumbers(b, "bXYZ", 0), {0.14302, 0.06059, 0.71384}, "bXYZ");
    // Three channels, no known phosphor set, then the chromaticities in red, green, blue order.
    EXPECT_EQ(TagNumbers(b, "chrm", 0).front(), 3.0);
    ExpectNumbers(TagNumbers(b, "chrm", 4), {0.64, 0.33, 0.30, 0.60, 0.15, 0.06}, "chrm");
  }
}

TEST(ColorProfile, FreshProfileWritesNothingButTheValueAndABlock) {
  const GeData fresh = GeData::OfType(CUSTOMDATATYPE_COLORPROFILE);
  ASSERT_EQ(fresh.GetType(), CUSTOMDATATYPE_COLORPROFILE);
  const Bytes expected = ValueItems(200000266, 2, [](HyperFile& hf) {
    hf.WriteInt32(0);
    hf.WriteMemory(nullptr, 0);
  });
  EXPECT_TRUE(hfbytes::SameBytes(expected, WriteValue(fresh)));
  // The value is read from the bytes built by hand, not from written ones, so the reader is tested
  // apart from the writer.
  const GeData back = ReadValue(expected);
  const auto* p = Payload<ColorProfileData>(back, CUSTOMDATATYPE_COLORPROFILE);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetBytes(), nullptr);
  EXPECT_EQ(p->GetSize(), 0);
  EXPECT_EQ(p->GetStoredValue(), 0);
}

TEST(ColorProfile, BuiltInProfileRoundTripsWithoutItsName) {
  GeData value = GeData::OfType(CUSTOMDATATYPE_COLORPROFILE);
  auto* p = Payload<ColorProfileData>(value, CUSTOMDATATYPE_COLORPROFILE);
  ASSERT_TRUE(p->SetBuiltInProfile(620));
  p->SetStoredValue(42);
  EXPECT_TRUE(RoundTripsExactly(value));
  const GeData back = ReadValue(WriteValue(value));
  const auto* q = Payload<ColorProfileData>(back, CUSTOMDATATYPE_COLORPROFILE);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->GetStoredValue(), 42);
  EXPECT_EQ(q->GetSize(), 620);
  // The name is not part of the file form, so a profile read back has none although its 620 bytes
  // are complete.
  EXPECT_FALSE(q->GetName().Content());
}

TEST(ColorProfile, LevelDecidesWhatIsRead) {
  // These bytes form no valid profile; the reader takes the block as it stands without looking
  // into it.
  const Bytes block = hfbytes::FromHex("01 02 03");
  // Level 1: the block only, no stored value.
  const GeData one = ReadValue(ValueItems(200000266, 1, [&](HyperFile& hf) { hf.WriteMemory(block.data(), 3); }));
  const auto* p = Payload<ColorProfileData>(one, CUSTOMDATATYPE_COLORPROFILE);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetSize(), 3);
  EXPECT_EQ(p->GetStoredValue(), 0);
  // Level 0: nothing is read; the chunk's values are passed over.
  const GeData zero = ReadValue(ValueItems(200000266, 0, [&](HyperFile& hf) {
    hf.WriteInt32(7);
    hf.WriteMemory(block.data(), 3);
  }));
  const auto* z = Payload<ColorProfileData>(zero, CUSTOMDATATYPE_COLORPROFILE);
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->GetSize(), 0);
  EXPECT_EQ(z->GetStoredValue(), 0);
}

TEST(ColorProfile, CopyAndCompareOrderBySizeThenBytes) {
  const CustomDataTypeHandlers* h = FindCustomDataTypeHandlers(CUSTOMDATATYPE_COLORPROFILE);
  ASSERT_NE(h, nullptr);
  ColorProfileData empty, gray, linear, target;
  ASSERT_TRUE(gray.SetBuiltInProfile(372));
  ASSERT_TRUE(linear.SetBuiltInProfile(620));
  ASSERT_TRUE(target.SetBuiltInProfile(376));
  target.SetStoredValue(9);

  EXPECT_FALSE(h->CopyData(&gray, nullptr, nullptr));
  EXPECT_FALSE(h->CopyData(nullptr, &target, nullptr));
  EXPECT_EQ(target.GetSize(), 376);

  // An empty profile copies as an empty profile, so values holding one survive being copied.
  ColorProfileData emptied;
  ASSERT_TRUE(emptied.SetBuiltInProfile(376));
  EXPECT_TRUE(h->CopyData(&empty, &emptied, nullptr));
  EXPECT_EQ(emptied.GetSize(), 0);
  EXPECT_EQ(emptied.GetBytes(), nullptr);
  EXPECT_FALSE(emptied.GetName().Content());
  const GeData fresh = GeData::OfType(CUSTOMDATATYPE_COLORPROFILE);
  const GeData copied(fresh);
  EXPECT_EQ(copied.GetType(), CUSTOMDATATYPE_COLORPROFILE);

  EXPECT_EQ(h->CompareData(&gray, &linear), -1);
  EXPECT_EQ(h->CompareData(&linear, &gray), 1);
  // A null operand gives 0, the same answer as equal data, so 0 alone does not prove that two
  // profiles were compared.
  EXPECT_EQ(h->CompareData(&gray, nullptr), 0);
  ColorProfileData grayGamma;
  ASSERT_TRUE(grayGamma.SetBuiltInProfile(372));
  grayGamma.SetStoredValue(5);
  EXPECT_EQ(h->CompareData(&gray, &grayGamma), 0) << "stored values are not compared";
  // Same size, different bytes: the sign of the first differing byte.
  EXPECT_NE(h->CompareData(&target, &gray), 0);

  linear.SetStoredValue(3);
  // The target held 376 bytes and the stored value 9, and both are replaced. Unlike the file form,
  // a copy keeps the name, and the differing pointers below show that it has a block of its own.
  ASSERT_TRUE(h->CopyData(&linear, &target, nullptr));
  EXPECT_EQ(target.GetSize(), 620);
  EXPECT_EQ(target.GetStoredValue(), 3);
  EXPECT_EQ(Text(target.GetName()), "Linear Color Space");
  EXPECT_EQ(h->CompareData(&linear, &target), 0);
  EXPECT_NE(target.GetBytes(), linear.GetBytes());
}

}  // namespace
}  // namespace cdt
