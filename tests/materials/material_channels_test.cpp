// Channels of the standard material: states, their parameter ids, channel lookup, reflectance
// parameter ranges, kinds and instance tests.
#include <gtest/gtest.h>

#include "c4d_baseshader.h"
#include "material_fixture.h"

namespace mattest {
namespace {

TEST(MaterialChannels, NewMaterialHasColorAndReflectionOn) {
  MaterialPtr m = NewMaterial();
  for (Int32 i = 0; i < MATERIAL_CHANNEL_COUNT; ++i) EXPECT_EQ(m->GetChannelState(i), i == 0 || i == 3) << i;
  // Valid indices run from 0 to 13; the ones just outside read as off instead of failing.
  EXPECT_FALSE(m->GetChannelState(-1));
  EXPECT_FALSE(m->GetChannelState(14));
  m->SetChannelState(14, true);  // ignored
  EXPECT_FALSE(m->GetChannelState(14));
}

// The ids do not follow the channel numbers: 2001 belongs to channel 12, while 2002 belongs to
// channel 1. Id 2010 is left out because it writes and reads different channels, which the next
// test covers.
TEST(MaterialChannels, StateParametersMapToChannels) {
  struct Case {
    Int32 id;
    Int32 channel;
  };
  const Case cases[] = {{2000, 0}, {2002, 1}, {2003, 2}, {2004, 3},  {2005, 4},  {2006, 5},  {2007, 6},
                        {2008, 7}, {2009, 8}, {2011, 10}, {2012, 11}, {2001, 12}, {2013, 13}};
  for (const Case& c : cases) {
    MaterialPtr m = NewMaterial();
    // Each row flips the channel's starting state, so channels 0 and 3 are switched off and the
    // others on. A write without effect would therefore show for every row.
    const Bool before = m->GetChannelState(c.channel);
    EXPECT_TRUE(m->SetParameter(c.id, GeData(Int32(before ? 0 : 1)))) << c.id;
    for (Int32 i = 0; i < MATERIAL_CHANNEL_COUNT; ++i)
      EXPECT_EQ(m->GetChannelState(i), i == c.channel ? !before : (i == 0 || i == 3)) << c.id << " channel " << i;
    GeData out;
    EXPECT_TRUE(m->GetParameter(c.id, out));
    EXPECT_EQ(out.GetInt32(), before ? 0 : 1) << c.id;
    // State ids never reach the container.
    EXPECT_EQ(m->GetDataContainer().FindIndex(c.id), -1);
  }
}

TEST(MaterialChannels, Id2010SetsChannel9ButReadsChannel8) {
  MaterialPtr m = NewMaterial();
  // Writing 0 turns channel 9 on, which is off in a new material, and leaves channel 8 alone.
  EXPECT_TRUE(m->SetParameter(2010, GeData(Int32(0))));
  EXPECT_TRUE(m->GetChannelState(9));
  EXPECT_FALSE(m->GetChannelState(8));
  // Channel 8 is set directly, so the 1 read back through id 2010 can be told from the 0 that was
  // written.
  m->SetChannelState(8, true);
  GeData out;
  ASSERT_TRUE(m->GetParameter(2010, out));
  EXPECT_EQ(out.GetInt32(), 1);
}

// The channels lie in one array, which makes the pointer arithmetic valid. Id -1 reaches the last
// element, index 13, whereas 13 itself is out of range and falls back to the first channel, as -2
// does.
TEST(MaterialChannels, ChannelLookupById) {
  MaterialPtr m = NewMaterial();
  BaseChannel* first = m->GetChannel(0);
  for (Int32 id = 1; id <= 12; ++id) EXPECT_EQ(m->GetChannel(id), first + id);
  EXPECT_EQ(m->GetChannel(-1), first + 13);
  EXPECT_EQ(m->GetChannel(13), first);
  EXPECT_EQ(m->GetChannel(-2), first);
  EXPECT_EQ(first->GetType(), 5899);
}

// Both ranges include their ends. The upper one covers the layer settings, (layer id + 1024) x 512
// + offset: layer 0 starts at 524288, and layer 127 with offset 511 ends at 589823.
TEST(MaterialChannels, ReflectanceParameterRanges) {
  MaterialPtr m = NewMaterial();
  for (Int32 id : {32768, 33024, 524288, 589823}) EXPECT_TRUE(m->IsReflectanceParameter(ParameterPath(id))) << id;
  for (Int32 id : {32767, 33025, 524287, 589824}) EXPECT_FALSE(m->IsReflectanceParameter(ParameterPath(id))) << id;
}

TEST(MaterialKinds, AllocAndInstanceTests) {
  // Allocating by a plugin id gives a node of type 5705 whose GetType returns the plugin id, so
  // the two must not be used interchangeably.
  BaseMaterialPtr grass(BaseMaterial::Alloc(1028461));
  EXPECT_EQ(grass->GetNodeType(), 5705);
  EXPECT_EQ(grass->GetType(), 1028461);
  EXPECT_EQ(grass->GetChunkType(), 5705);
  for (Int32 t : {1028461, 5705, 5702, 110050, 0}) EXPECT_TRUE(grass->IsInstanceOf(t)) << t;
  EXPECT_FALSE(grass->IsInstanceOf(5703));

  // Allocated by the node type itself, the material has no plugin id, and GetType gives that -1
  // back instead of 5705.
  BaseMaterialPtr plain(BaseMaterial::Alloc(5705));
  EXPECT_EQ(plain->GetPluginId(), -1);
  EXPECT_EQ(plain->GetType(), -1);

  BaseMaterialPtr standard(BaseMaterial::Alloc(5703));
  ASSERT_NE(dynamic_cast<Material*>(standard.get()), nullptr);
  EXPECT_EQ(standard->GetType(), 5703);
  EXPECT_EQ(standard->GetChunkType(), 5703);
  EXPECT_TRUE(standard->IsInstanceOf(5702));
}

TEST(MaterialShaders, ChannelShadersAreListedAndLinked) {
  MaterialPtr m = NewMaterial();
  // One call creates the shader, links it under the given id and enters it in the material's
  // shader list.
  BaseShader* bitmap = m->GetChannelBitmapShader(8000, Filename("wood.jpg"));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetType(), SHADER_BITMAP);
  EXPECT_EQ(m->GetLinkedNode(8000), bitmap);
  EXPECT_EQ(m->GetFirstShader(), bitmap);
  // A linked shader is given back as it is.
  EXPECT_EQ(m->GetChannelBitmapShader(8000, Filename("other.jpg")), bitmap);

  BaseShader* noise = m->CreateChannelShader(8002, 1011116);
  ASSERT_NE(noise, nullptr);
  EXPECT_EQ(m->GetLinkedNode(8002), noise);
  // The new shader goes behind the existing one, so the list keeps the order of creation.
  EXPECT_EQ(m->GetFirstShader()->GetNext(), noise);
}

TEST(MaterialCopy, CloneKeepsStatesContainerAndLayers) {
  MaterialPtr m = NewMaterial();
  // Channel 5 is off by default, so finding it on in the clone proves the state was copied. Equal
  // containers would not show this, because states are kept outside the container.
  m->SetChannelState(5, true);
  m->SetName(String("Brick"));
  // The additional layer makes the list differ from a new material's, so a clone that only rebuilt
  // the default layers would fail.
  ASSERT_NE(m->AddReflectionLayer(), nullptr);
  // The clone is a separate object, and the smart pointer takes over its ownership.
  MaterialPtr clone(static_cast<Material*>(m->GetClone(0, nullptr)));
  ASSERT_TRUE(clone);
  EXPECT_TRUE(clone->GetChannelState(5));
  EXPECT_EQ(Text(clone->GetName()), "Brick");
  EXPECT_EQ(LayerNames(*clone), LayerNames(*m));
  EXPECT_TRUE(clone->GetDataContainer() == m->GetDataContainer());
}

}  // namespace
}  // namespace mattest
