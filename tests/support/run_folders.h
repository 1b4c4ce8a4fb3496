// The folders one run of the runner may write into, and what it left anywhere else. A run's
// folders sit together in one folder of the run's own: the scene's folder (the scene, the saved
// document and the textures' tex/ folder), the home, and the working folder the run starts in,
// which must stay empty. A path cut short lands beside them (a sibling "<scene folder>tex", a
// "temp" in the working folder) or at the root of the file system ("/temp"), so those places are
// looked at too; and no temporary of a write may be left anywhere.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "test_temp_folder.h"

namespace vemrotest {

struct RunFolders {
  std::string top;    // holds the three below and nothing else
  std::string scene;  // the scene's folder
  std::string home;
  std::string work;   // the working folder the run starts in
};

// The top folder's name is prefix and 16 hexadecimal digits, so that the paths of two runs have
// the same length (see SameFolderAs).
inline RunFolders MakeRunFolders(const std::string& prefix) {
  namespace fs = std::filesystem;
  static std::atomic<unsigned long long> counter{0};
  const auto seed = static_cast<unsigned long long>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  RunFolders f;
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  for (int attempt = 0; attempt < 100 && f.top.empty(); ++attempt) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", seed * 0x9e3779b97f4a7c15ull + counter.fetch_add(1));
    const fs::path top = base / (prefix + digits);
    if (fs::create_directory(top, ec)) f.top = top.generic_string();
  }
  f.scene = f.top + "/scene";
  f.home = f.top + "/home";
  f.work = f.top + "/work";
  fs::create_directory(f.scene, ec);
  fs::create_directory(f.work, ec);
  return f;
}

// The bytes of a file a run wrote with its top folder's path (as UTF-8 or as UTF-16 in either
// byte order) replaced by another run's of the same length: documents hold the full paths of the
// scene's folder and its textures.
inline std::string SameFolderAs(std::string bytes, const std::string& top, const std::string& otherTop) {
  if (top.size() != otherTop.size() || top.empty()) return bytes;
  const auto widened = [](const std::string& text, bool bigEndian) {
    std::string wide;
    for (const char c : text) wide += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return wide;
  };
  const std::pair<std::string, std::string> forms[] = {
      {top, otherTop}, {widened(top, true), widened(otherTop, true)}, {widened(top, false), widened(otherTop, false)}};
  for (const auto& form : forms)
    for (size_t at = bytes.find(form.first); at != std::string::npos; at = bytes.find(form.first, at + 1))
      bytes.replace(at, form.first.size(), form.second);
  return bytes;
}

// The names at the root of the file system.
inline std::set<std::string> RootNames() {
  return FolderNames(std::filesystem::path("/").root_path().string());
}

// A whole-file write's temporary ("NAME.~save...") or a texture's (".vemro-part-...").
inline bool IsWriteTemporary(const std::string& name) {
  return name.find(".~save") != std::string::npos || name.rfind(".vemro-part-", 0) == 0;
}

// What the run left where it does not belong, one line each: anything in the top folder but the
// run's folders, anything in the scene's folder but sceneFiles and tex/, anything in the working
// folder, any temporary of a write, and any name at the root that rootBefore does not hold.
inline std::vector<std::string> RunStrays(const RunFolders& f, const std::set<std::string>& sceneFiles,
                                          const std::set<std::string>& rootBefore) {
  namespace fs = std::filesystem;
  std::vector<std::string> strays;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(f.top, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string relative = it->path().lexically_relative(f.top).generic_string();
    const std::string name = it->path().filename().string();
    const std::string first = relative.substr(0, relative.find('/'));
    const bool inScene = it.depth() == 1 && first == "scene";
    if (IsWriteTemporary(name))
      strays.push_back("a temporary left: " + relative);
    else if (it.depth() == 0 && first != "scene" && first != "home" && first != "work")
      strays.push_back("beside the run's folders: " + relative);
    else if (inScene && sceneFiles.count(name) == 0 && !(name == "tex" && it->is_directory()))
      strays.push_back("in the scene's folder: " + relative);
    else if (it.depth() > 0 && first == "work")
      strays.push_back("in the working folder: " + relative);
  }
  if (ec) strays.push_back("the run's folders cannot be listed: " + ec.message());
  for (const std::string& name : RootNames())
    if (rootBefore.count(name) == 0) strays.push_back("at the root of the file system: /" + name);
  return strays;
}

}  // namespace vemrotest
