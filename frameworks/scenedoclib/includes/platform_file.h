// OS-level byte files of the library, one implementation per platform (every function below must
// exist in each). BaseFile does its own buffering, positions and error bookkeeping on top of this;
// the functions here only talk to the system.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class String;

// An open file of the platform layer (a buffered stream). Opaque to the library.
struct PlatformFile;

// Open modes. Every mode opens binary (no text translation), not inherited by child processes,
// and creates missing files with read and write permission for the user.
enum : Int32 {
  PLATFORM_OPEN_APPEND = 0,      // write only, create if missing, no truncation; others may not read or write
  PLATFORM_OPEN_READ = 1,        // read only, must exist; others may read but not write
  PLATFORM_OPEN_WRITE = 2,       // write only, create and truncate; others may not read or write
  PLATFORM_OPEN_READWRITE = 3,   // read and write, create if missing, no truncation; exclusive
  PLATFORM_OPEN_SHAREDREAD = 5,  // read only, must exist; others may read and write
  // The library's own: write only, a new file; fails on any entry of that name, a link (even a
  // dangling one) included; others may not read or write (on Windows they may delete its name,
  // which Windows does once the file is closed).
  PLATFORM_OPEN_CREATENEW = 0x100,
};

// Seek origins of PlatformFileSeek.
enum : Int32 { PLATFORM_SEEK_SET = 0, PLATFORM_SEEK_CUR = 1, PLATFORM_SEEK_END = 2 };

// Opens the file named by a zero-terminated UTF-16 path. Returns null when the file cannot be
// opened, including when the sharing of the mode is refused because another open of the same
// file (in this or another process) conflicts with it. Never blocks waiting for a lock. Mode 2
// truncates only once the file is held exclusively. type and creator are four-character codes
// (first character in the most significant byte) for platforms that keep such codes with a file
// written in mode 2; 0 leaves them as they are; other platforms ignore them.
// A free function of this layer rather than a member of BaseFile: every system call lives here.
PlatformFile* OpenSystemFile(const Utf16Char* path, Int32 mode, Int32 type, Int32 creator);

// Sets the stream's own buffering: size 0 turns it off, otherwise a full buffer of that size.
// Must be called right after the open, before any other operation. False on failure.
Bool PlatformFileSetBuffer(PlatformFile* file, Int64 size);

// Reads up to n bytes; returns the number read (0..n). A short count is either the end of the
// file (PlatformFileAtEnd true) or an error.
Int64 PlatformFileRead(PlatformFile* file, void* dst, Int64 n);

// True once a read has hit the end of the file.
Bool PlatformFileAtEnd(PlatformFile* file);

// Writes n bytes; returns the number written (fewer than n on failure).
Int64 PlatformFileWrite(PlatformFile* file, const void* src, Int64 n);

// Moves the stream with a 64-bit offset from the given origin; false when it fails.
Bool PlatformFileSeek(PlatformFile* file, Int64 offset, Int32 origin);

// The stream's current 64-bit position, -1 when it cannot be taken.
Int64 PlatformFileTell(PlatformFile* file);

// Flushes and closes the stream and releases the handle, also when closing fails (then false).
Bool PlatformFileClose(PlatformFile* file);

// Moves the file at from to the path to, replacing a file already there in one step: a reader
// finds either the old or the new file, never none. The new contents are flushed to the disk
// first, with the file's lock held (as by a writer) until it has moved, where the platform locks.
// Both paths name the same folder. False when it fails (the lock is held elsewhere, for one); to
// is then untouched.
Bool PlatformFileReplace(const Utf16Char* from, const Utf16Char* to);

// Deletes the file (not a folder). False when it cannot.
Bool PlatformFileRemove(const Utf16Char* path);

// A file as the system knows it, whatever names it: its device and number (on Windows its
// volume's serial number and its index on that volume).
struct PlatformFileIdentity {
  UInt64 device = 0;
  UInt64 number = 0;
};

// The identity of the open file. False when the system cannot tell it.
Bool PlatformFileIdentify(PlatformFile* file, PlatformFileIdentity& identity);

// Deletes the regular file at path (a link is not followed) only while path names the file of
// identity: never one that took its place since (moved or linked there). False when nothing was
// deleted. Allocates nothing on Windows.
Bool PlatformFileRemoveIdentified(const Utf16Char* path, const PlatformFileIdentity& identity);

// A second hold on a file opened for writing: the lock the open took (on Windows: an open handle,
// which shares nothing but the deletion of its name) lasts until the hold is released, also after
// the file itself is closed. A writer keeps its temporary file so from its creation until it has
// moved, so that no one takes it for a file whose writer is gone (PlatformFileRemoveUnheld).
struct PlatformHold;

// Takes a hold on the open file, whose path is given as it was opened. Null when it cannot be
// taken (errno is ENOMEM when memory ran out). What the held file's name needs is allocated here,
// so that removing it later needs no memory.
PlatformHold* PlatformFileHold(PlatformFile* file, const Utf16Char* path);

// Moves the held file onto the path to (in the same folder) as PlatformFileReplace does, the hold
// kept throughout. False when it fails, when the held name no longer names the held file, or (on
// Linux and macOS) when to names something other than a file or a link, such as a device (errno
// EEXIST) or a folder (EISDIR); to is then untouched (errno is ENOMEM when memory ran out).
Bool PlatformHeldReplace(PlatformHold* hold, const Utf16Char* to);

// Deletes the held file's name while that still names the held file. Allocates nothing. False when
// nothing was deleted.
Bool PlatformHeldRemove(PlatformHold* hold);

// Releases the hold (null is ignored).
void PlatformHoldRelease(PlatformHold* hold);

// Deletes the file only when no opener holds it: the lock a file opened in any mode but
// PLATFORM_OPEN_SHAREDREAD holds until it is closed is taken without waiting (on Windows: the file
// opens only when no other handle is open on it), and the name must still be that file when it is
// deleted. A link, a folder or another entry that is not a plain file is neither followed nor
// removed, nor is a file on a file system without locks. False when nothing was deleted.
Bool PlatformFileRemoveUnheld(const Utf16Char* path);

// Calls found(name, context) with each entry of the folder but "." and "..": its name alone,
// zero-terminated UTF-16 (names that are no valid text in the system's encoding are left out).
// found returns false to stop. False when the folder cannot be read.
Bool PlatformListFolder(const Utf16Char* folder, Bool (*found)(const Utf16Char* name, void* context),
                        void* context);

// Local date and time of a file.
struct PlatformFileTime {
  UInt16 year;
  UInt16 month;
  UInt16 day;
  UInt16 hour;
  UInt16 minute;
  UInt16 second;
};

// which: 0 creation, 1 last write, 2 last access. False when the file or the time is not
// available (a time of zero counts as not available) or which is another value; out is then
// all zero.
Bool PlatformFileQueryTime(const Utf16Char* path, Int32 which, PlatformFileTime& out);

// A file name as stored in a scene file of the given file version, put into this platform's form:
// the macOS layer turns the classic Mac paths of old files into POSIX paths; the other platforms
// keep names as stored. A name the platform cannot convert is kept as stored.
void PlatformStoredFileName(Int32 fileVersion, String& name);

}  // namespace scenedoc
