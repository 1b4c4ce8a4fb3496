// Two set-ups started together on a fresh machine: the second waits for the package manager's
// locks that the first holds, instead of failing at once.
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "run_program.h"
#include "test_temp_folder.h"

namespace importtest {
namespace {

#if !defined(_WIN32)

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Stand-ins on the PATH. apt-get as apt 2.6 behaves while another apt holds a lock: update is
// refused at once while the lists' lock is held, whatever its options; install is refused at once
// while the dpkg lock is held, unless DPkg::Lock::Timeout=N tells it to wait, up to N seconds,
// for the lock to go. Each call is written to apt-get.calls. dpkg-query finds nothing installed;
// sudo runs its command.
const char kAptGet[] = R"(#!/bin/sh
dir=$(dirname "$0")/..
echo "$*" >>"$dir/apt-get.calls"
wait=""
for a; do case "$a" in DPkg::Lock::Timeout=*) wait=${a#*=} ;; esac; done
case " $* " in
  *" update "*)
    if [ -e "$dir/lists.lock" ]; then
      : >"$dir/lists.refused"
      echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1234" >&2
      exit 100
    fi
    if [ -e "$dir/unreachable" ]; then
      echo "E: Failed to fetch http://example.invalid/dists/InRelease" >&2
      exit 100
    fi ;;
  *" install "*)
    if [ -e "$dir/frontend.lock" ]; then
      if [ -z "$wait" ]; then
        echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1234" >&2
        exit 100
      fi
      : >"$dir/frontend.waiting"
      left=$((wait * 10))
      while [ -e "$dir/frontend.lock" ]; do
        [ "$left" -gt 0 ] || exit 100
        sleep 0.1
        left=$((left - 1))
      done
    fi ;;
esac
exit 0
)";

class SetupLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = vemrotest::MakeTempFolder("vemro_setup_lock_");
    fs::create_directories(folder_ + "/bin");
    const std::pair<const char*, const char*> tools[] = {
        {"apt-get", kAptGet},
        {"dpkg-query", "#!/bin/sh\necho 'unknown ok not-installed'\n"},
        {"sudo", "#!/bin/sh\nexec \"$@\"\n"}};
    for (const auto& tool : tools) {
      const std::string path = folder_ + "/bin/" + tool.first;
      std::ofstream(path) << tool.second;
      fs::permissions(path, fs::perms::owner_all);
    }
  }
  void TearDown() override { vemrotest::RemoveTree(folder_); }

  // Runs scripts/setup; the other apt lets go of each lock once the setup has met it: the lists'
  // lock once an update was refused, the dpkg lock once an install waits for it. It waits for
  // nothing else, however long the setup takes to get there: the setup's run is bounded.
  vemrotest::ProgramRun RunSetup() {
    std::atomic<bool> done{false};
    std::thread other([&] {
      const auto release = [&](const char* lock, const char* met) {
        while (!done && !fs::exists(folder_ + "/" + met))
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        fs::remove(folder_ + "/" + lock);
      };
      release("lists.lock", "lists.refused");
      release("frontend.lock", "frontend.waiting");
    });
    const std::string setup = (fs::path(VEMRO_IMPORT_SCRIPT).parent_path() / "setup").string();
    const char* path = std::getenv("PATH");
    const vemrotest::ProgramRun r = vemrotest::RunProgram(
        "/bin/bash", {setup},
        {{"PATH", folder_ + "/bin:" + (path != nullptr ? path : "/usr/bin:/bin")}, {"VEMRO_WINDOWS_SETUP", "0"}});
    done = true;
    other.join();
    return r;
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    std::ifstream in(folder_ + "/apt-get.calls");
    for (std::string line; std::getline(in, line);) calls.push_back(line);
    return calls;
  }
  void Touch(const std::string& name) const { std::ofstream(folder_ + "/" + name); }

  std::string folder_;
};

TEST_F(SetupLockTest, WaitsForTheListsAndTheDpkgLockOfAnotherApt) {
  Touch("lists.lock");
  Touch("frontend.lock");
  const vemrotest::ProgramRun r = RunSetup();
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("setup: installing cmake"));
  EXPECT_TRUE(fs::exists(folder_ + "/lists.refused"));
  EXPECT_TRUE(fs::exists(folder_ + "/frontend.waiting"));
  const std::vector<std::string> calls = Calls();
  ASSERT_GE(calls.size(), 3u) << r.out;
  // Refused, tried again, then the install, which waited.
  EXPECT_THAT(calls[0], HasSubstr("update"));
  EXPECT_THAT(calls[calls.size() - 2], HasSubstr("update"));
  EXPECT_THAT(calls.back(), HasSubstr("DPkg::Lock::Timeout="));
  EXPECT_THAT(calls.back(), HasSubstr("install -y"));
}

// Only a lock is waited for: an update that fails otherwise ends the setup at once, with apt's
// message.
TEST_F(SetupLockTest, AnUpdateFailingForAnotherReasonEndsTheSetupAtOnce) {
  Touch("unreachable");
  const vemrotest::ProgramRun r = RunSetup();
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("E: Failed to fetch"));
  EXPECT_EQ(Calls().size(), 1u) << r.out;
}

#endif

}  // namespace
}  // namespace importtest
