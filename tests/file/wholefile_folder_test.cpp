// A whole-file write goes into the folder it opened and judged, whatever that folder's path names
// by the time the file is created and moved (a link swapped in for it, as a race would), and a
// folder of the system's own (/dev, also by another path) is written nothing. The file it replaces
// passes its mode on, and its temporary is its writer's alone.
#if !defined(_WIN32)
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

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

// The tests' paths are ASCII.
std::string Narrow(const String& text) {
  std::string out(static_cast<std::size_t>(text.GetLength()), '\0');
  for (Int32 i = 0; i < text.GetLength(); ++i) out[static_cast<std::size_t>(i)] = static_cast<char>(text.ConstCharRefAt(i));
  return out;
}

void SwapFolder(const String& folder) {
  std::string path = Narrow(folder);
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

// What work, run in a forked child, reported, once the child has ended; "child failed" where it
// could not be started or did not end with status 0.
std::string ReportOfChild(const std::function<std::string()>& work) {
  int report[2];
  if (pipe(report) != 0) return "child failed: no pipe";
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return "child failed: no fork";
  }
  if (child == 0) {
    close(report[0]);
    const std::string out = work();
    const ssize_t n = write(report[1], out.data(), out.size());
    _exit(n == static_cast<ssize_t>(out.size()) ? 0 : 1);
  }
  close(report[1]);
  std::string got;
  char buffer[512];
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) got.append(buffer, static_cast<std::size_t>(n));
  close(report[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "child failed: " + got;
  return got;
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

// A write that also notes the permission bits its temporary has while it is written.
struct SeenWrite {
  std::string text;
  unsigned temporaryMode = 07777;
};

WholeFileWrite WriteTextSeeingMode(const Filename& temporary, void* context) {
  auto* seen = static_cast<SeenWrite*>(context);
  BaseFile file;
  if (!file.Open(temporary, BASEFILE_MODE_WRITENEW)) return WholeFileWrite::NotOpened;
  struct stat st;
  if (stat(Narrow(temporary.GetString()).c_str(), &st) == 0) seen->temporaryMode = st.st_mode & 07777;
  const Bool written = file.WriteBytes(seen->text.data(), static_cast<Int64>(seen->text.size()));
  return file.Close() && written ? WholeFileWrite::Written : WholeFileWrite::Failed;
}

struct UmaskFor {
  explicit UmaskFor(mode_t mask) : before(umask(mask)) {}
  ~UmaskFor() { umask(before); }
  mode_t before;
};

unsigned ModeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// A document no other user may read stays so when a save replaces it: the new file has the old
// one's permission bits (set-id bits not carried over), and while it is written no one but its
// writer may open it. A new file, and one put in place of a link (the file the link leads to is
// left), get the mode a new file gets, as before, from their creation on.
TEST_F(WholeFileFolderTest, AReplacedFileKeepsItsModeAndItsTemporaryIsTheWritersAlone) {
  const std::string linked = folder_ + "/linked.c4d";
  PutFile(linked, "the linked file");
  ASSERT_EQ(chmod(linked.c_str(), 0600), 0);
  const struct {
    const char* name;
    unsigned before;  // 0: no file there; 1: a link to linked
    mode_t umask;
    unsigned after;
  } cases[] = {
      {"new.c4d", 0, 022, 0644},
      {"new-private.c4d", 0, 077, 0600},
      {"private.c4d", 0600, 022, 0600},
      {"group.c4d", 0640, 022, 0640},
      {"others.c4d", 0604, 077, 0604},
      {"program.c4d", 06755, 022, 0755},
      {"to-linked.c4d", 1, 022, 0644},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = folder_ + "/" + c.name;
    if (c.before == 1) {
      ASSERT_EQ(symlink(linked.c_str(), target.c_str()), 0);
    } else if (c.before != 0) {
      PutFile(target, "the older file");
      ASSERT_EQ(chmod(target.c_str(), c.before), 0);
    }
    SeenWrite seen{"the document's bytes"};
    {
      const UmaskFor mask(c.umask);
      EXPECT_TRUE(WriteWholeFile(Filename(target.c_str()), WriteTextSeeingMode, &seen));
    }
    EXPECT_EQ(seen.temporaryMode, c.before > 1 ? 0600u : c.after) << std::oct << seen.temporaryMode;
    EXPECT_EQ(ModeOf(target), c.after) << std::oct << ModeOf(target);
    EXPECT_EQ(vemrotest::FileBytes(target), seen.text);
  }
  EXPECT_EQ(ModeOf(linked), 0600u);
  EXPECT_EQ(vemrotest::FileBytes(linked), "the linked file");
}

// The old file's group goes to the new one where the user may give it that group (root may give
// any). Where the user may not (user 65534, in no other group, over its file of group 100), the
// new file is of the user's group: its group bits are dropped and others keep only what the old
// group had, so that no one may do more with it than before. Run in a child, which alone changes
// its user.
TEST_F(WholeFileFolderTest, AReplacedFileKeepsItsGroupOrOpensToNoOneWiderThanBefore) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files another group and running as another user take root";
  constexpr gid_t kGroup = 100;
  constexpr uid_t kNobody = 65534;
  SeenWrite seen{"the document's bytes"};
  const std::string rootFile = folder_ + "/root.c4d";
  PutFile(rootFile, "the older file");
  ASSERT_EQ(chown(rootFile.c_str(), 0, kGroup), 0);
  ASSERT_EQ(chmod(rootFile.c_str(), 0640), 0);
  EXPECT_TRUE(WriteWholeFile(Filename(rootFile.c_str()), WriteTextSeeingMode, &seen));
  struct stat st;
  ASSERT_EQ(stat(rootFile.c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, kGroup);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  const std::string own = folder_ + "/nobody";
  ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(own.c_str(), 0755), 0);
  ASSERT_EQ(chown(own.c_str(), kNobody, kNobody), 0);
  const struct {
    const char* name;
    gid_t group;
    unsigned before, after;
  } cases[] = {
      {"group.c4d", kGroup, 0640, 0600},
      {"shared.c4d", kGroup, 0664, 0604},
      {"others.c4d", kGroup, 0604, 0600},
      {"own-group.c4d", kNobody, 0640, 0640},
  };
  for (const auto& c : cases) {
    const std::string target = own + "/" + c.name;
    PutFile(target, "the older file");
    ASSERT_EQ(chown(target.c_str(), kNobody, c.group), 0);
    ASSERT_EQ(chmod(target.c_str(), c.before), 0);
  }
  const std::string got = ReportOfChild([&] {
    std::string out;
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
      out = std::string("no user 65534: ") + std::strerror(errno);
    } else {
      for (const auto& c : cases) {
        const std::string target = own + "/" + c.name;
        const UmaskFor mask(022);
        const Bool written = WriteWholeFile(Filename(target.c_str()), WriteTextSeeingMode, &seen);
        struct stat now;
        const bool seenNow = stat(target.c_str(), &now) == 0;
        char line[160];
        std::snprintf(line, sizeof line, "%s: %s %o, group %s\n", c.name, written ? "written" : "refused",
                      seenNow ? static_cast<unsigned>(now.st_mode & 07777) : 07777u,
                      !seenNow ? "?" : now.st_gid == c.group ? "kept" : now.st_gid == kNobody ? "the user's" : "other");
        out += line;
      }
    }
    return out;
  });
  ASSERT_EQ(got.rfind("child failed", 0), std::string::npos) << got;
  EXPECT_EQ(got,
            "group.c4d: written 600, group the user's\n"
            "shared.c4d: written 604, group the user's\n"
            "others.c4d: written 600, group the user's\n"
            "own-group.c4d: written 640, group kept\n");
}

// An access ACL in the system's binary form: version 2, then per entry its tag, rights and id.
enum AclTag : unsigned {
  kAclOwner = 0x01,
  kAclUser = 0x02,
  kAclOwningGroup = 0x04,
  kAclMask = 0x10,
  kAclOthers = 0x20,
};
struct AclEntry {
  unsigned tag, rights;
  unsigned id = 0xFFFFFFFFu;  // none, for the entries of the owner, owning group, mask and others
};

std::string AclBytes(std::initializer_list<AclEntry> entries) {
  std::string bytes;
  const auto put = [&bytes](unsigned long value, int size) {
    for (int i = 0; i < size; ++i, value >>= 8) bytes.push_back(static_cast<char>(value & 0xFF));
  };
  put(2, 4);
  for (const AclEntry& e : entries) {
    put(e.tag, 2);
    put(e.rights, 2);
    put(e.id, 4);
  }
  return bytes;
}

std::string AclOf(const std::string& path, const char* which = "system.posix_acl_access") {
  char bytes[256];
  const ssize_t n = getxattr(path.c_str(), which, bytes, sizeof bytes);
  return n > 0 ? std::string(bytes, static_cast<std::size_t>(n)) : std::string();
}

// What user (with the groups given) may do with the file at path: "r", "w", both or "-", tried
// by opening it in a child that runs as that user.
std::string AccessAs(const std::string& path, uid_t user, std::vector<gid_t> groups) {
  return ReportOfChild([&] {
    if (setgroups(groups.size(), groups.data()) != 0 || setgid(groups.front()) != 0 || setuid(user) != 0)
      return std::string("no such user: ") + std::strerror(errno);
    std::string may;
    for (const int flags : {O_RDONLY, O_WRONLY}) {
      const int fd = open(path.c_str(), flags | O_CLOEXEC);
      may += fd >= 0 ? (flags == O_RDONLY ? "r" : "w") : "";
      if (fd >= 0) close(fd);
    }
    return may.empty() ? std::string("-") : may;
  });
}

// Rights kept beyond the permission bits, as root (who alone may give files to others): a save
// over a document whose ACL gives its group nothing and user 1000 reading and writing (the group
// bits then show the ACL's mask) leaves that ACL and the owner, so no member of the group may read
// it and user 1000 still may; a save over user 1000's own document leaves it user 1000's. A new
// document in a folder with a default ACL gets what a file created by its name there gets.
TEST_F(WholeFileFolderTest, AReplacedFileKeepsItsOwnerAndAclAndANewOneGetsItsFoldersDefault) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to other users and running as them take root";
  constexpr uid_t kUser = 1000, kOutsider = 65534;
  constexpr gid_t kGroupId = 100;
  ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
  const std::string acl = AclBytes(
      {{kAclOwner, 6}, {kAclUser, 6, kUser}, {kAclOwningGroup, 0}, {kAclMask, 6}, {kAclOthers, 0}});
  const std::string shared = folder_ + "/shared.c4d";
  PutFile(shared, "the older file");
  ASSERT_EQ(chown(shared.c_str(), 0, kGroupId), 0);
  ASSERT_EQ(chmod(shared.c_str(), 0660), 0);
  if (setxattr(shared.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "the file system of " << folder_ << " keeps no ACLs: " << std::strerror(errno);
  const std::string own = folder_ + "/users.c4d";
  PutFile(own, "user 1000's file");
  ASSERT_EQ(chown(own.c_str(), kUser, kUser), 0);
  ASSERT_EQ(chmod(own.c_str(), 0600), 0);
  const std::string defaults = folder_ + "/defaults";
  ASSERT_EQ(mkdir(defaults.c_str(), 0755), 0);
  const std::string folderAcl = AclBytes(
      {{kAclOwner, 6}, {kAclUser, 6, kUser}, {kAclOwningGroup, 4}, {kAclMask, 6}, {kAclOthers, 0}});
  ASSERT_EQ(setxattr(defaults.c_str(), "system.posix_acl_default", folderAcl.data(), folderAcl.size(), 0), 0);
  const std::string plain = defaults + "/plain.c4d";
  const int made = open(plain.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  ASSERT_GE(made, 0);
  close(made);

  SeenWrite seen{"the document's bytes"};
  const UmaskFor mask(022);
  for (const std::string& target : {shared, own, defaults + "/new.c4d"}) {
    SCOPED_TRACE(target);
    EXPECT_TRUE(WriteWholeFile(Filename(target.c_str()), WriteTextSeeingMode, &seen));
    EXPECT_EQ(vemrotest::FileBytes(target), seen.text);
  }
  struct stat st;
  ASSERT_EQ(stat(shared.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, kGroupId);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(AclOf(shared), acl);
  EXPECT_EQ(AccessAs(shared, kOutsider, {kOutsider, kGroupId}), "-");
  EXPECT_EQ(AccessAs(shared, kUser, {kUser}), "rw");

  ASSERT_EQ(stat(own.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kUser);
  EXPECT_EQ(st.st_gid, kUser);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(AclOf(own), "");

  // What the plain create gave: owner and user 1000 read and write, the group reads, others nothing.
  ASSERT_EQ(stat((defaults + "/new.c4d").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(ModeOf(plain), 0660u);
  EXPECT_EQ(AclOf(defaults + "/new.c4d"), AclOf(plain));
  EXPECT_EQ(AclOf(plain), folderAcl);
  EXPECT_EQ(seen.temporaryMode, 0660u);
  EXPECT_EQ(AccessAs(defaults + "/new.c4d", kUser, {kUser}), "rw");
  EXPECT_EQ(AccessAs(defaults + "/new.c4d", kOutsider, {kOutsider}), "-");

  // Where there is no /proc (hidden here in a private mount namespace) the ACL is kept all the same.
  const std::string got = ReportOfChild([&] {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("vemro-test-no-proc", "/proc", "tmpfs", 0, nullptr) != 0)
      return std::string("skip: ") + std::strerror(errno);
    SeenWrite again{"the bytes once more"};
    const Bool written = WriteWholeFile(Filename(shared.c_str()), WriteTextSeeingMode, &again);
    return std::string(written ? "written" : "refused") + (AclOf(shared) == acl ? ", ACL kept" : ", ACL lost");
  });
  if (got.rfind("skip: ", 0) != 0) {
    EXPECT_EQ(got, "written, ACL kept");
  }
}

// In a private mount namespace with a /dev of its own (a tmpfs): the folder swapped for a link to
// /dev after it was opened, a bind mount of /dev, a folder on /dev's file system and one on a file
// system mounted below /dev are written nothing, and the write says why. Run in a child, which
// alone changes its mounts.
TEST_F(WholeFileFolderTest, NothingIsWrittenIntoDevByAnyPathToIt) {
  const std::string got = ReportOfChild([&] {
    std::string out;
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("vemro-test-dev", "/dev", "tmpfs", 0, nullptr) != 0) {
      out = std::string("skip: ") + std::strerror(errno);
    } else {
      mkdir("/dev/sub", 0755);
      mkdir("/dev/shm", 0755);
      if (mount("vemro-test-shm", "/dev/shm", "tmpfs", 0, nullptr) != 0) out += "no file system below /dev\n";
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
          {"a file system mounted below /dev", "/dev/shm/new.c4d", false},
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
      left.erase("shm");
      out += std::string("/dev holds ") + std::to_string(left.size()) + " more, /dev/sub " +
             std::to_string(vemrotest::FolderNames("/dev/sub").size()) + ", /dev/shm " +
             std::to_string(vemrotest::FolderNames("/dev/shm").size()) + "\n";
      umount(bd.c_str());
    }
    return out;
  });
  ASSERT_EQ(got.rfind("child failed", 0), std::string::npos) << got;
  if (got.rfind("skip: ", 0) == 0)
    GTEST_SKIP() << "this system lets the test make no private mount namespace with its own /dev (it takes root "
                    "or CAP_SYS_ADMIN): "
                 << got.substr(6);
  EXPECT_EQ(got,
            "a link to /dev swapped in once the folder is open: written\n"
            "a link to /dev: refused, EPERM, told why\n"
            "a bind mount of /dev: refused, EPERM, told why\n"
            "a folder in /dev: refused, EPERM, told why\n"
            "a file system mounted below /dev: refused, EPERM, told why\n"
            "the folder opened holds the document's bytes\n"
            "/dev holds 0 more, /dev/sub 0, /dev/shm 0\n");
}

}  // namespace
#endif
