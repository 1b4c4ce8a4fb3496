// Finder type and creator that files written on macOS receive.
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>
#include <sys/xattr.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "../../frameworks/scenedoclib/platform/macos/file_mac_finder.h"
#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "mac_test_support.h"

using namespace scenedoc;

namespace {

// Type and creator codes are four ASCII characters packed with the first in the highest byte, so
// 0x4A504547 reads as JPEG.
constexpr Int32 kC4DC = 0x43344443;
constexpr Int32 kC4D1 = 0x43344431;
constexpr Int32 kJPEG = 0x4A504547;

// Reads the Finder information the way any program on the system would.
bool ReadFinderInfo(const std::string& path, FileInfo& info) {
  const std::u16string units = mactest::Utf16(path);
  FSRef ref;
  // The path goes in as UTF-16 units with an explicit count, not as a terminated string.
  if (!macos::PathToFSRef(units.data(), static_cast<Int32>(units.size()), &ref)) return false;
  FSCatalogInfo catalog;
  // Only the Finder information is requested, so no other field of the catalog record may be read
  // afterwards.
  if (FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &catalog, nullptr, nullptr, nullptr) != noErr) return false;
  // The catalog holds this as raw bytes; copying them into the struct gives access to type and
  // creator without casting the pointer.
  std::memcpy(&info, catalog.finderInfo, sizeof(info));
  return true;
}

bool WriteFile(const std::string& path, Int32 mode, Int32 type, Int32 creator) {
  BaseFile f;
  if (!f.Open(Filename(path.c_str()), mode, 0, BASEFILE_BYTEORDER_BIG, type, creator)) return false;
  f.WriteBytes("data", 4);
  // The file is closed before the caller looks at the Finder information, and a failed close
  // counts as a failed write.
  return f.Close();
}

class MacFinderInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string probe = dir_.File("probe");
    mactest::WriteText(probe, "");
    // A trial attribute shows whether the file system under the scratch folder can hold such data.
    // If not, the skip here keeps the test bodies from running and failing for that reason.
    if (setxattr(probe.c_str(), "user.probe", "x", 1, 0) != 0) GTEST_SKIP() << "no extended attributes here";
  }
  mactest::ScratchDir dir_;
};

TEST_F(MacFinderInfoTest, WrittenFilesGetTypeAndCreator) {
  const std::string scene = dir_.File("scene.c4d");
  ASSERT_TRUE(WriteFile(scene, BASEFILE_MODE_WRITE, kC4DC, kC4D1));
  FileInfo info{};
  ASSERT_TRUE(ReadFinderInfo(scene, info));
  EXPECT_EQ(info.fileType, static_cast<OSType>(kC4DC));
  EXPECT_EQ(info.fileCreator, static_cast<OSType>(kC4D1));

  // A code of 0 leaves that part alone.
  ASSERT_TRUE(WriteFile(scene, BASEFILE_MODE_WRITE, kJPEG, 0));
  ASSERT_TRUE(ReadFinderInfo(scene, info));
  EXPECT_EQ(info.fileType, static_cast<OSType>(kJPEG));
  EXPECT_EQ(info.fileCreator, static_cast<OSType>(kC4D1));
}

TEST_F(MacFinderInfoTest, OnlyWritingInModeTwoSetsThem) {
  const std::string plain = dir_.File("plain.bin");
  // Made without BaseFile, so the file starts with no type or creator, and it exists for the modes
  // that need an existing file.
  mactest::WriteText(plain, "abc");
  // All three modes run on one file and get real codes, so a single mode that set them would leave
  // non-zero values for the check at the end.
  for (Int32 mode : {BASEFILE_MODE_READ, BASEFILE_MODE_APPEND, BASEFILE_MODE_READWRITE}) {
    BaseFile f;
    ASSERT_TRUE(f.Open(Filename(plain.c_str()), mode, 0, BASEFILE_BYTEORDER_BIG, kC4DC, kC4D1)) << mode;
    f.Close();
  }
  FileInfo info{};
  ASSERT_TRUE(ReadFinderInfo(plain, info));
  EXPECT_EQ(info.fileType, 0u);
  EXPECT_EQ(info.fileCreator, 0u);
}

TEST(MacPathToFSRef, EmptyOrMissingPathHasNoReference) {
  FSRef ref;
  // A non-zero pattern, so the loop below proves that the failed call cleared the reference
  // instead of leaving it as it was.
  std::memset(&ref, 0xAB, sizeof(ref));
  EXPECT_FALSE(macos::PathToFSRef(nullptr, 0, &ref));
  for (unsigned char b : ref.hidden) ASSERT_EQ(b, 0);
  const std::u16string missing = u"/no/such/folder/file";
  EXPECT_FALSE(macos::PathToFSRef(missing.data(), static_cast<Int32>(missing.size()), &ref));
  // The setter meets the same unresolvable path and reports failure; it does not create the file.
  EXPECT_FALSE(macos::SetFinderTypeAndCreator(missing.data(), static_cast<Int32>(missing.size()), kC4DC, kC4D1));
}

}  // namespace
