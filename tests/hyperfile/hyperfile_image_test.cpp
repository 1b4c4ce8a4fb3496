// Image items, with a stand-in bitmap handed in through the bitmap operations.
#include <cstring>
#include <string>

#include "c4d_hyperfile_image.h"
#include "c4d_memoryfile.h"
#include "hf_fixture.h"

namespace scenedoc {
// The tests' own bitmap: encoded bytes, a width, and what a save should produce.
class BaseBitmap {
 public:
  std::string encoded;
  Int32 width = 0;
  Int32 saveResult = 1;
  std::string saveOutput;
  Int32 savedFormat = 0;
};
}  // namespace scenedoc

namespace hftest {
namespace {

const HyperFileBitmapOps kOps = {
    [](const BaseBitmap* b, const void*& bytes, Int64& size) {
      bytes = b->encoded.empty() ? nullptr : b->encoded.data();
      size = Int64(b->encoded.size());
    },
    [](const BaseBitmap* b) { return b->width; },
    [](BaseBitmap* b, const void* bytes, Int64 size) {
      b->encoded.assign(static_cast<const char*>(bytes), size_t(size));
      return Int32(1);
    },
    [](BaseBitmap* b, const Filename& file, Int32 format, const BaseContainer* settings, Int32) {
      b->savedFormat = format;
      EXPECT_NE(settings, nullptr);
      MemoryFile* memory = file.GetMemoryFile();
      EXPECT_NE(memory, nullptr);
      // Written in two pieces, as a saver writes headers and data.
      const size_t half = b->saveOutput.size() / 2;
      memory->Write(b->saveOutput.data(), Int64(half));
      memory->Write(b->saveOutput.data() + half, Int64(b->saveOutput.size() - half));
      return b->saveResult;
    },
};

class HyperFileImage : public ::testing::Test {
 protected:
  void SetUp() override { SetHyperFileBitmapOps(&kOps); }
  void TearDown() override { SetHyperFileBitmapOps(nullptr); }
};

TEST_F(HyperFileImage, WrittenForms) {
  BaseBitmap keeps;
  keeps.encoded = "JPG!";
  BaseBitmap fresh;
  fresh.width = 4;
  fresh.saveOutput = "ABCDEF";
  BaseBitmap empty;
  const struct {
    const char* name;
    BaseBitmap* bitmap;
    const char* bytes;
  } cases[] = {
      {"no bitmap", nullptr, "81 00000000"},
      {"encoded bytes written unchanged", &keeps, "81 00000004 4A 50 47 21"},
      {"encoded by the saver", &fresh, "81 00000006 41 42 43 44 45 46"},
      {"no pixels", &empty, "81 00000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(hfbytes::SameBytes(FromHex(c.bytes), WriteItems([&](HyperFile& hf) {
                                     EXPECT_TRUE(hf.WriteImage(c.bitmap, 1104, nullptr, 0));
                                   })));
  }
  EXPECT_EQ(fresh.savedFormat, 1104);
}

TEST_F(HyperFileImage, FailedEncodingKeepsTheItemWholeAndReportsFailure) {
  BaseBitmap failing;
  failing.width = 4;
  failing.saveResult = -3;
  failing.saveOutput = "partial";
  const Bytes items = WriteItems([&](HyperFile& hf) {
    EXPECT_FALSE(hf.WriteImage(&failing, 1104, nullptr, 0));
    hf.WriteInt32(9);  // the stream goes on readable
  });
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("81 00000000 0F 00000009"), items));
  auto r = ReadItems(items);
  BaseBitmap target;
  Int32 after = 0;
  EXPECT_TRUE(r->hf.ReadImageData(&target) && r->hf.ReadInt32(after));
  EXPECT_EQ(after, 9);
}

TEST_F(HyperFileImage, ReadBytesReachTheBitmapAndAreWrittenBackAsTheyCame) {
  auto r = ReadItems(FromHex("81 00000003 FF D8 FF  81 00000000"));
  BaseBitmap bmp;
  ASSERT_TRUE(r->hf.ReadImageData(&bmp));
  EXPECT_EQ(bmp.encoded, "\xFF\xD8\xFF");
  BaseBitmap untouched;
  untouched.encoded = "keep";
  ASSERT_TRUE(r->hf.ReadImageData(&untouched));
  EXPECT_EQ(untouched.encoded, "keep");
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("81 00000003 FF D8 FF"),
                                 WriteItems([&](HyperFile& hf) { hf.WriteImage(&bmp, 1104, nullptr, 0); })));
  auto hostile = ReadItems(FromHex("81 7FFFFFFF 00"));
  EXPECT_FALSE(hostile->hf.ReadImageData(&bmp));
  EXPECT_EQ(hostile->hf.GetError(), BASEFILE_ERROR_READ);
}

}  // namespace
}  // namespace hftest
