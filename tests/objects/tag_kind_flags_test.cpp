// The kind flags of the variable tags, and what the flag of more than one tag of a kind does: an
// object keeps two vertex maps, through a saved and loaded document.
#include <gtest/gtest.h>

#include "c4d_pointtag.h"
#include "geometry_fixture.h"
#include "objects_fixture.h"

namespace objtest {
namespace {

// The flags are bits: 3 combines 1 and 2, 5711 has bit 1 alone and 5600 has neither.
TEST(TagKindFlags, OfTheVariableTags) {
  const struct {
    Int32 type;
    Int32 flags;
  } cases[] = {{5600, 0}, {5711, 1}, {5682, 3}, {431000045, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Owned<BaseTag> tag(BaseTag::Alloc(c.type));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->GetKindFlags(), c.flags);
  }
}

TEST(TagKindFlags, AnObjectKeepsTwoVertexMapsThroughAFile) {
  BaseDocument* doc = NewSceneDocument();
  ASSERT_NE(doc, nullptr);
  BaseObject* cloud = BaseObject::Alloc(OBJECT_POINT);
  ASSERT_NE(cloud, nullptr);
  ASSERT_TRUE(PointObject::ResizePointsOf(cloud, 3));
  doc->InsertObject(cloud, nullptr, nullptr);
  // These weights are all exact binary fractions, so they can be compared with == after the round
  // trip.
  const float values[2][3] = {{0.25f, 0.5f, 0.75f}, {1.0f, 0.125f, 0.0f}};
  BaseTag* pred = nullptr;
  for (const auto& weights : values) {
    // Passing the previous map as predecessor puts the second one behind the first, so tag index n
    // later matches values[n].
    auto* map = dynamic_cast<VertexMapTag*>(cloud->MakeTag(5682, pred));
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->Resize(3));
    for (int i = 0; i < 3; ++i) map->GetDataW()[i] = weights[i];
    pred = map;
  }
  const geomtest::Saved saved = geomtest::SaveWithError(doc);
  // The document is freed before the result is asserted, so a failed save does not leak it, and
  // the load can rely only on the saved bytes.
  FreeSceneDocument(doc);
  ASSERT_TRUE(saved.ok) << saved.error;
  BaseDocument* back = memfile::LoadScene(saved.file);
  ASSERT_NE(back, nullptr);
  const auto* read = static_cast<const BaseObject*>(back->GetFirstObject());
  ASSERT_NE(read, nullptr);
  for (Int32 n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    const auto* map = dynamic_cast<const VertexMapTag*>(read->GetTag(5682, n));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(map->GetData()[i], values[n][i]);
  }
  // Index 2 would be a third map; null shows that loading added none.
  EXPECT_EQ(read->GetTag(5682, 2), nullptr);
  FreeSceneDocument(back);
}

}  // namespace
}  // namespace objtest
