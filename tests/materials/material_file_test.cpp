// Materials in scene files: pinned chunks, write -> read -> write identity, the layer list value
// and the conversions of older files.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "c4d_baseshader.h"
#include "material_fixture.h"

namespace mattest {
namespace {

using hfbytes::FromHex;
using hfbytes::Item;

std::vector<Item> Items(const Bytes& file) { return hfbytes::Walk(file, 13, false); }

// The bytes from the chunk start with the id (directly inside path) to its end, inclusive.
Bytes ChunkBytes(const Bytes& file, Int32 id, const std::vector<std::int32_t>& path) {
  const auto items = Items(file);
  for (int i = 0; i < int(items.size()); ++i) {
    if (items[i].tag != 1 || items[i].chunkId != id || items[i].chunkPath != path) continue;
    Bytes chunk = hfbytes::ChunkBytes(file, items, i);
    if (!chunk.empty()) return chunk;
  }
  return Bytes();
}

TEST(MaterialFile, PluginMaterialChunks) {
  struct Case {
    Int32 type;
    const char* chunk110064;
  };
  // chunk start (110064, 5), Int32 id, Int32 0, String name, chunk end.
  const Case cases[] = {
      {1028461, "01 00 01 AD F0 00 00 00 05 0F 00 0F B1 6D 0F 00 00 00 00 82 00 00 00 0A 00 47 00 72 00 61 00 73 00 73 02"},
      {5705, "01 00 01 AD F0 00 00 00 05 0F FF FF FF FF 0F 00 00 00 00 82 00 00 00 06 00 4D 00 61 00 74 02"},
  };
  for (const Case& c : cases) {
    BaseMaterialPtr m(BaseMaterial::Alloc(c.type));
    const Bytes file = WriteNode(*m);
    EXPECT_TRUE(hfbytes::SameBytes(FromHex(c.chunk110064), ChunkBytes(file, 110064, {5705}))) << c.type;
    // No preview: flag 0x20 and three empty images, then two false bools.
    EXPECT_TRUE(m->GetBit(MATERIAL_FLAG_NOPREVIEW));
    const Bytes base = ChunkBytes(file, 110012, {5705});
    EXPECT_TRUE(hfbytes::SameBytes(
        FromHex("01 00 01 AD BC 00 00 00 03 82 00 00 00 00 81 00 00 00 00 81 00 00 00 00 81 00 00 00 00 15 00 15 00 02"),
        base));
  }
}

TEST(MaterialFile, StandardChunkHoldsFourteenEmptyChannels) {
  MaterialPtr m = NewMaterial();
  const Bytes file = WriteNode(*m);
  Bytes expected = FromHex("01 00 00 16 47 00 00 00 00");
  const Int32 states[14] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};  // 3 off in the file: no reflection layer
  for (Int32 s : states) {
    const Bytes pair = FromHex("15 0" + std::to_string(s) + " 01 00 00 17 0B 00 00 00 00 02");
    expected.insert(expected.end(), pair.begin(), pair.end());
  }
  expected.push_back(2);
  EXPECT_TRUE(hfbytes::SameBytes(expected, ChunkBytes(file, 5703, {5703})));
}

TEST(MaterialFile, WriteReadWriteIsIdentical) {
  MaterialPtr m = NewMaterial();
  m->SetName(String("Glass"));
  m->SetChannelState(6, true);
  XReflectionLayer* layer = m->AddReflectionLayer();
  m->SetParameter(Setting(layer->GetLayerId(), 146), GeData(Int32(6)));
  const Bytes first = WriteNode(*m);

  // Read as a file of the current version, so no conversion of older files applies.
  MaterialPtr back = NewMaterial();
  ASSERT_TRUE(ReadNode(*back, first, 20021));
  EXPECT_EQ(Text(back->GetName()), "Glass");
  EXPECT_TRUE(back->GetChannelState(6));
  EXPECT_EQ(LayerNames(*back), LayerNames(*m));
  EXPECT_EQ(back->GetReflections()->GetLayerData()->GetWasRead(), 1);
  EXPECT_DOUBLE_EQ(back->GetDataContainer().GetFloat(Setting(layer->GetLayerId(), 150)), 1.51714);
  EXPECT_TRUE(hfbytes::SameBytes(first, WriteNode(*back)));

  // The in-memory original and its read copy differ only by the was-read mark of the list.
  GeData a = m->GetDataContainer().GetData(MATERIAL_REFLECTANCE_LAYERS);
  GeData b = back->GetDataContainer().GetData(MATERIAL_REFLECTANCE_LAYERS);
  EXPECT_FALSE(a == b);
  back->GetReflections()->GetLayerData()->SetWasRead(0);
  b = back->GetDataContainer().GetData(MATERIAL_REFLECTANCE_LAYERS);
  EXPECT_TRUE(a == b);
}

TEST(MaterialFile, PluginMaterialRoundTrip) {
  BaseMaterialPtr m(BaseMaterial::Alloc(1011117));
  const Bytes first = WriteNode(*m);
  BaseMaterialPtr back(BaseMaterial::Alloc(5705));
  ASSERT_TRUE(ReadNode(*back, first, 20021));
  EXPECT_EQ(back->GetType(), 1011117);
  EXPECT_TRUE(hfbytes::SameBytes(first, WriteNode(*back)));
}

TEST(MaterialFile, SaveTargetsWithoutLayersLeaveTheListOut) {
  MaterialPtr m = NewMaterial();
  const Int32 index = m->GetDataContainer().FindIndex(MATERIAL_REFLECTANCE_LAYERS);
  const Bytes full = WriteNode(*m);
  for (Int32 target : {1, 2}) {
    const Bytes without = WriteNode(*m, target);
    EXPECT_LT(without.size(), full.size()) << target;
    // The material keeps its list, in its place.
    EXPECT_EQ(m->GetDataContainer().FindIndex(MATERIAL_REFLECTANCE_LAYERS), index) << target;
  }
}

TEST(LayerListValue, FreshValueBytes) {
  GeData value;
  ASSERT_TRUE(value.SetType(CUSTOMDATATYPE_XRLAYERS));
  const void* list = value.GetValuePointer(CUSTOMDATATYPE_XRLAYERS);
  const Bytes file = WriteFile([&](HyperFile& hf) { EXPECT_TRUE(XRLayersDataTypeClass::WriteData(list, &hf)); });
  const Bytes expected =
      FromHex("0F 00 00 00 00 0F 00 00 00 0A 15 01 0F 00 00 00 02 13 3F F0 00 00 00 00 00 00 13 3F F0 00 00 00 00 00 00 15 00");
  EXPECT_TRUE(hfbytes::SameBytes(expected, Bytes(file.begin() + 13, file.end())));
}

TEST(LayerListValue, ReadKeepsCounterAndRefusesOldLayerRecords) {
  MaterialPtr m = NewMaterial();
  m->AddReflectionLayer();
  const void* list = m->GetDataContainer().GetValuePointer(MATERIAL_REFLECTANCE_LAYERS, CUSTOMDATATYPE_XRLAYERS);
  Bytes file = WriteFile([&](HyperFile& hf) { XRLayersDataTypeClass::WriteData(list, &hf); });

  auto read = [](Bytes bytes, Int32& counter) {
    Filename name;
    name.SetMemoryReadMode(bytes.data(), Int64(bytes.size()));
    HyperFile hf;
    EXPECT_TRUE(hf.Open(HYPERFILE_IDENT_SCENE, name, HYPERFILE_MODE_READ));
    void* data = XRLayersDataTypeClass::AllocData();
    const bool ok = XRLayersDataTypeClass::ReadData(data, &hf, 10);
    counter = iXRLayersDataType::FromLayers(static_cast<XReflectionLayers*>(data))->GetLayerIdCounter();
    XRLayersDataTypeClass::FreeData(data);
    hf.Close();
    return ok;
  };
  Int32 counter = 0;
  EXPECT_TRUE(read(file, counter));
  EXPECT_EQ(counter, 5);
  file[13 + 9] = 9;  // the list level
  EXPECT_FALSE(read(file, counter));
}

// A node chunk holding only the standard chunk with the given states.
Bytes StandardChunkFile(const std::vector<Bool>& states) {
  return WriteFile([&](HyperFile& hf) {
    hf.WriteChunkStart(5703, 0);
    hf.WriteChunkStart(5703, 0);
    for (Bool state : states) {
      hf.WriteBool(state);
      hf.WriteChunkStart(5899, 0);
      hf.WriteChunkEnd();
    }
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
  });
}

TEST(MaterialFile, OlderFilesConvertSampleCounts) {
  const Bytes file = StandardChunkFile(std::vector<Bool>(14, false));
  const std::pair<Int32, Int32> cases[] = {{1024, 9}, {1000, 9}, {4096, 11}, {1, 1}, {0, 1}, {-5, 1}, {INT32_MIN, 1}, {1 << 30, 12}};
  for (const auto& c : cases) {
    MaterialPtr m = NewMaterial();
    m->GetDataContainer().SetInt32(3203, c.first);
    ASSERT_TRUE(ReadNode(*m, file, 8649));
    EXPECT_EQ(m->GetDataContainer().GetInt32(3203), c.second) << c.first;
  }
  MaterialPtr current = NewMaterial();
  ASSERT_TRUE(ReadNode(*current, file, 8650));
  EXPECT_EQ(current->GetDataContainer().GetInt32(3203), 4);
}

TEST(MaterialFile, ChannelCountByVersion) {
  std::vector<Bool> states(14, false);
  states[12] = states[13] = true;
  const Bytes file = StandardChunkFile(states);
  for (Int32 version : {9399, 9400}) {
    MaterialPtr back = NewMaterial();
    ASSERT_TRUE(ReadNode(*back, file, version)) << version;
    EXPECT_TRUE(back->GetChannelState(12));
    EXPECT_EQ(back->GetChannelState(13), version >= 9400) << version;
  }
}

TEST(MaterialFile, LegacyChannelsBecomeLayers) {
  // What a read material without layer list goes through: the reflection channel turns into a
  // layer that takes over its values and a copy of its shader.
  MaterialPtr m = NewMaterial();
  BaseContainer& c = m->GetDataContainer();
  c.SetVector(2500, Vector(0.5, 0.25, 1.0));
  c.SetFloat(2501, 0.8);
  c.SetInt32(1132, 16);
  c.SetInt32(1133, 2);
  BaseShader* shader = m->CreateChannelShader(8004, 5832);
  ASSERT_NE(shader, nullptr);
  m->GetReflections()->ConvertOnRead(c, false, 13000);
  m->GetReflections()->ConvertOnRead(c, true, 16000);

  // The first layer (the default specular one) gives way to the converted reflection channel.
  EXPECT_EQ(LayerNames(*m), (std::vector<std::string>{"Default Reflection", " * Transparency *"}));
  XReflectionLayer* reflection = m->GetReflectionLayerByIndex(0);
  const Int32 id = reflection->GetLayerId();
  EXPECT_EQ(id, 5);
  EXPECT_EQ(c.GetVector(Setting(id, 65)), Vector(0.5, 0.25, 1.0));
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(id, 66)), 0.8);
  EXPECT_EQ(c.GetInt32(Setting(id, 16)), 0);
  // log2 16 = 4 does not exceed the default 4.0, so the smaller of log2 2 = 1 and 4.0 is taken.
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(id, 186)), 1.0);
  // The layer links a copy of the legacy shader; the legacy link and its now unused shader go.
  BaseList2D* copy = c.GetLink(Setting(id, 67));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(c.GetLink(8004), nullptr);
  EXPECT_EQ(m->GetFirstShader(), copy);
  EXPECT_EQ(copy->GetNext(), nullptr);
  EXPECT_TRUE(m->GetChannelState(3));
  EXPECT_FALSE(m->GetChannelState(8));
  EXPECT_EQ(reflection->GetFlags() & 5, 5);

  // Converted once: a second pass only tidies the legacy links.
  m->GetReflections()->ConvertOnRead(c, false, 13000);
  EXPECT_EQ(LayerNames(*m).size(), 2u);
}

// Sampling subdivisions of the reflection layer made from the legacy sample counts 1132 (most)
// and 1133 (least) of a read material.
Float ConvertedSubdivisions(Int32 most, Int32 least) {
  MaterialPtr m = NewMaterial();
  BaseContainer& c = m->GetDataContainer();
  m->SetChannelState(3, true);
  c.SetInt32(1132, most);
  c.SetInt32(1133, least);
  m->GetReflections()->ConvertOnRead(c, false, 13000);
  const XReflectionLayer* layer = m->GetReflectionLayerByIndex(0);
  EXPECT_NE(layer, nullptr);
  if (!layer) return -1.0;
  EXPECT_EQ(Text(layer->GetName()), "Default Reflection");
  return c.GetFloat(Setting(layer->GetLayerId(), 186));
}

TEST(MaterialFile, LegacySampleCountsBelowOneCountAsOne) {
  // The layer takes int(10 log2 most) / 10 when that exceeds its 4.0, else the smaller of
  // int(10 log2 least) / 10 and 4.0; counts of 0 or less must give what a count of 1 gives.
  const struct {
    Int32 most;
    Int32 least;
    Int32 clampedMost;
    Int32 clampedLeast;
    Float expected;
  } cases[] = {
      {0, -5, 1, 1, 0.0},      {-5, 0, 1, 1, 0.0},   {0, 0, 1, 1, 0.0},      {INT32_MIN, 8, 1, 8, 3.0},
      {0, INT32_MIN, 1, 1, 0.0}, {64, 0, 64, 1, 6.0}, {-1, 1000, 1, 1000, 4.0},
  };
  for (const auto& k : cases) {
    const Float got = ConvertedSubdivisions(k.most, k.least);
    EXPECT_TRUE(std::isfinite(got)) << k.most << " " << k.least;
    EXPECT_DOUBLE_EQ(got, k.expected) << k.most << " " << k.least;
    EXPECT_DOUBLE_EQ(got, ConvertedSubdivisions(k.clampedMost, k.clampedLeast)) << k.most << " " << k.least;
  }
}

}  // namespace
}  // namespace mattest
