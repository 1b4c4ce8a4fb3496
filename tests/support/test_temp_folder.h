// A fresh folder for one test, and its removal with everything in it, on every platform the suite
// runs on.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

namespace vemrotest {

// A new, empty folder under the system's temporary folder whose name starts with prefix; the
// temporary folder itself when none can be made.
inline std::string MakeTempFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  static std::atomic<unsigned> counter{0};
  const auto seed = static_cast<unsigned long long>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path dir = base / (prefix + std::to_string(seed % 1000000007ULL) + "_" +
                                 std::to_string(counter.fetch_add(1)));
    if (fs::create_directory(dir, ec)) return dir.generic_string();
  }
  return base.generic_string();
}

// A path written with '/' as the platform writes it: file names split only at the backslash on
// Windows, as a Windows host's paths always have it.
inline std::string NativePath(std::string path) {
#if defined(_WIN32)
  for (char& c : path)
    if (c == '/') c = '\\';
#endif
  return path;
}

// Removes the folder and everything in it; quiet when it is gone already.
inline void RemoveTree(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

}  // namespace vemrotest
