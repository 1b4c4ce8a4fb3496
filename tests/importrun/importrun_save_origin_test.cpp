// What a save takes its document's rights from: the document its target held as the run began. A
// file put at the name while the run imports, or one that another user left in a sticky folder
// before the run, gives the document nothing; a file capability is never carried; the names of
// the attributes a save could not keep are shown whole; a fifo put at the name right before the
// move is left, and the save fails; a folder on the path made unsearchable meanwhile, or a file put
// in place of the target's folder, is told as such; a document replaced gives its room back, also
// to targets that name it through links. Run as root, the saves as users 4242 and 4243 through
// setpriv.
#include <gmock/gmock.h>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "held_run.h"
#include "importrun_older_document.h"
#include "other_user.h"
#include "private_dev_namespace.h"
#include "run_program.h"
#include "save_rights_fixture.h"
#include "test_temp_folder.h"
#include "vemro_sample_building.h"
#include "vemro_scene_writer.h"

namespace importtest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kAccessAcl = "system.posix_acl_access";
// Owner, and user 1000, read and write; the owning group reads; the mask lets in reading and
// writing; others nothing: mode 0660.
const char kAcl[] = {2, 0, 0, 0,                                     // version
                     1, 0, 6, 0, '\xff', '\xff', '\xff', '\xff',     // owner
                     2, 0, 6, 0, '\xe8', 3, 0, 0,                    // user 1000
                     4, 0, 4, 0, '\xff', '\xff', '\xff', '\xff',     // owning group
                     0x10, 0, 6, 0, '\xff', '\xff', '\xff', '\xff',  // mask
                     0x20, 0, 0, 0, '\xff', '\xff', '\xff', '\xff'}; // others

// The attribute's whole value; empty where the file has none.
std::string ValueOf(const std::string& path, const char* name) {
  std::vector<char> value(4096);
  const ssize_t n = getxattr(path.c_str(), name, value.data(), value.size());
  return n > 0 ? std::string(value.data(), static_cast<std::size_t>(n)) : std::string();
}

// Writes bytes to a new file at path.
bool PutBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

class SaveOriginTest : public SaveRightsTest {
 protected:
  // A small building whose import writes into the home's temp folder: a run is held there, in the
  // middle of its import, long after it began and before its save.
  std::string Scene() {
    vemro_test::SampleOptions options;
    options.polygons = 60;
    vemro_test::SceneFile scene = vemro_test::BuildSampleBuilding(options);
    scene.materialMode = 3;
    const std::string path = folder_ + "/house.VEMRO";
    EXPECT_TRUE(vemro_test::SaveBytes(path, vemro_test::WriteScene(scene)));
    chmod(path.c_str(), 0644);
    return path;
  }

  // Runs words (a run of vemro-host) through the shell with the hold library, held where hold says
  // (one or more settings, apart by blanks); at the first stop the shell command meanwhile runs
  // ($HELD is the run's process), and at the stop numbered killAt (0: none) the run is sent the
  // signal named (before meanwhile runs; one that a stopped process does not take arrives as it goes
  // on). "held yes, status N" where it was held.
  vemrotest::ProgramRun RunHeld(const std::string& hold, const std::vector<std::string>& words,
                                const std::string& meanwhile, const std::string& log, int killAt = 0,
                                const std::string& signal = "KILL") {
    // Held once; let go wherever else the run would stop itself.
    const char* const script =
        "umask 022; env LD_PRELOAD=\"$HOLD_LIBRARY\" $HOLD \"$@\" > \"$LOG\" 2>&1 & pid=$!; held=no; stops=0; while :; do "
        "state=$(sed -n 's/^State:[[:space:]]*\\(.\\).*/\\1/p' /proc/$pid/status 2>/dev/null); case \"$state\" in "
        "T) stops=$((stops + 1)); if [ $stops = \"$KILL_AT\" ]; then kill -$KILL_WITH $pid; fi; "
        // A run killed may be gone before it is let go.
        "if [ $held = no ]; then held=yes; HELD=$pid /bin/sh -c \"$MEANWHILE\" || echo meanwhile failed; fi; "
        "kill -CONT $pid 2>/dev/null;; "
        "Z|'') break;; esac; sleep 0.01; done; wait $pid; echo \"held $held, status $?\"";
    std::vector<std::string> args{"-c", script, "sh"};
    args.insert(args.end(), words.begin(), words.end());
    std::vector<vemrotest::EnvChange> env{{"HOLD_LIBRARY", VEMRO_HOLD_MOVE_LIBRARY},
                                          {"HOLD", hold},
                                          {"LOG", log},
                                          {"MEANWHILE", meanwhile},
                                          {"KILL_AT", std::to_string(killAt)},
                                          {"KILL_WITH", signal}};
    if (vemrotest::kSanitizedBuild) {
      const char* given = std::getenv("ASAN_OPTIONS");
      env.push_back({"ASAN_OPTIONS", (given != nullptr && given[0] != '\0' ? std::string(given) + ":" : std::string()) +
                                         "verify_asan_link_order=0"});
    }
    // Standard output alone: the shell may tell on standard error of a run a signal ended
    // ("Terminated"), as the moment it reaps the run falls.
    return vemrotest::RunProgram("/bin/sh", args, env, vemrotest::Streams::OutputOnly);
  }
};

// Held in the middle of its import, the run's save target gets a file of user 4243's own, readable
// and writable by all, put at its name: user 4242's private document in a folder all may write
// into and in one of a group both users are in (its files are of that group); root's new document
// in a sticky folder; a document saved twice in one run; and where user 4242 saves its document
// with an ACL while another run of its own saves the same document, which that run replaced
// meanwhile. Each save goes through and leaves the rights of what the name held as the run began
// (what a new file gets where it held nothing): the file put there gives its owner no access.
TEST_F(SaveOriginTest, AFilePutAtTheNameWhileTheRunImportsGivesTheDocumentNothing) {
#if !defined(VEMRO_HOLD_MOVE_LIBRARY)
  GTEST_SKIP() << "no library here that holds a run in the middle of its import";
#else
  std::string why;
  const std::vector<std::string> asSaver = PluginRunsAsUser(kSaver, kSaver, std::to_string(kShared), why);
  if (asSaver.empty()) GTEST_SKIP() << why;
  const std::vector<std::string> asOther = PluginRunsAsUser(kOther, kOther, std::to_string(kShared), why);
  if (asOther.empty()) GTEST_SKIP() << why;
  const std::string scene = Scene();
  const std::string plant = Joined(asOther) + " /bin/sh -c 'umask 0; : > \"$0.planted\" && mv -f \"$0.planted\" \"$0\"' \"$1\"";
  const std::string saveAgain = Joined(asSaver) + " " + VEMRO_HOST_RUNNER + " --home " + HomeOf(kSaver, "second") +
                                " --plugin " + VEMRO_PLUGIN_DIR + " --save \"$1\" > /dev/null 2>&1";
  const struct {
    const char* name;
    uid_t folderOwner;
    gid_t folderGroup;
    mode_t folderMode;
    bool byRoot;      // root saves a new document; otherwise user 4242 saves its document
    mode_t document;  // its mode
    bool withAcl, twice, otherRunSaves;
    gid_t group;
    mode_t mode;
    const char* otherMay;  // what user 4243 may do with the document after the save
  } cases[] = {
      {"all-write", 0, 0, 0777, false, 0600, false, false, false, kSaver, 0600, "-"},
      {"group", 0, kShared, 02770, false, 0600, false, false, false, kShared, 0600, "-"},
      {"sticky-new", 0, 0, 01777, true, 0, false, false, false, 0, 0644, "r"},
      {"saved-twice", 0, kShared, 02770, false, 0640, false, true, false, kShared, 0640, "r"},
      {"acl-and-another-run", kSaver, kSaver, 0755, false, 0660, true, false, true, kSaver, 0660, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = Folder(c.name, c.folderOwner, c.folderGroup, c.folderMode);
    const std::string target = folder + "/doc.c4d";
    if (!c.byRoot) PutDocument(target, kSaver, c.folderGroup == kShared ? kShared : kSaver, c.document);
    if (c.withAcl && setxattr(target.c_str(), kAccessAcl, kAcl, sizeof kAcl, 0) != 0)
      GTEST_SKIP() << "the file system of " << folder << " keeps no ACLs: " << std::strerror(errno);
    std::vector<std::string> words = c.byRoot ? std::vector<std::string>{} : asSaver;
    words.insert(words.end(), {VEMRO_HOST_RUNNER, "--home", HomeOf(c.byRoot ? 0 : kSaver, c.name), "--plugin",
                               VEMRO_PLUGIN_DIR, "--import", scene, "--save", target});
    if (c.twice) words.insert(words.end(), {"--save", target});
    const std::string log = folder_ + "/" + c.name + ".log";
    // A home of its own, whose temp folder the run makes.
    const std::string meanwhile = "set -- " + Quoted(target) + "; " + (c.otherRunSaves ? saveAgain : plant);
    const vemrotest::ProgramRun r = RunHeld("VEMRO_HOLD_MAKE_OF=temp", words, meanwhile, log);
    const std::string out = vemrotest::FileBytes(log);
    ASSERT_EQ(r.out, "held yes, status 0\n") << out;
    EXPECT_EQ(Count(out, "Saved " + target + "\n"), c.twice ? 2u : 1u) << out;
    EXPECT_THAT(out, Not(HasSubstr("could not keep")));
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.byRoot ? 0 : kSaver);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(vemrotest::FileBytes(target).substr(0, 8), kSavedDocument);
    if (c.withAcl) {
      EXPECT_EQ(ValueOf(target, kAccessAcl), std::string(kAcl, sizeof kAcl));
    }
    EXPECT_EQ(vemrotest::FolderNames(folder), std::set<std::string>{"doc.c4d"});
    EXPECT_EQ(AccessAs(asOther, target), c.otherMay);
  }
#endif
}

// Root saves into a sticky folder where a file lies at the name before the run: one of user
// 4243's, in a folder all may write into or in one of a group that may write into it, gives the
// document nothing (root's, as a new file of root's is); one of the folder's owner, or of root's
// own, gives it its owner and rights as any document does.
TEST_F(SaveOriginTest, RootsSaveInAStickyFolderTakesNothingFromAnotherUsersFileThere) {
  std::string why;
  const std::vector<std::string> asOther = PluginRunsAsUser(kOther, kOther, std::to_string(kShared), why);
  if (asOther.empty()) GTEST_SKIP() << why;
  const struct {
    const char* name;
    uid_t folderOwner;
    gid_t folderGroup;
    mode_t folderMode;
    uid_t fileOwner;
    gid_t fileGroup;
    mode_t fileMode;
    uid_t owner;
    gid_t group;
    mode_t mode;
    const char* otherMay;
  } cases[] = {
      {"others-file", 0, 0, 01777, kOther, kOther, 0666, 0, 0, 0644, "r"},
      {"others-private-file", 0, 0, 01777, kOther, kOther, 0600, 0, 0, 0644, "r"},
      {"group-sticky", 0, kShared, 01770, kOther, kShared, 0660, 0, 0, 0644, "r"},
      {"folder-owners-file", kOther, kOther, 01777, kOther, kOther, 0660, kOther, kOther, 0660, "rw"},
      {"roots-own-file", 0, 0, 01777, 0, 0, 0600, 0, 0, 0600, "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = Folder(c.name, c.folderOwner, c.folderGroup, c.folderMode);
    const std::string target = folder + "/doc.c4d";
    PutDocument(target, c.fileOwner, c.fileGroup, c.fileMode);
    const vemrotest::ProgramRun r = RunWords(SaveWords({}, 0, target));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_THAT(r.out, Not(HasSubstr("could not keep")));
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, c.owner);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.mode) << std::oct << (st.st_mode & 07777);
    EXPECT_EQ(AccessAs(asOther, target), c.otherMay);
  }
}

// A file capability (cap_setuid and cap_net_raw, effective) on a document root saves over is not
// carried to the new document, as the system drops it from a file whose content is written; the
// document's other attributes and its mode are, and the save tells of nothing it lost.
TEST_F(SaveOriginTest, NoSavedDocumentCarriesAFileCapability) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file a capability";
  std::string why;
  if (!KeepsUserAttributes(folder_, why)) GTEST_SKIP() << why;
  const std::string target = folder_ + "/doc.c4d";
  PutDocument(target, 0, 0, 0755);
  // Revision 2, effective; permitted: capabilities 7 (setuid) and 13 (net_raw).
  const unsigned char capability[20] = {1, 0, 0, 2, 0x80, 0x20};
  if (setxattr(target.c_str(), "security.capability", capability, sizeof capability, 0) != 0)
    GTEST_SKIP() << "no file capability can be set here: " << std::strerror(errno);
  ASSERT_EQ(setxattr(target.c_str(), "user.comment", "kept", 4, 0), 0);
  const vemrotest::ProgramRun r = RunWords(SaveWords({}, 0, target));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, Not(HasSubstr("could not keep")));
  EXPECT_EQ(AttributeOf(target, "security.capability"), "(none)");
  EXPECT_EQ(AttributeOf(target, "user.comment"), "kept");
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u) << std::oct << (st.st_mode & 07777);
}

// User 4242 saves over its document, which carries attributes only root may set, with names of
// bytes that are no UTF-8 text, of characters that hide or turn the text (U+009B, U+202E), of a
// backslash and of printable text beyond ASCII: the save tells once that it could not keep them,
// naming each whole, every byte of no character that shows as itself escaped as \xHH.
TEST_F(SaveOriginTest, TheNoteNamesEveryAttributeItCouldNotKeepWhole) {
  std::string why;
  const std::vector<std::string> asSaver = PluginRunsAsUser(kSaver, kSaver, "", why);
  if (asSaver.empty()) GTEST_SKIP() << why;
  if (!KeepsUserAttributes(folder_, why)) GTEST_SKIP() << why;
  const std::string folder = Folder("documents", kSaver, kSaver, 0755);
  const std::string target = folder + "/doc.c4d";
  PutDocument(target, kSaver, kSaver, 0640);
  const struct {
    std::string name, shown;
  } attributes[] = {
      {"security.a\xff\xfe", "security.a\\xff\\xfe"},
      {"security.b\xc2\x9b", "security.b\\xc2\\x9b"},
      {"security.c\xe2\x80\xae" "d", "security.c\\xe2\\x80\\xaed"},
      {"security.e\\f", "security.e\\\\f"},
      {"security.caf\xc3\xa9", "security.caf\xc3\xa9"},
  };
  std::set<std::string> shown;
  for (const auto& a : attributes) {
    ASSERT_EQ(setxattr(target.c_str(), a.name.c_str(), "root's", 6, 0), 0) << a.shown;
    shown.insert(a.shown);
  }
  const vemrotest::ProgramRun r = RunWords(SaveWords(asSaver, kSaver, target));
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string start = "vemro-host: " + target + ": the save could not keep its extended attributes ";
  const std::size_t at = r.out.find(start);
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_EQ(Count(r.out, "could not keep"), 1u) << r.out;
  // The names as listed: "a, b and c".
  const std::string listed = r.out.substr(at + start.size(), r.out.find('\n', at) - at - start.size());
  std::set<std::string> told;
  for (std::size_t from = 0; from <= listed.size();) {
    std::size_t end = std::min(listed.find(", ", from), listed.find(" and ", from));
    if (end == std::string::npos) end = listed.size();
    told.insert(listed.substr(from, end - from));
    from = end + (end == listed.size() ? 1 : listed.compare(end, 2, ", ") == 0 ? 2 : 5);
  }
  EXPECT_EQ(told, shown) << listed;
}

// A fifo (and, where root runs the tests, a device) put at the name while the save is held right
// before its move is left there as it is: the save fails (exit 1) and leaves no temporary.
TEST_F(SaveOriginTest, AFifoOrDevicePutAtTheNameRightBeforeTheMoveIsLeft) {
#if !defined(VEMRO_HOLD_MOVE_LIBRARY)
  GTEST_SKIP() << "no library here that holds a run right before its move";
#else
  std::vector<std::pair<std::string, std::string>> kinds{{"fifo", "mkfifo \"$1\""}};
  if (geteuid() == 0) kinds.push_back({"device", "mknod -m 666 \"$1\" c 1 3"});
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.first);
    const std::string folder = Folder(kind.first, geteuid(), getegid(), 0755);
    const std::string target = folder + "/doc.c4d";
    PutDocument(target, geteuid(), getegid(), 0644);
    const std::string log = folder_ + "/" + kind.first + ".log";
    const vemrotest::ProgramRun r = RunHeld("VEMRO_HOLD_MOVE_OF=doc.c4d.~save", SaveWords({}, geteuid(), target),
                                            "set -- " + Quoted(target) + "; rm -f \"$1\" && " + kind.second, log);
    const std::string out = vemrotest::FileBytes(log);
    ASSERT_EQ(r.out, "held yes, status 1\n") << out;
    EXPECT_THAT(out, HasSubstr("vemro-host: cannot write " + target + ": File exists\n"));
    EXPECT_THAT(out, Not(HasSubstr("Saved ")));
    struct stat st;
    ASSERT_EQ(lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(kind.first == "fifo" ? S_ISFIFO(st.st_mode) : S_ISCHR(st.st_mode)) << std::oct << st.st_mode;
    EXPECT_EQ(vemrotest::FolderNames(folder), std::set<std::string>{"doc.c4d"});
  }
#endif
}

// Root saves p/d/doc.c4d, where user 4243 may write into p. Held in the middle of the import, long
// after the run identified its target, 4243 moves d away and puts a link to user 4244's folder in
// its place (where 4244 keeps a document of that name, or none), or a file of its own, or only
// moves d away. The save goes into no folder but the one identified, and not there either, for
// the path no longer names it: it fails saying why (a file there is told as a file), and 4244's
// folder, 4243's file and the folder moved away are left byte for byte, with no temporary in any.
TEST_F(SaveOriginTest, ASaveWritesIntoNoFolderThatTookThePlaceOfTheOneIdentified) {
#if !defined(VEMRO_HOLD_MOVE_LIBRARY)
  GTEST_SKIP() << "no library here that holds a run in the middle of its import";
#else
  std::string why;
  const std::vector<std::string> asOther = PluginRunsAsUser(kOther, kOther, "", why);
  if (asOther.empty()) GTEST_SKIP() << why;
  const std::string scene = Scene();
  constexpr uid_t kThird = 4244;
  const std::string theirs = "4244's own document, not to be touched";
  const std::string otherFile = "4243's own file, not to be touched";
  const std::string notThatFolder = ": it is not the folder that was there when the document was identified (it was "
                                    "moved, or another folder or a link was put in its place); nothing was written\n";
  const std::string aFile = ": a file was put in the place of the folder that was there when the document was "
                            "identified; nothing was written; that file moved away, and a folder at its name again, "
                            "let a new run save it\n";
  const struct {
    const char* name;
    bool document;  // d holds doc.c4d as the run begins
    const char* put;  // what 4243 puts in d's place: a link to 4244's folder, a file, or nothing
    bool theirDocument;  // 4244's folder holds its own doc.c4d
    const std::string& told;
  } cases[] = {
      {"linked-over-a-document", true, "link", true, notThatFolder},
      {"linked-new-document", false, "link", false, notThatFolder},
      {"moved-away", true, "", false, notThatFolder},
      {"file-over-a-document", true, "file", false, aFile},
      {"file-new-document", false, "file", false, aFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string parent = Folder(c.name, kOther, kOther, 0755);
    const std::string folder = parent + "/d";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string target = folder + "/doc.c4d";
    if (c.document) {
      ASSERT_TRUE(PutBytes(target, OlderDocument()));
    }
    const std::string third = Folder(std::string(c.name) + "-4244", kThird, kThird, 0755);
    if (c.theirDocument) {
      ASSERT_TRUE(PutBytes(third + "/doc.c4d", OlderDocument() + theirs));
      ASSERT_EQ(chown((third + "/doc.c4d").c_str(), kThird, kThird), 0);
    }
    const std::set<std::string> thirdNames = vemrotest::FolderNames(third);
    const std::string put = std::string(c.put) == "link"   ? " && ln -s \"$1\" \"$0/d\""
                            : std::string(c.put) == "file" ? " && printf %s \"$2\" > \"$0/d\""
                                                           : "";
    const std::string swap =
        Joined(asOther) + " /bin/sh -c 'mv \"$0/d\" \"$0/moved\"" + put + "' \"$1\" \"$2\" \"$3\"";
    const std::string log = folder_ + "/" + c.name + ".log";
    const vemrotest::ProgramRun r = RunHeld(
        "VEMRO_HOLD_MAKE_OF=temp",
        {VEMRO_HOST_RUNNER, "--home", HomeOf(0, c.name), "--plugin", VEMRO_PLUGIN_DIR, "--import", scene, "--save", target},
        "set -- " + Quoted(parent) + " " + Quoted(third) + " " + Quoted(otherFile) + "; " + swap, log);
    const std::string out = vemrotest::FileBytes(log);
    ASSERT_EQ(r.out, "held yes, status 1\n") << out;
    EXPECT_THAT(out, HasSubstr("vemro-host: cannot write into " + folder + c.told));
    EXPECT_THAT(out, Not(HasSubstr("Saved ")));
    EXPECT_EQ(vemrotest::FolderNames(third), thirdNames);
    if (c.theirDocument) {
      EXPECT_EQ(vemrotest::FileBytes(third + "/doc.c4d"), OlderDocument() + theirs);
    }
    if (std::string(c.put) == "file") {
      EXPECT_EQ(vemrotest::FileBytes(folder), otherFile);
    }
    const std::set<std::string> moved = c.document ? std::set<std::string>{"doc.c4d"} : std::set<std::string>{};
    EXPECT_EQ(vemrotest::FolderNames(parent + "/moved"), moved);
    if (c.document) {
      EXPECT_EQ(vemrotest::FileBytes(parent + "/moved/doc.c4d"), OlderDocument());
    }
  }
#endif
}

// User 4242 saves p/d/doc.c4d, where p is user 4243's. Held right after it made its temporary in d,
// p is made searchable by its owner alone: the path no longer leads to d for 4242, though nothing
// was moved. The save fails saying that a folder on the path may no longer be searched, not that
// one was moved, and leaves the document and d as they were.
TEST_F(SaveOriginTest, AFolderOnThePathMadeUnsearchableDuringTheSaveIsToldSo) {
#if !defined(VEMRO_HOLD_MOVE_LIBRARY)
  GTEST_SKIP() << "no library here that holds a run right after it made its temporary";
#else
  std::string why;
  const std::vector<std::string> asSaver = PluginRunsAsUser(kSaver, kSaver, "", why);
  if (asSaver.empty()) GTEST_SKIP() << why;
  const std::string parent = Folder("p", kOther, kOther, 0755);
  const std::string folder = parent + "/d";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(chown(folder.c_str(), kSaver, kSaver), 0);
  const std::string target = folder + "/doc.c4d";
  ASSERT_TRUE(PutBytes(target, OlderDocument()));
  ASSERT_EQ(chown(target.c_str(), kSaver, kSaver), 0);
  const std::string log = folder_ + "/unsearchable.log";
  const vemrotest::ProgramRun r = RunHeld("VEMRO_HOLD_CREATED_OF=doc.c4d.~save", SaveWords(asSaver, kSaver, target),
                                          "chmod 0700 " + Quoted(parent), log);
  const std::string out = vemrotest::FileBytes(log);
  ASSERT_EQ(r.out, "held yes, status 1\n") << out;
  EXPECT_THAT(out, HasSubstr("vemro-host: cannot write into " + folder +
                             ": a folder on its path may no longer be searched (Permission denied), so it cannot be "
                             "told to be the folder that was there when the document was identified; nothing was "
                             "written\n"));
  EXPECT_THAT(out, Not(HasSubstr("moved")));
  EXPECT_THAT(out, Not(HasSubstr("Saved ")));
  EXPECT_EQ(vemrotest::FileBytes(target), OlderDocument());
  EXPECT_EQ(vemrotest::FolderNames(folder), std::set<std::string>{"doc.c4d"});
#endif
}

// A link put at the name right before the move is judged as one there when the run began, by what
// it leads to: one to a file or to nothing is replaced by the document, and the file it named is
// left as it was; one to a folder or a fifo is left with what it leads to, and the save fails,
// saying why.
TEST_F(SaveOriginTest, ALinkPutAtTheNameRightBeforeTheMoveIsJudgedByWhatItLeadsTo) {
#if !defined(VEMRO_HOLD_MOVE_LIBRARY)
  GTEST_SKIP() << "no library here that holds a run right before its move";
#else
  const struct {
    const char* name;
    const char* put;    // what the link leads to, made at $2
    mode_t led;         // its kind (0: nothing there)
    const char* fails;  // the reason the save gives, or null where it saves
  } cases[] = {
      {"to-a-file", "printf theirs > \"$2\"", S_IFREG, nullptr},
      {"to-nothing", ":", 0, nullptr},
      {"to-a-folder", "mkdir \"$2\"", S_IFDIR, "Is a directory"},
      {"to-a-fifo", "mkfifo \"$2\"", S_IFIFO, "File exists"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = Folder(c.name, geteuid(), getegid(), 0755);
    const std::string target = folder + "/doc.c4d";
    const std::string led = folder + "/led";
    PutDocument(target, geteuid(), getegid(), 0644);
    const std::string log = folder_ + "/" + c.name + ".log";
    const vemrotest::ProgramRun r =
        RunHeld("VEMRO_HOLD_MOVE_OF=doc.c4d.~save", SaveWords({}, geteuid(), target),
                "set -- " + Quoted(target) + " " + Quoted(led) + "; rm -f \"$1\" && " + c.put + " && ln -s \"$2\" \"$1\"",
                log);
    const std::string out = vemrotest::FileBytes(log);
    ASSERT_EQ(r.out, std::string("held yes, status ") + (c.fails ? "1" : "0") + "\n") << out;
    struct stat st;
    ASSERT_EQ(lstat(target.c_str(), &st), 0);
    if (c.fails) {
      EXPECT_THAT(out, Not(HasSubstr("Saved ")));
      EXPECT_THAT(out, HasSubstr("vemro-host: cannot write " + target + ": " + c.fails + "\n"));
      EXPECT_TRUE(S_ISLNK(st.st_mode)) << std::oct << st.st_mode;
    } else {
      EXPECT_THAT(out, HasSubstr("Saved " + target + "\n"));
      EXPECT_TRUE(S_ISREG(st.st_mode)) << std::oct << st.st_mode;
      EXPECT_EQ(vemrotest::FileBytes(target).substr(0, 8), kSavedDocument);
    }
    const bool ledThere = lstat(led.c_str(), &st) == 0;
    EXPECT_EQ(ledThere, c.led != 0);
    if (ledThere) {
      EXPECT_EQ(st.st_mode & S_IFMT, c.led) << std::oct << st.st_mode;
    }
    if (c.led == S_IFREG) {
      EXPECT_EQ(vemrotest::FileBytes(led), "theirs");
    }
    const std::set<std::string> names = ledThere ? std::set<std::string>{"doc.c4d", "led"} : std::set<std::string>{"doc.c4d"};
    EXPECT_EQ(vemrotest::FolderNames(folder), names);
  }
#endif
}

// A fifo or a folder put at the name while the save writes its temporary is never displaced, and
// a link put there right before the move is, and removed, so that a kill of the run at any move
// or removal it makes leaves nothing under a temporary's name after the next save of the name:
// the run with the fifo or folder fails, and so does the next (the command line refuses what is
// at the name); the one killed after it displaced the link is followed by one that saves and
// takes the link away.
TEST_F(SaveOriginTest, AKilledSaveLeavesNothingUnderATemporarysNameAfterTheNext) {
#if !defined(VEMRO_HOLD_MOVE_LIBRARY)
  GTEST_SKIP() << "no library here that holds a run right before its move";
#else
  const std::string created = "VEMRO_HOLD_CREATED_OF=doc.c4d.~save ";
  const std::string moved = "VEMRO_HOLD_MOVE_OF=doc.c4d.~save ";
  const struct {
    const char* name;
    std::string hold;
    const char* put;  // at the first stop
    int killAt;       // the stop where the run is killed
    const char* first;  // how the first run ends
    int next;           // the next run's exit status
    mode_t kind;        // what is at the name after it
  } cases[] = {
      // Stops: the temporary created, then each move; the second move gives a displaced entry its name back.
      {"fifo", created + moved, "mkfifo \"$1\"", 3, "status 1", 2, S_IFIFO},
      {"folder", created + moved, "mkdir \"$1\"", 3, "status 1", 2, S_IFDIR},
      // Stops: the move, then the removal of the link it displaced.
      {"link", moved + "VEMRO_HOLD_REMOVE_OF=doc.c4d.~save", "ln -s led \"$1\"", 2, "status 137", 0, S_IFREG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = Folder(c.name, geteuid(), getegid(), 0755);
    const std::string target = folder + "/doc.c4d";
    PutDocument(target, geteuid(), getegid(), 0644);
    const std::string log = folder_ + "/" + c.name + ".log";
    const vemrotest::ProgramRun r = RunHeld(c.hold, SaveWords({}, geteuid(), target),
                                            "set -- " + Quoted(target) + "; rm -f \"$1\" && " + c.put, log, c.killAt);
    const std::string out = vemrotest::FileBytes(log);
    ASSERT_EQ(r.out, std::string("held yes, ") + c.first + "\n") << out;
    EXPECT_THAT(out, Not(HasSubstr("Saved ")));
    if (c.kind != S_IFREG) {
      EXPECT_THAT(out, HasSubstr("vemro-host: cannot write " + target + ": " +
                                 (c.kind == S_IFDIR ? "Is a directory" : "File exists") + "\n"));
    }
    const vemrotest::ProgramRun next = RunWords(SaveWords({}, geteuid(), target));
    EXPECT_EQ(next.status, c.next) << next.out;
    struct stat st;
    ASSERT_EQ(lstat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, c.kind) << std::oct << st.st_mode;
    EXPECT_EQ(vemrotest::FolderNames(folder), std::set<std::string>{"doc.c4d"});
  }
#endif
}

// Ten documents on a file system that has room for one document more (a small one of the test's
// own, in a private mount namespace), saved over in one run: each document replaced gives its
// room back as the run goes on, so that every save goes through. So does one document saved ten
// times in one run, once by its own name and nine times through links to its folder, on a file
// system with room for it and one more: once the first save replaced it, no target's hold on it
// keeps its room. Each is read back as the document the run saved.
TEST_F(SaveOriginTest, TenDocumentsAreSavedInOneRunWithRoomForOneMore) {
  const std::string probe = folder_ + "/probe";
  ASSERT_EQ(mkdir(probe.c_str(), 0755), 0);
  std::string why;
  const std::vector<std::string> isolated =
      PrivateDevNamespace("mount -t tmpfs -o size=64k vemro-test-probe " + Quoted(probe), why);
  if (isolated.empty()) GTEST_SKIP() << why;
  vemro_test::SampleOptions options;
  options.polygons = 200;
  const std::string scene = folder_ + "/ten.VEMRO";
  ASSERT_TRUE(vemro_test::SaveBytes(scene, vemro_test::WriteScene(vemro_test::BuildSampleBuilding(options))));
  const std::string home = HomeOf(0, "ten");
  const std::string base = folder_ + "/base.c4d";
  const vemrotest::ProgramRun made =
      RunWords({VEMRO_HOST_RUNNER, "--home", home, "--plugin", VEMRO_PLUGIN_DIR, "--open", scene, "--save", base});
  ASSERT_EQ(made.status, 0) << made.out;
  // What a document read back holds, without the line that names it.
  const auto listing = [&home](const std::string& document) {
    const vemrotest::ProgramRun read = RunWords(
        {VEMRO_HOST_RUNNER, "--home", home, "--plugin", VEMRO_PLUGIN_DIR, "--load", document, "--tree", "--materials"});
    EXPECT_EQ(read.status, 0) << read.out;
    const std::size_t tree = read.out.find("Object tree:");
    return tree == std::string::npos ? read.out : read.out.substr(tree);
  };
  const std::string expected = listing(base);
  ASSERT_THAT(expected, HasSubstr("198 polygons"));
  const std::size_t pages = (vemrotest::FileBytes(base).size() + 4095) / 4096;
  ASSERT_GE(pages, 4u);
  const struct {
    const char* name;
    bool linked;  // one document, d/doc.c4d, saved by its name and through nine links to d
  } cases[] = {{"own-documents", false}, {"one-document-through-links", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fs = folder_ + "/" + c.name;
    const std::string out = fs + "-out";
    ASSERT_EQ(mkdir(fs.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
    // The documents on the file system, by their names there, and the run's targets.
    std::vector<std::string> documents;
    std::vector<std::string> targets;
    for (int i = 0; i < 10; ++i) {
      if (c.linked && i > 0) {
        const std::string link = fs + "-link" + std::to_string(i);
        ASSERT_EQ(symlink((fs + "/d").c_str(), link.c_str()), 0) << std::strerror(errno);
        targets.push_back(link + "/doc.c4d");
        continue;
      }
      documents.push_back(c.linked ? "d/doc.c4d" : "t" + std::to_string(i) + ".c4d");
      targets.push_back(fs + "/" + documents.back());
    }
    // Pages of the file system: its documents, one more, and half of one, so that a second more
    // does not fit.
    const std::string size = std::to_string(((documents.size() + 1) * pages + pages / 2) * 4096);
    const char* const script =
        "mount -t tmpfs -o size=$SIZE vemro-test-ten \"$FS\" || exit 90; mkdir \"$FS/d\" || exit 95; "
        "for doc in $DOCUMENTS; do cp \"$BASE\" \"$FS/$doc\" || exit 91; done; "
        "cp \"$BASE\" \"$FS/one\" || exit 92; if cp \"$BASE\" \"$FS/two\" 2>/dev/null; then exit 93; fi; "
        "rm -f \"$FS/one\" \"$FS/two\"; "
        "\"$@\"; status=$?; cd \"$FS\" && cp --parents $DOCUMENTS \"$OUT\"/ || exit 94; exit $status";
    std::vector<std::string> args(isolated.begin() + 1, isolated.end());
    args.insert(args.end(), {"/bin/sh", "-c", script, "sh", VEMRO_HOST_RUNNER, "--home", home, "--plugin",
                             VEMRO_PLUGIN_DIR, "--load", base});
    for (const std::string& target : targets) args.insert(args.end(), {"--save", target});
    const vemrotest::ProgramRun r =
        vemrotest::RunProgram(isolated.front(), args,
                              {{"SIZE", size}, {"FS", fs}, {"BASE", base}, {"OUT", out}, {"DOCUMENTS", Joined(documents)}});
    EXPECT_EQ(r.status, 0) << r.out;
    for (const std::string& target : targets) EXPECT_THAT(r.out, HasSubstr("Saved " + target + "\n"));
    for (const std::string& name : documents) {
      SCOPED_TRACE(name);
      EXPECT_EQ(vemrotest::FileBytes(out + "/" + name).substr(0, 8), kSavedDocument);
      EXPECT_EQ(listing(out + "/" + name), expected);
    }
  }
}

// The names that hold ".~save" anywhere below folder.
std::vector<std::string> TemporariesBelow(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->path().filename().string().find(".~save") != std::string::npos) found.push_back(it->path().string());
  return found;
}

// The folder of the target is renamed while the run writes its temporary. Where no hold on that
// file can be taken (the run's descriptors are all in use once it is created), the save fails and
// the file goes; where the run ends on a signal right before the move, the file goes with it.
// Either way no temporary is left in the folder under its new name, nor anywhere else, and the
// document there is as it was.
TEST_F(SaveOriginTest, ATemporaryGoesFromTheFolderItWasMadeInThoughThatFolderWasRenamed) {
#if !defined(VEMRO_HOLD_MOVE_LIBRARY)
  GTEST_SKIP() << "no library here that holds a run right after it creates its temporary";
#else
  // A program the shell starts in the background ignores SIGINT; the run is given it back.
  if (RunWords({"/usr/bin/env", "--default-signal=INT", "true"}).status != 0)
    GTEST_SKIP() << "no env here that starts a program with its signals at their defaults";
  if (access("/usr/bin/prlimit", X_OK) != 0) GTEST_SKIP() << "no prlimit here to take a run's descriptors";
  const std::string created = "VEMRO_HOLD_CREATED_OF=doc.c4d.~save";
  const std::string moved = "VEMRO_HOLD_MOVE_OF=doc.c4d.~save";
  // The run's lowest free descriptor number becomes its limit: the hold finds none free.
  const std::string noDescriptors =
      " && i=0 && while [ -e /proc/$HELD/fd/$i ]; do i=$((i + 1)); done && /usr/bin/prlimit --pid $HELD --nofile=$i:";
  const struct {
    const char* name;
    std::string hold;
    std::string also;    // done after the rename
    int killAt;          // the stop where the signal is sent (0: none)
    const char* signal;
    const char* status;  // how the run ends
  } cases[] = {
      {"no-descriptor-for-the-hold", created, noDescriptors, 0, "KILL", "status 1"},
      {"SIGINT", moved, "", 1, "INT", "status 130"},
      {"SIGTERM", moved, "", 1, "TERM", "status 143"},
      {"SIGHUP", moved, "", 1, "HUP", "status 129"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The sanitizers' own checks of the write take descriptors (a pipe to probe memory): with none
    // left, they end the run before the save can fail.
    if (vemrotest::kSanitizedBuild && c.killAt == 0) continue;
    const std::string parent = Folder(c.name, geteuid(), getegid(), 0755);
    const std::string folder = parent + "/d";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string target = folder + "/doc.c4d";
    ASSERT_TRUE(PutBytes(target, OlderDocument()));
    std::vector<std::string> words{"/usr/bin/env", "--default-signal=INT"};
    const std::vector<std::string> save = SaveWords({}, geteuid(), target);
    words.insert(words.end(), save.begin(), save.end());
    const std::string log = folder_ + "/" + c.name + ".log";
    const std::string rename = "mv " + Quoted(folder) + " " + Quoted(parent + "/moved");
    const vemrotest::ProgramRun r = RunHeld(c.hold, words, rename + c.also, log, c.killAt, c.signal);
    const std::string out = vemrotest::FileBytes(log);
    ASSERT_EQ(r.out, std::string("held yes, ") + c.status + "\n") << out;
    EXPECT_THAT(out, Not(HasSubstr("Saved ")));
    EXPECT_EQ(vemrotest::FolderNames(parent), std::set<std::string>{"moved"});
    EXPECT_EQ(vemrotest::FolderNames(parent + "/moved"), std::set<std::string>{"doc.c4d"});
    EXPECT_EQ(vemrotest::FileBytes(parent + "/moved/doc.c4d"), OlderDocument());
    EXPECT_EQ(TemporariesBelow(folder_), std::vector<std::string>{});
  }
#endif
}

// A user's file put under the name of the save's temporary while the save writes (moved there, or a
// second name of it linked there) is the user's, whatever takes the save's own file: a save that
// fails without a hold on its file (no descriptor was left for the hold's copy of it), and a run
// that ends on a signal right after it created its file, right before its move or right after it,
// leaves that file under that name.
TEST_F(SaveOriginTest, ARunRemovesNoFilePutUnderItsTemporarysName) {
#if !defined(VEMRO_HOLD_MOVE_LIBRARY) || !defined(VEMRO_FAIL_CALL_LIBRARY)
  GTEST_SKIP() << "no libraries here that hold a run in the middle of its save and fail its hold";
#else
  if (RunWords({"/usr/bin/env", "--default-signal=INT", "true"}).status != 0)
    GTEST_SKIP() << "no env here that starts a program with its signals at their defaults";
  const std::string created = "VEMRO_HOLD_CREATED_OF=doc.c4d.~save";
  // Held right before the hold's copy of the file's descriptor, which then fails.
  const std::string noHold = std::string("VEMRO_HOLD_COPY_OF=doc.c4d.~save LD_PRELOAD=") + VEMRO_HOLD_MOVE_LIBRARY +
                             ":" + VEMRO_FAIL_CALL_LIBRARY + " VEMRO_FAIL_CALL=dup VEMRO_FAIL_CALL_OF=doc.c4d.~save";
  const std::string moving = "VEMRO_HOLD_MOVE_OF=doc.c4d.~save";
  const std::string moved = "VEMRO_HOLD_MOVED_OF=doc.c4d.~save";
  const std::string mine = "the user's own file\n";
  const struct {
    const char* name;
    std::string hold;
    bool linked;         // a second name of the user's file is put there, else the file itself
    int killAt;          // the stop where the signal is sent (0: none)
    const char* signal;
    const char* status;  // how the run ends
    bool saved;          // the document is at the target
  } cases[] = {
      {"no-hold-moved", noHold, false, 0, "KILL", "status 1", false},
      {"no-hold-linked", noHold, true, 0, "KILL", "status 1", false},
      {"term-after-create", created, false, 1, "TERM", "status 143", false},
      {"int-before-move", moving, true, 1, "INT", "status 130", false},
      {"hup-after-move", moved, false, 1, "HUP", "status 129", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string parent = Folder(c.name, geteuid(), getegid(), 0755);
    const std::string folder = parent + "/d";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string target = folder + "/doc.c4d";
    ASSERT_TRUE(PutBytes(target, OlderDocument()));
    ASSERT_TRUE(PutBytes(parent + "/mine", mine));
    std::vector<std::string> words{"/usr/bin/env", "--default-signal=INT"};
    const std::vector<std::string> save = SaveWords({}, geteuid(), target);
    words.insert(words.end(), save.begin(), save.end());
    const std::string log = folder_ + "/" + c.name + ".log";
    // $1: the temporary's name, once the shell has found it.
    std::string plant = "set -- " + Quoted(folder) + "/doc.c4d.~save* && ";
    if (c.linked) plant += "ln " + Quoted(parent + "/mine") + " " + Quoted(parent + "/link") + " && ";
    plant += "mv " + Quoted(parent + (c.linked ? "/link" : "/mine")) + " \"$1\"";
    const vemrotest::ProgramRun r = RunHeld(c.hold, words, plant, log, c.killAt, c.signal);
    const std::string out = vemrotest::FileBytes(log);
    ASSERT_EQ(r.out, std::string("held yes, ") + c.status + "\n") << out;
    const std::vector<std::string> left = TemporariesBelow(parent);
    EXPECT_EQ(left.size(), 1u) << out;
    if (left.size() != 1) continue;
    EXPECT_EQ(std::filesystem::path(left[0]).parent_path().string(), folder);
    EXPECT_EQ(vemrotest::FileBytes(left[0]), mine);
    if (c.saved) {
      EXPECT_NE(vemrotest::FileBytes(target), OlderDocument());
    } else {
      EXPECT_EQ(vemrotest::FileBytes(target), OlderDocument());
    }
  }
#endif
}

// The material library's file is written in the home's temporary folder; that folder is renamed
// while the file is written, and the run ends on a signal right before the file moves: the file
// goes from the folder it was made in, under that folder's new name.
TEST_F(SaveOriginTest, TheMaterialLibrarysTemporaryGoesFromItsFolderThoughThatFolderWasRenamed) {
#if !defined(VEMRO_HOLD_MOVE_LIBRARY)
  GTEST_SKIP() << "no library here that holds a run right before its move";
#else
  if (RunWords({"/usr/bin/env", "--default-signal=INT", "true"}).status != 0)
    GTEST_SKIP() << "no env here that starts a program with its signals at their defaults";
  const std::string scene = Scene();
  const struct {
    const char* signal;
    const char* status;
  } cases[] = {{"INT", "status 130"}, {"TERM", "status 143"}, {"HUP", "status 129"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    const std::string home = HomeOf(geteuid(), std::string("home-") + c.signal);
    const std::string temp = home + "/temp";
    const std::string log = folder_ + "/" + c.signal + ".log";
    const vemrotest::ProgramRun r = RunHeld(
        "VEMRO_HOLD_MOVE_OF=_Vemro_materials_v20.c4d.~save",
        {"/usr/bin/env", "--default-signal=INT", VEMRO_HOST_RUNNER, "--home", home, "--plugin", VEMRO_PLUGIN_DIR,
         "--open", scene},
        "mv " + Quoted(temp + "/VemroTempFolder") + " " + Quoted(temp + "/moved"), log, 1, c.signal);
    const std::string out = vemrotest::FileBytes(log);
    ASSERT_EQ(r.out, std::string("held yes, ") + c.status + "\n") << out;
    EXPECT_TRUE(std::filesystem::is_directory(temp + "/moved")) << out;
    EXPECT_EQ(TemporariesBelow(home), std::vector<std::string>{}) << out;
  }
#endif
}

}  // namespace
}  // namespace importtest
#endif
