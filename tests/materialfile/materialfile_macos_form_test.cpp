// The macOS form of the library, built here from the same sources: three exports, and records laid
// out with 8-byte integers (record stride 2080, parameter stride 632).
#include <cstring>

#include "materialfile_fixture.h"

// The macOS form is built beside the Linux library only.
#if defined(VEMRO_SCENEDOC_MACOS_LIBRARY)

namespace mftest {
namespace {

constexpr size_t kRecordSize = 2080;
constexpr size_t kParamSize = 632;
constexpr size_t kItemSize = 264;

template <typename T>
void Put(std::vector<unsigned char>& bytes, size_t at, T value) {
  std::memcpy(bytes.data() + at, &value, sizeof value);
}

void PutText(std::vector<unsigned char>& bytes, size_t at, const std::string& text) {
  std::memcpy(bytes.data() + at, text.data(), text.size());
}

// One parameter in the macOS layout: names as in the common layout, then number, split flag,
// kind, rows and columns as 8-byte integers from 320, the text at 360, the real at 616 and the
// array pointer at 624.
void PutParam(std::vector<unsigned char>& params, size_t index, const TestParam& p, const void* items) {
  const size_t at = index * kParamSize;
  const std::string id = "C4D_" + p.group + "_" + p.parameter;
  PutText(params, at + 0, id);
  PutText(params, at + 64, "C4D");
  PutText(params, at + 128, p.group);
  PutText(params, at + 192, p.parameter);
  PutText(params, at + 256, id);
  Put<int64_t>(params, at + 320, p.number);
  Put<int64_t>(params, at + 328, 1);
  Put<int64_t>(params, at + 336, p.kind);
  Put<int64_t>(params, at + 344, p.rows);
  Put<int64_t>(params, at + 352, p.columns);
  PutText(params, at + 360, p.text);
  Put<double>(params, at + 616, p.value);
  Put<const void*>(params, at + 624, items);
}

TEST(MaterialFileMacosForm, ExportsOnlyTheVersionTheConversionAndTheTemporaryWatch) {
  EXPECT_EQ(ExportedSymbols(VEMRO_SCENEDOC_MACOS_LIBRARY),
            (std::set<std::string>{"CreateScenedocMaterialFile", "GetDllVersion", "SetScenedocTemporaryFileWatch"}));

  Library lib(VEMRO_SCENEDOC_MACOS_LIBRARY);
  ASSERT_NE(lib.handle, nullptr) << Library::Error();
  auto version = reinterpret_cast<VemroScenedocVersionFn>(lib.Find("GetDllVersion"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version(), 262);
}

TEST_F(MaterialFileTest, MacosFormReadsItsOwnRecordLayout) {
  // Record 1 is skipped (no valid parameters); record 2 has a vector, an enum and a shader.
  const std::vector<std::vector<TestParam>> materials = {
      {Num("VER", "MAIN", 1), Num("VER", "SUB", 9), Num("CHCOL", "BRIGHTNESS", 0.25)},
      {},
      {Num("VER", "MAIN", 1), Num("VER", "SUB", 9), Vec("CHCOL", "COLOR", {0.1, 0.2, 0.3}),
       Text("CHCOL", "MIXMODE", "Multiply"), Text("CHCOL", "TEXTURE", "4"), Num("ShNoise", "SEED", 12, 4)}};
  std::vector<unsigned char> records(kRecordSize * materials.size(), 0);
  std::deque<std::vector<unsigned char>> params;
  std::deque<std::vector<unsigned char>> items;
  for (size_t r = 0; r < materials.size(); ++r) {
    const size_t at = r * kRecordSize;
    PutText(records, at + 4, "M" + std::to_string(r));
    std::vector<unsigned char>& block = params.emplace_back(kParamSize * std::max<size_t>(1, materials[r].size()), 0);
    for (size_t k = 0; k < materials[r].size(); ++k) {
      const TestParam& p = materials[r][k];
      const void* array = nullptr;
      if (!p.items.empty()) {
        std::vector<unsigned char>& list = items.emplace_back(kItemSize * p.items.size(), 0);
        for (size_t e = 0; e < p.items.size(); ++e) Put<double>(list, e * kItemSize + 256, p.items[e]);
        array = list.data();
      }
      PutParam(block, k, p, array);
    }
    Put<int64_t>(records, at + 2056, static_cast<int64_t>(materials[r].size()));
    Put<int64_t>(records, at + 2064, static_cast<int64_t>(materials[r].size()));
    Put<const void*>(records, at + 2072, materials[r].empty() ? nullptr : block.data());
  }

  Library lib(VEMRO_SCENEDOC_MACOS_LIBRARY);
  ASSERT_NE(lib.handle, nullptr) << Library::Error();
  auto create = reinterpret_cast<VemroScenedocCreateFn>(lib.Find("CreateScenedocMaterialFile"));
  ASSERT_NE(create, nullptr);
  ASSERT_EQ(create(path_.c_str(), "", reinterpret_cast<const MaterialRecord*>(records.data()),
                   static_cast<int32_t>(materials.size()), 1.0, 1.0, 3),
            1);
  DocPtr doc(LoadDocument(Filename(path_.c_str()), 3));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(MaterialNames(doc.get()), (std::vector<std::string>{"0", "2"}));
  GeData value;
  MaterialAt(doc.get(), 0)->GetParameter(ParameterPath(2101), value, 0);
  EXPECT_DOUBLE_EQ(value.GetFloat(), 0.25);
  BaseList2D* second = MaterialAt(doc.get(), 1);
  second->GetParameter(ParameterPath(2100), value, 0);
  EXPECT_DOUBLE_EQ(value.GetVector().y, 0.2);
  second->GetParameter(ParameterPath(2103), value, 0);
  EXPECT_EQ(value.GetInt32(), 3);  // "Multiply" of enum 101
  const BaseList2D* noise = second->GetDataInstance()->GetLink(8000);
  ASSERT_NE(noise, nullptr);
  EXPECT_EQ(noise->GetType(), 1011116);
  EXPECT_EQ(noise->GetDataInstance()->GetInt32(1024), 12);
}

}  // namespace
}  // namespace mftest

#endif  // VEMRO_SCENEDOC_MACOS_LIBRARY
