// The scene file a document writes: header bytes, chunk order, the settings chunk, the creator
// texts, and write-read-write round trips.
#include <gtest/gtest.h>

#include "c4d_baseshader.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_scenehook.h"
#include "document_fixture.h"

namespace doctest {
namespace {

using hfbytes::FromHex;
using hfbytes::SameBytes;


TEST_F(DocumentTest, FileStartsWithSceneHeaderDocumentChunkAndHeaderChunk) {
  DocPtr doc(NewSceneDocument());
  ASSERT_NE(doc.get(), nullptr);
  const Bytes file = Save(doc.get());
  const Bytes expected = FromHex(
      "51 43 34 44 43 34 44 36 00 00 32 C8 00"  // "QC4D", ident "C4D6", version 13000, doubles
      "01 00 01 AD EB 00 00 00 00"              // chunk 110059 level 0
      "01 00 01 AD C8 00 00 00 02"              // header chunk 110024 level 2
      "0F 00 00 4E 35"                          // version 20021
      "15 00 15 00 02");                        // header flag, no preview, chunk end
  ASSERT_GE(file.size(), expected.size());
  EXPECT_TRUE(SameBytes(expected, Bytes(file.begin(), file.begin() + std::ptrdiff_t(expected.size()))));
  // The file ends with the settings chunk's end and the document's end.
  EXPECT_EQ(file[file.size() - 1], 2);
  EXPECT_EQ(file[file.size() - 2], 2);
}

TEST_F(DocumentTest, FreshDocumentWritesItsChunksInOrder) {
  DocPtr doc(NewSceneDocument());
  const Bytes file = Save(doc.get());
  EXPECT_EQ(ChunkIdsIn(file, {}), std::vector<Int32>({CHUNK_DOCUMENT}));
  EXPECT_EQ(ChunkIdsIn(file, kInDocument),
            std::vector<Int32>({CHUNK_DOCUMENT_HEADER, CHUNK_NAMEDNODE, CHUNK_LISTNODE,
                                CHUNK_DOCUMENT_RENDERDATA, CHUNK_DOCUMENT_VIEWPANELS,
                                CHUNK_DOCUMENT_SCENEHOOKS, ID_DOCUMENTPREF_CHUNK, CHUNK_DOCUMENT}));
  // Two hooks, the settings hook first.
  const std::vector<Item> items = Items(file);
  const std::vector<Int32> inHookList = {CHUNK_DOCUMENT, CHUNK_DOCUMENT_SCENEHOOKS, CHUNK_NODELIST};
  EXPECT_EQ(ChunkIdsIn(file, inHookList), std::vector<Int32>({SCENEHOOK_TYPE, SCENEHOOK_TYPE}));
  std::vector<Int32> hookIds;
  for (std::size_t i = 0; i + 1 < items.size(); ++i) {
    const Item& it = items[i];
    if (it.tag == 1 && it.chunkId == CHUNK_SCENEHOOK_DATA && it.chunkPath.size() == 4 &&
        it.chunkPath[3] == SCENEHOOK_TYPE) {
      hookIds.push_back(Int32At(file, items[i + 1]));
    }
  }
  EXPECT_EQ(hookIds, std::vector<Int32>({SCENEHOOK_SETTINGS, SCENEHOOK_TAKES}));
}

TEST_F(DocumentTest, InsertedMaterialIsWrittenBeforeEveryOtherList) {
  DocPtr doc(NewSceneDocument());
  BaseList2D* material = NewObj<BaseList2D>(NODETYPE_MATERIAL);
  ASSERT_TRUE(doc->InsertMaterial(material, nullptr));
  EXPECT_EQ(material->GetListHead(), doc->GetMaterialList());
  EXPECT_EQ(material->GetDocument(), doc.get());
  EXPECT_EQ(doc->GetFirstMaterial(), material);

  const std::vector<Int32> ids = ChunkIdsIn(Save(doc.get()), kInDocument);
  ASSERT_GE(ids.size(), 4u);
  EXPECT_EQ(ids[3], CHUNK_DOCUMENT_MATERIALS);
  EXPECT_EQ(ids[4], CHUNK_DOCUMENT_RENDERDATA);
}

TEST_F(DocumentTest, SettingsChunkHoldsItsEightyOneValuesInOrder) {
  DocPtr doc(NewSceneDocument());
  doc->GetDocumentContainer(4)->SetInt32(7, 77);
  doc->GetDocumentContainer(0)->SetInt32(8, 88);  // containers 0 to 3 are saved empty
  const Bytes file = Save(doc.get());
  const std::vector<Item> items = Items(file);
  const int start = FindChunk(items, CHUNK_DOCUMENT, kInDocument);
  ASSERT_GE(start, 0);
  EXPECT_EQ(items[start].level, DOCUMENT_SETTINGS_LEVEL);

  std::vector<const Item*> values;
  for (const Item& item : items) {
    if (item.chunkPath == kInSettings && item.tag != 2) values.push_back(&item);
  }
  // Tag of each value; 1 stands for a chunk (containers are chunks 132, the node chunk is 0).
  std::vector<int> expectedTags = {22, 15, 15};
  expectedTags.insert(expectedTags.end(), 32, 21);
  for (int t : {131, 21, 15, 131, 15, 1, 1, 1, 1, 1, 1, 1, 23, 23, 23, 1, 21, 15, 15, 19, 19, 21,
                21, 15, 21, 1, 15, 15}) {
    expectedTags.push_back(t);
  }
  expectedTags.insert(expectedTags.end(), 12, 21);
  for (int t : {1, 15, 21, 21, 21, 15}) expectedTags.push_back(t);
  ASSERT_EQ(values.size(), 81u);
  std::vector<int> tags;
  for (const Item* v : values) tags.push_back(v->tag);
  EXPECT_EQ(tags, expectedTags);

  EXPECT_EQ(Int32At(file, *values[1]), 11);     // value of 1019
  EXPECT_EQ(Int32At(file, *values[2]), 12574);  // old-style mode code
  for (int group = 0; group < 4; ++group) {
    for (int b = 0; b < 4; ++b) EXPECT_EQ(file[values[3 + group * 4 + b]->offset + 1], b < 3 ? 1 : 0);
  }
  for (int i = 19; i < 35; ++i) EXPECT_EQ(file[values[i]->offset + 1], 0) << "bool " << i + 1;
  EXPECT_EQ(values[40]->chunkId, 132);
  EXPECT_EQ(values[50]->chunkId, 0);  // the placeholder node
  EXPECT_EQ(Float64At(file, *values[54]), 0.5);
  EXPECT_EQ(Float64At(file, *values[55]), 0.5);
  EXPECT_EQ(Int32At(file, *values[61]), DOCUMENT_MODE_A);
  EXPECT_EQ(Int32At(file, *values[62]), 1);  // key interpolation
  const int keyBits[12] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(file[values[63 + i]->offset + 1], keyBits[i]) << "key bool " << i;
  EXPECT_EQ(Int32At(file, *values[76]), 1);  // auto-tangent mode
  EXPECT_EQ(file[values[77]->offset + 1], 0);
  EXPECT_EQ(file[values[78]->offset + 1], 1);
  EXPECT_EQ(file[values[79]->offset + 1], 0);  // bit 86: no start value in the original, written 0
  EXPECT_EQ(Int32At(file, *values[80]), 0);    // likewise the Int32 after the auto-tangent mode

  // Container 4 is saved with its entry, the five in front of it empty.
  for (int i = 40; i < 45; ++i) {
    const int at = int(values[i] - items.data());
    EXPECT_EQ(ChunkEnd(items, at), at + 2) << "container " << i + 1 << " is not empty";
  }
  const int c4 = int(values[45] - items.data());
  EXPECT_GT(ChunkEnd(items, c4), c4 + 2);
}

TEST_F(DocumentTest, CreatorAndSaverTextsAndIds) {
  DocPtr doc(NewSceneDocument());
  const BaseContainer& bc = doc->GetDataContainer();
  EXPECT_EQ(Text(bc.GetString(DOCUMENT_CREATOR)), "SCENEDOC Saver 20.004 - Vemro importer");
  EXPECT_EQ(bc.GetInt32(DOCUMENT_CREATOR_ID), 1033608);
  EXPECT_EQ(bc.FindIndex(DOCUMENT_SAVER), -1);
  const Int64 created = bc.GetInt64(DOCUMENT_CREATION_TIME);
  Float64 day = 0.0;
  std::memcpy(&day, &created, sizeof(day));
  DateTimeData when;
  when.FromJulianDay(day);
  EXPECT_EQ(when, (DateTimeData{2021, 3, 4, 5, 6, 7}));

  Save(doc.get());
  EXPECT_EQ(Text(bc.GetString(DOCUMENT_SAVER)), "SCENEDOC Saver 20.004 - Vemro importer");
  EXPECT_EQ(bc.GetInt32(DOCUMENT_SAVER_ID), 1033608);
  EXPECT_EQ(bc.GetInt64(DOCUMENT_SAVE_TIME), created);

  GeData shown;
  ASSERT_TRUE(doc->GetParameter(DOCUMENT_CREATOR_DISPLAY, shown));
  EXPECT_EQ(Text(shown.GetString()), "SCENEDOC Saver 20.004 - Vemro importer (#1033608)");
}

// Bytes taken by the texts lying directly in payload chunks (110064).
std::size_t FolderNameBytes(const Bytes& file) {
  std::size_t n = 0;
  for (const Item& item : Items(file)) {
    if (item.tag == 130 && !item.chunkPath.empty() && item.chunkPath.back() == 110064) n += item.size;
  }
  return n;
}

TEST_F(DocumentTest, WriteReadWriteGivesIdenticalBytes) {
  DocPtr doc(NewSceneDocument());
  doc->SetTime(BaseTime::FromFraction(5, 30));
  doc->GetDataContainer().SetString(4711, String("kept"));
  doc->GetDocumentContainer(5)->SetFloat(1, 2.5);
  BaseShader* shader = BaseShader::Alloc(SHADER_LAYER);
  shader->SetName(String("layers"));
  BaseShader* child = BaseShader::Alloc(SHADER_BITMAP);
  child->SetBitmapFile(Filename("tex/wood.jpg"));
  child->InsertUnderLast(shader);
  doc->InsertShaderLast(shader);

  const Bytes first = Save(doc.get());
  DocPtr loaded(Load(first));
  ASSERT_NE(loaded.get(), nullptr);
  EXPECT_EQ(loaded->GetTime(), BaseTime::FromFraction(5, 30));
  EXPECT_EQ(loaded->GetFileVersion(), DOCUMENT_FILE_VERSION);
  EXPECT_EQ(Text(loaded->GetDataContainer().GetString(4711)), "kept");
  EXPECT_EQ(loaded->GetDocumentContainer(5)->GetFloat(1), 2.5);
  // Take folders made in memory write their name in their payload chunk; once read back they
  // hold a plain payload slot and write an empty text there. Everything else is identical from the
  // first write, and the whole file is stable from the first reload on.
  const Bytes second = Save(loaded.get());
  EXPECT_EQ(first.size() - second.size(), FolderNameBytes(first) - FolderNameBytes(second));
  DocPtr reloaded(Load(second));
  ASSERT_NE(reloaded.get(), nullptr);
  EXPECT_TRUE(SameBytes(second, Save(reloaded.get())));

  // The hooks were merged into the loaded document's own: still exactly two.
  Int32 hooks = 0;
  for (BaseList2D* h = loaded->GetFirstSceneHook(); h; h = h->GetNext()) ++hooks;
  EXPECT_EQ(hooks, 2);
}

// Adds an Int32 item with the value to the chunk started at items[start], before its end.
Bytes WithExtraValue(const Bytes& file, const std::vector<Item>& items, int start, Int32 value) {
  const int end = ChunkEnd(items, start);
  EXPECT_GT(end, start);
  Bytes extra = {15};
  for (int i = 3; i >= 0; --i) extra.push_back(std::uint8_t(UInt32(value) >> (8 * i)));
  return Inserted(file, items[end].offset, extra);
}

// The bytes of the first chunk with the id directly inside the document.
Bytes ChunkBytes(const Bytes& file, Int32 id) {
  const std::vector<Item> items = Items(file);
  const int start = FindChunk(items, id, kInDocument);
  const int end = start >= 0 ? ChunkEnd(items, start) : -1;
  if (end < 0) return Bytes();
  return Bytes(file.begin() + std::ptrdiff_t(items[start].offset),
               file.begin() + std::ptrdiff_t(items[end].offset + 1));
}

// The bytes of the scene hook whose data chunk names the plug-in id.
Bytes HookBytes(const Bytes& file, Int32 pluginId) {
  const std::vector<Item> items = Items(file);
  const std::vector<Int32> inList = {CHUNK_DOCUMENT, CHUNK_DOCUMENT_SCENEHOOKS, CHUNK_NODELIST};
  for (int i = 0; i < int(items.size()); ++i) {
    if (items[i].tag != 1 || items[i].chunkId != SCENEHOOK_TYPE || items[i].chunkPath != inList) continue;
    const int end = ChunkEnd(items, i);
    for (int k = i; k < end; ++k) {
      if (items[k].tag == 1 && items[k].chunkId == CHUNK_SCENEHOOK_DATA && Int32At(file, items[k + 1]) == pluginId) {
        return Bytes(file.begin() + std::ptrdiff_t(items[i].offset),
                     file.begin() + std::ptrdiff_t(items[end].offset + 1));
      }
    }
  }
  return Bytes();
}

TEST_F(DocumentTest, UnknownSceneHookAndShaderDataSurviveReadAndWrite) {
  DocPtr doc(NewSceneDocument());
  BaseSceneHook* hook = BaseSceneHook::Alloc(123456);
  doc->GetSceneHookList()->Append(hook);
  doc->InsertShaderLast(BaseShader::Alloc(424242));
  const Bytes plain = Save(doc.get());

  // Give both data chunks content this build cannot interpret.
  std::vector<Item> items = Items(plain);
  int shaderData = -1;
  int hookData = -1;
  for (int i = 0; i + 1 < int(items.size()); ++i) {
    if (items[i].tag != 1 || items[i].chunkId != CHUNK_SCENEHOOK_DATA) continue;
    const Int32 id = Int32At(plain, items[i + 1]);
    if (id == 424242) shaderData = i;
    if (id == 123456) hookData = i;
  }
  ASSERT_GE(shaderData, 0);
  ASSERT_GE(hookData, 0);
  ASSERT_LT(shaderData, hookData);
  Bytes crafted = WithExtraValue(plain, items, hookData, 0x0BADF00D);
  crafted = WithExtraValue(crafted, Items(crafted), shaderData, 0x00C0FFEE);

  DocPtr loaded(Load(crafted));
  ASSERT_NE(loaded.get(), nullptr);
  ASSERT_NE(loaded->FindSceneHook(123456), nullptr);
  BaseShader* shader = static_cast<BaseShader*>(loaded->GetFirstShader());
  ASSERT_NE(shader, nullptr);
  EXPECT_EQ(shader->GetType(), 424242);
  EXPECT_TRUE(shader->HasKeptChunk());
  // Both chunks go back into the file byte for byte.
  const Bytes resaved = Save(loaded.get());
  ASSERT_FALSE(ChunkBytes(crafted, CHUNK_SHADERS).empty());
  ASSERT_FALSE(HookBytes(crafted, 123456).empty());
  EXPECT_TRUE(SameBytes(ChunkBytes(crafted, CHUNK_SHADERS), ChunkBytes(resaved, CHUNK_SHADERS)));
  EXPECT_TRUE(SameBytes(HookBytes(crafted, 123456), HookBytes(resaved, 123456)));
}

TEST_F(DocumentTest, LoadFiltersLeaveOutObjectsAndMaterials) {
  DocPtr doc(NewSceneDocument());
  doc->InsertMaterial(NewObj<BaseList2D>(NODETYPE_MATERIAL), nullptr);
  const Bytes file = Save(doc.get());
  // Without the material bit the material chunk is skipped and the rest still loads.
  DocPtr loaded(Load(file, 0));
  ASSERT_NE(loaded.get(), nullptr);
  EXPECT_EQ(loaded->GetFirstMaterial(), nullptr);
  EXPECT_NE(loaded->GetFirstRenderData(), nullptr);
  EXPECT_EQ(loaded->GetLoadFilter(), 0);
}

TEST_F(DocumentTest, SettingsOfOlderLevelsAndOldModeCodes) {
  // Settings chunks of level 7 keep the translated old-style mode code; later levels overwrite it.
  struct Case {
    Int32 level;
    Int32 code;
    Int32 later;
    Int32 expected;
  };
  const Case cases[] = {
      {7, 12574, 0, 200000083},
      {7, 12110, 0, 200000089},
      {7, 999, 0, 999},
      {8, 12574, 200000090, 200000090},
  };
  for (const Case& c : cases) {
    DocPtr doc(NewSceneDocument());
    doc->SetModeId(c.later);
    const Bytes file = Save(doc.get());
    std::vector<Item> items = Items(file);
    const int start = FindChunk(items, CHUNK_DOCUMENT, kInDocument);
    ASSERT_GE(start, 0);
    Bytes crafted = file;
    crafted[items[start].offset + 8] = std::uint8_t(c.level);  // low byte of the level
    const Item& mode = items[start + 3];                        // time, 1019, then the mode code
    for (int i = 0; i < 4; ++i) crafted[mode.offset + 1 + i] = std::uint8_t(UInt32(c.code) >> (24 - 8 * i));
    DocPtr loaded(Load(crafted));
    ASSERT_NE(loaded.get(), nullptr) << "level " << c.level;
    EXPECT_EQ(loaded->GetModeId(), c.expected) << "level " << c.level << " code " << c.code;
  }
}

TEST_F(DocumentTest, ValueOf1019IsCorrectedWhenRead) {
  struct Case {
    Int32 stored;
    Int32 read;
    bool marked;
  };
  const Case cases[] = {{2, 11, true}, {15, 11, false}, {-1, 11, false}, {14, 14, false},
                        {8, 11, false}, {10, 11, false}, {0, 0, false}};
  for (const Case& c : cases) {
    DocPtr doc(NewSceneDocument());
    doc->SetValue1019(c.stored);
    DocPtr loaded(Load(Save(doc.get())));
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_EQ(loaded->GetValue1019(), c.read) << c.stored;
    EXPECT_EQ(loaded->GetDataContainer().GetBool(DOCUMENT_CORRECTED_1019), c.marked) << c.stored;
  }
}

}  // namespace
}  // namespace doctest
