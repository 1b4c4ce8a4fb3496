// Files older than format 7500: the material's older standard-chunk layout, and the older
// channel chunks, which are read and dropped.
#include <cmath>

#include "c4d_basechannel.h"
#include "c4d_filename.h"
#include "material_fixture.h"

namespace mattest {
namespace {

// The older standard chunk at the given level: twelve or thirteen states, then the settings.
Bytes OldStandardChunkFile(Int32 level) {
  return WriteFile([&](HyperFile& hf) {
    hf.WriteChunkStart(5703, 0);
    hf.WriteChunkStart(5703, level);
    for (Int32 k = 0; k < (level > 0 ? 13 : 12); ++k) hf.WriteBool(k == 2 || k == 11 || k == 12);
    hf.WriteBool(false);  // 1003
    hf.WriteBool(true);   // 1004
    for (Float f : {2.0, 3.0, 4.0, 5.0}) hf.WriteReal(f);
    hf.WriteReal(50.0);  // 1009, in percent
    hf.WriteBool(false);
    hf.WriteVector(Vector(1.0, 2.0, 3.0));
    hf.WriteBool(false);
    hf.WriteBool(false);  // a
    hf.WriteBool(true);   // b
    hf.WriteReal(8.0);    // 1016, cubed
    hf.WriteReal(0.7);
    hf.WriteInt32(9);
    for (Float f : {11.0, 12.0, 13.0, 14.0, 15.0}) hf.WriteReal(f);
    hf.WriteBool(true);
    hf.WriteReal(0.125);
    hf.WriteReal(0.25);
    if (level > 0) {
      hf.WriteBool(false);  // 1000
      hf.WriteBool(true);   // 1001
    }
    if (level > 1) hf.WriteBool(true);  // 1002
    if (level > 2) {
      BaseContainer extra;
      extra.SetFloat(2406, 7.0);
      hf.WriteContainer(extra);
    }
    if (level > 3) hf.WriteBool(true);  // 1027
    hf.WriteChunkEnd();
    hf.WriteChunkEnd();
  });
}

TEST(MaterialOldLayout, SettingsAndStatesBefore7500) {
  for (Int32 level : {0, 4}) {
    SCOPED_TRACE(level);
    MaterialPtr m = NewMaterial();
    ASSERT_TRUE(ReadNode(*m, OldStandardChunkFile(level), 7400));
    const BaseContainer& c = m->GetDataContainer();
    for (Int32 k = 0; k < 12; ++k) EXPECT_EQ(m->GetChannelState(k), k == 2 || k == 11) << k;
    EXPECT_FALSE(c.GetBool(1003));
    EXPECT_TRUE(c.GetBool(1004));
    EXPECT_DOUBLE_EQ(c.GetFloat(1005), 2.0);
    EXPECT_DOUBLE_EQ(c.GetFloat(1008), 5.0);
    EXPECT_DOUBLE_EQ(c.GetFloat(1009), 0.5);
    EXPECT_FALSE(c.GetBool(1010));
    EXPECT_EQ(c.GetVector(1011), Vector(1.0, 2.0, 3.0));
    EXPECT_FALSE(c.GetBool(1012));
    EXPECT_FALSE(c.GetBool(1013));
    EXPECT_TRUE(c.GetBool(1014));
    EXPECT_NEAR(c.GetFloat(1016), 2.0, 1e-12);
    EXPECT_DOUBLE_EQ(c.GetFloat(1017), 0.7);
    EXPECT_EQ(c.GetInt32(1018), 9);
    EXPECT_DOUBLE_EQ(c.GetFloat(1019), 11.0);
    EXPECT_DOUBLE_EQ(c.GetFloat(1023), 15.0);
    EXPECT_TRUE(c.GetBool(1024));
    EXPECT_DOUBLE_EQ(c.GetFloat(1025), 0.125);
    EXPECT_DOUBLE_EQ(c.GetFloat(1026), 0.25);
    EXPECT_FALSE(c.GetBool(1028));
    EXPECT_EQ(c.GetInt32(3210), 0);
    // Only the longer layouts carry the thirteenth state and the trailing settings; the others
    // keep their defaults.
    EXPECT_EQ(m->GetChannelState(12), level > 0);
    EXPECT_EQ(c.GetBool(1000), level == 0);
    EXPECT_EQ(c.GetBool(1001), level > 0);
    EXPECT_EQ(c.GetBool(1002), level > 1);
    EXPECT_DOUBLE_EQ(c.GetFloat(2406), level > 2 ? 7.0 : 100.0);
    EXPECT_EQ(c.GetBool(1027), level > 3);
  }
}

// Chunk 5704 holds the older channel values (two flags only from 7500 on, a file name only at
// level 1 and above); 5705 to 5707 are skipped whole; other chunks are not the channel's.
TEST(MaterialOldLayout, OlderChannelChunks) {
  struct Case {
    Int32 chunk, level, version;
    bool accepted;
  };
  const Case cases[] = {{5704, 0, 7400, true},  {5704, 1, 7400, true}, {5704, 0, 9400, true},
                        {5704, 1, 9400, true},  {5705, 0, 9400, true}, {5706, 3, 7400, true},
                        {5707, 0, 9400, true},  {5708, 0, 9400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.chunk << " level " << c.level << " version " << c.version);
    Bytes file = WriteFile([&](HyperFile& hf) {
      hf.WriteChunkStart(c.chunk, c.level);
      if (c.chunk != 5708) {
        hf.WriteVector(Vector(1.0, 0.5, 0.25));
        hf.WriteReal(1.0);
        hf.WriteString(String("old"));
        hf.WriteReal(2.0);
        hf.WriteInt32(3);
        hf.WriteInt32(4);
        hf.WriteVector(Vector());
        hf.WriteReal(0.5);
        hf.WriteReal(0.25);
        if (c.version >= 7500) {
          hf.WriteBool(true);
          hf.WriteBool(false);
        }
        if (c.level > 0) hf.WriteFilename(Filename(String("tex.tif")));
      }
      hf.WriteChunkEnd();
      hf.WriteInt32(77);  // what follows the chunk
    });
    for (int i = 0; i < 4; ++i) file[8 + i] = std::uint8_t(UInt32(c.version) >> (8 * (3 - i)));
    memfile::MemoryReader reader(std::move(file));
    HyperFile& hf = reader.hf;
    ASSERT_TRUE(reader.Open());
    Int32 tag = 0, id = 0, level = 0;
    ASSERT_TRUE(hf.ReadTag(tag));
    ASSERT_TRUE(hf.ReadChunkHeader(id, level));
    BaseChannel channel;
    EXPECT_EQ(channel.Read(&hf, id, level), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(hf.GetError(), 0);
      Int32 next = 0;
      EXPECT_TRUE(hf.ReadInt32(next));
      EXPECT_EQ(next, 77);
    }
    hf.Close();
  }
}

}  // namespace
}  // namespace mattest
