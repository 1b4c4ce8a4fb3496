// The shared library as the plug-in sees it: loaded by path, five C functions and nothing else.
#include <algorithm>
#include <cstdio>
#include <set>

#include "materialfile_fixture.h"

namespace mftest {
namespace {

TEST(MaterialFileLibrary, LivesInTheScenedocFolderAndAnswersItsBuild) {
  const std::string path = VEMRO_SCENEDOC_LIBRARY;
#if defined(_WIN32)
  EXPECT_NE(path.find("/scenedoc/VEMRO_scenedoc_v20_vc14_x64.dll"), std::string::npos) << path;
#else
  EXPECT_NE(path.find("/scenedoc/VEMRO_scenedoc_v20.so"), std::string::npos) << path;
#endif
  Library lib(VEMRO_SCENEDOC_LIBRARY);
  ASSERT_NE(lib.handle, nullptr) << Library::Error();
  const std::pair<const char*, int32_t> answers[] = {
      {"GetDllVersion", 262}, {"GetCompilerVersion", 1900}, {"GetPlatform", 64}};
  for (const auto& [name, value] : answers) {
    auto fn = reinterpret_cast<VemroScenedocVersionFn>(lib.Find(name));
    ASSERT_NE(fn, nullptr) << name;
    EXPECT_EQ(fn(), value) << name;
  }
  // The library's own classes stay inside it.
  EXPECT_EQ(lib.Find("_ZN8scenedoc16NewSceneDocumentEv"), nullptr);
}

TEST(MaterialFileLibrary, ExportsExactlyTheFiveFunctions) {
  EXPECT_EQ(ExportedSymbols(VEMRO_SCENEDOC_LIBRARY), (std::set<std::string>{"CreateScenedocMaterialFile", "GetCompilerVersion", "GetDllVersion",
                                            "GetPlatform", "SetScenedocTemporaryFileWatch"}));
}

#if defined(__linux__)
// Loaded at run time, the library's thread-locals would get each thread's block from malloc on
// first use, and the system ends the process when that allocation fails: they must lie in the
// static block, which needs no relocation of a module's dynamic block.
TEST(MaterialFileLibrary, ItsThreadLocalsNeedNoBlockOfTheirOwn) {
  FILE* pipe = popen((std::string("readelf -rW '") + VEMRO_SCENEDOC_LIBRARY + "' 2>&1").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::vector<std::string> own;
  char line[512];
  while (fgets(line, sizeof line, pipe)) {
    out += line;
    // Those of the C++ library it imports (name@version) lie in that library's block, made when
    // the program started.
    const std::string text(line);
    if (text.find("DTPMOD64") != std::string::npos && text.find('@') == std::string::npos) own.push_back(text);
  }
  ASSERT_EQ(pclose(pipe), 0) << out;
  EXPECT_NE(out.find("Relocation section"), std::string::npos) << out;
  EXPECT_EQ(own, std::vector<std::string>{});
}
#endif

// What the watch was told, in order: each path as UTF-8 ("" for none), then " in folder" with
// the name where a folder's descriptor came with it, and " made" where the file made did.
std::vector<std::string> g_told;

std::string Units(const uint16_t* text) {
  std::string units;
  for (const uint16_t* unit = text; unit != nullptr && *unit != 0; ++unit) units += static_cast<char>(*unit);
  return units;
}

extern "C" void RecordTemporary(const uint16_t* temporary, int folder, const uint16_t* name,
                                const VemroScenedocFileIdentity* made) {
  g_told.push_back(Units(temporary) + (folder >= 0 ? " in folder " + Units(name) : "") + (made ? " made" : ""));
}

TEST(MaterialFileLibrary, TellsTheWatchOfTheTemporaryFileItWrites) {
  Library lib(VEMRO_SCENEDOC_LIBRARY);
  ASSERT_NE(lib.handle, nullptr) << Library::Error();
  auto setWatch = reinterpret_cast<VemroScenedocSetWatchFn>(lib.Find("SetScenedocTemporaryFileWatch"));
  auto create = reinterpret_cast<VemroScenedocCreateFn>(lib.Find("CreateScenedocMaterialFile"));
  ASSERT_NE(setWatch, nullptr);
  ASSERT_NE(create, nullptr);
  const std::string dir = MakeTempFolder();
  // The library names its temporary beside the target, as the platform writes paths.
  const std::string path = vemrotest::NativePath(dir + "/materials.c4d");
  const RecordSet records({{"Wall", {Num("VER", "MAIN", 1), Num("VER", "SUB", 9), Num("CHCOL", "BRIGHTNESS", 0.5)}}});
  g_told.clear();
  setWatch(RecordTemporary);
  EXPECT_EQ(create(path.c_str(), "", records.data(), records.size(), 1.0, 1.0, 3), 1);
  setWatch(nullptr);
  ASSERT_EQ(g_told.size(), 3u);
  EXPECT_EQ(g_told[0].rfind(path + ".~save", 0), 0u) << g_told[0];
  // Made in the folder the library opened, the file is named there too (Linux and macOS).
  const std::string temporary = g_told[0].substr(0, g_told[0].find(' '));
#if defined(_WIN32)
  EXPECT_EQ(g_told[0], temporary);
#else
  EXPECT_EQ(g_told[0], temporary + " in folder " + temporary.substr(temporary.rfind('/') + 1));
#endif
  EXPECT_EQ(g_told[1], g_told[0] + " made");
  EXPECT_EQ(g_told[2], "");
  // Cleared, the watch hears nothing more.
  EXPECT_EQ(create(path.c_str(), "", records.data(), records.size(), 1.0, 1.0, 3), 1);
  EXPECT_EQ(g_told.size(), 3u);
  vemrotest::RemoveTree(dir);
}

TEST(MaterialFileLibrary, WritesAFileThroughTheLoadedLibrary) {
  Library lib(VEMRO_SCENEDOC_LIBRARY);
  ASSERT_NE(lib.handle, nullptr) << Library::Error();
  auto create = reinterpret_cast<VemroScenedocCreateFn>(lib.Find("CreateScenedocMaterialFile"));
  ASSERT_NE(create, nullptr);
  const std::string dir = MakeTempFolder();
  const std::string path = dir + "/m\xc3\xa4terial.c4d";  // UTF-8 reaches the file layer unchanged
  const RecordSet records({{"Wall", {Num("VER", "MAIN", 1), Num("VER", "SUB", 9), Num("CHCOL", "BRIGHTNESS", 0.5)}}});
  EXPECT_EQ(create(path.c_str(), "", records.data(), records.size(), 1.0, 1.0, 3), 1);
  DocPtr doc(LoadDocument(Filename(String(path.c_str(), STRING_ENCODING_UTF8)), 3));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(MaterialNames(doc.get()), (std::vector<std::string>{"0"}));
  vemrotest::RemoveTree(dir);
}

}  // namespace
}  // namespace mftest
