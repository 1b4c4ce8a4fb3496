// A whole-file write goes into the folder it opened and judged, whatever that folder's path names
// by the time the file is created and moved (a link swapped in for it, as a race would), and a
// folder of the system's own (/dev, also by another path) is written nothing.
#if !defined(_WIN32)
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "c4d_string.h"
#include "c4d_wholefile.h"
#include "test_temp_folder.h"

namespace {

using namespace scenedoc;
namespace fs = std::filesystem;

WholeFileWrite WriteText(const Filename& temporary, void* context) {
  const auto* text = static_cast<const std::string*>(context);
  BaseFile file;
  if (!file.Open(temporary, BASEFILE_MODE_WRITENEW)) return WholeFileWrite::NotOpened;
  const Bool written = file.WriteBytes(text->data(), static_cast<Int64>(text->size()));
  return file.Close() && written ? WholeFileWrite::Written : WholeFileWrite::Failed;
}

// What the watch puts in place of the folder it is told: the folder moves aside and a link to
// g_swapTo takes its name.
std::string g_swapTo;
std::string g_movedTo;

void SwapFolder(const String& folder) {
  std::string path(static_cast<std::size_t>(folder.GetLength()), '\0');
  for (Int32 i = 0; i < folder.GetLength(); ++i) path[static_cast<std::size_t>(i)] = static_cast<char>(folder.ConstCharRefAt(i));
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (std::rename(path.c_str(), g_movedTo.c_str()) != 0 || symlink(g_swapTo.c_str(), path.c_str()) != 0)
    std::fprintf(stderr, "the swap of %s failed: %s\n", path.c_str(), std::strerror(errno));
}

struct SwapWatch {
  SwapWatch(const std::string& to, const std::string& movedTo) {
    g_swapTo = to;
    g_movedTo = movedTo;
    SetBoundFolderWatch(SwapFolder);
  }
  ~SwapWatch() { SetBoundFolderWatch(nullptr); }
};

std::size_t OpenDescriptors() {
  std::size_t n = 0;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++n;
  }
  return n;
}

class WholeFileFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = vemrotest::MakeTempFolder("wholefile-folder-"); }
  void TearDown() override { vemrotest::RemoveTree(folder_); }
  std::string folder_;
};

void PutFile(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Folder d is swapped for a link to folder e once the write has opened d: the file lands in what
// was d, where the temporary a killed save left is removed, and e with its file of the same name
// and its left temporary is left as it was.
TEST_F(WholeFileFolderTest, TheFileGoesIntoTheFolderOpenedNotWhereItsPathLeadsLater) {
  const std::string d = folder_ + "/d", e = folder_ + "/e", moved = folder_ + "/d-was";
  const std::string left = "scene.c4d.~save0123456789abcdef";
  fs::create_directory(d);
  fs::create_directory(e);
  const std::string others = "e's own file";
  PutFile(e + "/scene.c4d", others);
  PutFile(e + "/" + left, "left in e");
  PutFile(d + "/" + left, "left in d");
  const std::size_t before = OpenDescriptors();
  std::string text = "the document's bytes";
  {
    const SwapWatch swap(e, moved);
    EXPECT_TRUE(WriteWholeFile(Filename((d + "/scene.c4d").c_str()), WriteText, &text));
  }
  EXPECT_TRUE(fs::is_symlink(d));
  EXPECT_EQ(vemrotest::FileBytes(moved + "/scene.c4d"), text);
  EXPECT_EQ(vemrotest::FolderNames(moved), std::set<std::string>{"scene.c4d"});
  EXPECT_EQ(vemrotest::FileBytes(e + "/scene.c4d"), others);
  EXPECT_EQ(vemrotest::FolderNames(e), (std::set<std::string>{"scene.c4d", left}));
  // A write into the link's folder by name is as before, and a refused or failed one keeps no
  // descriptor either.
  text = "a second save";
  EXPECT_TRUE(WriteWholeFile(Filename((d + "/scene.c4d").c_str()), WriteText, &text));
  EXPECT_EQ(vemrotest::FileBytes(e + "/scene.c4d"), text);
  EXPECT_FALSE(WriteWholeFile(Filename((folder_ + "/missing/scene.c4d").c_str()), WriteText, &text));
  EXPECT_FALSE(WriteWholeFile(Filename("/proc/scene.c4d"), WriteText, &text));
  EXPECT_EQ(OpenDescriptors(), before);
}

// In a private mount namespace with a /dev of its own (a tmpfs): the folder swapped for a link to
// /dev after it was opened, a bind mount of /dev, and a folder on /dev's file system are written
// nothing, and the write says why. Run in a child, which alone changes its mounts.
TEST_F(WholeFileFolderTest, NothingIsWrittenIntoDevByAnyPathToIt) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    std::string out;
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("vemro-test-dev", "/dev", "tmpfs", 0, nullptr) != 0) {
      out = std::string("skip: ") + std::strerror(errno);
    } else {
      mkdir("/dev/sub", 0755);
      const std::string d = folder_ + "/d", bd = folder_ + "/bd", link = folder_ + "/link";
      mkdir(d.c_str(), 0755);
      mkdir(bd.c_str(), 0755);
      if (mount("/dev", bd.c_str(), nullptr, MS_BIND, nullptr) != 0 || symlink("/dev", link.c_str()) != 0)
        out += "no bind mount or link\n";
      std::string text = "the document's bytes";
      const struct {
        const char* what;
        std::string target;
        bool swap;
      } cases[] = {
          {"a link to /dev swapped in once the folder is open", d + "/new.c4d", true},
          {"a link to /dev", link + "/new.c4d", false},
          {"a bind mount of /dev", bd + "/new.c4d", false},
          {"a folder in /dev", "/dev/sub/new.c4d", false},
      };
      for (const auto& c : cases) {
        g_swapTo = "/dev";
        g_movedTo = folder_ + "/d-was";
        SetBoundFolderWatch(c.swap ? SwapFolder : nullptr);
        String reason;
        errno = 0;
        const Bool written = WriteWholeFile(Filename(c.target.c_str()), WriteText, &text, &reason);
        const int error = errno;
        SetBoundFolderWatch(nullptr);
        out += std::string(c.what) + ": " + (written ? "written" : "refused") + (error == EPERM ? ", EPERM" : "") +
               (reason.GetLength() > 0 ? ", told why" : "") + "\n";
      }
      out += "the folder opened holds " + vemrotest::FileBytes(g_movedTo + "/new.c4d") + "\n";
      std::set<std::string> left = vemrotest::FolderNames("/dev");
      left.erase("sub");
      out += std::string("/dev holds ") + std::to_string(left.size()) + " more, /dev/sub " +
             std::to_string(vemrotest::FolderNames("/dev/sub").size()) + "\n";
      umount(bd.c_str());
    }
    const ssize_t n = write(report[1], out.data(), out.size());
    _exit(n == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  close(report[1]);
  std::string got;
  char buffer[512];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
  close(report[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << got;
  if (got.rfind("skip: ", 0) == 0)
    GTEST_SKIP() << "this system lets the test make no private mount namespace with its own /dev (it takes root "
                    "or CAP_SYS_ADMIN): "
                 << got.substr(6);
  EXPECT_EQ(got,
            "a link to /dev swapped in once the folder is open: written\n"
            "a link to /dev: refused, EPERM, told why\n"
            "a bind mount of /dev: refused, EPERM, told why\n"
            "a folder in /dev: refused, EPERM, told why\n"
            "the folder opened holds the document's bytes\n"
            "/dev holds 0 more, /dev/sub 0\n");
}

}  // namespace
#endif
