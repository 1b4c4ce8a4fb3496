// Animation follows reflectance-layer settings when a layer's settings are copied to another
// material and when a write maps the main layers onto the older reflection parameters.
#include "animation_fixture.h"
#include "c4d_material.h"
#include "c4d_reflayer.h"
#include "c4d_reflayer_settings.h"
#include "c4d_reflectance.h"

namespace animtest {
namespace {

// Releases a material through BaseMaterial::Free, the counterpart of the Alloc in NewMaterial,
// rather than through delete. Free gets the local p, so the pointer held by the unique_ptr is not
// itself passed.
struct MaterialDeleter {
  void operator()(BaseList2D* node) const {
    BaseList2D* p = node;
    BaseMaterial::Free(p);
  }
};
using MaterialPtr = std::unique_ptr<Material, MaterialDeleter>;

MaterialPtr NewMaterial() { return MaterialPtr(static_cast<Material*>(Material::Alloc())); }

// A setting's id is the layer's base id plus a fixed offset, so one offset names a different
// parameter for each base id. The base id is read at the call.
Int32 LayerSetting(const XReflectionLayer* layer, Int32 offset) { return layer->GetBaseId() + offset; }

// The second level picks the component by 1000 + c, so c = 2 gives id 1002 below the colour's own
// id.
ParameterPath Component(Int32 id, Int32 c) {
  return ParameterPath(ParameterLevel(id, GeDataType::VectorAlias), ParameterLevel(1000 + c, GeDataType::Float));
}

// The track goes into the node's list, so callers use the returned pointer without freeing it.
CTrack* Animate(BaseList2D* node, const ParameterPath& path, Float first, Float second) {
  CTrack* track = CTrack::Alloc(node, path, String());
  node->InsertTrackSorted(track);
  AddKeys(*track->GetCurve(), {{0, first}, {1, second}});
  return track;
}

// A missing track and a track without keys both give an empty vector. A test that must tell them
// apart looks the track up itself.
std::vector<Float> KeyValues(const BaseList2D* node, const ParameterPath& path) {
  std::vector<Float> values;
  CTrack* track = dynamic_cast<CTrack*>(node->FindCTrack(path));
  if (!track) return values;
  for (Int32 i = 0; i < track->GetCurve()->GetKeyCount(); ++i) values.push_back(track->GetCurve()->GetKey(i)->GetValue());
  return values;
}

TEST(ReflectanceTracks, CopiedLayerSettingsTakeTheirTracks) {
  MaterialPtr source = NewMaterial(), dest = NewMaterial();
  XReflectionLayer* from = source->AddReflectionLayer();
  XReflectionLayer* to = dest->AddReflectionLayer();
  // Makes the two layer ids differ whatever AddReflectionLayer gave them.
  to->SetLayerId(from->GetLayerId() + 1);
  BaseContainer& c = source->GetDataContainer();
  c.SetFloat(LayerSetting(from, REFLAYER_COLOR_BRIGHTNESS), 0.7);
  c.SetVector(LayerSetting(from, REFLAYER_COLOR), Vector(0.1, 0.2, 0.3));
  Animate(source.get(), ParameterPath(ParameterLevel(LayerSetting(from, REFLAYER_COLOR_BRIGHTNESS), 19)), 0.5, 2.0);
  // The first key's value is the component number, so component 2 holds 2 and 1. Component 1 gets
  // no track, which lets the test check that the copy adds none for it.
  for (Int32 comp : {0, 2}) Animate(source.get(), Component(LayerSetting(from, REFLAYER_COLOR), comp), comp, 1.0);

  ASSERT_TRUE(from->CopyTo(nullptr, to, nullptr, source.get(), dest.get(), false, false, false, true));
  const Int32 brightness = LayerSetting(to, REFLAYER_COLOR_BRIGHTNESS);
  EXPECT_EQ(dest->GetDataContainer().GetFloat(brightness), 0.7);
  // The lookup path names only the id although the track was made with type 19, so the match must
  // not depend on that type.
  EXPECT_EQ(KeyValues(dest.get(), ParameterPath(brightness)), (std::vector<Float>{0.5, 2.0}));
  CTrack* track = dynamic_cast<CTrack*>(dest->FindCTrack(ParameterPath(brightness)));
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->GetParameterPath()->GetLevel(0).dataType, 19);
  EXPECT_EQ(track->GetOwner(), dest.get());
  EXPECT_EQ(KeyValues(dest.get(), Component(LayerSetting(to, REFLAYER_COLOR), 2)), (std::vector<Float>{2.0, 1.0}));
  EXPECT_TRUE(KeyValues(dest.get(), Component(LayerSetting(to, REFLAYER_COLOR), 1)).empty());
  // The source keeps its own tracks.
  EXPECT_EQ(KeyValues(source.get(), ParameterPath(LayerSetting(from, REFLAYER_COLOR_BRIGHTNESS))),
            (std::vector<Float>{0.5, 2.0}));

  // Copying again fills the tracks there instead of adding more.
  Int32 before = 0;
  // Counts all tracks of the material, so a duplicate under an unexpected id would show too.
  for (BaseList2D* t = dest->GetFirstCTrack(); t; t = t->GetNext()) ++before;
  ASSERT_TRUE(from->CopyTo(nullptr, to, nullptr, source.get(), dest.get(), false, false, false, true));
  Int32 after = 0;
  for (BaseList2D* t = dest->GetFirstCTrack(); t; t = t->GetNext()) ++after;
  EXPECT_EQ(after, before);
}

using ReflectanceWrite = Deterministic;

TEST_F(ReflectanceWrite, MapsTheMainLayerAnimationOntoTheOlderParameters) {
  MaterialPtr m = NewMaterial();
  XReflectionLayer* layer = m->AddReflectionLayer();
  BaseContainer& c = m->GetDataContainer();
  c.SetFloat(LayerSetting(layer, REFLAYER_REFSTRENGTH), 0.5);
  Int32 reflection = -1, specular = -1;
  m->GetMainReflectionLayers(reflection, specular);
  // The mapping concerns the main layers, so the rest of the test means nothing unless this layer
  // is the one found.
  ASSERT_EQ(m->GetReflectionLayerByIndex(reflection), layer);
  Animate(m.get(), ParameterPath(ParameterLevel(LayerSetting(layer, REFLAYER_COLOR_BRIGHTNESS), 19)), 1.0, 3.0);
  Animate(m.get(), Component(LayerSetting(layer, REFLAYER_COLOR), 1), 0.25, 0.75);

  // Called for its effect on the material: the write itself adds the tracks looked up below, and
  // its bytes are not needed here.
  WriteNode(*m);
  // Brightness is scaled by the layer's strength times the material's factor.
  const Float factor = c.GetFloat(LayerSetting(layer, REFLAYER_REFSTRENGTH)) * c.GetFloat(MATERIAL_REFLECTANCE_REFFACTOR);
  // With a strength of 0.5 and, say, a material factor of 1, the keys 1 and 3 would become 0.5 and
  // 1.5.
  EXPECT_EQ(KeyValues(m.get(), ParameterPath(MATERIAL_REFLECTION_BRIGHTNESS)),
            (std::vector<Float>{1.0 * factor, 3.0 * factor}));
  // Colour keys come across unscaled, unlike the brightness keys.
  EXPECT_EQ(KeyValues(m.get(), Component(MATERIAL_REFLECTION_COLOR, 1)), (std::vector<Float>{0.25, 0.75}));
  // A second write finds the tracks in place.
  const Bytes once = WriteNode(*m);
  // Compares the second write with the third. The first is left out because it changes the
  // material.
  EXPECT_TRUE(hfbytes::SameBytes(once, WriteNode(*m)));
}

}  // namespace
}  // namespace animtest
