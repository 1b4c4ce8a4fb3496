// The runs of vemro-host that save over documents of given owners, groups and modes, in folders of
// given owners, groups and modes, as root or as users 4242 and 4243 through setpriv (Linux).
#pragma once

#if defined(__linux__)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "run_program.h"
#include "test_temp_folder.h"

namespace importtest {

constexpr unsigned kSaver = 4242, kOther = 4243;
// A group both users are in, where a folder's files are of that group.
constexpr unsigned kShared = 4244;
// How a document the library saved begins: its magic and the scene's ident.
constexpr const char* kSavedDocument = "QC4DC4D6";

inline std::string Joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
  return line;
}

// The attribute's value; "(none)" where the file has none.
inline std::string AttributeOf(const std::string& path, const std::string& name) {
  char value[256];
  const ssize_t n = getxattr(path.c_str(), name.c_str(), value, sizeof value);
  return n >= 0 ? std::string(value, static_cast<std::size_t>(n)) : std::string("(none)");
}

inline vemrotest::ProgramRun RunWords(const std::vector<std::string>& words) {
  return vemrotest::RunProgram(words.front(), std::vector<std::string>(words.begin() + 1, words.end()));
}

// How many times text holds part.
inline std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class SaveRightsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = vemrotest::MakeTempFolder("vemro_save_rights_");
    chmod(folder_.c_str(), 0755);
  }
  void TearDown() override { vemrotest::RemoveTree(folder_); }

  // A folder of the owner, group and mode given (chmod, so that no umask narrows it).
  std::string Folder(const std::string& name, uid_t owner, gid_t group, mode_t mode) {
    const std::string path = folder_ + "/" + name;
    EXPECT_EQ(mkdir(path.c_str(), 0700), 0) << path;
    EXPECT_EQ(chown(path.c_str(), owner, group), 0);
    EXPECT_EQ(chmod(path.c_str(), mode), 0);
    return path;
  }
  // An empty file, which a save may replace, of the owner, group and mode given.
  static void PutDocument(const std::string& path, uid_t owner, gid_t group, mode_t mode) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << path;
    close(fd);
    ASSERT_EQ(chown(path.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);
  }
  // A home of the user's own.
  std::string HomeOf(uid_t user, const std::string& name = "home") {
    const std::string home = folder_ + "/" + name + "-" + std::to_string(user);
    mkdir(home.c_str(), 0700);
    EXPECT_EQ(chown(home.c_str(), user, user), 0);
    return home;
  }
  // The words of a run of vemro-host by the words as (none: this process's user) that saves the
  // document it starts with as target, with a home of that user's own.
  std::vector<std::string> SaveWords(const std::vector<std::string>& as, uid_t user, const std::string& target) {
    const std::string home = HomeOf(user);
    std::vector<std::string> words = as;
    words.insert(words.end(), {VEMRO_HOST_RUNNER, "--home", home, "--plugin", VEMRO_PLUGIN_DIR, "--save", target});
    return words;
  }
  // What the user of the words as may do with the file: "r", "w", both or "-".
  static std::string AccessAs(const std::vector<std::string>& as, const std::string& path) {
    std::vector<std::string> args(as.begin() + 1, as.end());
    args.insert(args.end(), {"/bin/sh", "-c", "test -r \"$0\" && printf r; test -w \"$0\" && printf w; :", path});
    const vemrotest::ProgramRun r = vemrotest::RunProgram(as.front(), args);
    return r.status == 0 && !r.out.empty() ? r.out : "-";
  }

  std::string folder_;
};

// Set where user attributes are kept; the reason why not in why.
inline bool KeepsUserAttributes(const std::string& folder, std::string& why) {
  const std::string probe = folder + "/attribute-probe";
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  const bool kept = fd >= 0 && fsetxattr(fd, "user.probe", "x", 1, 0) == 0;
  why = "the file system of " + folder + " keeps no user attributes: " + std::strerror(errno);
  if (fd >= 0) close(fd);
  unlink(probe.c_str());
  return kept;
}

}  // namespace importtest
#endif
