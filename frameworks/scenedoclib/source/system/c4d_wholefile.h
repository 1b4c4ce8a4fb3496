// Disk files written whole: into a new file beside the target, which then takes the target's place,
// so that a write that fails or breaks off leaves an older file at the target as it was.
#pragma once

#include "c4d_filename.h"
#include "c4d_string.h"
#include "platform_file.h"
#include "scenedoc_types.h"

namespace scenedoc {

// What a writer did with the temporary name it was given.
enum class WholeFileWrite { Written, NotOpened, Failed };
// Creates the file at temporary (BASEFILE_MODE_WRITENEW or HYPERFILE_MODE_WRITENEW, so that a
// name someone else took, a link included, gives NotOpened), writes it and closes it. Written
// only when all of it was written and closed.
using WholeFileWriter = WholeFileWrite (*)(const Filename& temporary, void* context);

// Writes the disk file name through writer at a temporary name beside it (name's file name,
// ".~save" and 16 hex digits; a taken name is passed over for another), then moves that file onto
// name in one step. A long file name gives up its end to the temporary's mark, so that a temporary
// name fits wherever name does. A failed write, or one that throws, removes its temporary; an older
// file at name is then left as it was. Before anything is written, temporaries of name whose writer
// is gone (a run killed while it wrote) are removed: every write holds its temporary (a lock, or on
// Windows an open handle) from its creation until it has moved, and a temporary that is held is
// never touched. False for a memory or a folder name, when the writer fails, when the file cannot
// take name's place, and when an allocation failed on the way (a throw of std::bad_alloc
// included, which is counted as a failed allocation and does not leave here).
// On Linux and macOS name's folder is opened once, before anything is written (or was, with the
// origin expected on the thread: WholeFileOrigin), and the temporary is created, moved and removed
// in the folder opened, whatever its path names later. A folder
// that is /dev, /proc or /sys, on one of their file systems (a bind mount of /dev), or below one
// of them (/dev/shm, a file system of its own) is written nothing: false, errno EPERM, and reason
// (when given) says why. There the document name names when the write begins (or the origin
// expected on the thread, WholeFileOrigin) is looked at once, and the new file takes its owner,
// group, permission bits (and on Linux its ACL and extended attributes, a file capability aside)
// from that document alone, whatever takes the name meanwhile; a file that does, is replaced. In a
// sticky folder others may write into, a file owned by neither the user nor the folder's owner is
// no such document. A fifo, device or folder at the name when the file would move fails the write
// (errno EEXIST, EISDIR for a folder) and is left, and so does a link to one; a link to a file or
// to nothing is replaced, never followed.
// Where the write went through but could not keep some of that (the user may not give the new file
// another owner, a group it is not in, an attribute of the kind), reason (when given) says so, a
// line each for access and attributes, each beginning with name: made before the file moves, so
// that once it has moved nothing is left to fail.
Bool WriteWholeFile(const Filename& name, WholeFileWriter writer, void* context, String* reason = nullptr);

// What a disk file name names before a WriteWholeFile of it is asked for (a run identifies its
// save targets as it begins, before its import), on Linux and macOS: the name's folder, opened and
// judged as WriteWholeFile judges it, and the document that write is to take its rights from
// (PlatformIdentifyOrigin, platform_unix_hold.h): the folder held until this goes, the document
// until a write replaced it (DocumentReplaced; where no name is left to the file, every origin
// that holds it lets it go then), so that its room comes back while the run goes on.
// While it is expected on a thread (WholeFileOriginExpected), that thread's WriteWholeFile writes
// into that folder, not into the one its path names by then, and takes the new file's rights from
// that document alone, whatever its name names by then; where the name named no such document, it
// gets what a file created by its name gets. A file put at the name since, or one that took the
// document's place, gives nothing, and is replaced as a save replaces a file. Where the folder's
// path leads elsewhere by the time the file would move (the folder was moved away, or a link,
// another folder or a file put in its place), the write fails and leaves both folders as they were:
// it never lands in a folder other than the one identified, and the file is not put where its path
// no longer names it. A later write of a name whose document was replaced takes what that write
// took. Nothing on Windows, where the write goes by path and the new file takes its folder's
// inherited rights.
struct PlatformOrigin;
struct PlatformFolder;
struct PlatformReplaced;
class WholeFileOrigin {
 public:
  explicit WholeFileOrigin(const Filename& name);
  ~WholeFileOrigin();
  WholeFileOrigin(const WholeFileOrigin&) = delete;
  WholeFileOrigin& operator=(const WholeFileOrigin&) = delete;

  // False where the name could not be looked at: errno says why (ENOMEM when memory ran out,
  // counted as a failed allocation).
  Bool Identified() const { return _identified; }
  const PlatformOrigin* Get() const { return _origin; }
  // The folder held; null on Windows, where none could be opened, and for a system folder.
  const PlatformFolder* Folder() const { return _folder; }
  // The system's own folder ("/dev", "/proc" or "/sys") the folder was judged to be; null for any other.
  const Char* SystemFolder() const { return _systemFolder; }
  // Told by the write that replaced the document, with what it read of it (which this takes): the
  // document's file is let go, and a later write of the name takes its rights from replaced.
  void DocumentReplaced(PlatformReplaced* replaced);

 private:
  PlatformOrigin* _origin = nullptr;
  PlatformFolder* _folder = nullptr;
  const Char* _systemFolder = nullptr;
  Bool _identified = false;
};

// Makes origin (null: none) the one the thread's writes take rights from while this lasts.
class WholeFileOriginExpected {
 public:
  explicit WholeFileOriginExpected(WholeFileOrigin* origin);
  ~WholeFileOriginExpected();
  WholeFileOriginExpected(const WholeFileOriginExpected&) = delete;
  WholeFileOriginExpected& operator=(const WholeFileOriginExpected&) = delete;

 private:
  WholeFileOrigin* _before;
};

// The system's own folder ("/dev", "/proc" or "/sys") that a folder is, or is on the file system
// of, judged as WriteWholeFile judges its folder: by the folder the system opens for the path, its
// links followed. A path that does not exist is judged by the deepest folder on it that does, the
// one a folder made there would be made in. Null for any other folder, for a path none of whose
// folders can be opened, where memory ran out (counted as a failed allocation), and on Windows.
const Char* SystemFolderOnPath(const Filename& path);
#if !defined(_WIN32)
// The same judgement of the folder open on the descriptor fd (which stays the caller's).
const Char* SystemFolderOfDescriptor(int fd);
#endif

// Told the path of each temporary before its file is created (made null), again with made once
// the write's open created it (the file as the system knows it, from that open), and null once
// that file has moved onto its target or is gone: a program that ends on a signal can remove the
// file it was writing, and only that file, never one moved or linked to its name since. Where the
// write made it in a folder it opened (Linux and macOS), folder is that folder's descriptor and
// name the file's name in it, so that the file is removed there, whatever the folder's path names
// by then; otherwise folder is -1 and name null. Called on the writing thread; one writer at a
// time. Null clears it; returns the watch it replaces.
using TemporaryFileWatch = void (*)(const String* temporary, int folder, const String* name,
                                    const PlatformFileIdentity* made);
TemporaryFileWatch SetTemporaryFileWatch(TemporaryFileWatch watch);

// Tells the watch of a temporary that is written and moved by other means than WriteWholeFile (a
// plug-in's file extracted beside its place, a file the material-file library writes), as
// WriteWholeFile does.
void WatchTemporaryFile(const String* temporary, int folder = -1, const String* name = nullptr,
                        const PlatformFileIdentity* made = nullptr);

// Told a write's folder (its path as in name, empty for the current folder) once it is opened
// and judged, before anything is created in it: tests change what that path names then. Null
// clears it; returns the watch it replaces.
using BoundFolderWatch = void (*)(const String& folder);
BoundFolderWatch SetBoundFolderWatch(BoundFolderWatch watch);

// The source of the numbers that make temporary names hard to guess; tests fix it to plant entries
// at the names a write will try. Null restores the default; returns the one it replaces.
using TemporaryNameNoise = UInt64 (*)();
TemporaryNameNoise SetTemporaryNameNoise(TemporaryNameNoise noise);

}  // namespace scenedoc
