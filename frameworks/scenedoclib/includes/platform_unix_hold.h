// The part of the file holds (platform_file.h) that the Linux and the macOS layers share: both lock
// with flock, whose lock belongs to the open file and lasts while any descriptor of it is open.
// Both also write a whole file into a folder they opened once (PlatformFolder): what the folder's
// path names later, a link put in place of one of its folders, cannot move the write elsewhere.
#pragma once

#include "platform_file.h"
#include "scenedoc_types.h"

namespace scenedoc {

struct PlatformHold;

// A hold on the open file of the descriptor fd (which stays the caller's), named path; a name in
// the folder of the descriptor folder when that is not AT_FDCWD, which must stay open as long as
// the hold. newMode is the mode, before the umask, that the layer gives a file it creates by name:
// PlatformHeldReplace gives it to the held file where it takes no older file's place, unless
// createdPlain says the file was created with that mode, so that it has what the system gives it.
PlatformHold* HoldOpenDescriptor(int fd, const Utf16Char* path, int folder, unsigned newMode, Bool createdPlain);

// Whether name in the folder of the descriptor folder is a regular file (not followed if a link):
// one that a whole file written there will replace. True also for a name that cannot be looked up.
Bool PlatformNamesRegularFile(int folder, const Utf16Char* name);

// An opened folder that a whole file is written into.
struct PlatformFolder;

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
int PlatformFolderDescriptor(const PlatformFolder* folder);

// OpenSystemFile's PLATFORM_OPEN_CREATENEW of name, a plain name, in the folder, to take the place
// of replaces, a plain name there. Where replaces is a regular file, the new one is readable and
// writable by its owner alone (0600) until PlatformHeldReplace gives it that file's rights: a
// temporary of a document no other user may read is no copy others can read while it is written.
// Otherwise it is created as a file of its name would be, so that the umask or the folder's
// default ACL applies as the system applies them. path is the file's whole path, for what the
// macOS layer sets by path only (type and creator).
PlatformFile* OpenSystemFileIn(const PlatformFolder* folder, const Utf16Char* name, const Utf16Char* replaces,
                               const Utf16Char* path, Int32 type, Int32 creator);

// PlatformFileHold of a file that OpenSystemFileIn created as name in the folder, which must stay
// bound as long as the hold. PlatformHeldReplace's to is then a plain name in that folder.
// PlatformHeldReplace gives the held file, before it moves, the owner and group of the regular file
// it replaces where the user may give them (root may), then its access ACL (Linux) and its
// permission bits (set-id bits aside). Where the group cannot be given, the group's bits and the
// ACL are dropped and others keep only what the old group had, so that no one may do more with
// the file than before. In place of no file, or of a link (which is replaced, not written
// through), it gets what a file created by its name gets.
PlatformHold* PlatformFileHoldIn(PlatformFile* file, const PlatformFolder* folder, const Utf16Char* name);

// PlatformListFolder of the folder, and PlatformFileRemoveUnheld of a plain name in it.
Bool PlatformListFolderIn(const PlatformFolder* folder, Bool (*found)(const Utf16Char* name, void* context),
                          void* context);
Bool PlatformFileRemoveUnheldIn(const PlatformFolder* folder, const Utf16Char* name);

}  // namespace scenedoc
