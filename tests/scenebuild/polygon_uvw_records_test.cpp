// The UVW tag of a large object, read back from the saved document: the reader's records are given
// back while the tag fills, and each polygon's UVWs must still be the file's, for that object and
// for the object built after it from records on neighbouring pages.

#include "VEMRO_import_c4d_Mesh.h"
#include "c4d_docsave.h"
#include "c4d_uvwtag.h"
#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

constexpr int kPolygons = 160000;

bool IsGlass(int i) { return (i / 1000) % 8 == 7; }
// Exact in single precision; no two polygons of an object share them.
double U(int i) { return i / 1024.0; }
double V(int i) { return (i % 1000) / 8.0; }

// Brick holds 140,000 polygons, more than the reader's records given back at once several times
// over; Glass's runs of 1,000 lie between Brick's runs of 7,000 in the file.
vemro_test::SceneFile InterleavedScene() {
  vemro_test::SceneFile s = OneWallScene();
  s.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  for (int i = 0; i < kPolygons; ++i) {
    s.polygons.Add(IsGlass(i) ? 1 : 0, 0, {0, 1, 2, 3});
    const double u = U(i), v = V(i);
    s.uvws.Add({u, v, u + 1, v, u + 1, v + 1, u, v + 1});
  }
  return s;
}

void FindNamed(host::BaseObject* op, const std::string& text, host::BaseObject** found) {
  for (; op != nullptr; op = op->GetNext()) {
    if (op->GetType() == kPolygonObject && Utf8(op->GetName()).find(text) != std::string::npos) *found = op;
    FindNamed(op->GetDown(), text, found);
  }
}

TEST_F(SceneTest, ALargeObjectsUvwsAreTheFilesWhileItsRecordsAreGivenBack) {
  host::BaseObject* root =
      ImportWith(InterleavedScene(), {{GADGET_OPTIMIZE, false}, {GADGET_UNTRIANGULATE, false}});
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  const std::string saved = folder_ + "/interleaved.c4d";
  ASSERT_TRUE(scenedoc::WriteSceneFile(doc_, host::Filename(host::FromUtf8(saved))));
  host::BaseDocument* back = scenedoc::LoadDocument(host::Filename(host::FromUtf8(saved)), 3);
  ASSERT_NE(back, nullptr);
  for (const bool glass : {false, true}) {
    SCOPED_TRACE(glass ? "Glass" : "Brick");
    host::BaseObject* op = nullptr;
    FindNamed(FirstObject(back), glass ? "Glass" : "Brick", &op);
    ASSERT_NE(op, nullptr);
    const auto* tag = static_cast<const scenedoc::UVWTag*>(op->GetTag(5671));
    ASSERT_NE(tag, nullptr);
    // The object's polygons in file order; v is turned.
    int k = 0, wrong = 0, firstWrong = -1;
    for (int i = 0; i < kPolygons; ++i) {
      if (IsGlass(i) != glass) continue;
      if (k >= tag->GetCount()) break;
      scenedoc::CornerVectors c;
      tag->Get(k++, c);
      const double u = U(i), v = V(i);
      const bool same = c.a == host::Vector(u, -v, 0) && c.b == host::Vector(u + 1, -v, 0) &&
                        c.c == host::Vector(u + 1, -v - 1, 0) && c.d == host::Vector(u, -v - 1, 0);
      if (!same && wrong++ == 0) firstWrong = i;
    }
    EXPECT_EQ(k, glass ? kPolygons / 8 : kPolygons / 8 * 7);
    EXPECT_EQ(tag->GetCount(), k);
    EXPECT_EQ(wrong, 0) << "first wrong polygon of the file: " << firstWrong;
  }
  scenedoc::FreeSceneDocument(back);
}

}  // namespace
}  // namespace scenetest
