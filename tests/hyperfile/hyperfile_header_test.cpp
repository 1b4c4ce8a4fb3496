// The file header: what a writer puts first and which headers a reader accepts.
#include <cstdio>
#include <string>

#include "hf_fixture.h"

namespace hftest {
namespace {

TEST(HyperFileHeader, SceneSaveBeginsWithTheFixedThirteenBytes) {
  const Bytes file = WriteFile([](HyperFile&) {});
  EXPECT_TRUE(hfbytes::SameBytes(FromHex(kSceneHeader), file));
}

TEST(HyperFileHeader, SpecialIdentWritesShortSinglePrecisionHeader) {
  const Bytes file = WriteFile([](HyperFile& hf) {
    EXPECT_TRUE(hf.IsSinglePrecision());
    hf.WriteReal(1.0);
  }, HYPERFILE_IDENT_SPECIAL);
  EXPECT_TRUE(hfbytes::SameBytes(FromHex("58 43 34 44 00 00 00 00  13 3F 80 00 00"), file));
  // Read back by asking for ident 0.
  Reader r(file);
  ASSERT_TRUE(r.Open(0));
  EXPECT_TRUE(r.hf.IsSinglePrecision());
  Float v = 0;
  EXPECT_TRUE(r.hf.ReadReal(v));
  EXPECT_EQ(v, 1.0);
}

struct AcceptCase {
  const char* header;
  bool single;
  Int32 version;  // expected file version after open
};

TEST(HyperFileHeader, EveryAcceptedMagicSetsPrecisionAndVersion) {
  const AcceptCase cases[] = {
      {"51 43 34 44 43 34 44 36 00 00 2E 0F 00", false, 11791},  // QC4D, version from the header
      {"51 43 34 44 43 34 44 36 00 00 32 C8 07", true, 13000},   // QC4D, non-zero precision byte
      {"59 43 34 44 43 34 44 36", false, 6000},                  // YC4D: double, no version bytes
      {"58 43 34 44 43 34 44 36", true, 6000},                   // XC4D
      {"36 43 34 44 43 34 44 36", true, 6000},                   // 6C4D
      {"38 43 34 44 43 34 44 36", true, 6000},                   // 8C4D
      {"41 43 34 44 43 34 44 36", true, 6000},                   // AC4D
  };
  for (const AcceptCase& c : cases) {
    SCOPED_TRACE(c.header);
    Bytes file = FromHex(c.header);
    const Bytes item = FromHex("0F 00 00 00 2A");
    file.insert(file.end(), item.begin(), item.end());
    Reader r(file);
    ASSERT_TRUE(r.Open());
    EXPECT_EQ(r.hf.IsSinglePrecision(), c.single);
    EXPECT_EQ(r.hf.GetFileVersion(), c.version);
    EXPECT_EQ(r.hf.GetFileLength(), Int64(file.size()));
    Int32 v = 0;
    EXPECT_TRUE(r.hf.ReadInt32(v));
    EXPECT_EQ(v, 42);
  }
}

TEST(HyperFileHeader, RejectedHeadersFailWithFormatErrorAndCloseTheFile) {
  const char* cases[] = {
      "",                                          // empty file
      "51 43 34 44 43 34 44 37 00 00 32 C8 00",    // another ident
      "5A 43 34 44 43 34 44 36 00 00 32 C8 00",    // unknown magic
      "51 43 34 44 43 34",                         // cut inside the ident
      "51 43 34 44 43 34 44 36 00 00 32",          // cut inside the version
  };
  for (const char* header : cases) {
    SCOPED_TRACE(header);
    Reader r(FromHex(header));
    EXPECT_FALSE(r.Open());
    EXPECT_EQ(r.hf.GetError(), HYPERFILE_ERROR_FORMAT);
    Int32 tag = 0;
    EXPECT_FALSE(r.hf.ReadTag(tag));  // closed: nothing more comes out
  }
}

TEST(HyperFileHeader, OpenResetsErrorAndDepthForTheNextFile) {
  Reader bad(FromHex("00"));
  EXPECT_FALSE(bad.Open());
  Reader good(SceneFile(FromHex("01 00 00 00 05 00 00 00 00")));
  ASSERT_TRUE(good.Open());
  Int32 tag = 0;
  ASSERT_TRUE(good.hf.ReadTag(tag));
  EXPECT_EQ(good.hf.GetChunkDepth(), 1);
  ASSERT_TRUE(good.Open());
  EXPECT_EQ(good.hf.GetChunkDepth(), 0);
  EXPECT_EQ(good.hf.GetError(), 0);
  EXPECT_EQ(good.hf.GetPosition(), 13);
}

}  // namespace
}  // namespace hftest

namespace hftest {
namespace {

TEST(HyperFileHeader, DiskFileRoundTrip) {
  const std::string path = ::testing::TempDir() + "hyperfile_disk_test.c4d";
  {
    HyperFile hf;
    ASSERT_TRUE(hf.Open(HYPERFILE_IDENT_SCENE, Filename(path.c_str()), HYPERFILE_MODE_WRITE));
    EXPECT_TRUE(hf.WriteString(String("on disk")) && hf.WriteInt32(-1));
    EXPECT_TRUE(hf.Close());
  }
  HyperFile hf;
  ASSERT_TRUE(hf.Open(HYPERFILE_IDENT_SCENE, Filename(path.c_str()), HYPERFILE_MODE_READ));
  EXPECT_EQ(hf.GetFileLength(), 13 + 19 + 5);
  String s;
  Int32 v = 0;
  EXPECT_TRUE(hf.ReadString(s) && hf.ReadInt32(v));
  EXPECT_TRUE(s == String("on disk"));
  EXPECT_EQ(v, -1);
  hf.Close();
  std::remove(path.c_str());
  // A file that is not there fails with the byte file's code.
  HyperFile missing;
  EXPECT_FALSE(missing.Open(HYPERFILE_IDENT_SCENE, Filename(path.c_str()), HYPERFILE_MODE_READ));
  EXPECT_EQ(missing.GetError(), BASEFILE_ERROR_OPEN);
}

}  // namespace
}  // namespace hftest
