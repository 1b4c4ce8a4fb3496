// A host hands plug-ins full paths: every file and folder the command line names is made
// absolute against the current folder before any action runs.
#pragma once

#include "host_native_files.h"
#include "runner_options.h"

namespace runner {

void MakePathsAbsolute(Options& options);

// Whether a name is UTF-8 text: the host carries every name exactly from UTF-8 to the system's, and
// bytes of another encoding (a Latin-1 name on Linux) name no file it can carry.
bool IsUtf8Name(const std::string& name);
// Why a name given and its full path are refused, to follow "OPTION NAME: "; empty when both are
// UTF-8 text. Where the name given is text, the current folder's name is what is not.
std::string WhyNoUtf8Name(const std::string& given, const std::string& full);

// Every file and folder the command line and the variables name (--home, --plugin, the files of the
// actions, VEMRO_HOST_HOME, (POSIX) HOME where it names the home, VEMRO_HOST_PLUGINS where it names the
// plug-ins) is UTF-8 text, and so is the full path of each once made absolute (the current folder's
// name is part of it); false with the option, the name as given and why in error.
bool CheckNamesAreText(const Options& given, const Options& absolute, std::string& error);

// Every --save target (made absolute) can be written, as far as can be told before anything
// runs: its folder is a folder the user may write into, and the target is a file or nothing (no
// folder, nor a name written as one, nor a device, pipe or socket); false with the target and the
// reason in error, the system's where it cannot look the path up. Nor is a target the scene file
// that an --open or --import of the run reads, by whatever name (the save would replace the scene).
// An existing target that is not a .c4d document nor an empty file (a link: the file it leads
// to) is refused too, naming what it is, and (POSIX) a file the user may not write, a file no one
// has the write bit of for root, as read-only.
bool CheckSaveTargets(const Options& options, std::string& error);

// The target once more, right before its save: what an earlier action wrote there since the
// check (a texture of the import, a file made read-only) is judged as a target that was there
// from the start.
bool CheckSaveTargetAtSave(const std::string& target, std::string& error);

// Every file that --open, --import or --load reads (made absolute) is a regular file or nothing
// yet (which the action tells): a device, pipe or socket, whose open may wait for ever, and a
// folder are refused, false with the file and its kind in error.
bool CheckFilesRead(const Options& options, std::string& error);

// The system's own folder ("/dev", "/proc" or "/sys") that a folder the run would make or write
// into leads into, one rule for homes and folder answers: by its path's text, its folders' links
// resolved and a link at its end followed (a link to a folder not made yet leads there too), as a
// save target is judged, or by the folder the system opens for it (the nearest on its path that
// exists), as the library judges what it writes into: a bind mount of one of them, a file system
// mounted below one. Null for any other folder, where memory ran out, and on Windows.
const char* SystemFolderLedTo(const std::string& folder);

// The home (named as the user named it: "--home", "VEMRO_HOST_HOME" or "the home", the default)
// can hold the stored settings and the import's material files: it is a folder the user may
// write into, or missing where it can be made (the nearest folder that exists may be written
// into), and leads into no system folder (SystemFolderLedTo); false with the home and the reason
// in error.
bool CheckHome(const std::string& home, const std::string& named, std::string& error);

#if !defined(_WIN32)
// The user's home folder where HOME is unset, empty or no full path: the one the system's user
// database gives the user, without a separator at its end. False, with why and what names a home
// instead in error, where it gives none (or one that is no full path).
bool UserHomeWithoutHome(std::string& folder, std::string& error);
#endif

// Opens a file given to read without waiting for it: one that is no regular file nor a folder
// (a fifo or a device put in its place after the check) is not opened, and why says its kind;
// why has the system's reason for any other failure. A folder opens where the system lets it.
host::NativeFile OpenToRead(const std::string& file, std::string& why);

// Tells on standard error that a file cannot be read, with the system's reason; where the system
// finds it readable, only when always is set. True when it told.
bool TellUnreadable(const std::string& file, bool always);

}  // namespace runner
