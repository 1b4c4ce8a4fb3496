// What a save over a document gives the new file: the rights of the document that was there when
// the run began, never those of a file another user puts at the name meanwhile; the document's
// extended attributes; and, where the saver may not give someone's access back (another owner, a
// group it is not in), one line on standard error saying whose. Run as root, the saves as users
// 4242 and 4243 through setpriv.
#include <gmock/gmock.h>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "other_user.h"
#include "run_program.h"
#include "save_rights_fixture.h"
#include "test_temp_folder.h"

namespace importtest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A save held right after it made its temporary file (the moment another user sees it): another
// user puts a file of its own, readable and writable by all, at the name of user 4242's private
// document, in a folder all may write into, in one of a group both users are in (its files are of
// that group), and in a sticky one of that user's, where user 4242 may then not replace it; root
// saves a new document into a sticky folder where that user makes the name; a second save of the
// same document runs through. The saved document has the rights of what was there when its run
// began, and the file put there is replaced: both saves of one document succeed. In the sticky
// folder of the other user the save fails and leaves that user's file as it was.
TEST_F(SaveRightsTest, AFilePutAtTheNameDuringTheSaveGivesTheDocumentNothing) {
#if !defined(VEMRO_HOLD_MOVE_LIBRARY)
  GTEST_SKIP() << "no library here that holds a run after it made its temporary file";
#else
  std::string why;
  const std::vector<std::string> asSaver = PluginRunsAsUser(kSaver, kSaver, std::to_string(kShared), why);
  if (asSaver.empty()) GTEST_SKIP() << why;
  const std::vector<std::string> asOther = PluginRunsAsUser(kOther, kOther, std::to_string(kShared), why);
  if (asOther.empty()) GTEST_SKIP() << why;
  const std::string plant = Joined(asOther) + " /bin/sh -c 'umask 0; printf planted > \"$TARGET.planted\" && "
                                              "mv -f \"$TARGET.planted\" \"$TARGET\"'";
  const std::string saveAgain =
      Joined(asSaver) + " \"$RUNNER\" --home \"$SECOND_HOME\" --plugin \"$PLUGIN_DIR\" --save \"$TARGET\" > /dev/null 2>&1";
  enum Meanwhile { kPlant, kSaveAgain };
  const struct {
    const char* name;
    uid_t folderOwner;
    gid_t folderGroup;
    mode_t folderMode;
    bool byRoot;  // root saves a new document; otherwise user 4242 saves its 0600 document
    Meanwhile meanwhile;
    int status;
    uid_t owner;
    gid_t group;
    mode_t mode;
    const char* otherMay;  // what user 4243 may do with the document after the save
  } cases[] = {
      {"all-write", 0, 0, 0777, false, kPlant, 0, kSaver, kSaver, 0600, "-"},
      {"group", 0, kShared, 02775, false, kPlant, 0, kSaver, kShared, 0600, "-"},
      {"others-sticky", kOther, kOther, 01777, false, kPlant, 1, kOther, kOther, 0666, "rw"},
      {"sticky-new", 0, 0, 01777, true, kPlant, 0, 0, 0, 0644, "r"},
      {"saved-twice", kSaver, kSaver, 0755, false, kSaveAgain, 0, kSaver, kSaver, 0600, "-"},
  };
  // Held once, where the temporary is made; let go wherever else the run would stop itself.
  const char* const script =
      "umask 022; env LD_PRELOAD=\"$HOLD_LIBRARY\" VEMRO_HOLD_CREATED_OF=\"$TARGET_NAME.~save\" \"$@\" > \"$LOG\" 2>&1 "
      "& pid=$!; held=no; while :; do state=$(sed -n 's/^State:[[:space:]]*\\(.\\).*/\\1/p' /proc/$pid/status "
      "2>/dev/null); case \"$state\" in T) if [ $held = no ]; then held=yes; /bin/sh -c \"$MEANWHILE\" || echo "
      "meanwhile failed; fi; kill -CONT $pid;; Z|'') break;; esac; sleep 0.01; done; wait $pid; "
      "echo \"held $held, status $?\"";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = Folder(c.name, c.folderOwner, c.folderGroup, c.folderMode);
    const std::string target = folder + "/doc.c4d";
    if (!c.byRoot) PutDocument(target, kSaver, c.folderGroup == kShared ? kShared : kSaver, 0600);
    std::vector<std::string> args{"-c", script, "sh"};
    for (const std::string& w : SaveWords(c.byRoot ? std::vector<std::string>{} : asSaver, c.byRoot ? 0 : kSaver, target))
      args.push_back(w);
    std::vector<vemrotest::EnvChange> env{{"HOLD_LIBRARY", VEMRO_HOLD_MOVE_LIBRARY},
                                          {"RUNNER", VEMRO_HOST_RUNNER},
                                          {"PLUGIN_DIR", VEMRO_PLUGIN_DIR},
                                          {"SECOND_HOME", HomeOf(kSaver, "second-home")},
                                          {"TARGET", target},
                                          {"TARGET_NAME", "doc.c4d"},
                                          {"LOG", folder_ + "/" + c.name + ".log"},
                                          {"MEANWHILE", c.meanwhile == kPlant ? plant : saveAgain}};
    if (vemrotest::kSanitizedBuild) {
      const char* given = std::getenv("ASAN_OPTIONS");
      env.push_back({"ASAN_OPTIONS", (given != nullptr && given[0] != '\0' ? std::string(given) + ":" : std::string()) +
                                         "verify_asan_link_order=0"});
    }
    const vemrotest::ProgramRun r = vemrotest::RunProgram("/bin/sh", args, env);
    const std::string log = vemrotest::FileBytes(folder_ + "/" + c.name + ".log");
    ASSERT_EQ(r.out, "held yes, status " + std::to_string(c.status) + "\n") << log;
    EXPECT_THAT(log, Not(HasSubstr("could not keep")));
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.owner);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << (st.st_mode & 07777);
    if (c.status == 0) {
      EXPECT_THAT(log, HasSubstr("Saved " + target + "\n"));
      EXPECT_EQ(vemrotest::FileBytes(target).substr(0, 8), kSavedDocument);
    } else {
      EXPECT_THAT(log, HasSubstr("vemro-host: cannot write " + target + ": Operation not permitted\n"));
      EXPECT_EQ(vemrotest::FileBytes(target), "planted");
    }
    EXPECT_EQ(vemrotest::FolderNames(folder), std::set<std::string>{"doc.c4d"});
    EXPECT_EQ(AccessAs(asOther, target), c.otherMay);
  }
#endif
}

// A saved document keeps the attributes of the one it replaced: a comment and where it came from,
// and where root saves, attributes of the trusted and security kinds too.
TEST_F(SaveRightsTest, AReplacedDocumentKeepsItsExtendedAttributes) {
  std::string why;
  if (!KeepsUserAttributes(folder_, why)) GTEST_SKIP() << why;
  std::vector<std::pair<std::string, std::string>> attributes{
      {"user.comment", "the east wing, second floor"}, {"user.xdg.origin.url", "https://example.org/house.VEMRO"}};
  if (geteuid() == 0) attributes.insert(attributes.end(), {{"trusted.vemro", "t"}, {"security.vemro", "s"}});
  const std::string target = folder_ + "/doc.c4d";
  PutDocument(target, geteuid(), getegid(), 0640);
  for (const auto& a : attributes)
    ASSERT_EQ(setxattr(target.c_str(), a.first.c_str(), a.second.data(), a.second.size(), 0), 0) << a.first;
  const std::vector<std::string> words = SaveWords({}, geteuid(), target);
  const vemrotest::ProgramRun r = RunWords(words);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, Not(HasSubstr("could not keep")));
  EXPECT_EQ(vemrotest::FileBytes(target).substr(0, 8), kSavedDocument);
  for (const auto& a : attributes) EXPECT_EQ(AttributeOf(target, a.first), a.second) << a.first;
}

// User 4242 saves over documents it may write: one of user 65534 and group adm (4242 in adm), one
// of user 1000 and its own group, one of its own whose group (100) it is not in and whose ACL lets
// user 1000 in, two of its own with an attribute of the security kind, which only root may set (one
// name with a line break, shown as \x0a, one with a character beyond 16 bits, named whole), and one
// of its own whose rights it keeps. Each save goes
// through (exit 0) with the rights no one gains from, and says once whose access or which
// attribute it could not keep; the last says nothing.
TEST_F(SaveRightsTest, ASaveThatCannotKeepSomeonesAccessSaysWhose) {
  std::string why;
  if (PluginRunsAsUser(kSaver, kSaver, "", why).empty()) GTEST_SKIP() << why;
  if (!KeepsUserAttributes(folder_, why)) GTEST_SKIP() << why;
  const std::string folder = Folder("documents", kSaver, kSaver, 0755);
  // Owner and user 1000 read and write, the owning group reads (the mask lets in reading and
  // writing), others read.
  const char acl[] = {2, 0, 0, 0,                                           // version
                      1, 0, 6, 0, '\xff', '\xff', '\xff', '\xff',           // owner
                      2, 0, 6, 0, '\xe8', 3, 0, 0,                          // user 1000
                      4, 0, 4, 0, '\xff', '\xff', '\xff', '\xff',           // owning group
                      0x10, 0, 6, 0, '\xff', '\xff', '\xff', '\xff',        // mask
                      0x20, 0, 4, 0, '\xff', '\xff', '\xff', '\xff'};       // others
  const struct {
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t mode;
    const char* groups;  // user 4242's groups besides its own
    bool withAcl;
    const char* attribute;  // of the security kind, beside user.comment; null for none
    gid_t groupAfter;
    mode_t modeAfter;
    const char* told;  // what the save says, after the document's path and ": "
  } cases[] = {
      {"nobodys.c4d", 65534, 4, 0660, "4", false, nullptr, 4, 0660,
       "the save could not keep the access of its owner (user 65534)"},
      {"users.c4d", 1000, kSaver, 0664, "", false, nullptr, kSaver, 0664,
       "the save could not keep the access of its owner (user 1000)"},
      {"acl.c4d", kSaver, 100, 0664, "", true, nullptr, kSaver, 0604,
       "the save could not keep the access of its group (group 100), those its ACL named (user 1000) and the new "
       "file's group (group 4242)"},
      {"attributes.c4d", kSaver, kSaver, 0640, "", false, "security.vemro\nline", kSaver, 0640,
       "the save could not keep its extended attribute security.vemro\\x0aline"},
      // U+1F3E0, a house.
      {"house.c4d", kSaver, kSaver, 0640, "", false, "security.\xF0\x9F\x8F\xA0vemro", kSaver, 0640,
       "the save could not keep its extended attribute security.\xF0\x9F\x8F\xA0vemro"},
      {"own.c4d", kSaver, kSaver, 0640, "", false, nullptr, kSaver, 0640, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> asSaver = PluginRunsAsUser(kSaver, kSaver, c.groups, why);
    if (asSaver.empty()) GTEST_SKIP() << why;
    const std::string target = folder + "/" + c.name;
    PutDocument(target, c.owner, c.group, c.mode);
    if (c.withAcl && setxattr(target.c_str(), "system.posix_acl_access", acl, sizeof acl, 0) != 0)
      GTEST_SKIP() << "the file system of " << folder << " keeps no ACLs: " << std::strerror(errno);
    if (c.attribute) {
      ASSERT_EQ(setxattr(target.c_str(), "user.comment", "kept", 4, 0), 0);
      ASSERT_EQ(setxattr(target.c_str(), c.attribute, "root's", 6, 0), 0);
    }
    const std::vector<std::string> words = SaveWords(asSaver, kSaver, target);
    const vemrotest::ProgramRun r = RunWords(words);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("Saved " + target + "\n"));
    if (c.told) {
      EXPECT_THAT(r.out, HasSubstr("vemro-host: " + target + ": " + c.told + "\n"));
      EXPECT_EQ(Count(r.out, "could not keep"), 1u) << r.out;
    } else {
      EXPECT_THAT(r.out, Not(HasSubstr("could not keep")));
    }
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kSaver);
    EXPECT_EQ(st.st_gid, c.groupAfter);
    EXPECT_EQ(st.st_mode & 07777, c.modeAfter) << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(vemrotest::FileBytes(target).substr(0, 8), kSavedDocument);
    if (c.attribute) {
      EXPECT_EQ(AttributeOf(target, "user.comment"), "kept");
    }
  }
}

}  // namespace
}  // namespace importtest
#endif
