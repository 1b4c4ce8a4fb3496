// The byte-diff helper names the item and the chunks where two files part.
#include "hf_fixture.h"

namespace hftest {
namespace {

TEST(HfBytes, DifferenceNamesItemTagAndChunkPath) {
  auto file = [](Int32 value) {
    return WriteFile([=](HyperFile& hf) {
      hf.WriteChunkStart(110059, 0);
      hf.WriteString(String("name"));
      hf.WriteChunkStart(132, 1);
      hf.WriteInt32(value);
      hf.WriteChunkEnd();
      hf.WriteChunkEnd();
    });
  };
  EXPECT_TRUE(hfbytes::SameBytes(file(1), file(1)));
  const ::testing::AssertionResult diff = hfbytes::SameBytes(file(1), file(2));
  ASSERT_FALSE(diff);
  const std::string text = diff.message();
  // The header takes 13 bytes, the first chunk start 9, the string 13 and the inner chunk start 9,
  // which puts the Int32's tag at 44.
  EXPECT_NE(text.find("Int32 (tag 15) at offset 44"), std::string::npos) << text;
  EXPECT_NE(text.find("inside chunks [110059 > 132]"), std::string::npos) << text;
  // The value's four bytes follow the tag at 45 to 48, highest first, so 1 and 2 differ in the
  // last one.
  EXPECT_NE(text.find("files differ at offset 48"), std::string::npos) << text;
}

TEST(HfBytes, WalkSizesEveryItemKind) {
  const Bytes items = FromHex("01 00000001 00000000 0F 00000001 13 3FF0000000000000 8C 00000003 02 0001"
                              " 8B 0000000000000001 00 82 00000000 02 FE");
  const auto walked = hfbytes::Walk(items, 0, false);
  ASSERT_EQ(walked.size(), 8u);
  // The three items before it take 9, 5 and 9 bytes, which add up to 23.
  EXPECT_EQ(walked[3].offset, 23u);
  EXPECT_EQ(walked[6].tag, 2);
  EXPECT_STREQ(hfbytes::TagName(walked[7].tag), "unknown tag");
  // Offset 2 lies within the 13-byte header, before the first item.
  EXPECT_EQ(hfbytes::Locate(SceneFile(items), 2), "header byte 2");
}

}  // namespace
}  // namespace hftest
