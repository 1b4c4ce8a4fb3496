// Material records built in memory, runs of the export into a temporary folder, and the written
// file read back through the library.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cstring>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "VEMRO_import_c4d_RecordsMaterial.h"
#include "VEMRO_scenedoc_Exports.h"
#include "c4d_basedocument.h"
#include "c4d_basematerial.h"
#include "c4d_docsave.h"
#include "c4d_filename.h"
#include "c4d_memory.h"
#include "c4d_reflayer.h"
#include "test_temp_folder.h"

namespace mftest {

using namespace scenedoc;

// One parameter as the reader would have split it: "C4D_<group>_<parameter>[_<number>]".
struct TestParam {
  std::string group;
  std::string parameter;
  // Zero stands for no number: RecordSet then leaves the "_<number>" ending off the record's name.
  Int32 number = 0;
  // Tells which field holds the content: value for a number, text for PARAM_KIND_TEXT, and items
  // with rows and columns for PARAM_KIND_NUMBERS.
  Int32 kind = PARAM_KIND_NUMBER;
  Float64 value = 0.0;
  std::string text;
  std::vector<Float64> items;
  Int32 rows = 0;
  Int32 columns = 0;
  Int32 valid = 1;
  std::string idName;  // when empty: made from group and parameter
};

// The converter's log lines, for tests that install Collect as its sink.
inline std::vector<std::string> g_log;
// Lines pile up in g_log across the tests of one process, so a test that counts them clears the
// list first.
inline void Collect(const Char* message) { g_log.emplace_back(message); }

// The value comes before the number: Num("ShNoise", "SEED", 12, 4) is value 12 of
// C4D_ShNoise_SEED_4.
inline TestParam Num(const std::string& group, const std::string& parameter, Float64 value, Int32 number = 0) {
  TestParam p;
  p.group = group;
  p.parameter = parameter;
  p.value = value;
  p.number = number;
  return p;
}

inline TestParam Text(const std::string& group, const std::string& parameter, const std::string& text,
                      Int32 number = 0) {
  TestParam p = Num(group, parameter, 0.0, number);
  p.kind = PARAM_KIND_TEXT;
  p.text = text;
  return p;
}

// The rows are taken as given, not counted from items, so a list that isn't three long needs its
// own rows argument.
inline TestParam Vec(const std::string& group, const std::string& parameter, std::vector<Float64> items,
                     Int32 number = 0, Int32 rows = 3, Int32 columns = 0) {
  TestParam p = Num(group, parameter, 0.0, number);
  p.kind = PARAM_KIND_NUMBERS;
  p.items = std::move(items);
  p.rows = rows;
  p.columns = columns;
  return p;
}

// The version parameters every record of a given mapping version carries.
inline std::vector<TestParam> Version(Int32 main, Int32 sub) {
  return {Num("VER", "MAIN", main), Num("VER", "SUB", sub)};
}

struct TestMaterial {
  std::string name;
  std::vector<TestParam> params;
  // Setting 0 here gives a record that has parameters but counts none as valid, which is how the
  // tests build a record the export skips.
  Int32 validCount = -1;  // -1: the number of valid parameters
};

template <size_t N>
void CopyField(char (&field)[N], const std::string& text) {
  // Zeroing the field first and copying at most N - 1 bytes keeps a terminator in place: a text
  // too long for the field is cut, not run on.
  std::memset(field, 0, N);
  std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// Owns records and everything they point to.
class RecordSet {
 public:
  // Builds the records with raw pointers into params_ and items_, so they hold just as long as
  // this object lives. The records vector gets its full size before the loop, which keeps the
  // reference r valid throughout.
  explicit RecordSet(const std::vector<TestMaterial>& materials) {
    records_.resize(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
      const TestMaterial& m = materials[i];
      MaterialRecord& r = records_[i];
      std::memset(&r, 0, sizeof r);
      CopyField(r.name, m.name);
      // The array gets its final size here, because r.params will point at its first element and
      // growing it later could move it.
      std::vector<MaterialParamRecord>& params = params_.emplace_back(m.params.size());
      Int32 valid = 0;
      for (size_t k = 0; k < m.params.size(); ++k) {
        const TestParam& p = m.params[k];
        MaterialParamRecord& out = params[k];
        std::memset(&out, 0, sizeof out);
        // For group CHCOL and parameter COLOR the id is C4D_CHCOL_COLOR. With number 4 the name
        // becomes C4D_CHCOL_COLOR_4, while idName stays without the number.
        std::string id = p.idName.empty() ? "C4D_" + p.group + "_" + p.parameter : p.idName;
        CopyField(out.name, p.number ? id + "_" + std::to_string(p.number) : id);
        CopyField(out.part, "C4D");
        CopyField(out.group, p.group);
        CopyField(out.parameter, p.parameter);
        CopyField(out.idName, id);
        out.number = p.number;
        out.valid = p.valid;
        out.kind = p.kind;
        out.value = p.value;
        CopyField(out.text, p.text);
        out.rows = p.rows;
        out.columns = p.columns;
        // Without items the pointer keeps the null that memset gave it.
        if (!p.items.empty()) {
          std::vector<MaterialParamItem>& items = items_.emplace_back(p.items.size());
          for (size_t e = 0; e < p.items.size(); ++e) {
            std::memset(&items[e], 0, sizeof items[e]);
            items[e].number = p.items[e];
          }
          out.items = items.data();
        }
        if (p.valid) ++valid;
      }
      r.paramCount = static_cast<Int32>(params.size());
      r.params = params.empty() ? nullptr : params.data();
      // A given count wins over the counted one, even when they disagree: one valid parameter with
      // validCount 0 yields paramCount 1 and validParamCount 0.
      r.validParamCount = m.validCount >= 0 ? m.validCount : valid;
    }
  }
  // An empty set gives null, which differs from a real pointer passed with a count of 0.
  const MaterialRecord* data() const { return records_.empty() ? nullptr : records_.data(); }
  Int32 size() const { return static_cast<Int32>(records_.size()); }
  MaterialRecord& operator[](size_t i) { return records_[i]; }

 private:
  std::vector<MaterialRecord> records_;
  std::deque<std::vector<MaterialParamRecord>> params_;
  std::deque<std::vector<MaterialParamItem>> items_;
};

inline std::string MakeTempFolder() { return vemrotest::MakeTempFolder("vemro_materialfile_"); }

inline bool FileExists(const std::string& path) {
  // With the error code overload a failed lookup reads as "not there" instead of throwing.
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// Lets a test leave early on a failed assertion and still release the loaded document through the
// library's own function.
struct DocDeleter {
  void operator()(BaseDocument* doc) const {
    if (doc) FreeSceneDocument(doc);
  }
};
using DocPtr = std::unique_ptr<BaseDocument, DocDeleter>;

class MaterialFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh folder for each test means that a file found at path_ was written by that test's own
    // run.
    dir_ = MakeTempFolder();
    path_ = dir_ + "/materials.c4d";
  }
  void TearDown() override { vemrotest::RemoveTree(dir_); }

  // Returns the export's answer unchecked, so tests of failing runs can use it too. The fixed 1.0
  // and 3 are the factor and unit of the document's scale.
  Int32 Run(const RecordSet& records, Float64 lengthScale = 1.0, const std::string& textures = "") {
    return CreateScenedocMaterialFile(path_.c_str(), textures.c_str(), records.data(), records.size(), lengthScale,
                                      1.0, 3);
  }
  // Runs the export and loads what it wrote.
  DocPtr Convert(const std::vector<TestMaterial>& materials, Float64 lengthScale = 1.0,
                 const std::string& textures = "") {
    const RecordSet records(materials);
    // ASSERT macros need a function returning void, so these checks let the code go on, and a
    // caller may receive null.
    EXPECT_EQ(Run(records, lengthScale, textures), 1);
    DocPtr doc(LoadDocument(Filename(path_.c_str()), 3));
    EXPECT_NE(doc, nullptr);
    return doc;
  }

  std::string dir_;
  std::string path_;
};

inline std::string NameOf(const BaseList2D* node) {
  Char* text = node->GetName().GetCStringCopy(STRING_ENCODING_UTF8);
  std::string name = text ? text : "";
  // The copy belongs to the caller and goes back through MemFree; a null copy reads as an empty
  // name.
  if (text) MemFree(text);
  return name;
}

inline std::vector<std::string> MaterialNames(const BaseDocument* doc) {
  std::vector<std::string> names;
  for (const BaseList2D* m = doc->GetFirstMaterial(); m; m = static_cast<const BaseList2D*>(m->GetNext())) {
    names.push_back(NameOf(m));
  }
  return names;
}

// A built form of the library, loaded as the plug-in loads it.
#if defined(_WIN32)
struct Library {
  // A failed load leaves handle null instead of throwing, so tests check it before calling Find.
  explicit Library(const char* path) { handle = LoadLibraryA(path); }
  ~Library() {
    if (handle) FreeLibrary(static_cast<HMODULE>(handle));
  }
  // Two copies would each release the same handle.
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  void* Find(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
  }
  // Reads the thread's last error, so it has to be asked before another system call replaces it.
  static std::string Error() { return "error " + std::to_string(GetLastError()); }
  void* handle = nullptr;
};

// The names in a DLL's export table, read from the file; empty when it is no PE file.
inline std::set<std::string> ExportedSymbols(const char* path) {
  std::set<std::string> symbols;
  std::ifstream in(path, std::ios::binary);
  const std::string f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reads little-endian and yields 0 past the end of the file, so a short file needs no further
  // checks. The uint8_t casts stop bytes above 0x7f from being sign-extended.
  auto u16 = [&](size_t at) -> uint32_t { return at + 2 <= f.size() ? uint8_t(f[at]) | uint8_t(f[at + 1]) << 8 : 0; };
  auto u32 = [&](size_t at) -> uint32_t { return at + 4 <= f.size() ? u16(at) | u16(at + 2) << 16 : 0; };
  const uint32_t pe = u32(0x3c);
  if (f.size() < 0x40 || u32(pe) != 0x4550 || u16(pe + 24) != 0x20b) return symbols;  // PE32+
  // The section table follows the 4-byte signature, the 20-byte file header and the optional
  // header, whose size stands at pe + 20.
  const uint32_t sections = pe + 24 + u16(pe + 20);
  // A relative address to a file offset through the section table.
  auto offset = [&](uint32_t rva) -> size_t {
    for (uint32_t i = 0; i < u16(pe + 6); ++i) {
      const size_t s = sections + i * 40;
      // Takes the larger of the size in memory and the size on disk. For a section at address
      // 0x2000 stored at 0x1800, the address 0x2010 becomes offset 0x1810.
      const uint32_t va = u32(s + 12), size = u32(s + 8) > u32(s + 16) ? u32(s + 8) : u32(s + 16);
      if (rva >= va && rva < va + size) return rva - va + u32(s + 20);
    }
    // An address in no section maps to the end of the file, where the readers yield 0; a DLL
    // without exports thus ends with a count of 0.
    return f.size();
  };
  // In PE32+ the data directories start 112 bytes into the optional header, and the first is the
  // export table.
  const size_t dir = offset(u32(pe + 24 + 112));
  const uint32_t count = u32(dir + 24);
  const size_t names = offset(u32(dir + 32));
  for (uint32_t i = 0; i < count && names + 4 * i < f.size(); ++i) {
    const size_t at = offset(u32(names + 4 * i));
    if (at < f.size()) symbols.insert(std::string(f.c_str() + at));
  }
  return symbols;
}
#else
struct Library {
  // RTLD_NOW makes an unresolved function fail the load here, not at its first call, and
  // RTLD_LOCAL keeps the symbols out of later lookups by other libraries.
  explicit Library(const char* path) { handle = dlopen(path, RTLD_NOW | RTLD_LOCAL); }
  ~Library() {
    if (handle) dlclose(handle);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  void* Find(const char* name) const { return dlsym(handle, name); }
  static std::string Error() {
    // Calling dlerror also clears the message, so a second call in a row gives an empty text.
    const char* why = dlerror();
    return why != nullptr ? why : "";
  }
  void* handle = nullptr;
};

// The dynamic symbols a shared library defines, as `nm -D` lists them; empty when nm fails.
inline std::set<std::string> ExportedSymbols(const char* path) {
  std::set<std::string> symbols;
  FILE* pipe = popen((std::string("nm -D --defined-only '") + path + "'").c_str(), "r");
  if (!pipe) return symbols;
  char line[512];
  while (fgets(line, sizeof line, pipe)) {
    std::string text(line);
    text.erase(text.find_last_not_of("\r\n") + 1);
    // The name is the last column: "0000000000001139 T GetPlatform" gives GetPlatform.
    const size_t space = text.rfind(' ');
    symbols.insert(space == std::string::npos ? text : text.substr(space + 1));
  }
  // The exit status is known once the pipe closes; a failed listing is dropped whole so that a
  // partial one is not compared.
  if (pclose(pipe) != 0) symbols.clear();
  return symbols;
}
#endif

inline std::string LayerName(const XReflectionLayer* layer) {
  // Keeps a missing layer apart from one with an empty name.
  if (!layer) return "<none>";
  Char* text = layer->GetName().GetCStringCopy(STRING_ENCODING_UTF8);
  std::string name = text ? text : "";
  MemFree(text);
  return name;
}

// The document's material at that place. One that is not there throws, which fails the test that
// asks where using it would end the whole program.
inline BaseList2D* MaterialAt(const BaseDocument* doc, size_t index) {
  // The loop counts index down, so the message needs this copy. For index 1 it steps once and
  // stops at the second material; with a single material it reaches null and reports "no material
  // 1".
  const size_t asked = index;
  BaseList2D* m = doc != nullptr ? doc->GetFirstMaterial() : nullptr;
  while (m && index--) m = static_cast<BaseList2D*>(m->GetNext());
  if (m == nullptr) throw std::runtime_error("no material " + std::to_string(asked) + " in the document");
  return m;
}

}  // namespace mftest
