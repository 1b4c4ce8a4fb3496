// A fresh folder for one test, what is in it, and its removal with everything in it, on every
// platform the suite runs on.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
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

// The names of the entries of a folder; none when it cannot be read.
inline std::set<std::string> FolderNames(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    names.insert(entry.path().filename().string());
  return names;
}

// The bytes of a file; empty when it cannot be read.
inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Removes the folder and everything in it; quiet when it is gone already.
inline void RemoveTree(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

}  // namespace vemrotest
