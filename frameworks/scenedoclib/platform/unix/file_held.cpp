// Holds on files written by this process, for the Linux and the macOS layers: a second descriptor
// of the open file keeps its flock lock after the writer's own descriptor is closed. And the
// document such a file replaces, identified before the write, whose rights it takes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "platform_file.h"
#include "platform_unix_hold.h"
#include "platform_utf8.h"

namespace scenedoc {

#if defined(__linux__)
// An extended attribute of a replaced document, as it was read.
struct CarriedAttribute {
  std::string name;
  std::vector<char> value;
  bool read = false;  // false: it could not be read, or it is beyond what a save carries
};
#endif

struct PlatformReplaced;

struct PlatformOrigin {
  bool document = false;  // a regular file was there that may give rights
  struct stat old {};     // that file as identified
  int fd = -1;            // (Linux) that file, open for no access, so that its number stays its own
  PlatformReplaced* replaced = nullptr;  // that file as the write that replaced it read it
  // (Linux) The other origins that hold their file, while this one does.
  PlatformOrigin* previous = nullptr;
  PlatformOrigin* next = nullptr;
};

struct PlatformReplaced {
  int origins = 0;        // the origins it is the replaced document of
  bool document = false;  // a regular file was there
  struct stat old {};
#if defined(__linux__)
  bool aclRead = false;
  std::vector<char> acl;  // its access ACL in the system's binary form; empty for none
  bool attributesRead = false;
  std::vector<CarriedAttribute> attributes;
#endif
};

struct PlatformHold {
  int fd = -1;
  int folder = AT_FDCWD;  // where name is looked up: a bound folder, or the current one for a path
  std::string name;       // the system's form of the held file's path or name
  const PlatformReplaced* replaced = nullptr;  // the document the file takes its rights from
  bool rightsTaken = false;
  std::string notKept;    // what of it the file could not keep
};

namespace {

// The origins that hold their file open. Several may hold one file (targets named through links
// to one folder): once a write replaced it and no name is left to it, each lets it go.
std::mutex g_originsGuard;
PlatformOrigin* g_heldOrigins = nullptr;

// Under g_originsGuard: the origin's file is let go.
void Unhold(PlatformOrigin* origin) {
  if (origin->fd < 0) return;
  close(origin->fd);
  origin->fd = -1;
  if (origin->previous) origin->previous->next = origin->next;
  else g_heldOrigins = origin->next;
  if (origin->next) origin->next->previous = origin->previous;
  origin->previous = origin->next = nullptr;
}

// Under g_originsGuard: the origin's file is let go, and its document is what replaced (one more
// origin's now) says.
void LetGo(PlatformOrigin* origin, PlatformReplaced* replaced) {
  Unhold(origin);
  origin->replaced = replaced;
  ++replaced->origins;
}

// False for an empty or broken path, and with errno ENOMEM when memory ran out.
bool HeldSystemName(const Utf16Char* path, std::string& name) noexcept {
  try {
    return path && platform::Utf16ToUtf8(path, platform::Utf16Length(path), name) && !name.empty();
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
}

// The held name still names the held file: nothing was moved onto it in the meantime.
bool NamesHeldFile(const PlatformHold* hold) {
  struct stat held;
  struct stat now;
  return fstat(hold->fd, &held) == 0 && fstatat(hold->folder, hold->name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
         now.st_dev == held.st_dev && now.st_ino == held.st_ino;
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

std::string Numbered(const char* kind, unsigned long id) { return std::string(kind) + " " + std::to_string(id); }

#if defined(__linux__)
constexpr const char* kAccessAcl = "system.posix_acl_access";
// The most the system gives a value and a list of names.
constexpr std::size_t kMostAttributeBytes = 65536;
// What a save carries of all values together: the document's owner sets them, and a file system
// may keep thousands of the largest.
constexpr std::size_t kMostCarriedBytes = std::size_t(4) << 20;

// The file system keeps no ACLs or attributes: a file there has none.
bool NoAcls(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// The kinds of attributes a save carries; the system's own (the ACL) are carried by what they mean.
// A file capability is not: the system drops it whenever a file's content is written, as it drops
// set-id bits, and a new file is new content.
bool Carried(const char* name) {
  if (std::strcmp(name, "security.capability") == 0) return false;
  for (const char* kind : {"user.", "security.", "trusted."})
    if (std::strncmp(name, kind, std::strlen(kind)) == 0) return true;
  return false;
}

// The extended attributes of the regular file old that target names in folder, asked through
// /proc by pathFd, the file open for no access, or where there is no /proc through the file opened
// to read (the same file, where the user may read it).
class AttributeSource {
 public:
  AttributeSource(int pathFd, int folder, const std::string& target, const struct stat& old) {
    std::snprintf(_path, sizeof _path, "/proc/self/fd/%d", pathFd);
    if (access("/proc/self/fd", F_OK) == 0) {
      _usable = true;
      return;
    }
    _fd = openat(folder, target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened;
    if (_fd >= 0 && (fstat(_fd, &opened) != 0 || opened.st_dev != old.st_dev || opened.st_ino != old.st_ino)) {
      close(_fd);
      _fd = -1;
    }
    _usable = _fd >= 0;
  }
  ~AttributeSource() {
    if (_fd >= 0) close(_fd);
  }
  AttributeSource(const AttributeSource&) = delete;
  AttributeSource& operator=(const AttributeSource&) = delete;

  bool Usable() const { return _usable; }
  ssize_t Get(const char* name, std::vector<char>& value) const {
    return _fd >= 0 ? fgetxattr(_fd, name, value.data(), value.size()) : getxattr(_path, name, value.data(), value.size());
  }
  ssize_t List(std::vector<char>& names) const {
    return _fd >= 0 ? flistxattr(_fd, names.data(), names.size()) : listxattr(_path, names.data(), names.size());
  }

 private:
  char _path[40];
  int _fd = -1;
  bool _usable = false;
};

// The access ACL into replaced; not read where the source cannot be used or the system refuses.
void ReadAccessAcl(const AttributeSource& source, std::vector<char>& scratch, PlatformReplaced& replaced) {
  if (!source.Usable()) return;
  const ssize_t got = source.Get(kAccessAcl, scratch);
  if (got < 0) {
    replaced.aclRead = errno == ENODATA || NoAcls(errno);
    return;
  }
  replaced.acl.assign(scratch.data(), scratch.data() + got);
  replaced.aclRead = true;
}

// The attributes of the kinds a save carries into replaced, each with its value where it could be
// read within what a save carries.
void ReadAttributes(const AttributeSource& source, std::vector<char>& scratch, PlatformReplaced& replaced) {
  if (!source.Usable()) return;
  std::vector<char> names(kMostAttributeBytes);
  const ssize_t listed = source.List(names);
  if (listed < 0) {
    replaced.attributesRead = NoAcls(errno);
    return;
  }
  replaced.attributesRead = true;
  std::size_t budget = kMostCarriedBytes;
  const std::size_t end = static_cast<std::size_t>(listed);
  for (std::size_t at = 0; at < end;) {
    const char* name = names.data() + at;
    const std::size_t length = strnlen(name, end - at);
    at += length + 1;
    if (length == 0 || !Carried(name)) continue;
    CarriedAttribute attribute;
    attribute.name.assign(name, length);
    const ssize_t got = source.Get(attribute.name.c_str(), scratch);
    // Removed since it was listed.
    if (got < 0 && errno == ENODATA) continue;
    if (got >= 0 && static_cast<std::size_t>(got) <= budget) {
      attribute.value.assign(scratch.data(), scratch.data() + got);
      attribute.read = true;
      budget -= static_cast<std::size_t>(got);
    }
    replaced.attributes.push_back(std::move(attribute));
  }
}

// What the owning group may do (its entry within the mask) under the binary ACL acl: version 2,
// then entries of a 16-bit tag, 16-bit rights and a 32-bit id. Nothing for an ACL not of that form.
// named receives the users and groups the ACL names.
mode_t OwningGroupRights(const std::vector<char>& acl, std::vector<std::string>* named = nullptr) {
  const auto field = [&acl](std::size_t at, std::size_t size) {
    unsigned long value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(acl[at + i]);
    return value;
  };
  if (acl.size() < 4 || (acl.size() - 4) % 8 != 0 || field(0, 4) != 2) return 0;
  unsigned long group = 0, mask = 07;
  for (std::size_t at = 4; at < acl.size(); at += 8) {
    const unsigned long tag = field(at, 2);
    if (tag == 0x04) group = field(at + 2, 2) & 07;
    if (tag == 0x10) mask = field(at + 2, 2) & 07;
    if (named && (tag == 0x02 || tag == 0x08)) named->push_back(Numbered(tag == 0x02 ? "user" : "group", field(at + 4, 4)));
  }
  return static_cast<mode_t>((group & mask) << 3);
}

// Whether a character shows as itself on a terminal: no control character, no character that
// turns or hides the text around it (bidirectional marks and overrides, zero-width ones) and no
// line or paragraph separator.
bool ShowsAsItself(UInt32 c) {
  return !(c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF);
}

// An attribute's name as it may be shown, whole: each byte that is not part of a character that
// shows as itself as \xHH, and a backslash as two, so that no name hides in or changes another.
std::string Shown(const std::string& name) {
  std::string shown;
  const auto* bytes = reinterpret_cast<const unsigned char*>(name.data());
  for (std::size_t at = 0; at < name.size();) {
    UInt32 c = 0;
    const std::size_t length = platform::Utf8Character(bytes + at, name.size() - at, c);
    if (length > 0 && ShowsAsItself(c)) {
      shown.append(c == '\\' ? "\\\\" : name.substr(at, length));
      at += length;
      continue;
    }
    // A character that does not show escapes all its bytes, a byte of no character itself alone.
    for (std::size_t k = 0; k < (length > 0 ? length : 1); ++k, ++at) {
      static const char digits[] = "0123456789abcdef";
      shown += {'\\', 'x', digits[bytes[at] >> 4], digits[bytes[at] & 0xF]};
    }
  }
  return shown;
}

// The held file already has the attribute with that value (one the system gave it).
bool HasAttribute(int fd, const CarriedAttribute& attribute) {
  std::vector<char> now(attribute.value.size() + 1);
  const ssize_t got = fgetxattr(fd, attribute.name.c_str(), now.data(), now.size());
  return got >= 0 && static_cast<std::size_t>(got) == attribute.value.size() &&
         std::equal(attribute.value.begin(), attribute.value.end(), now.begin());
}

// Gives the held file the replaced document's attributes; lost receives those it could not.
void KeepAttributes(int fd, const PlatformReplaced& replaced, std::vector<std::string>& lost) {
  for (const CarriedAttribute& attribute : replaced.attributes) {
    if (attribute.read && (fsetxattr(fd, attribute.name.c_str(), attribute.value.data(), attribute.value.size(), 0) == 0 ||
                           HasAttribute(fd, attribute)))
      continue;
    lost.push_back(Shown(attribute.name));
  }
}
#endif

// Gives the held file what the document it replaces had when the save began: its owner and group
// where the user may give them (root may), its extended attributes and access ACL (Linux) and its
// permission bits, set-id bits aside. Where the group cannot be kept, the new group gets nothing
// and others only what both others and the old group had, so that no one may do more with the
// file than before; an ACL, which names rights for that group, then goes too. Where no document
// was there, the file keeps what it was created with, as a file created by its name. What it
// could not keep is told in the hold's notKept. False where the file could not be given its
// rights (errno ENOMEM when memory ran out).
bool TakeRightsOf(PlatformHold* hold) {
  hold->notKept.clear();
  const PlatformReplaced* replaced = hold->replaced;
  if (!replaced || !replaced->document) return true;
  struct stat held;
  if (fstat(hold->fd, &held) != 0) return false;
  const struct stat& old = replaced->old;
  mode_t mode = old.st_mode & 0777;
  // What the old owning group may do: its bits, or under an ACL its entry within the mask.
  mode_t groupRights = mode & 0070;
  bool ownerKept = old.st_uid == held.st_uid;
  bool groupKept = true;
  if (old.st_uid != held.st_uid || old.st_gid != held.st_gid) {
    // chown clears set-id bits and file capabilities; the bits and attributes are set after it.
    if (fchown(hold->fd, old.st_uid, old.st_gid) == 0)
      ownerKept = true;
    else
      groupKept = old.st_gid == held.st_gid || fchown(hold->fd, static_cast<uid_t>(-1), old.st_gid) == 0;
  }
  try {
    std::vector<std::string> whose;
    if (!ownerKept) whose.push_back("its owner (" + Numbered("user", old.st_uid) + ")");
#if defined(__linux__)
    std::vector<std::string> attributesLost;
    KeepAttributes(hold->fd, *replaced, attributesLost);
    std::vector<std::string> named;
    if (!replaced->aclRead) {
      groupRights = 0;  // the old file may have had an ACL that withheld more
    } else if (!replaced->acl.empty()) {
      groupRights = OwningGroupRights(replaced->acl, &named);
    }
    // Before the bits: set on the file as created, the old bits would give its group the mask's rights.
    // A held file created by name may have an ACL from its folder's default one, which goes too.
    const std::vector<char>& acl = replaced->acl;
    const bool aclCopied = replaced->aclRead && !acl.empty() && groupKept &&
                           fsetxattr(hold->fd, kAccessAcl, acl.data(), acl.size(), 0) == 0;
    if (!aclCopied && fremovexattr(hold->fd, kAccessAcl) != 0 && errno != ENODATA && !NoAcls(errno)) return false;
    if (!aclCopied) groupKept = groupKept && replaced->aclRead && acl.empty();
#endif
    if (!groupKept) {
      mode = (mode & 0700) | (mode & (groupRights >> 3) & 0007);
      whose.push_back("its group (" + Numbered("group", old.st_gid) + ")");
    }
#if defined(__linux__)
    if (!replaced->aclRead)
      whose.push_back("those an ACL of it named (it could not be read)");
    else if (!aclCopied && !named.empty())
      whose.push_back("those its ACL named (" + Listed(named) + ")");
#endif
    struct stat now;
    if (!groupKept && fstat(hold->fd, &now) == 0 && now.st_gid != old.st_gid && (old.st_mode & 0007) != 0)
      whose.push_back("the new file's group (" + Numbered("group", now.st_gid) + ")");
    if ((old.st_mode & 0007 & ~mode) != 0) whose.push_back("others");
    if ((held.st_mode & 07777) != mode && fchmod(hold->fd, mode) != 0 && (held.st_mode & 0077) != 0) return false;
    if (!whose.empty()) hold->notKept += "the save could not keep the access of " + Listed(whose) + "\n";
#if defined(__linux__)
    if (!replaced->attributesRead)
      hold->notKept += "the save could not keep its extended attributes: they could not be read\n";
    else if (!attributesLost.empty())
      hold->notKept += std::string("the save could not keep its extended attribute") +
                       (attributesLost.size() > 1 ? "s " : " ") + Listed(attributesLost) + "\n";
#endif
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
  return true;
}

}  // namespace

namespace {

// A file anyone may have put at its name: in a sticky folder that others than its owner may write
// into, one owned by neither this user nor the folder's owner (the system's protected_regular
// makes the same call for an open that creates).
bool PutByAnyone(int folderFd, const struct stat& file) {
  struct stat folder;
  if (fstat(folderFd, &folder) != 0) return true;
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  return shared && file.st_uid != geteuid() && file.st_uid != folder.st_uid;
}

// A folder, device, pipe or socket is not a file to replace: a move onto it would take its name
// for good. A link is judged by what it leads to, as the target was when the run began: one to a
// file or to nothing is replaced (never followed), one to anything else is left. False with errno
// EISDIR for a folder, EEXIST for the others.
bool IsFileToReplace(int folder, const char* name) {
  struct stat there;
  if (fstatat(folder, name, &there, 0) != 0 || S_ISREG(there.st_mode)) return true;
  errno = S_ISDIR(there.st_mode) ? EISDIR : EEXIST;
  return false;
}

#if defined(__linux__)
// Moves the held file onto target by exchanging the two names in one step, once a look found no
// entry there that is not a file to replace, so that such an entry is displaced only where it was
// put there between that look and the exchange. Then it looks at what the file took the place
// of, by then at the held name: such an entry gets its name back and the move fails (EEXIST;
// EISDIR for a folder); else that entry goes, as a rename would drop it. Onto no entry the move is
// one that replaces nothing, so that nothing put there meanwhile is replaced unlooked at. 1 moved,
// 0 failed, -1 where the file system cannot exchange names (the caller moves as rename does).
int ExchangeOnto(PlatformHold* hold, const std::string& target) {
  const char* held = hold->name.c_str();
  for (int attempt = 0; attempt < 4; ++attempt) {
    if (!IsFileToReplace(hold->folder, target.c_str())) return 0;
    if (renameat2(hold->folder, held, hold->folder, target.c_str(), RENAME_EXCHANGE) == 0) {
      if (!IsFileToReplace(hold->folder, held)) {
        const int why = errno;
        renameat2(hold->folder, held, hold->folder, target.c_str(), RENAME_EXCHANGE);
        errno = why;
        return 0;
      }
      // Left under a temporary's name where it cannot go: the next save's clean-up takes it.
      unlinkat(hold->folder, held, 0);
      return 1;
    }
    if (errno != ENOENT) return errno == EINVAL || errno == ENOSYS ? -1 : 0;
    if (renameat2(hold->folder, held, hold->folder, target.c_str(), RENAME_NOREPLACE) == 0) return 1;
    if (errno != EEXIST) return errno == EINVAL || errno == ENOSYS ? -1 : 0;
  }
  return 0;
}
#endif

}  // namespace

PlatformOrigin* PlatformIdentifyOrigin(const PlatformFolder* folder, const Utf16Char* name) {
  const int folderFd = PlatformFolderDescriptor(folder);
  std::string target;
  errno = 0;
  if (folderFd < 0 || !HeldSystemName(name, target) || target.find('/') != std::string::npos) {
    if (errno != ENOMEM) errno = EINVAL;
    return nullptr;
  }
  std::unique_ptr<PlatformOrigin> origin(new (std::nothrow) PlatformOrigin);
  if (!origin) {
    errno = ENOMEM;
    return nullptr;
  }
#if defined(__linux__)
  const int fd = openat(folderFd, target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? origin.release() : nullptr;
  if (fstat(fd, &origin->old) != 0) {
    const int why = errno;
    close(fd);
    errno = why;
    return nullptr;
  }
  origin->document = S_ISREG(origin->old.st_mode) && !PutByAnyone(folderFd, origin->old);
  if (!origin->document) {
    close(fd);
    return origin.release();
  }
  origin->fd = fd;
  const std::lock_guard<std::mutex> guard(g_originsGuard);
  origin->next = g_heldOrigins;
  if (g_heldOrigins) g_heldOrigins->previous = origin.get();
  g_heldOrigins = origin.get();
#else
  if (fstatat(folderFd, target.c_str(), &origin->old, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? origin.release() : nullptr;
  origin->document = S_ISREG(origin->old.st_mode) && !PutByAnyone(folderFd, origin->old);
#endif
  return origin.release();
}

void PlatformOriginRelease(PlatformOrigin* origin) {
  if (!origin) return;
  const std::lock_guard<std::mutex> guard(g_originsGuard);
  Unhold(origin);
  if (origin->replaced && --origin->replaced->origins == 0) delete origin->replaced;
  delete origin;
}

void PlatformOriginReplaced(PlatformOrigin* origin, PlatformReplaced* replaced) {
  const std::lock_guard<std::mutex> guard(g_originsGuard);
  // Replaced again: what the first write read stays what the document gives.
  if (!origin || !replaced || !origin->document || origin->replaced) {
    delete replaced;
    return;
  }
  replaced->origins = 0;
#if defined(__linux__)
  // A file no name is left to is kept by nothing but its holds: every origin of it lets it go, so
  // that its room comes back, and takes what this write read of it, as a second write of one name
  // does. One that still has a name (a hard link) is held on, and read as it is when it is
  // written through that name.
  struct stat now;
  if (origin->fd >= 0 && fstat(origin->fd, &now) == 0 && now.st_nlink == 0) {
    for (PlatformOrigin* other = g_heldOrigins; other;) {
      PlatformOrigin* const next = other->next;
      if (other != origin && other->old.st_dev == origin->old.st_dev && other->old.st_ino == origin->old.st_ino)
        LetGo(other, replaced);
      other = next;
    }
  }
#endif
  LetGo(origin, replaced);
}

PlatformReplaced* PlatformIdentifyReplaced(const PlatformFolder* folder, const Utf16Char* name,
                                           const PlatformOrigin* origin) {
  std::unique_ptr<PlatformOrigin, void (*)(PlatformOrigin*)> identified(nullptr, PlatformOriginRelease);
  if (!origin) {
    identified.reset(PlatformIdentifyOrigin(folder, name));
    if (!identified) return nullptr;
    origin = identified.get();
  }
  // Another write may let the origin's file go meanwhile (one of another name of it).
  const std::lock_guard<std::mutex> guard(g_originsGuard);
  std::unique_ptr<PlatformReplaced> replaced(new (std::nothrow) PlatformReplaced);
  if (!replaced) {
    errno = ENOMEM;
    return nullptr;
  }
  if (!origin->document) return replaced.release();
  // The document is gone: what the write that replaced it read is all it gives.
  if (origin->replaced) {
    try {
      *replaced = *origin->replaced;
      replaced->origins = 0;
    } catch (const std::bad_alloc&) {
      errno = ENOMEM;
      return nullptr;
    }
    return replaced.release();
  }
  const int folderFd = PlatformFolderDescriptor(folder);
  std::string target;
  errno = 0;
  if (folderFd < 0 || !HeldSystemName(name, target)) {
    if (errno != ENOMEM) errno = EINVAL;
    return nullptr;
  }
#if defined(__linux__)
  // Looked at through the origin's descriptor, so that the bits, the ACL and the attributes are
  // of that file, wherever its name is by now; as it is now, for its owner may have changed them.
  if (fstat(origin->fd, &replaced->old) != 0) return nullptr;
  replaced->document = S_ISREG(replaced->old.st_mode);
  try {
    std::vector<char> scratch(kMostAttributeBytes);
    const AttributeSource source(origin->fd, folderFd, target, replaced->old);
    ReadAccessAcl(source, scratch, *replaced);
    ReadAttributes(source, scratch, *replaced);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return nullptr;
  }
#else
  // The file the name names now where that is the origin (its owner may have changed it since),
  // the origin as identified where it is not.
  struct stat now;
  const bool same = fstatat(folderFd, target.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                    now.st_dev == origin->old.st_dev && now.st_ino == origin->old.st_ino;
  replaced->old = same ? now : origin->old;
  replaced->document = true;
#endif
  return replaced.release();
}

Bool PlatformReplacesDocument(const PlatformReplaced* replaced) { return replaced && replaced->document; }

void PlatformReplacedRelease(PlatformReplaced* replaced) { delete replaced; }

PlatformHold* HoldOpenDescriptor(int fd, const Utf16Char* path, int folder, const PlatformReplaced* replaced) {
  if (fd < 0) return nullptr;
  std::unique_ptr<PlatformHold> hold(new (std::nothrow) PlatformHold);
  if (!hold) {
    errno = ENOMEM;
    return nullptr;
  }
  if (!HeldSystemName(path, hold->name)) return nullptr;
  hold->folder = folder;
  hold->replaced = replaced;
  // The copy shares the open file, and with it the lock.
  hold->fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  return hold->fd >= 0 ? hold.release() : nullptr;
}

Bool PlatformHeldReplace(PlatformHold* hold, const Utf16Char* to) {
  std::string target;
  if (!hold || !HeldSystemName(to, target)) return false;
  // In a bound folder only a name of its own: a path would lead out of it again.
  if (hold->folder != AT_FDCWD && target.find('/') != std::string::npos) {
    errno = EINVAL;
    return false;
  }
  // The contents must be on the disk before the name is, or a crash could leave an empty file.
  if (!PlatformHeldTakeRights(hold) || fsync(hold->fd) != 0 || !NamesHeldFile(hold)) return false;
#if defined(__linux__)
  const int exchanged = ExchangeOnto(hold, target);
  if (exchanged >= 0) return exchanged == 1;
#endif
  // Where names cannot be exchanged, what is there is looked at right before the move: one put
  // there between the two system calls is still replaced.
  if (!IsFileToReplace(hold->folder, target.c_str())) return false;
  return renameat(hold->folder, hold->name.c_str(), hold->folder, target.c_str()) == 0;
}

Bool PlatformHeldTakeRights(PlatformHold* hold) {
  if (!hold) return false;
  if (!hold->rightsTaken) hold->rightsTaken = TakeRightsOf(hold);
  return hold->rightsTaken;
}

const char* PlatformHeldNotKept(const PlatformHold* hold) { return hold ? hold->notKept.c_str() : ""; }

Bool PlatformHeldRemove(PlatformHold* hold) {
  return hold && NamesHeldFile(hold) && unlinkat(hold->folder, hold->name.c_str(), 0) == 0;
}

void PlatformHoldRelease(PlatformHold* hold) {
  if (!hold) return;
  close(hold->fd);
  delete hold;
}

}  // namespace scenedoc
