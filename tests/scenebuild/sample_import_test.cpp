// The sample building imported end to end with the default grouping (one null per shader, one
// polygon object per layer and shader), checked object by object against the scene file, then
// saved and read back with the same tree.
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "VEMRO_import_c4d_Mesh.h"
#include "c4d_docsave.h"
#include "found.h"
#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

// Works out from the scene file's own arrays which polygon objects an import must make, then holds
// the imported tree against them. ExpectedObjects keys each object by its path under the root, so
// the test can compare whole path lists first and then look up each object by the same key.
// Collect gathers lights wherever they sit, and TreeOf flattens the document before saving and
// after loading so the two trees can be compared as lists.
struct Expected {
  int polygons = 0;
  std::set<std::tuple<double, double, double>> positions;  // distinct corner positions
};

// What each layer-and-shader object must hold, from the scene file's own arrays.
std::map<std::string, Expected> ExpectedObjects(const vemro_test::SceneFile& s) {
  // Keys look like "Brick/Structure::Brick": the shader's null, then the object named by layer and
  // shader. The layer is found through the polygon's element, the shader on the polygon itself, so
  // one element can feed several objects.
  std::map<std::string, Expected> out;
  for (size_t i = 0; i < s.polygons.size(); ++i) {
    const int shader = s.polygons.shader[i];
    const int layer = s.elements[static_cast<size_t>(s.polygons.element[i])].layer;
    const std::string path =
        s.shaders[shader].name + "/" + s.layers[layer] + "::" + s.shaders[shader].name;
    // The first polygon of a path creates its entry with a count of 0, so a layer and shader pair
    // without polygons gets no entry and must have no object.
    Expected& e = out[path];
    ++e.polygons;
    const int start = s.polygons.start[i];
    // Corners run from this polygon's start up to the next one's, end excluded; the last polygon
    // has no successor and ends with the index array. Starts 0 and 4 give polygon 0 the entries 0
    // to 3.
    const int end = i + 1 < s.polygons.size() ? s.polygons.start[i + 1]
                                              : static_cast<int>(s.polygons.points.size());
    for (int k = start; k < end; ++k) {
      const auto& p = s.points[static_cast<size_t>(s.polygons.points[static_cast<size_t>(k)])];
      e.positions.insert({p[0], p[1], p[2]});
    }
  }
  return out;
}

// Writes a node before its children and keeps sibling order, so two equal lists mean equal nesting
// and order as well as equal names and types.
void TreeOf(host::BaseObject* op, const std::string& prefix, std::vector<std::string>& out) {
  for (host::BaseObject* c = op; c != nullptr; c = c->GetNext()) {
    const std::string path = prefix + "/" + Utf8(c->GetName()) + "#" + std::to_string(c->GetType());
    out.push_back(path);
    TreeOf(c->GetDown(), path, out);
  }
}

void Collect(host::BaseObject* op, host::Int32 type, std::vector<host::BaseObject*>& out) {
  for (host::BaseObject* c = op; c != nullptr; c = c->GetNext()) {
    if (c->GetType() == type) out.push_back(c);
    Collect(c->GetDown(), type, out);
  }
}

TEST_F(SceneTest, SampleBuildingImportsObjectByObjectAndReadsBack) {
  const vemro_test::SceneFile scene = importtest::SmallBuilding();
  // The separator setting is off because the expected names join layer and shader with a bare
  // "::".
  host::BaseObject* root = ImportWith(scene, {{kSeparatorSpaces, false},
                                              {GADGET_OPTIMIZE, false},
                                              {GADGET_UNTRIANGULATE, false}},
                                      "sample.VEMRO");
  ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(Utf8(root->GetName()), "sample");

  const auto expected = ExpectedObjects(scene);
  std::vector<std::string> got = PathsOf(root, kPolygonObject);
  std::vector<std::string> want;
  for (const auto& e : expected) want.push_back(e.first);
  // The paths arrive in tree order, while want comes out of a std::map already sorted. Equal lists
  // also rule out a surplus or doubled object.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
  for (const auto& e : expected) {
    const std::string shader = e.first.substr(0, e.first.find('/'));
    host::BaseObject* op = At(root, {shader, e.first.substr(e.first.find('/') + 1)});
    ASSERT_NE(op, nullptr) << e.first;
    EXPECT_EQ(MeshPolygonCount(op), e.second.polygons) << e.first;
    // Corners at one position are welded into one point.
    EXPECT_EQ(MeshPointCount(op), static_cast<int>(e.second.positions.size())) << e.first;
    EXPECT_NE(op->GetTag(5671), nullptr) << e.first;
    ASSERT_NE(op->GetTag(5612), nullptr) << e.first;
    EXPECT_NEAR(vemrotest::Found(op->GetTag(5612), "the phong tag")->GetDataInstance()->GetFloat(1002),
                0.5235987755982988, 1e-12);
    // The material sits on the shader's null.
    host::BaseTag* texture = At(root, {shader})->GetTag(5616);
    ASSERT_NE(texture, nullptr) << shader;
    ASSERT_NE(texture->GetDataInstance()->GetData(1010).GetLink(), nullptr);
    EXPECT_EQ(Utf8(texture->GetDataInstance()->GetData(1010).GetLink()->GetName()), shader);
  }
  EXPECT_EQ(PathsOf(At(root, {"Cameras"}), 5103).size(), scene.cameras.size());
  EXPECT_FALSE(ChildNames(At(root, {"Lights"})).empty());
  // The lamps' parameter blocks are mapped: the block's intensity, not the record's own field.
  std::vector<host::BaseObject*> lights;
  Collect(root, 5102, lights);
  EXPECT_EQ(lights.size(), scene.lights.size());
  for (host::BaseObject* light : lights) {
    host::GeData intensity;
    ASSERT_TRUE(light->GetParameter(90001, intensity));
    EXPECT_NEAR(intensity.GetFloat(), 0.9, 1e-6) << Utf8(light->GetName());  // Float32 reals
  }

  const std::string saved = folder_ + "/sample.c4d";
  ASSERT_TRUE(scenedoc::WriteSceneFile(doc_, host::Filename(host::FromUtf8(saved))));
  host::BaseDocument* back = scenedoc::LoadDocument(host::Filename(host::FromUtf8(saved)), 3);
  ASSERT_NE(back, nullptr);
  // These lists hold names and types but no geometry, which is why one object's polygon count is
  // compared separately below.
  std::vector<std::string> before, after;
  TreeOf(FirstObject(doc_), "", before);
  TreeOf(FirstObject(back), "", after);
  EXPECT_EQ(after, before);
  host::BaseObject* reread = At(FirstObject(back), {"Brick", "Structure::Brick"});
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(MeshPolygonCount(reread), MeshPolygonCount(At(root, {"Brick", "Structure::Brick"})));
  // The reread object belongs to this document, so it is freed only after the last use.
  scenedoc::FreeSceneDocument(back);
}

}  // namespace
}  // namespace scenetest
