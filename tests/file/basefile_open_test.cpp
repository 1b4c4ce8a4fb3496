// Opening files on disk in every mode: creation, truncation, sharing and the append position.
#include "file_fixture.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/syscall.h>
#endif

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#endif

using namespace scenedoc;

namespace {

struct ModeCase {
  Int32 mode;
  bool existing;          // the file exists before the open
  bool opens;             // the open succeeds
  Int64 positionAfter;    // position after the open
  Int64 lengthAfterClose; // file length on disk after closing; -1: no file
};

}  // namespace

TEST_F(FileTest, EveryModeOpensCreatesAndTruncatesAsItShould) {
  const ModeCase cases[] = {
      {BASEFILE_MODE_APPEND, true, true, 10, 10},      {BASEFILE_MODE_APPEND, false, true, 0, 0},
      {BASEFILE_MODE_READ, true, true, 0, 10},         {BASEFILE_MODE_READ, false, false, 0, -1},
      {BASEFILE_MODE_WRITE, true, true, 0, 0},         {BASEFILE_MODE_WRITE, false, true, 0, 0},
      {BASEFILE_MODE_READWRITE, true, true, 0, 10},    {BASEFILE_MODE_READWRITE, false, true, 0, 0},
      {BASEFILE_MODE_READ_ALT, true, true, 0, 10},     {BASEFILE_MODE_READ_ALT, false, false, 0, -1},
      {BASEFILE_MODE_SHAREDREAD, true, true, 0, 10},   {BASEFILE_MODE_SHAREDREAD, false, false, 0, -1},
  };
  int i = 0;
  for (const ModeCase& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + (c.existing ? " existing" : " missing"));
    const std::string leaf = "m" + std::to_string(i++);
    if (c.existing) WriteRaw(leaf, Pattern(10));
    BaseFile f;
    EXPECT_EQ(f.Open(NameOf(leaf), c.mode), c.opens);
    if (c.opens) {
      EXPECT_EQ(f.GetError(), 0);
      EXPECT_EQ(f.GetPosition(), c.positionAfter);
      EXPECT_TRUE(f.Close());
    } else {
      EXPECT_EQ(f.GetError(), BASEFILE_ERROR_OPEN);
      EXPECT_FALSE(f.IsOpen());
    }
    if (c.lengthAfterClose < 0)
      EXPECT_FALSE(Exists(leaf));
    else
      EXPECT_EQ(static_cast<Int64>(ReadRaw(leaf).size()), c.lengthAfterClose);
  }
}

TEST_F(FileTest, AppendWritesBehindTheExistingBytes) {
  WriteRaw("a", {1, 2, 3});
  BaseFile f;
  ASSERT_TRUE(f.Open(NameOf("a"), BASEFILE_MODE_APPEND));
  EXPECT_TRUE(f.WriteUChar(9));
  EXPECT_EQ(f.GetPosition(), 4);
  EXPECT_TRUE(f.Close());
  EXPECT_EQ(ReadRaw("a"), (std::vector<unsigned char>{1, 2, 3, 9}));
}

TEST_F(FileTest, SharingFollowsTheModeTable) {
  WriteRaw("s", Pattern(8));
  struct ShareCase {
    Int32 first;
    Int32 second;
    bool secondOpens;
  };
  const ShareCase cases[] = {
      {BASEFILE_MODE_READ, BASEFILE_MODE_READ, true},         // readers share
      {BASEFILE_MODE_READ, BASEFILE_MODE_WRITE, false},       // a reader keeps writers out
      {BASEFILE_MODE_READ, BASEFILE_MODE_APPEND, false},
      {BASEFILE_MODE_WRITE, BASEFILE_MODE_READ, false},       // a writer keeps everybody out
      {BASEFILE_MODE_READWRITE, BASEFILE_MODE_READ, false},
      {BASEFILE_MODE_APPEND, BASEFILE_MODE_READWRITE, false},
#if defined(_WIN32)
      // The shared reader lets writers in, but a writer keeps readers out, and one is there.
      {BASEFILE_MODE_SHAREDREAD, BASEFILE_MODE_WRITE, false},
      {BASEFILE_MODE_SHAREDREAD, BASEFILE_MODE_SHAREDREAD, true},
#else
      {BASEFILE_MODE_SHAREDREAD, BASEFILE_MODE_WRITE, true},  // a shared reader lets writers in
#endif
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
    BaseFile first;
    ASSERT_TRUE(first.Open(NameOf("s"), c.first));
    BaseFile second;
    EXPECT_EQ(second.Open(NameOf("s"), c.second), c.secondOpens);
    second.Close();
    first.Close();
  }
  // A refused writer must not have cut the file.
  WriteRaw("s", Pattern(8));
  BaseFile reader;
  ASSERT_TRUE(reader.Open(NameOf("s"), BASEFILE_MODE_READ));
  BaseFile writer;
  EXPECT_FALSE(writer.Open(NameOf("s"), BASEFILE_MODE_WRITE));
  reader.Close();
  EXPECT_EQ(ReadRaw("s").size(), 8u);
}

TEST_F(FileTest, OpenFailuresLeaveAClosedFileWithErrorOne) {
  std::filesystem::create_directory(PathOf("folder"));
  const Filename names[] = {Filename(), NameOf("folder"), NameOf("no/such/dir/file")};
  for (const Filename& name : names) {
    BaseFile f;
    EXPECT_FALSE(f.Open(name, BASEFILE_MODE_WRITE));
    EXPECT_EQ(f.GetError(), BASEFILE_ERROR_OPEN);
    EXPECT_FALSE(f.IsOpen());
  }
}

TEST_F(FileTest, ModeAboveFiveIsABadArgument) {
  WriteRaw("x", Pattern(4));
  BaseFile f;
  EXPECT_FALSE(f.Open(NameOf("x"), 6));
  EXPECT_EQ(f.GetError(), BASEFILE_ERROR_STATE);
  EXPECT_FALSE(f.IsOpen());
}

TEST_F(FileTest, ReopeningClosesThePreviousFileFirst) {
  WriteRaw("r", Pattern(4));
  BaseFile f;
  ASSERT_TRUE(f.Open(NameOf("w"), BASEFILE_MODE_WRITE));
  ASSERT_TRUE(f.WriteInt32(7));
  // The pending bytes of the first file are written, and its lock is gone.
  ASSERT_TRUE(f.Open(NameOf("r"), BASEFILE_MODE_READ));
  EXPECT_EQ(ReadRaw("w").size(), 4u);
  BaseFile other;
  EXPECT_TRUE(other.Open(NameOf("w"), BASEFILE_MODE_WRITE));
}

#if !defined(_WIN32)
// The calling thread's id where the system shows its threads' state (0 elsewhere).
pid_t ThisThread() {
#if defined(__linux__)
  return static_cast<pid_t>(::syscall(SYS_gettid));
#else
  return 0;
#endif
}

// True while the thread of this process sleeps in an open system call. Where the system does not
// show it, an open that waits holds the test to its time limit.
bool AsleepInAnOpen(pid_t thread) {
#if !defined(__linux__)
  (void)thread;
  return false;
#else
  const std::string task = "/proc/self/task/" + std::to_string(thread);
  std::ifstream stat(task + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t name = line.rfind(')');
  if (name == std::string::npos || name + 2 >= line.size() || line[name + 2] != 'S') return false;
  std::ifstream call(task + "/syscall");
  long number = -1;
  call >> number;
#if defined(SYS_open)
  if (number == SYS_open) return true;
#endif
  return number == SYS_openat;
#endif
}

// A file to read that is no regular file (a fifo, also one put in place of a file after a check,
// a link to one, a device) is refused by its kind, in every mode that reads; its open never waits
// for a writer. An open seen waiting is let go by a writer, and fails the test.
TEST_F(FileTest, OpensToReadRefuseWhatIsNoRegularFileWithoutWaiting) {
  const std::string fifo = PathOf("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(fifo, PathOf("to-pipe"));
  for (const std::string& path : {fifo, PathOf("to-pipe"), std::string("/dev/null")}) {
    for (const Int32 mode : {BASEFILE_MODE_READ, BASEFILE_MODE_READ_ALT, BASEFILE_MODE_SHAREDREAD}) {
      SCOPED_TRACE(path + " mode " + std::to_string(mode));
      BaseFile f;
      std::atomic<bool> done{false};
      std::atomic<pid_t> thread{0};
      bool opened = true;
      std::thread opening([&] {
        thread = ThisThread();
        opened = f.Open(Filename(path.c_str()), mode);
        done = true;
      });
      // Until it returns, or is seen asleep in an open (the wait for a writer), however long the
      // machine takes to run it.
      bool waited = false;
      while (!done && !waited) {
        if (thread != 0) waited = AsleepInAnOpen(thread);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      while (!done) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      opening.join();
      EXPECT_FALSE(waited);
      EXPECT_FALSE(opened);
      EXPECT_EQ(f.GetError(), BASEFILE_ERROR_OPEN);
      EXPECT_FALSE(f.IsOpen());
    }
  }
  // A regular file behind a link still opens.
  WriteRaw("plain", Pattern(3));
  std::filesystem::create_symlink(PathOf("plain"), PathOf("to-plain"));
  BaseFile f;
  ASSERT_TRUE(f.Open(NameOf("to-plain"), BASEFILE_MODE_READ));
  EXPECT_EQ(f.GetLength(), 3);
}
#endif
