// Files, folders and variables named in UTF-8, on every platform: on Windows through the
// wide-character calls, so that names outside the ANSI code page work as well.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host_types.h"

namespace host {

#if defined(_WIN32)
std::wstring WidePath(const std::string& utf8);
std::string Utf8Path(const std::wstring& wide);
#endif

// Closes on every way out of the scope, an exception's included.
struct NativeFileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using NativeFile = std::unique_ptr<std::FILE, NativeFileClose>;

// An open the system had no memory for, like a listing below, notes a failed allocation
// (scenedoc::NoteFailedAllocation), so that it is told as out of memory and not as a missing file.
NativeFile OpenNativeFile(const std::string& path, const char* mode);
bool IsNativeFolder(const std::string& path);
bool IsNativeFile(const std::string& path);
// What stands at path, its last part not followed, in a line's words: "a folder", "a file", "a link",
// "a link that leads nowhere", or what else it is ("a fifo", ...); empty where nothing is there or it
// cannot be looked at.
std::string NativeEntryKind(const std::string& path);
#if !defined(_WIN32)
// What an entry of that mode that is no regular file, folder nor link is ("a fifo", "a socket", ...).
const char* NativeSpecialKind(unsigned mode);
#endif
// Creates one folder; true when it was made or is a folder already.
bool MakeNativeFolder(const std::string& path);
bool RenameNativeFile(const std::string& from, const std::string& to);
bool RemoveNativeFile(const std::string& path);
// The names in a folder (without "." and ".."), unsorted; none when it cannot be read.
std::vector<std::string> ListNativeFolder(const std::string& path);
// An environment variable's value; empty when it is not set.
std::string NativeVariable(const char* name);
// The path made absolute against the current folder and normal, naming the file the system opens
// for it: no ".", ".." or doubled separators, links kept by their names. The path unchanged when
// the current folder cannot be had. Windows itself takes ".." by the text of the path (its path
// calls cut it before any link is looked at), and so does this there.
std::string AbsoluteNativePath(const std::string& path);
#if !defined(_WIN32)
// An absolute '/'-separated path without ".", ".." or doubled separators ("/.." is "/"), as the
// system resolves it: a ".." after a folder goes back by the text, while one after a link is taken
// from where the link leads (the part before it is resolved, with every link in it). After a link
// that leads to no folder the rest stays as written. Any other path unchanged.
std::string SystemNormalPath(const std::string& path);
#endif

// A path as people and programs write it, as a Filename of this platform. Windows takes '/' as a
// folder separator too, but file names split only at the backslash, so on Windows every '/'
// becomes one (a "preset://" path stays as it is); elsewhere the path is taken as it stands.
Filename PathFilename(const std::string& utf8);
Filename PathFilename(const Filename& name);

}  // namespace host
