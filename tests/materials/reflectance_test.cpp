// Reflectance layers of a standard material: the defaults, adding and removing layers, the
// brightest-layer search, the legacy channels around a write and the side effects of settings.
#include <gtest/gtest.h>

#include <map>

#include "c4d_baseshader.h"
#include "c4d_ctrack.h"
#include "c4d_nodefactory.h"
#include "material_fixture.h"

namespace mattest {
namespace {

TEST(Reflectance, NewMaterialHoldsSpecularBeforeTransparency) {
  MaterialPtr m = NewMaterial();
  EXPECT_EQ(LayerNames(*m), (std::vector<std::string>{"Default Specular", " * Transparency *"}));
  const BaseContainer& c = m->GetDataContainer();
  XReflectionLayer* specular = m->GetReflectionLayerByIndex(0);
  ASSERT_NE(specular, nullptr);
  EXPECT_EQ(specular->GetLayerId(), 4);
  EXPECT_EQ(c.GetInt32(Setting(4, 16)), 1);
  EXPECT_EQ(c.GetInt32(Setting(4, 17)), 3);
  EXPECT_EQ(c.GetInt32(Setting(4, 20)), 1);
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(4, 32)), 0.5);
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(4, 36)), 0.0);

  XReflectionLayer* transparency = m->GetTransparencyReflectionLayer();
  ASSERT_NE(transparency, nullptr);
  EXPECT_EQ(transparency->GetLayerId(), 3);
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(3, 37)), 0.0);
  EXPECT_EQ(m->GetReflectionLayerById(3), transparency);
  EXPECT_EQ(m->GetReflectionLayerCount(), 1);
  EXPECT_EQ(m->GetReflections()->GetLayerData()->GetLayerIdCounter(), 4);
}

TEST(Reflectance, AtMostSixteenLayers) {
  MaterialPtr m = NewMaterial();
  for (Int32 i = 0; i < 14; ++i) ASSERT_NE(m->AddReflectionLayer(), nullptr) << i;
  EXPECT_EQ(m->GetReflectionLayerCount(), 15);
  EXPECT_EQ(m->GetReflectionLayerByIndex(0)->GetLayerId(), 18);  // new layers go to the front
  EXPECT_EQ(m->AddReflectionLayer(), nullptr);
  EXPECT_EQ(m->GetReflections()->GetLayerData()->GetLayerIdCounter(), 18);
}

TEST(Reflectance, RemovingLayers) {
  MaterialPtr m = NewMaterial();
  XReflectionLayer* added = m->AddReflectionLayer();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetLayerId(), 5);
  EXPECT_EQ(Text(added->GetName()), "Layer 1");

  EXPECT_TRUE(m->RemoveReflectionLayerById(3));  // the transparency layer stays
  EXPECT_EQ(m->GetReflectionLayerCount(), 2);
  EXPECT_FALSE(m->RemoveReflectionLayerById(42));
  EXPECT_FALSE(m->RemoveReflectionLayerByIndex(2));
  EXPECT_TRUE(m->RemoveReflectionLayerByIndex(0));
  EXPECT_EQ(LayerNames(*m), (std::vector<std::string>{"Default Specular", " * Transparency *"}));

  m->AddReflectionLayer();
  m->ClearReflectionLayers();
  EXPECT_EQ(LayerNames(*m), (std::vector<std::string>{" * Transparency *"}));
  EXPECT_EQ(m->GetReflectionLayerCount(), 0);
  // Ids are not reused.
  EXPECT_EQ(m->AddReflectionLayer()->GetLayerId(), 7);
}

TEST(Reflectance, ForeignLayerIsNotRemoved) {
  MaterialPtr a = NewMaterial();
  MaterialPtr b = NewMaterial();
  XReflectionLayer* foreign = b->GetReflectionLayerByIndex(0);
  XReflectionLayers* layers = a->GetReflections()->GetLayers();
  EXPECT_FALSE(layers->RemoveLayer(a.get(), a->GetDataInstance(), foreign));
  EXPECT_EQ(layers->GetLayerCount(), 2);
  EXPECT_EQ(LayerNames(*b).size(), 2u);
}

// Tracks with a parameter path, for the track clean-up of removed layers.
class PathTrack : public BaseList2D {
 public:
  PathTrack(const ParameterPath& path, int* freed) : BaseList2D(NODETYPE_TRACK), path(path), freed(freed) {}
  ~PathTrack() override { ++*freed; }
  ParameterPath path;
  int* freed;
};

TEST(Reflectance, TracksOfRemovedLayersAreFreed) {
  NodeKindServices services;
  services.getTrackPath = [](const BaseList2D* track) -> const ParameterPath* {
    const PathTrack* t = dynamic_cast<const PathTrack*>(track);
    return t ? &t->path : nullptr;
  };
  SetNodeKindServices(services);

  int freed = 0;
  {
    MaterialPtr m = NewMaterial();
    XReflectionLayer* layer = m->AddReflectionLayer();
    const Int32 id = layer->GetLayerId();
    m->AppendCTrack(NewObj<PathTrack>(ParameterPath(Setting(id, 36)), &freed));
    m->AppendCTrack(NewObj<PathTrack>(
        ParameterPath(ParameterLevel(Setting(id, 65), 3), ParameterLevel(1001, 19)), &freed));
    m->AppendCTrack(NewObj<PathTrack>(ParameterPath(Setting(4, 36)), &freed));  // another layer's
    EXPECT_TRUE(m->RemoveReflectionLayerById(id));
    EXPECT_EQ(freed, 2);
    ASSERT_NE(m->GetFirstCTrack(), nullptr);
    EXPECT_EQ(m->GetFirstCTrack()->GetNext(), nullptr);
  }
  EXPECT_EQ(freed, 3);
  SetNodeKindServices(NodeKindServices{});
  // The real tracks' services back for the tests after this one.
  InstallTrackKind();
}

TEST(Reflectance, MainLayerSearch) {
  MaterialPtr m = NewMaterial();
  BaseContainer& c = m->GetDataContainer();
  Int32 reflection = 7, specular = 7;
  m->GetMainReflectionLayers(reflection, specular);
  EXPECT_EQ(reflection, -1);  // the specular layer has no reflection strength
  EXPECT_EQ(specular, 0);

  // List after adding: [b, a, Default Specular, Transparency].
  XReflectionLayer* a = m->AddReflectionLayer();
  XReflectionLayer* b = m->AddReflectionLayer();
  c.SetFloat(Setting(a->GetLayerId(), 36), 0.5);
  c.SetFloat(Setting(b->GetLayerId(), 36), 0.4);
  c.SetFloat(Setting(b->GetLayerId(), 82), 0.5);  // b lets half the energy through to a
  m->GetMainReflectionLayers(reflection, specular);
  // b: 0.25 x 0.4 = 0.1; a: 0.5 x 0.5 = 0.25; specular strengths 0.2 x 0.25 (b), 0.2 x 0.5 (a).
  EXPECT_EQ(reflection, 1);
  EXPECT_EQ(specular, 1);

  struct Case {
    const char* what;
    Int32 offset;
    GeData value;
  };
  const Case excluded[] = {{"type 7", 16, GeData(Int32(7))}, {"type 9", 16, GeData(Int32(9))}};
  for (const Case& e : excluded) {
    MaterialPtr n = NewMaterial();
    XReflectionLayer* l = n->AddReflectionLayer();
    n->GetDataContainer().SetFloat(Setting(l->GetLayerId(), 36), 1.0);
    n->GetDataContainer().SetData(Setting(l->GetLayerId(), e.offset), e.value);
    n->GetMainReflectionLayers(reflection, specular);
    EXPECT_EQ(reflection, -1) << e.what;
  }
  // Without the active flag the layer is passed over.
  MaterialPtr n = NewMaterial();
  XReflectionLayer* l = n->AddReflectionLayer();
  n->GetDataContainer().SetFloat(Setting(l->GetLayerId(), 36), 1.0);
  l->ClearFlags(REFLAYER_FLAG_ACTIVE);
  n->GetMainReflectionLayers(reflection, specular);
  EXPECT_EQ(reflection, -1);
}

TEST(Reflectance, WriteMapsLayersToLegacyChannelsAndRestoresStates) {
  MaterialPtr m = NewMaterial();
  m->SetChannelState(8, false);
  Bytes first = WriteNode(*m);
  const BaseContainer& c = m->GetDataContainer();
  EXPECT_EQ(c.GetInt32(33009), 2);
  EXPECT_TRUE(m->GetChannelState(3));
  EXPECT_FALSE(m->GetChannelState(8));
  // The specular layer maps to the specular channel.
  EXPECT_DOUBLE_EQ(c.GetFloat(1016), 0.5);
  EXPECT_EQ(c.GetInt32(1134), 1);

  // In the file: no reflection layer, so channel 3 is off; specular on. The fourteen states follow
  // the 5703 chunk start as bool items, each with an empty channel chunk.
  const auto items = hfbytes::Walk(first, 13, false);
  std::vector<int> states;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].tag == 21 && !items[i].chunkPath.empty() && items[i].chunkPath.back() == 5703)
      states.push_back(first[items[i].offset + 1]);
  ASSERT_EQ(states.size(), 14u);
  EXPECT_EQ(states[3], 0);
  EXPECT_EQ(states[8], 1);
  EXPECT_EQ(states[0], 1);
}

TEST(Reflectance, RepeatedWritesWithLinkedShadersAreIdentical) {
  MaterialPtr m = NewMaterial();
  XReflectionLayer* layer = m->AddReflectionLayer();
  const Int32 id = layer->GetLayerId();
  BaseShader* shader = BaseShader::Alloc(5832);
  m->InsertShaderLast(shader);
  m->GetDataContainer().SetLink(Setting(id, 67), shader);
  const Bytes first = WriteNode(*m);
  const Bytes second = WriteNode(*m);
  EXPECT_TRUE(hfbytes::SameBytes(first, second));
  // The legacy link is back to empty and no copy of the shader was left behind.
  EXPECT_EQ(m->GetDataContainer().GetLink(8004), nullptr);
  EXPECT_EQ(m->GetFirstShader(), shader);
  EXPECT_EQ(shader->GetNext(), nullptr);
}

TEST(Reflectance, SettingSideEffects) {
  MaterialPtr m = NewMaterial();
  XReflectionLayer* layer = m->AddReflectionLayer();
  const Int32 id = layer->GetLayerId();
  BaseContainer& c = m->GetDataContainer();

  c.SetInt32(Setting(id, 17), 2);
  ASSERT_TRUE(m->SetParameter(Setting(id, 16), GeData(Int32(10))));
  EXPECT_EQ(c.GetInt32(Setting(id, 17)), 3);
  EXPECT_EQ(layer->GetChangeCounter(0), 1);
  EXPECT_EQ(layer->GetChangeCounter(1), 1);

  ASSERT_TRUE(m->SetParameter(Setting(id, 146), GeData(Int32(3))));
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(id, 150)), 2.417);
  ASSERT_TRUE(m->SetParameter(Setting(id, 150), GeData(1.5)));
  EXPECT_EQ(c.GetInt32(Setting(id, 146)), 0);

  ASSERT_TRUE(m->SetParameter(Setting(id, 193), GeData(Int32(5))));
  EXPECT_EQ(c.GetInt32(Setting(id, 194)), 4);
  ASSERT_TRUE(m->SetParameter(Setting(id, 210), GeData(2.0)));
  EXPECT_EQ(c.GetInt32(Setting(id, 193)), 0);
  EXPECT_DOUBLE_EQ(c.GetFloat(Setting(id, 210)), 2.0);

  ASSERT_TRUE(m->SetParameter(Setting(id, 183), GeData(Int32(1))));
  EXPECT_TRUE(layer->TestFlags(REFLAYER_FLAG_SEPARATEPASS));
  GeData out;
  ASSERT_TRUE(m->GetParameter(Setting(id, 183), out));
  EXPECT_EQ(out.GetInt32(), 1);

  // Settings of a layer that does not exist are simply stored.
  EXPECT_TRUE(m->SetParameter(Setting(60, 16), GeData(Int32(1))));
  EXPECT_EQ(c.GetInt32(Setting(60, 16)), 1);
}

}  // namespace
}  // namespace mattest
