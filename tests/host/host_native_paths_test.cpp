// Full paths made of the paths a person types: the file they name is the one the system opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host_native_files.h"
#include "host_test_support.h"

namespace hosttest {
namespace {

#if !defined(_WIN32)
namespace fs = std::filesystem;

// folder/real/sub/plain, folder/link -> real/sub, folder/nowhere -> a name that is not there,
// folder/file -> real/sub/note.txt.
TEST_F(HostTest, FullPathsGoUpFromWhereALinkLeadsAndKeepEveryOtherName) {
  ASSERT_TRUE(fs::create_directories(home_ + "/real/sub/plain"));
  fs::create_directory_symlink("real/sub", home_ + "/link");
  fs::create_symlink("missing/sub", home_ + "/nowhere");
  std::ofstream(home_ + "/real/sub/note.txt") << "a file";
  fs::create_symlink("real/sub/note.txt", home_ + "/file");
  const std::string real = fs::canonical(home_ + "/real").string();
  const struct {
    const char* given;
    std::string full;
  } cases[] = {
      // A ".." after a link leaves the folder the link leads to.
      {"/link/../house.VEMRO", real + "/house.VEMRO"},
      {"/link/./../../house.VEMRO", fs::canonical(home_).string() + "/house.VEMRO"},
      // After a plain folder it goes back by the text, links before it keep their names.
      {"/link/plain/../house.VEMRO", home_ + "/link/house.VEMRO"},
      {"/real/sub/../house.VEMRO", home_ + "/real/house.VEMRO"},
      // Without a ".." a link is not resolved.
      {"/link/house.VEMRO", home_ + "/link/house.VEMRO"},
      {"//link/.//plain/", home_ + "/link/plain"},
      // A link that leads to no folder: neither does the path.
      {"/nowhere/../house.VEMRO", home_ + "/nowhere/../house.VEMRO"},
      {"/file/../house.VEMRO", home_ + "/file/../house.VEMRO"},
  };
  for (const auto& c : cases) EXPECT_EQ(host::AbsoluteNativePath(home_ + c.given), c.full) << c.given;
  EXPECT_EQ(host::AbsoluteNativePath("/.."), "/");
}
#endif

}  // namespace
}  // namespace hosttest
