// Every test program runs with a temporary folder of its own (TMPDIR, set before main, so that
// what its tests start takes it too) and fails when its tests left anything there: a run of the
// suite leaves the temporary folder as it found it. The folder goes with the program.
#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "test_temp_folder.h"

namespace vemrotest {
namespace {

// Marks a temporary folder made by a test program, so that the program started with it (the
// same program run again by a test, for one) keeps to it rather than checking what is not its own.
constexpr const char* kMadeHere = "VEMRO_TEST_TMPDIR";

class OwnTemporaryFolder : public ::testing::Environment {
 public:
  // The folder made here, or none where a test program that started this one made it.
  explicit OwnTemporaryFolder(std::string folder) : folder_(std::move(folder)) {}
  void TearDown() override {
    std::string left;
    for (const std::string& name : FolderNames(folder_)) left += " " + name;
    if (!left.empty()) ADD_FAILURE() << "the tests left in the temporary folder " << folder_ << ":" << left;
  }

 private:
  std::string folder_;
};

struct TemporaryFolderOfTheProgram {
  TemporaryFolderOfTheProgram() {
    const char* made = std::getenv(kMadeHere);
    const char* current = std::getenv("TMPDIR");
    if (made != nullptr && current != nullptr && std::string(made) == current) return;
    const std::string folder = MakeTempFolder("vemro_tests_");
    std::error_code ec;
    if (folder == std::filesystem::temp_directory_path(ec).generic_string()) return;
    folder_ = folder;
    maker_ = getpid();
    setenv("TMPDIR", folder_.c_str(), 1);
    setenv(kMadeHere, folder_.c_str(), 1);
    ::testing::AddGlobalTestEnvironment(new OwnTemporaryFolder(folder_));
  }
  // Not in a child forked by a test, which shares the folder.
  ~TemporaryFolderOfTheProgram() {
    if (!folder_.empty() && getpid() == maker_) RemoveTree(folder_);
  }
  std::string folder_;
  pid_t maker_ = 0;
} const kTemporaryFolderOfTheProgram;

}  // namespace
}  // namespace vemrotest
#endif
