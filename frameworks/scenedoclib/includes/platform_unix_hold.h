// The part of the file holds (platform_file.h) that the Linux and the macOS layers share: both lock
// with flock, whose lock belongs to the open file and lasts while any descriptor of it is open.
// Both also write a whole file into a folder they opened once (PlatformFolder): what the folder's
// path names later, a link put in place of one of its folders, cannot move the write elsewhere.
#pragma once

#include "platform_file.h"
#include "scenedoc_types.h"

namespace scenedoc {

struct PlatformHold;
// An opened folder that a whole file is written into.
struct PlatformFolder;

// The document a whole file written into a bound folder is to replace, identified before the
// write is asked for (a run identifies its save targets as it begins, before its import): the
// regular file name is then (not followed if a link), held open (Linux, so that its number passes
// to no other file) or known by its device and number (macOS). In a sticky folder that others
// than its owner may write into (as /tmp), a file owned by neither the user nor the folder's owner
// is no document: anyone may have put it there. Null, with errno, where it cannot be looked at
// (ENOMEM when memory ran out); one that names no document where name is no such file or is not
// there.
struct PlatformOrigin;
PlatformOrigin* PlatformIdentifyOrigin(const PlatformFolder* folder, const Utf16Char* name);
void PlatformOriginRelease(PlatformOrigin* origin);
struct PlatformReplaced;
// Once a write replaced the origin's document: the document's file is let go (on Linux its
// descriptor closed, so that its room comes back), and from then on PlatformIdentifyReplaced of
// the origin gives what replaced (the document as that write read it) says. On Linux, where no
// name is left to that file, every other origin that holds it (another name of the same target,
// through a link to its folder) lets it go too and gives the same from then on. Takes replaced,
// whatever the origin (null included).
void PlatformOriginReplaced(PlatformOrigin* origin, PlatformReplaced* replaced);

// The document a whole file written into a bound folder replaces, looked at once, before that file
// is created, with what the new file takes from it at its move (owner, group, permission bits; on
// Linux its access ACL and the extended attributes of the user, security and trusted kinds, a
// file capability aside). With an origin, that document is the origin's, whatever name names by
// now (on macOS, where the name names another file, as the origin was when identified); without
// one, the document is identified now, as PlatformIdentifyOrigin identifies one. A file that
// takes the name later, or takes the document's place, gives nothing. Null, with errno, where it
// cannot be looked at (ENOMEM when memory ran out); one that names no document where there is
// none.
struct PlatformReplaced;
PlatformReplaced* PlatformIdentifyReplaced(const PlatformFolder* folder, const Utf16Char* name,
                                           const PlatformOrigin* origin = nullptr);
// Whether a regular file was there (null: none).
Bool PlatformReplacesDocument(const PlatformReplaced* replaced);
void PlatformReplacedRelease(PlatformReplaced* replaced);

// A hold on the open file of the descriptor fd (which stays the caller's), named path; a name in
// the folder of the descriptor folder when that is not AT_FDCWD, which must stay open as long as
// the hold. PlatformHeldReplace gives the held file what replaced (which must outlive the hold)
// says of the document it replaces; with null, or one that names no document, the file keeps
// what it was created with, as a file created by its name.
PlatformHold* HoldOpenDescriptor(int fd, const Utf16Char* path, int folder, const PlatformReplaced* replaced);

// Gives the held file what its replaced document gives (as PlatformHeldReplace does before it moves
// the file, which then gives nothing again). False where the file could not be given its rights
// (errno ENOMEM when memory ran out).
Bool PlatformHeldTakeRights(PlatformHold* hold);

// After PlatformHeldTakeRights or PlatformHeldReplace: what of the replaced document the held file
// could not keep, one sentence a line, without the document's name ("the save could not keep the
// access of its owner (user 65534)"); empty when it kept all. Valid until the hold is released.
const char* PlatformHeldNotKept(const PlatformHold* hold);

// What the opened folder is: one to write into, or one of the system's own.
enum : Int32 {
  PLATFORM_FOLDER_BOUND = 0,
  PLATFORM_FOLDER_NOT_OPENED = 1,  // errno tells why (ENOMEM when memory ran out)
  PLATFORM_FOLDER_DEVICES = 2,     // /dev, its file system, or one of devices' terminals
  PLATFORM_FOLDER_PROCESSES = 3,   // /proc or a file system of its kind
  PLATFORM_FOLDER_SYSTEM = 4,      // /sys or a file system of its kind
};

// Opens the folder named by path (links in it followed) and judges the folder opened, not its
// path: it is refused, with the reason in refusal, when it is /dev, /proc or /sys, below one of
// them (a file system mounted there included: /dev/shm), or on the file system of one of them
// where that is a file system of its own, or on a file system of the kind of proc, sysfs or
// devpts. Null unless refusal is PLATFORM_FOLDER_BOUND.
PlatformFolder* PlatformFolderBind(const Utf16Char* path, Int32& refusal);
// The same judgement of a folder open on the descriptor fd (which stays the caller's):
// PLATFORM_FOLDER_BOUND for one to write into, PLATFORM_FOLDER_NOT_OPENED when it cannot be
// looked at.
Int32 PlatformFolderJudge(int fd);
void PlatformFolderRelease(PlatformFolder* folder);
// Whether path (links in it followed) leads to the folder opened; false where it leads elsewhere
// or nowhere, with errno 0 where it leads elsewhere, ENOENT or ENOTDIR where nothing or no folder
// is on the way, EEXIST where its last name is an entry that is neither a folder nor a link (a file
// put in the folder's place), and the system's reason where it cannot be followed (EACCES: a
// folder on it may not be searched).
Bool PlatformFolderIsAt(const PlatformFolder* folder, const Utf16Char* path);
int PlatformFolderDescriptor(const PlatformFolder* folder);

// OpenSystemFile's PLATFORM_OPEN_CREATENEW of name, a plain name, in the folder, to take the place
// of the document replaces names. Where that is a regular file, the new one is readable and
// writable by its owner alone (0600) until PlatformHeldReplace gives it that file's rights: a
// temporary of a document no other user may read is no copy others can read while it is written.
// Otherwise it is created as a file of its name would be, so that the umask or the folder's
// default ACL applies as the system applies them. path is the file's whole path, for what the
// macOS layer sets by path only (type and creator).
PlatformFile* OpenSystemFileIn(const PlatformFolder* folder, const Utf16Char* name, const PlatformReplaced* replaces,
                               const Utf16Char* path, Int32 type, Int32 creator);

// PlatformFileHold of a file that OpenSystemFileIn created as name in the folder, which must stay
// bound as long as the hold, to replace the document replaced. PlatformHeldReplace's to is then a
// plain name in that folder. PlatformHeldReplace gives the held file, before it moves, the owner
// and group of that document where the user may give them (root may), then its extended
// attributes and access ACL (Linux) and its permission bits (set-id bits aside). Where the group
// cannot be given, the group's bits and the ACL are dropped and others keep only what the old
// group had, so that no one may do more with the file than before. In place of no document, or
// of a link (which is replaced, not written through), it keeps what a file created by its name
// gets. A regular file or a link at to by the move (the document, or another put there meanwhile,
// whatever a link leads to) is replaced, as PlatformHeldReplace replaces a file; anything else there
// (a fifo, a device, a folder) is left, and the move fails with EEXIST (EISDIR for a folder).
PlatformHold* PlatformFileHoldIn(PlatformFile* file, const PlatformFolder* folder, const Utf16Char* name,
                                 const PlatformReplaced* replaced);

// PlatformListFolder of the folder, and PlatformFileRemoveUnheld of a plain name in it.
Bool PlatformListFolderIn(const PlatformFolder* folder, Bool (*found)(const Utf16Char* name, void* context),
                          void* context);
Bool PlatformFileRemoveUnheldIn(const PlatformFolder* folder, const Utf16Char* name);
// PlatformFileIdentify of the file open on the descriptor fd.
Bool IdentifyDescriptor(int fd, PlatformFileIdentity& identity);
// PlatformFileRemoveIdentified of a plain name in the folder.
Bool PlatformFileRemoveIdentifiedIn(const PlatformFolder* folder, const Utf16Char* name,
                                    const PlatformFileIdentity& identity);
// Removes the entry name in the folder where it is a link (not followed); false otherwise.
Bool PlatformLinkRemoveIn(const PlatformFolder* folder, const Utf16Char* name);

}  // namespace scenedoc
