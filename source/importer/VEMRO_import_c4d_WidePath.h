// UTF-8 paths for the wide-character file calls of Windows, where names outside the ANSI code
// page are kept whole.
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

#endif
