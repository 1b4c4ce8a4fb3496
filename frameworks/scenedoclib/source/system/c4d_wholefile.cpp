// Disk files written whole, and the removal of temporaries whose writer is gone.
#include "c4d_wholefile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "c4d_basefile.h"
#include "c4d_basefile_hold.h"
#include "c4d_basefile_path.h"
#include "c4d_memory.h"
#include "c4d_utf8_names.h"
#include "platform_file.h"
#if !defined(_WIN32)
#include "platform_unix_hold.h"
#endif

namespace scenedoc {

namespace {

constexpr Int32 kTemporaryDigits = 16;
// What a temporary's name adds to the part it takes from its target's: ".~save" and the digits.
constexpr Int32 kTemporaryMarkLength = 6 + kTemporaryDigits;
// A name of this length fits on every file system a target can be on.
constexpr Int32 kShortNameLength = 64;

// A hard-to-guess number for a temporary name: a per-process count mixed with the clock and an
// address (which differs between processes).
UInt64 DefaultNameNoise() {
  static std::atomic<UInt64> counter{0};
  const int local = 0;
  UInt64 x = counter.fetch_add(1) ^
             static_cast<UInt64>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             (static_cast<UInt64>(reinterpret_cast<std::uintptr_t>(&local)) << 16);
  // Mixes all bits into all bits.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::atomic<TemporaryNameNoise> g_nameNoise{DefaultNameNoise};
std::atomic<TemporaryFileWatch> g_temporaryWatch{nullptr};
std::atomic<BoundFolderWatch> g_boundFolderWatch{nullptr};
SCENEDOC_THREAD_LOCAL CreatedFileHold* t_holdRequest = nullptr;
SCENEDOC_THREAD_LOCAL WholeFileOrigin* t_expectedOrigin = nullptr;

// How much of the target's file name starts its temporaries' names: all of it while the
// temporary's name stays within kShortNameLength, otherwise as much as leaves the temporary's name
// no longer than the target's, so that it fits wherever the target's does. Counted in UTF-16
// units, the most a name may have on Windows; the system's UTF-8 form of a unit is at least one
// byte, so the temporary's bytes are no more than the target's either. A surrogate pair is never
// cut in two.
Int32 KeptNameLength(const String& file) {
  const Int32 length = file.GetLength();
  if (length + kTemporaryMarkLength <= kShortNameLength) return length;
  Int32 kept = (length > kShortNameLength ? length : kShortNameLength) - kTemporaryMarkLength;
  const UInt16 last = file.ConstCharRefAt(kept - 1);
  if (last >= 0xD800 && last <= 0xDBFF) --kept;
  return kept;
}

// The path of every temporary of the target whose file name is file, but for the digits.
String TemporaryStart(const String& target, const String& file) {
  return target.SubStr(0, target.GetLength() - file.GetLength() + KeptNameLength(file)) + String(".~save");
}

// A path beside the target, so the finished file can take the target's place by a rename within
// one folder. Whether it is free shows only when it is created.
String TemporaryPath(const String& start) {
  static const char digits[] = "0123456789abcdef";
  UInt64 noise = g_nameNoise.load()();
  char suffix[kTemporaryDigits + 1] = "0000000000000000";
  for (Int32 i = kTemporaryDigits - 1; noise != 0 && i >= 0; --i, noise >>= 4) suffix[i] = digits[noise & 0xF];
  return start + String(suffix);
}

void TellWatch(const String* temporary, int folder = -1, const String* name = nullptr,
               const PlatformFileIdentity* made = nullptr) {
  if (const TemporaryFileWatch watch = g_temporaryWatch.load())
    watch(temporary, temporary ? folder : -1, temporary ? name : nullptr, temporary ? made : nullptr);
}

// The folder descriptor the watch is told for a temporary made in folder (null: by its path).
int WatchedFolder(const PlatformFolder* folder) {
#if !defined(_WIN32)
  return folder ? PlatformFolderDescriptor(folder) : -1;
#else
  (void)folder;
  return -1;
#endif
}

// The temporary of one write, from before it is created until it has moved or is gone: the watch
// knows its path (and its folder and name, where it is made in a folder opened, and once it is
// made the file itself), the open that creates it takes a hold on it, and unless it has moved it
// is removed when the write ends in any way, a throw included.
class TemporaryInUse {
 public:
  TemporaryInUse(const String& path, const std::vector<Utf16Char>& units, const PlatformFolder* folder,
                 const String& leaf, const std::vector<Utf16Char>& name, const PlatformReplaced* replaced)
      : _units(units) {
    _request.path = &_units;
    _request.folder = folder;
    _request.name = &name;
    _request.replaced = replaced;
    _request.watched = &path;
    _request.watchedName = WatchedFolder(folder) >= 0 ? &leaf : nullptr;
    TellWatch(&path, WatchedFolder(folder), _request.watchedName);
    AskCreatedFileHold(&_request);
  }
  // The removal keeps the system's reason the write failed for, which the caller tells.
  ~TemporaryInUse() {
    const int reason = errno;
    AskCreatedFileHold(nullptr);
    if (_request.created && !_moved) Remove();
    PlatformHoldRelease(_request.hold);
    if (!_moved) TellWatch(nullptr);
    errno = reason;
  }
  TemporaryInUse(const TemporaryInUse&) = delete;
  TemporaryInUse& operator=(const TemporaryInUse&) = delete;

  // False when the writer did not create the file: an entry there is someone else's.
  Bool Created() const { return _request.created; }

  // Gives the written file the rights of the document it replaces, before it moves: what it could
  // not keep is known (NotKept) while nothing is replaced yet.
  Bool TakeRights() {
    AskCreatedFileHold(nullptr);
    // Without its hold (the process short of descriptors) the file is not moved: that is why.
    if (!_request.hold) {
      errno = _request.holdError;
      return false;
    }
#if !defined(_WIN32)
    errno = 0;
    if (!PlatformHeldTakeRights(_request.hold)) {
      if (errno == ENOMEM) NoteFailedAllocation();
      return false;
    }
#endif
    return true;
  }

  // Moves the written file onto the target (its name when the folder is bound), held until it is
  // there.
  Bool MoveOnto(const std::vector<Utf16Char>& target) {
    AskCreatedFileHold(nullptr);
    if (!_request.hold) return false;
    errno = 0;
    _moved = PlatformHeldReplace(_request.hold, target.data());
    if (!_moved && errno == ENOMEM) NoteFailedAllocation();
    // Moved, the temporary's name is no file of this write's any more.
    if (_moved) TellWatch(nullptr);
    return _moved;
  }

  // What of the replaced document the file could not keep: a sentence a line, UTF-8.
  const Char* NotKept() const {
#if !defined(_WIN32)
    if (_request.hold) return PlatformHeldNotKept(_request.hold);
#endif
    return "";
  }

 private:
  void Remove() noexcept {
    if (_request.hold) {
      PlatformHeldRemove(_request.hold);
      return;
    }
    // No hold could be taken (no descriptor was left for it): the file is removed where it was
    // made, whatever its folder's path names by now, and only while its name is still the file
    // this write's open made, never one moved or linked there since. One not identified is left
    // to the next write's clean-up.
    if (!_request.identified) return;
    try {
#if !defined(_WIN32)
      if (_request.folder) {
        PlatformFileRemoveIdentifiedIn(_request.folder, _request.name->data(), _request.made);
        return;
      }
#endif
      PlatformFileRemoveIdentified(_units.data(), _request.made);
    } catch (const std::bad_alloc&) {
      NoteFailedAllocation();
    }
  }

  const std::vector<Utf16Char>& _units;
  CreatedFileHold _request;
  Bool _moved = false;
};

#if !defined(_WIN32)
// The system's own folder a judgement names; null for any other.
const Char* SystemFolderNamed(Int32 refusal) {
  switch (refusal) {
    case PLATFORM_FOLDER_DEVICES: return "/dev";
    case PLATFORM_FOLDER_PROCESSES: return "/proc";
    case PLATFORM_FOLDER_SYSTEM: return "/sys";
    default: return nullptr;
  }
}

// The target's folder, opened once and judged by what was opened (or the one the origin expected
// on the thread holds since it was identified): the temporary is created, moved and removed in it,
// so that what its path names after the check cannot move the write.
class BoundFolder {
 public:
  BoundFolder(const std::vector<Utf16Char>& path, const WholeFileOrigin* origin) {
    if (origin) {
      _held = origin->Folder();
      _system = origin->SystemFolder();
      // Not identified: nothing to write into.
      if (!_held && !_system) errno = EBADF;
      return;
    }
    _folder = PlatformFolderBind(path.data(), _refusal);
    _held = _folder;
    _system = SystemFolderNamed(_refusal);
  }
  ~BoundFolder() { PlatformFolderRelease(_folder); }
  BoundFolder(const BoundFolder&) = delete;
  BoundFolder& operator=(const BoundFolder&) = delete;

  const PlatformFolder* Get() const { return _held; }
  // Null when the folder is bound or could not be opened; otherwise the system folder it is.
  const Char* SystemFolder() const { return _system; }
  // Gives up the folder bound here to the caller.
  PlatformFolder* Release() {
    PlatformFolder* folder = _folder;
    _folder = nullptr;
    return folder;
  }

 private:
  PlatformFolder* _folder = nullptr;  // bound here
  const PlatformFolder* _held = nullptr;
  const Char* _system = nullptr;
  Int32 _refusal = PLATFORM_FOLDER_NOT_OPENED;
};

// The document the write replaces, looked at once before its temporary is made (the origin the
// thread expects, where it expects one): the new file takes its rights from that document alone,
// whatever takes the target's name meanwhile.
class ReplacedDocument {
 public:
  ReplacedDocument(const PlatformFolder* folder, const std::vector<Utf16Char>& name)
      : _replaced(PlatformIdentifyReplaced(folder, name.data(), t_expectedOrigin ? t_expectedOrigin->Get() : nullptr)) {}
  ~ReplacedDocument() { PlatformReplacedRelease(_replaced); }
  ReplacedDocument(const ReplacedDocument&) = delete;
  ReplacedDocument& operator=(const ReplacedDocument&) = delete;

  // Null when it could not be looked at.
  const PlatformReplaced* Get() const { return _replaced; }
  // Gives up what was read to the caller.
  PlatformReplaced* Release() {
    PlatformReplaced* replaced = _replaced;
    _replaced = nullptr;
    return replaced;
  }

 private:
  PlatformReplaced* _replaced;
};
#else
// Windows writes by path.
class BoundFolder {
 public:
  BoundFolder(const std::vector<Utf16Char>&, const WholeFileOrigin*) {}
  const PlatformFolder* Get() const { return nullptr; }
  const Char* SystemFolder() const { return nullptr; }
};

// Windows gives the new file its folder's inherited rights.
class ReplacedDocument {
 public:
  ReplacedDocument(const PlatformFolder*, const std::vector<Utf16Char>&) {}
  const PlatformReplaced* Get() const { return nullptr; }
  PlatformReplaced* Release() { return nullptr; }
};
#endif

struct AbandonedSearch {
  std::vector<Utf16Char> prefix;  // the start of the temporaries' names
  String folder;                  // the target's folder with its separator; empty for the current one
  const PlatformFolder* bound = nullptr;  // that folder opened, where the platform has it
  Bool allocationFailed = false;
};

// A temporary of the search's target: its prefix, then exactly the hex digits a name gets.
Bool IsTemporaryOf(const Utf16Char* name, const std::vector<Utf16Char>& prefix) {
  std::size_t i = 0;
  for (; i < prefix.size(); ++i) {
    if (name[i] != prefix[i]) return false;
  }
  for (Int32 d = 0; d < kTemporaryDigits; ++d, ++i) {
    const Utf16Char c = name[i];
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return name[i] == 0;
}

Bool RemoveIfAbandoned(const Utf16Char* name, void* context) {
  auto* search = static_cast<AbandonedSearch*>(context);
  if (!IsTemporaryOf(name, search->prefix)) return true;
#if !defined(_WIN32)
  // Held by a writer, or no plain file: left as it is. A link there is one a killed write's move
  // displaced from the target's name (no write creates one), which that write would have removed.
  if (search->bound) {
    if (!PlatformFileRemoveUnheldIn(search->bound, name)) PlatformLinkRemoveIn(search->bound, name);
    return true;
  }
#endif
  const Int failedBefore = GetFailedAllocationCount();
  std::vector<UInt16> units;
  for (const Utf16Char* c = name; *c != 0; ++c) units.push_back(static_cast<UInt16>(*c));
  units.push_back(0);
  const std::vector<Utf16Char> path = ToPlatformPath(search->folder + String(units.data()));
  if (GetFailedAllocationCount() != failedBefore || path.empty()) {
    search->allocationFailed = true;
    return false;
  }
  // Held by a writer, or no plain file: left as it is.
  PlatformFileRemoveUnheld(path.data());
  return true;
}

// Removes the temporaries of target (file is its file name) that no writer holds, in bound when
// that is the target's folder opened. False when an allocation failed; a folder that cannot be
// listed has nothing to remove.
Bool RemoveAbandonedTemporaries(const String& target, const String& file, const PlatformFolder* bound) {
  const Int failedBefore = GetFailedAllocationCount();
  AbandonedSearch search;
  const String prefix = file.SubStr(0, KeptNameLength(file)) + String(".~save");
  search.folder = target.SubStr(0, target.GetLength() - file.GetLength());
  std::vector<UInt16> units(static_cast<std::size_t>(prefix.GetLength()) + 1, 0);
  prefix.GetUtf16(units.data(), prefix.GetLength() + 1);
  search.prefix.assign(units.begin(), units.end() - 1);
  search.bound = bound;
#if !defined(_WIN32)
  if (bound) {
    PlatformListFolderIn(bound, RemoveIfAbandoned, &search);
    return !search.allocationFailed && GetFailedAllocationCount() == failedBefore;
  }
#endif
  const std::vector<Utf16Char> folder = ToPlatformPath(search.folder.Content() ? search.folder : String("."));
  if (GetFailedAllocationCount() != failedBefore || folder.empty()) return false;
  PlatformListFolder(folder.data(), RemoveIfAbandoned, &search);
  return !search.allocationFailed && GetFailedAllocationCount() == failedBefore;
}

// The request whose temporary path is, while it is not yet created.
CreatedFileHold* RequestOf(const std::vector<Utf16Char>& path) {
  CreatedFileHold* request = t_holdRequest;
  return request && !request->created && request->path && *request->path == path ? request : nullptr;
}

// Each line of notKept, the document's name before it: what a save that went through could not
// keep of the document it replaced.
void TellNotKept(const String& target, const Char* notKept, String& reason) {
  String lines;
  for (const Char* line = notKept; *line != 0;) {
    const Char* end = line;
    while (*end != 0 && *end != '\n') ++end;
    // An attribute is named whole, as a file's name is: a character beyond 16 bits stays itself.
    String sentence;
    const Int failedBefore = GetFailedAllocationCount();
    if (!StringFromUtf8Name(std::string(line, end), sentence) && GetFailedAllocationCount() == failedBefore)
      sentence.SetCString(line, static_cast<Int32>(end - line), STRING_ENCODING_UTF8);
    lines += (lines.Content() ? String("\n") : String()) + target + String(": ") + sentence;
    line = *end != 0 ? end + 1 : end;
  }
  if (lines.Content()) reason = lines;
}

// A target's folder path as told: without its last separator.
String ShownFolder(const String& folderPath) {
  return folderPath.GetLength() > 1 ? folderPath.SubStr(0, folderPath.GetLength() - 1) : folderPath;
}

#if !defined(_WIN32)
// Why the write goes nowhere once the target's folder path no longer leads to the folder held;
// found is PlatformFolderIsAt's errno. A path that cannot be followed any more (a folder on it
// made unsearchable) says nothing of a move: it is told by what was found.
String NotTheFolderIdentified(const String& folderPath, int found) {
  const String start = String("cannot write into ") + ShownFolder(folderPath) + String(": ");
  if (found == EEXIST)
    return start + String("a file was put in the place of the folder that was there when the document was "
                          "identified; nothing was written; that file moved away, and a folder at its name again, "
                          "let a new run save it");
  if (found == 0 || found == ENOENT || found == ENOTDIR)
    return start + String("it is not the folder that was there when the document was identified (it was moved, or "
                          "another folder or a link was put in its place); nothing was written");
  const String unknown = String("), so it cannot be told to be the folder that was there when the document was "
                                "identified; nothing was written");
  if (found == EACCES)
    return start + String("a folder on its path may no longer be searched (") + String(std::strerror(found)) + unknown;
  return start + String("its path can no longer be followed (") + String(std::strerror(found)) + unknown;
}
#endif

// The target's folder path (empty for the current folder) and file name of name; false for a
// memory or folder name, or where an allocation failed.
Bool SplitTarget(const Filename& name, String& target, String& file, String& folderPath) {
  if (name.IsMemoryFile() || !name.Content()) return false;
  const Int failedBefore = GetFailedAllocationCount();
  target = name.GetString();
  file = name.GetFileString();
  if (GetFailedAllocationCount() != failedBefore || file.GetLength() == 0) return false;
  folderPath = target.SubStr(0, target.GetLength() - file.GetLength());
  return GetFailedAllocationCount() == failedBefore;
}

}  // namespace

WholeFileOrigin::WholeFileOrigin(const Filename& name) {
#if defined(_WIN32)
  (void)name;
  _identified = true;
#else
  const Int failedAtStart = GetFailedAllocationCount();
  try {
    String target, file, folderPath;
    errno = EINVAL;
    if (!SplitTarget(name, target, file, folderPath)) {
      if (GetFailedAllocationCount() != failedAtStart) errno = ENOMEM;
      return;
    }
    const std::vector<Utf16Char> folderUnits = ToPlatformPath(folderPath.Content() ? folderPath : String("."));
    const std::vector<Utf16Char> leaf = ToPlatformPath(file);
    if (GetFailedAllocationCount() != failedAtStart || folderUnits.empty() || leaf.empty()) {
      errno = GetFailedAllocationCount() != failedAtStart ? ENOMEM : EINVAL;
      return;
    }
    errno = 0;
    BoundFolder folder(folderUnits, nullptr);
    // Into a system folder nothing is written: the write says so itself.
    _systemFolder = folder.SystemFolder();
    _identified = _systemFolder != nullptr;
    if (!folder.Get()) {
      if (errno == ENOMEM) NoteFailedAllocation();
      return;
    }
    errno = 0;
    _origin = PlatformIdentifyOrigin(folder.Get(), leaf.data());
    if (!_origin && errno == ENOMEM) NoteFailedAllocation();
    _identified = _origin != nullptr;
    // The write goes into this folder, whatever its path leads to by then.
    if (_identified) _folder = folder.Release();
  } catch (const std::bad_alloc&) {
    NoteFailedAllocation();
    errno = ENOMEM;
  }
#endif
}

WholeFileOrigin::~WholeFileOrigin() {
#if !defined(_WIN32)
  PlatformOriginRelease(_origin);
  PlatformFolderRelease(_folder);
#endif
}

void WholeFileOrigin::DocumentReplaced(PlatformReplaced* replaced) {
#if !defined(_WIN32)
  PlatformOriginReplaced(_origin, replaced);
#else
  (void)replaced;
#endif
}

WholeFileOriginExpected::WholeFileOriginExpected(WholeFileOrigin* origin) : _before(t_expectedOrigin) {
  t_expectedOrigin = origin;
}

WholeFileOriginExpected::~WholeFileOriginExpected() { t_expectedOrigin = _before; }

void AskCreatedFileHold(CreatedFileHold* request) { t_holdRequest = request; }

PlatformFile* OpenNewFile(const std::vector<Utf16Char>& path, Int32 type, Int32 creator) {
#if !defined(_WIN32)
  const CreatedFileHold* request = RequestOf(path);
  if (request && request->folder)
    return OpenSystemFileIn(request->folder, request->name->data(), request->replaced, path.data(), type, creator);
#endif
  return OpenSystemFile(path.data(), PLATFORM_OPEN_CREATENEW, type, creator);
}

void NoteCreatedFile(PlatformFile* file, const std::vector<Utf16Char>& path) {
  CreatedFileHold* request = RequestOf(path);
  if (!request) return;
  request->created = true;
  // Known from this open, before anything else may take the name.
  request->identified = PlatformFileIdentify(file, request->made);
  if (request->identified && request->watched)
    TellWatch(request->watched, WatchedFolder(request->folder), request->watchedName, &request->made);
  errno = 0;
#if !defined(_WIN32)
  if (request->folder) request->hold = PlatformFileHoldIn(file, request->folder, request->name->data(), request->replaced);
  else request->hold = PlatformFileHold(file, path.data());
#else
  request->hold = PlatformFileHold(file, path.data());
#endif
  if (!request->hold) request->holdError = errno;
  if (!request->hold && errno == ENOMEM) NoteFailedAllocation();
}

Bool WriteWholeFile(const Filename& name, WholeFileWriter writer, void* context, String* reason) {
  if (!writer) return false;
  const Int failedAtStart = GetFailedAllocationCount();
  // A failed allocation may throw out of the writer or out of a name; its temporary goes all the same.
  try {
    String target, file, folderPath;
    // A path naming a folder has no "beside".
    if (!SplitTarget(name, target, file, folderPath)) return false;
    const std::vector<Utf16Char> folderUnits = ToPlatformPath(folderPath.Content() ? folderPath : String("."));
    if (GetFailedAllocationCount() != failedAtStart || folderUnits.empty()) return false;
    const BoundFolder folder(folderUnits, t_expectedOrigin);
    if (const Char* system = folder.SystemFolder()) {
      if (reason) {
        *reason = String("cannot write into ") + ShownFolder(folderPath) + String(": it is ") + String(system) +
                  String(" or on its file system, the system's own folder; a file is written elsewhere");
      }
      return false;
    }
#if !defined(_WIN32)
    if (!folder.Get()) {
      if (errno == ENOMEM) NoteFailedAllocation();
      return false;
    }
#endif
    if (const BoundFolderWatch watch = g_boundFolderWatch.load()) watch(folderPath);
    // Leftovers of killed writes would otherwise stay for good; gone before this write needs room.
    if (!RemoveAbandonedTemporaries(target, file, folder.Get())) return false;
    const String start = TemporaryStart(target, file);
    // Made before anything is written, so that the move needs none of the library's memory.
    const std::vector<Utf16Char> targetPath = ToPlatformPath(folder.Get() ? file : target);
    if (GetFailedAllocationCount() != failedAtStart || targetPath.empty()) return false;
    errno = 0;
    ReplacedDocument replaced(folder.Get(), targetPath);
#if !defined(_WIN32)
    if (!replaced.Get()) {
      if (errno == ENOMEM) NoteFailedAllocation();
      return false;
    }
#endif
    // The file is made new: a name someone else took (or planted a link at) in the meantime is
    // passed over for another.
    for (Int32 attempt = 0; attempt < 8; ++attempt) {
      const Int failedBefore = GetFailedAllocationCount();
      const Filename temporary(TemporaryPath(start));
      const String path = temporary.GetString();
      const std::vector<Utf16Char> units = ToPlatformPath(path);
      // A name cut short by a failed allocation is not beside the target.
      if (GetFailedAllocationCount() != failedBefore || units.empty()) return false;
      const String leafName = temporary.GetFileString();
      const std::vector<Utf16Char> leaf = ToPlatformPath(leafName);
      if (GetFailedAllocationCount() != failedBefore || leaf.empty()) return false;
      TemporaryInUse inUse(path, units, folder.Get(), leafName, leaf, replaced.Get());
      const WholeFileWrite result = writer(temporary, context);
      if (result == WholeFileWrite::NotOpened && !inUse.Created()) {
        if (GetFailedAllocationCount() != failedBefore) return false;
        continue;
      }
      // A writer that lost an allocation on the way wrote less, whatever it answered.
      if (result != WholeFileWrite::Written || GetFailedAllocationCount() != failedAtStart || !inUse.TakeRights())
        return false;
      // Told before the move, so that nothing is left to fail once the document is replaced.
      if (reason) TellNotKept(target, inUse.NotKept(), *reason);
      const Bool moves = GetFailedAllocationCount() == failedAtStart;
#if !defined(_WIN32)
      // The file goes where its path names it, or nowhere: never into a folder that took the place
      // of the one held (a link to another user's), nor under a path that no longer names it.
      errno = 0;
      if (moves && t_expectedOrigin && !PlatformFolderIsAt(folder.Get(), folderUnits.data())) {
        if (errno == ENOMEM) {
          NoteFailedAllocation();
          if (reason) *reason = String();
          return false;
        }
        if (reason) *reason = NotTheFolderIdentified(folderPath, errno);
        errno = 0;
        return false;
      }
#endif
      if (!moves || !inUse.MoveOnto(targetPath)) {
        if (reason) *reason = String();
        return false;
      }
      // The document replaced is let go now, not when the run ends: its room comes back for the
      // run's next saves.
      if (t_expectedOrigin) t_expectedOrigin->DocumentReplaced(replaced.Release());
      return true;
    }
    return false;
  } catch (const std::bad_alloc&) {
    NoteFailedAllocation();
    return false;
  }
}

const Char* SystemFolderOnPath(const Filename& path) {
#if defined(_WIN32)
  (void)path;
  return nullptr;
#else
  Filename at(path);
  while (at.Content() && !at.IsMemoryFile()) {
    const std::vector<Utf16Char> units = ToPlatformPath(at.GetString());
    if (units.empty()) return nullptr;
    Int32 refusal = PLATFORM_FOLDER_NOT_OPENED;
    errno = 0;
    PlatformFolderRelease(PlatformFolderBind(units.data(), refusal));
    if (refusal != PLATFORM_FOLDER_NOT_OPENED) return SystemFolderNamed(refusal);
    // A folder not judged for want of memory is told to the caller as such.
    if (errno == ENOMEM) NoteFailedAllocation();
    // Only a name missing on the way (or a file where a folder would be) leads further up.
    if (errno != ENOENT && errno != ENOTDIR) return nullptr;
    const Filename up = at.GetDirectory();
    if (up.Failed() || up.GetString() == at.GetString()) return nullptr;
    at = up;
  }
  return nullptr;
#endif
}

#if !defined(_WIN32)
const Char* SystemFolderOfDescriptor(int fd) { return SystemFolderNamed(PlatformFolderJudge(fd)); }
#endif

TemporaryFileWatch SetTemporaryFileWatch(TemporaryFileWatch watch) { return g_temporaryWatch.exchange(watch); }

void WatchTemporaryFile(const String* temporary, int folder, const String* name, const PlatformFileIdentity* made) {
  TellWatch(temporary, folder, name, made);
}

BoundFolderWatch SetBoundFolderWatch(BoundFolderWatch watch) { return g_boundFolderWatch.exchange(watch); }

TemporaryNameNoise SetTemporaryNameNoise(TemporaryNameNoise noise) {
  return g_nameNoise.exchange(noise ? noise : DefaultNameNoise);
}

}  // namespace scenedoc
