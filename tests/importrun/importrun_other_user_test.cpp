// The trial run that decides whether the tests' runs as another user can be made: it loads the
// plug-ins as those runs do, so that a plug-in folder the user cannot enter turns the tests into
// skips with the reason rather than failures.
#include <gmock/gmock.h>

#if !defined(_WIN32)
#include <unistd.h>

#include <filesystem>
#include <string>

#include "other_user.h"
#include "test_temp_folder.h"

namespace importtest {
namespace {

TEST(OtherUserTrialTest, APluginFolderTheUserCannotEnterFailsTheTrialWithTheReason) {
  if (geteuid() != 0) GTEST_SKIP() << "runs as another user take root";
  namespace fs = std::filesystem;
  const std::string folder = vemrotest::MakeTempFolder("vemro_other_user_trial_");
  const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                         fs::perms::others_read | fs::perms::others_exec;
  // The same plug-ins in a folder every user may enter and in one only root may.
  for (const char* at : {"/open", "/shut"}) {
    fs::create_directories(folder + at);
    fs::copy(VEMRO_PLUGIN_DIR, folder + at + "/plugins", fs::copy_options::recursive);
  }
  fs::permissions(folder, open);
  fs::permissions(folder + "/open", open);
  fs::permissions(folder + "/shut", fs::perms::owner_all);
  std::string openWhy, shutWhy;
  const bool opened = !PluginRunsAsUserWithoutRights(openWhy, folder + "/open/plugins").empty();
  const bool shutOpened = !PluginRunsAsUserWithoutRights(shutWhy, folder + "/shut/plugins").empty();
  vemrotest::RemoveTree(folder);
  if (!opened) GTEST_SKIP() << openWhy;
  EXPECT_FALSE(shutOpened);
  EXPECT_THAT(shutWhy,
              ::testing::HasSubstr(folder + "/shut/plugins: cannot open shared object file: Permission denied"));
}

}  // namespace
}  // namespace importtest
#endif
