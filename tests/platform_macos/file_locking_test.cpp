// Opening byte files on macOS: advisory locks between openers, what each mode does to an existing
// or missing file, and files that are no plain files.
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "mac_test_support.h"
#include "platform_file.h"
#include "preloaded_run.h"
#include "run_program.h"

using namespace scenedoc;
using mactest::ScratchDir;

namespace {

struct Closer {
  void operator()(PlatformFile* f) const { PlatformFileClose(f); }
};
using FileHolder = std::unique_ptr<PlatformFile, Closer>;

FileHolder OpenPath(const std::string& path, Int32 mode) {
  const std::u16string units = mactest::Utf16(path);
  return FileHolder(OpenSystemFile(units.c_str(), mode, 0, 0));
}

struct LockCase {
  Int32 heldMode;
  Int32 secondMode;
  bool secondOpens;
};

class MacLockingTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(MacLockingTest, SecondOpenerRespectsTheFirstOnesLock) {
  const LockCase c = GetParam();
  ScratchDir dir;
  const std::string path = dir.File("scene.bin");
  mactest::WriteText(path, "original contents");

  FileHolder first = OpenPath(path, c.heldMode);
  ASSERT_TRUE(first);
  FileHolder second = OpenPath(path, c.secondMode);
  EXPECT_EQ(static_cast<bool>(second), c.secondOpens);
  second.reset();
  first.reset();
  if (c.heldMode != PLATFORM_OPEN_WRITE && c.secondMode == PLATFORM_OPEN_WRITE && !c.secondOpens) {
    // A refused writer must not have cut the file the reader holds.
    EXPECT_EQ(mactest::ReadText(path), "original contents");
  }
  // Once the first opener is gone, the lock is gone with it.
  EXPECT_TRUE(OpenPath(path, c.secondMode));
}

INSTANTIATE_TEST_SUITE_P(MacModes, MacLockingTest,
                         ::testing::Values(LockCase{1, 2, false}, LockCase{2, 1, false}, LockCase{3, 1, false},
                                           LockCase{0, 1, false}, LockCase{1, 5, true}, LockCase{5, 1, true},
                                           LockCase{1, 1, true}, LockCase{5, 2, false}, LockCase{2, 2, false},
                                           LockCase{1, 3, false}, LockCase{1, 0, false}));

TEST(MacBaseFileLocking, RefusedWriteIsOpenErrorAndKeepsTheFile) {
  ScratchDir dir;
  const std::string path = dir.File("held.bin");
  mactest::WriteText(path, "keep me");
  BaseFile reader;
  ASSERT_TRUE(reader.Open(Filename(path.c_str()), BASEFILE_MODE_READ));
  BaseFile writer;
  EXPECT_FALSE(writer.Open(Filename(path.c_str()), BASEFILE_MODE_WRITE));
  EXPECT_EQ(writer.GetError(), BASEFILE_ERROR_OPEN);
  reader.Close();
  EXPECT_EQ(mactest::ReadText(path), "keep me");
}

TEST(MacBaseFileModes, ExistingAndMissingFiles) {
  ScratchDir dir;
  const mode_t oldMask = umask(022);

  // Append keeps the contents and starts at their end.
  const std::string appended = dir.File("append.bin");
  mactest::WriteText(appended, "12345");
  {
    BaseFile f;
    ASSERT_TRUE(f.Open(Filename(appended.c_str()), BASEFILE_MODE_APPEND));
    EXPECT_EQ(f.GetPosition(), 5);
    EXPECT_TRUE(f.WriteBytes("67", 2));
    EXPECT_TRUE(f.Close());
  }
  EXPECT_EQ(mactest::ReadText(appended), "1234567");

  // Append and read-write create missing files with permission 0644.
  for (Int32 mode : {BASEFILE_MODE_APPEND, BASEFILE_MODE_READWRITE}) {
    const std::string created = dir.File("created" + std::to_string(mode) + ".bin");
    BaseFile f;
    ASSERT_TRUE(f.Open(Filename(created.c_str()), mode)) << mode;
    f.Close();
    struct stat st;
    ASSERT_EQ(stat(created.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u) << mode;
  }

  // Read-write keeps the contents and starts at 0.
  const std::string both = dir.File("both.bin");
  mactest::WriteText(both, "abc");
  {
    BaseFile f;
    ASSERT_TRUE(f.Open(Filename(both.c_str()), BASEFILE_MODE_READWRITE));
    EXPECT_EQ(f.GetPosition(), 0);
    char c = 0;
    EXPECT_EQ(f.ReadBytes(&c, 1), 1);
    EXPECT_EQ(c, 'a');
    f.Close();
  }

  // Write cuts the file.
  {
    BaseFile f;
    ASSERT_TRUE(f.Open(Filename(both.c_str()), BASEFILE_MODE_WRITE));
    f.Close();
  }
  EXPECT_EQ(mactest::ReadText(both), "");

  // Reading a missing file fails with the open error.
  BaseFile missing;
  EXPECT_FALSE(missing.Open(Filename(dir.File("none.bin").c_str()), BASEFILE_MODE_READ));
  EXPECT_EQ(missing.GetError(), BASEFILE_ERROR_OPEN);
  umask(oldMask);
}

TEST(MacPlatformOpen, RefusesWhatIsNoPlainFile) {
  ScratchDir dir;
  // A folder opens for reading on POSIX but could never be read.
  EXPECT_FALSE(OpenPath(dir.Path(), PLATFORM_OPEN_READ));
  // A pipe without a writer would block the open for good.
  const std::string fifo = dir.File("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_FALSE(OpenPath(fifo, PLATFORM_OPEN_READ));
  EXPECT_FALSE(OpenPath(fifo, PLATFORM_OPEN_APPEND));
}

TEST(MacPlatformOpen, BadPathsAndModes) {
  ScratchDir dir;
  const std::string path = dir.File("file.bin");
  mactest::WriteText(path, "x");
  EXPECT_FALSE(OpenPath(path, 6));
  EXPECT_FALSE(OpenPath(path, -1));
  const char16_t empty[] = u"";
  EXPECT_EQ(OpenSystemFile(empty, PLATFORM_OPEN_READ, 0, 0), nullptr);
  // An unpaired surrogate names no file.
  std::u16string broken = mactest::Utf16(dir.File("x"));
  broken += char16_t(0xD800);
  EXPECT_EQ(OpenSystemFile(broken.c_str(), PLATFORM_OPEN_WRITE, 0, 0), nullptr);

  BaseFile f;
  EXPECT_FALSE(f.Open(Filename(path.c_str()), 6));
  EXPECT_EQ(f.GetError(), BASEFILE_ERROR_STATE);
}

TEST(MacPlatformOpen, LongPathOpensLikeAShortOne) {
  ScratchDir dir;
  std::string path = dir.Path();
  const std::string part(200, 'd');
  while (path.size() < 2100) {
    path += "/" + part;
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  }
  path += "/file.bin";
  {
    FileHolder w = OpenPath(path, PLATFORM_OPEN_WRITE);
    ASSERT_TRUE(w);
    EXPECT_EQ(PlatformFileWrite(w.get(), "long", 4), 4);
  }
  FileHolder r = OpenPath(path, PLATFORM_OPEN_READ);
  ASSERT_TRUE(r);
  char buf[8] = {};
  EXPECT_EQ(PlatformFileRead(r.get(), buf, 8), 4);
  EXPECT_TRUE(PlatformFileAtEnd(r.get()));
  EXPECT_EQ(std::string(buf), "long");
}

// A file whose stream cannot be had for want of memory is left as the open found it: a new one is
// removed again, an existing one to be written anew keeps its bytes. The opens run in a fresh
// process of this program (the next test, asked by the environment) whose fdopen fails.
TEST(MacPlatformOpen, NoStreamForWantOfMemoryLeavesTheFileAsItWas) {
#if !defined(VEMRO_FAIL_CALL_LIBRARY)
  GTEST_SKIP() << "a call of the C library is failed by a preloaded library, built on Linux only";
#else
  struct Case {
    const char* name;
    Int32 mode;
    bool existed;
  };
  for (const Case& c : {Case{"fresh.bin", PLATFORM_OPEN_CREATENEW, false}, Case{"kept.bin", PLATFORM_OPEN_WRITE, true}}) {
    ScratchDir dir;
    const std::string path = dir.File(c.name);
    if (c.existed) mactest::WriteText(path, "bytes to keep");
    std::vector<vemrotest::EnvChange> env = vemrotest::PreloadedRun(VEMRO_FAIL_CALL_LIBRARY);
    env.push_back({"VEMRO_FAIL_CALL", "fdopen"});
    env.push_back({"VEMRO_FAIL_CALL_OF", std::string("/") + c.name});
    env.push_back({"VEMRO_MAC_OPEN_PATH", path});
    env.push_back({"VEMRO_MAC_OPEN_MODE", std::to_string(c.mode)});
    const vemrotest::ProgramRun run = vemrotest::RunProgram(
        "/proc/self/exe", std::vector<std::string>{"--gtest_filter=MacPlatformOpen.OpenWithoutAStream"}, env);
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.out;
    struct stat st;
    if (c.existed)
      EXPECT_EQ(mactest::ReadText(path), "bytes to keep") << c.name;
    else
      EXPECT_NE(lstat(path.c_str(), &st), 0) << c.name << ": the new file was left";
  }
#endif
}

TEST(MacPlatformOpen, OpenWithoutAStream) {
  const char* path = std::getenv("VEMRO_MAC_OPEN_PATH");
  const char* mode = std::getenv("VEMRO_MAC_OPEN_MODE");
  if (path == nullptr || mode == nullptr) GTEST_SKIP() << "run by the test above";
  errno = 0;
  EXPECT_FALSE(OpenPath(path, static_cast<Int32>(std::atoi(mode))));
  EXPECT_EQ(errno, ENOMEM);
}

}  // namespace
