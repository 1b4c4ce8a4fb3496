// The host's material channels: storing a channel's data back sets the material's own parameters
// at the ids the material-file library's channel tables give, and a saved document keeps them.
#include "host_channels.h"

#include <gmock/gmock.h>

#include "c4d_basedocument.h"
#include "c4d_baseshader.h"
#include "c4d_docsave.h"
#include "c4d_material.h"
#include "host_document_listing.h"
#include "host_test_support.h"

namespace hosttest {
namespace {

using ::testing::ElementsAre;

// A channel's parameters by the channel tables: CHCOL, CHLUM, CHTRA, CHENV and CHALP with their
// Color, Brightness and Texture ids (0: the channel has none). Reflection and specular are left
// out: a save rewrites their parameters from the reflectance layers.
struct ChannelCase {
  host::Int32 id;
  host::Int32 color, brightness, texture;
  host::Vector value;
  const char* file;
};
const ChannelCase kCases[] = {
    {0, 2100, 2101, 8000, host::Vector(0.75, 0.25, 0.125), "/models/tex/brick.jpg"},
    {1, 2300, 2301, 8002, host::Vector(0.5, 0.0, 1.0), "glow.png"},
    {2, 2400, 2401, 8003, host::Vector(0.1, 0.2, 0.3), "glass.tif"},
    {7, 2900, 0, 8007, host::Vector(0.0, 1.0, 0.0), "mask.png"},
    {4, 2600, 2601, 8005, host::Vector(0.9, 0.8, 0.7), "sky.jpg"},
};

const scenedoc::BaseShader* Shader(const scenedoc::BaseList2D* m, host::Int32 id) {
  return dynamic_cast<const scenedoc::BaseShader*>(m->GetDataContainer().GetLink(id));
}

std::string BitmapFile(const scenedoc::BaseList2D* m, host::Int32 id) {
  const scenedoc::BaseShader* s = Shader(m, id);
  if (s == nullptr || s->GetType() != scenedoc::SHADER_BITMAP) return "(no bitmap shader)";
  return Utf8(s->GetBitmapFile().GetString());
}

TEST_F(HostTest, StoredChannelDataLandsOnTheLibrarysIdsAndIsSaved) {
  host::HostRuntime& rt = Start();
  host::BaseDocument* doc = rt.NewDocument(true);
  ASSERT_NE(doc, nullptr);
  for (const ChannelCase& c : kCases) {
    scenedoc::BaseMaterial* m = scenedoc::Material::Alloc();
    ASSERT_NE(m, nullptr);
    m->SetName(host::String::FromInt32(c.id));
    doc->InsertMaterial(m);
    host::MaterialChannel channel = host::GetMaterialChannel(m, c.id);
    ASSERT_TRUE(channel) << c.id;
    EXPECT_EQ(channel.GetIndex(), c.id);
    host::BaseContainer data = channel.GetData();
    data.SetVector(host::CHANNEL_COLOR, c.value);
    data.SetFloat(host::CHANNEL_BRIGHTNESS, 0.625);
    data.SetString(host::CHANNEL_TEXTURE, host::String(c.file));
    data.SetFilename(host::CHANNEL_TEXTURE_FILE, host::Filename(host::String(c.file)));
    ASSERT_TRUE(channel.SetData(data)) << c.id;
  }
  const std::string saved = home_ + "/channels.c4d";
  ASSERT_TRUE(scenedoc::WriteSceneFile(doc, host::Filename(host::FromUtf8(saved))));
  host::BaseDocument* back = scenedoc::LoadDocument(host::Filename(host::FromUtf8(saved)), 3);
  ASSERT_NE(back, nullptr);
  const auto named = [back](host::Int32 id) -> scenedoc::BaseMaterial* {
    for (scenedoc::BaseList2D* m = back->GetFirstMaterial(); m != nullptr; m = m->GetNext())
      if (m->GetName() == host::String::FromInt32(id)) return dynamic_cast<scenedoc::BaseMaterial*>(m);
    return nullptr;
  };
  for (const ChannelCase& c : kCases) {
    SCOPED_TRACE(c.id);
    scenedoc::BaseMaterial* m = named(c.id);
    ASSERT_NE(m, nullptr);
    const host::BaseContainer& own = m->GetDataContainer();
    EXPECT_EQ(own.GetVector(c.color), c.value);
    if (c.brightness != 0) {
      EXPECT_EQ(own.GetFloat(c.brightness), 0.625);
    }
    EXPECT_EQ(BitmapFile(m, c.texture), c.file);
    // The shader is the material's own, so it is saved with it.
    EXPECT_EQ(m->GetFirstShader(), Shader(m, c.texture));
    // Read through the channel, the loaded material gives the same data.
    const host::BaseContainer data = host::GetMaterialChannel(m, c.id).GetData();
    EXPECT_EQ(data.GetVector(host::CHANNEL_COLOR), c.value);
    EXPECT_EQ(Utf8(data.GetString(host::CHANNEL_TEXTURE)), c.file);
  }
  // Channels untouched keep their defaults: the colour channel of the luminance material.
  ASSERT_NE(named(1), nullptr);
  EXPECT_EQ(named(1)->GetDataContainer().GetVector(2100), host::Vector(0.8, 0.8, 0.8));
  EXPECT_EQ(named(1)->GetDataContainer().GetLink(8000), nullptr);
  scenedoc::FreeSceneDocument(back);
}

TEST_F(HostTest, StoringBackKeepsWhatTheDataDoesNotCarry) {
  Start();
  auto* m = static_cast<scenedoc::Material*>(scenedoc::Material::Alloc());
  ASSERT_NE(m, nullptr);
  host::MaterialChannel bump = host::GetMaterialChannel(m, 6);
  const host::BaseContainer before = bump.GetData();
  // A shader linked into the channel after its data was read stays when the data goes back.
  scenedoc::BaseShader* normal = m->CreateChannelShader(8006, 1011128);
  ASSERT_NE(normal, nullptr);
  ASSERT_TRUE(bump.SetData(before));
  EXPECT_EQ(Shader(m, 8006), normal);
  // A texture replaces it with a bitmap shader; a second texture renames that bitmap shader.
  host::BaseContainer data;
  data.SetString(host::CHANNEL_TEXTURE, host::String("a.jpg"));
  ASSERT_TRUE(bump.SetData(data));
  EXPECT_EQ(BitmapFile(m, 8006), "a.jpg");
  const scenedoc::BaseShader* bitmap = Shader(m, 8006);
  data.SetString(host::CHANNEL_TEXTURE, host::String("b.jpg"));
  ASSERT_TRUE(bump.SetData(data));
  EXPECT_EQ(Shader(m, 8006), bitmap);
  EXPECT_EQ(BitmapFile(m, 8006), "b.jpg");
  EXPECT_EQ(m->GetFirstShader(), bitmap);
  EXPECT_EQ(m->GetFirstShader()->GetNext(), nullptr);
  // Colour data on a channel without a colour parameter changes nothing.
  data = host::BaseContainer();
  data.SetVector(host::CHANNEL_COLOR, host::Vector(1, 0, 0));
  ASSERT_TRUE(bump.SetData(data));
  EXPECT_EQ(m->GetDataContainer().GetVector(2100), host::Vector(0.8, 0.8, 0.8));
  // Ids as the library numbers channels: 13 is channel 0, -1 is channel 13.
  EXPECT_EQ(host::GetMaterialChannel(m, 13).GetIndex(), 0);
  EXPECT_EQ(host::GetMaterialChannel(m, -1).GetIndex(), 13);
  scenedoc::BaseList2D* node = m;
  scenedoc::Material::Free(node);
  // No channel for a material of another kind or for none.
  scenedoc::BaseMaterial* plugin = scenedoc::BaseMaterial::Alloc(5705);
  ASSERT_NE(plugin, nullptr);
  EXPECT_FALSE(host::GetMaterialChannel(plugin, 0));
  EXPECT_FALSE(host::GetMaterialChannel(plugin, 0).SetData(host::BaseContainer()));
  EXPECT_FALSE(host::GetMaterialChannel(nullptr, 0));
  node = plugin;
  scenedoc::BaseMaterial::Free(node);
}

}  // namespace
}  // namespace hosttest
