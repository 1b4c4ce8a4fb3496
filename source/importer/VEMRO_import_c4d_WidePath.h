// UTF-8 paths for the system's file calls: on Windows turned wide, where names outside the ANSI
// code page are kept whole; elsewhere cut into a folder and the name looked up in it.
#pragma once
#if defined(_WIN32)

#include <windows.h>

#include <string>

namespace vemro {

inline std::wstring WidePathFromUtf8(const std::string& path) {
  if (path.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), &wide[0], n);
  return wide;
}

}  // namespace vemro

#else

#include <string>

namespace vemro {

// The folder part of a path ("/" for the root, "." for none) and its last name.
inline void SplitFolderAndName(const std::string& path, std::string* folder, std::string* name) {
  const std::size_t slash = path.find_last_of('/');
  *folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
  *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace vemro

#endif
