// The stored settings between runs of vemro-host: written whole and only when they changed; a file
// that cannot be written or read stays as it was, and the console says so.
#include <gmock/gmock.h>
#include <sys/stat.h>

#if !defined(_WIN32)
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host_test_support.h"
#include "run_program.h"

namespace hosttest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class SettingsFile : public HostTest {
 protected:
  // The dialog command, which counts its runs in its settings; or the actions given.
  vemrotest::ProgramRun RunIn(const std::string& home, std::vector<std::string> actions) const {
    actions.insert(actions.begin(), {"--home", home, "--plugin", HOST_TEST_PLUGIN});
    return vemrotest::RunProgram(HOST_RUNNER, actions);
  }
  vemrotest::ProgramRun Run(const std::vector<std::string>& actions = {"--command", "1000001"}) const {
    return RunIn(home_, actions);
  }
  std::string Prefs() const { return home_ + "/prefs/world_plugins.prefs"; }
  // The line a run shows when it could not store the settings.
  std::string NotStored() const {
    return "The settings were not stored in " + vemrotest::NativePath(Prefs()) + ": ";
  }
};

// A file replaced by another, or written again in place, shows a new identity.
struct FileIdentity {
  unsigned long long inode = 0;  // 0 where the system gives none (Windows)
  std::filesystem::file_time_type modified{};
  bool operator==(const FileIdentity& other) const { return inode == other.inode && modified == other.modified; }
};

FileIdentity IdentityOf(const std::string& path) {
  FileIdentity id;
  std::error_code ec;
  id.modified = std::filesystem::last_write_time(path, ec);
#if !defined(_WIN32)
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) id.inode = static_cast<unsigned long long>(st.st_ino);
#endif
  return id;
}

TEST_F(SettingsFile, IsWrittenOnlyWhenTheSettingsChanged) {
  vemrotest::ProgramRun r = Run();
  ASSERT_EQ(r.status, 0) << r.out;
  ASSERT_THAT(r.out, HasSubstr("run 1"));
  const std::string first = vemrotest::FileBytes(Prefs());
  ASSERT_FALSE(first.empty());
  const FileIdentity before = IdentityOf(Prefs());

  // Listing the plug-ins changes no setting: the file is neither replaced nor written in place.
  r = Run({"--plugins"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(vemrotest::FileBytes(Prefs()), first);
  EXPECT_TRUE(IdentityOf(Prefs()) == before);

  // The command counts its runs in its settings: stored anew, and read back by the next run.
  r = Run();
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("run 2"));
  EXPECT_NE(vemrotest::FileBytes(Prefs()), first);
  EXPECT_THAT(Run().out, HasSubstr("run 3"));
  EXPECT_EQ(vemrotest::FolderNames(home_ + "/prefs"), std::set<std::string>{"world_plugins.prefs"});
}

#if !defined(_WIN32)
// The file size limit of the programs started while it lives (a shell's ulimit -f), with the
// signal it sends at its default: a program that does not ignore it ends there.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    signalBefore_ = signal(SIGXFSZ, SIG_DFL);
    getrlimit(RLIMIT_FSIZE, &before_);
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    signal(SIGXFSZ, signalBefore_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool set() const { return set_; }

 private:
  rlimit before_{};
  void (*signalBefore_)(int) = SIG_DFL;
  bool set_ = false;
};

TEST_F(SettingsFile, ARefusedWriteLeavesTheOlderFileAsItWasAndSaysSo) {
  ASSERT_EQ(Run().status, 0);
  const std::string stored = vemrotest::FileBytes(Prefs());
  ASSERT_GT(stored.size(), 16u);
  vemrotest::ProgramRun r;
  {
    // Half the file fits: a write in place would leave that half.
    FileSizeLimit limit(stored.size() / 2);
    ASSERT_TRUE(limit.set());
    r = Run();
  }
  // The command itself succeeded; the settings of this run are lost, and the run says so.
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("run 2"));
  EXPECT_THAT(r.out, HasSubstr("\n" + NotStored()));
  EXPECT_EQ(vemrotest::FileBytes(Prefs()), stored);
  EXPECT_EQ(vemrotest::FolderNames(home_ + "/prefs"), std::set<std::string>{"world_plugins.prefs"});
  // The next run goes on from the older settings.
  r = Run();
  EXPECT_THAT(r.out, HasSubstr("run 2"));
  EXPECT_THAT(r.out, Not(HasSubstr(NotStored())));
}
#endif

// Standard error says where the settings were stored only once they are there (written, or
// unchanged since they were read). Where the file cannot be written (here: a file in the place of
// the home's prefs folder) it says they were not, with what stands in the way and the way out, and
// the run still succeeds, as after a refused write above: its command did, and the console says
// why the settings were not stored.
TEST_F(SettingsFile, StandardErrorSaysTheSettingsWereStoredOnlyWhenTheyWere) {
  const std::string stored = "vemro-host: stored settings in " + vemrotest::NativePath(home_) + "\n";
  const std::string notStored =
      "vemro-host: the settings of this run were not stored in " + vemrotest::NativePath(home_);
  for (const std::vector<std::string>& actions :
       {std::vector<std::string>{"--command", "1000001"}, std::vector<std::string>{"--plugins"}}) {
    SCOPED_TRACE(actions.front());
    const vemrotest::ProgramRun r = Run(actions);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr(stored));
    EXPECT_THAT(r.out, Not(HasSubstr(notStored)));
  }
  vemrotest::RemoveTree(home_ + "/prefs");
  {
    std::ofstream out(home_ + "/prefs", std::ios::binary);
    out << "in the way";
  }
  const vemrotest::ProgramRun r = Run();
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("run 1"));
  EXPECT_THAT(r.out, HasSubstr("\n" + NotStored()));
#if defined(_WIN32)
  EXPECT_THAT(r.out, HasSubstr(notStored));
#else
  EXPECT_THAT(r.out, HasSubstr(notStored + ": " + home_ + "/prefs is a file, not a folder; remove it\n"));
#endif
  EXPECT_THAT(r.out, Not(HasSubstr("stored settings in")));
  EXPECT_EQ(vemrotest::FileBytes(home_ + "/prefs"), "in the way");
}

#if !defined(_WIN32)
// A home below /proc is in the system's own folder, which root too may write into: it is refused
// before anything runs, and nothing is made there.
TEST_F(SettingsFile, AHomeInTheProcessFolderIsRefused) {
  const std::string home = "/proc/vemro-no-home";
  ASSERT_FALSE(std::filesystem::exists(home));
  const vemrotest::ProgramRun r = vemrotest::RunProgram(
      HOST_RUNNER, {"--plugin", HOST_TEST_PLUGIN, "--command", "1000001"}, {{"VEMRO_HOST_HOME", home}});
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_THAT(r.out, Not(HasSubstr("run 1")));
  EXPECT_THAT(r.out, HasSubstr("vemro-host: VEMRO_HOST_HOME " + home + ": it leads into /proc or onto its file "
                               "system, the system's own folder, where a run keeps nothing: name another folder\n"));
  EXPECT_THAT(r.out, Not(HasSubstr("stored settings in")));
  EXPECT_FALSE(std::filesystem::exists(home));
}
#endif

TEST_F(SettingsFile, AFileThatCannotBeReadIsLeftAsItIs) {
#if defined(_WIN32)
  const std::string odd = "odd home";
  const std::string shown = odd;
#else
  // A control character in the path reaches the console as '?'.
  const std::string odd = "odd\x1b" "home";
  const std::string shown = "odd?home";
#endif
  const std::string home = home_ + "/" + odd;
  const std::string prefs = home + "/prefs/world_plugins.prefs";
  ASSERT_TRUE(std::filesystem::create_directories(home + "/prefs"));
  const std::string damaged = "VHWP and then nothing a container is made of";
  {
    std::ofstream out(prefs, std::ios::binary);
    out << damaged;
  }
  const vemrotest::ProgramRun r = RunIn(home, {"--command", "1000001"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("run 1"));
  EXPECT_THAT(r.out, HasSubstr("The stored settings in " +
                               vemrotest::NativePath(home_ + "/" + shown + "/prefs/world_plugins.prefs") +
                               " cannot be read: this run uses the defaults and leaves the file as it is.\n"));
  EXPECT_EQ(vemrotest::FileBytes(prefs), damaged);
}

}  // namespace
}  // namespace hosttest
