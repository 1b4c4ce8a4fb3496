// Records whose indices lie outside their tables: the import goes on, says once per kind how many
// there are and what became of them, and the saved document holds exactly the polygons it kept.

#include "VEMRO_import_c4d_Mesh.h"
#include "c4d_docsave.h"
#include "scenebuild_fixture.h"

namespace scenetest {
namespace {

// Two stories' scene with five more polygons, one for each kind of bad index (two of them naming
// an element that does not exist), and a lamp of an element that does not exist.
vemro_test::SceneFile OutOfRangeScene() {
  vemro_test::SceneFile s = TwoStoryScene();
  vemro_test::SceneElement badLayer;
  badLayer.layer = 9, badLayer.story = 0, badLayer.id = "X1";
  vemro_test::SceneElement badStory;
  badStory.layer = 0, badStory.story = 7, badStory.id = "S1";
  s.elements.push_back(badLayer);   // element 2
  s.elements.push_back(badStory);   // element 3
  s.polygons.Add(0, 5, {0, 1, 2});  // 4: no element 5
  s.polygons.Add(1, 6, {3, 4, 5});  // 5: no element 6
  s.polygons.Add(4, 0, {6, 7, 8});  // 6: no shader 4
  s.polygons.Add(0, 2, {0, 1, 2});  // 7: element of layer 9
  s.polygons.Add(0, 3, {3, 4, 5});  // 8: element of story 7
  for (int i = 4; i < 9; ++i) s.uvws.Add({0, 0, 1, 0, 0, 1});
  vemro_test::SceneLight lamp;
  lamp.name = "Ceiling lamp";
  lamp.kindCode = 1;  // omni: no target null
  lamp.element = 8;
  lamp.fileValue = 1;
  s.lights = {lamp};
  return s;
}

void CollectPolygonObjects(host::BaseObject* op, std::vector<host::BaseObject*>& out) {
  for (; op != nullptr; op = op->GetNext()) {
    if (op->GetType() == kPolygonObject) out.push_back(op);
    CollectPolygonObjects(op->GetDown(), out);
  }
}

TEST_F(SceneTest, IndicesOutsideTheirTablesAreReportedOncePerKind) {
  const std::string polygonElements = "Warning: 2 polygons name an element outside the element table";
  const std::string shaderLine = "Warning: 1 polygon names a shader outside the shader table and was left out";
  const std::string storyLine = "Warning: 1 element names a story outside the story table";
  const std::string layerLine = "Warning: 1 element names a layer outside the layer table";
  const std::string lightLine =
      "Warning: 1 light names an element outside the element table and keeps its own name";
  const std::string theirs = "; its polygons were left out";
  struct Case {
    const char* grouping;
    bool story, layer;
    std::vector<std::string> warnings;
    int polygonsKept;  // of the nine
  };
  const Case cases[] = {
      // Layers (the default): the element of layer 9 is left out, the one of story 7 kept.
      {"layers", false, true,
       {polygonElements + " and were left out", shaderLine, storyLine, layerLine + theirs, lightLine},
       5},
      {"stories", true, false,
       {polygonElements + " and were left out", shaderLine, storyLine + theirs, layerLine, lightLine},
       5},
      // No grouping level: polygons of a missing element are kept in the one object.
      {"none", false, false, {polygonElements, shaderLine, storyLine, layerLine, lightLine}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grouping);
    TearDown();
    SetUp();
    host::BaseObject* root =
        ImportWith(OutOfRangeScene(), {{GADGET_STORY, c.story},
                                       {GADGET_LAYER, c.layer},
                                       {kSeparatorSpaces, false},
                                       {GADGET_OPTIMIZE, false},
                                       {GADGET_UNTRIANGULATE, false}});
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(MessageTexts());
    std::vector<std::string> warnings;
    for (const std::string& line : Console())
      if (line.rfind("Warning: ", 0) == 0) warnings.push_back(line);
    EXPECT_EQ(warnings, c.warnings);

    const std::string saved = folder_ + "/out-of-range.c4d";
    ASSERT_TRUE(scenedoc::WriteSceneFile(doc_, host::Filename(host::FromUtf8(saved))));
    host::BaseDocument* back = scenedoc::LoadDocument(host::Filename(host::FromUtf8(saved)), 3);
    ASSERT_NE(back, nullptr);
    std::vector<host::BaseObject*> objects;
    CollectPolygonObjects(FirstObject(back), objects);
    int kept = 0;
    for (host::BaseObject* op : objects) kept += MeshPolygonCount(op);
    EXPECT_EQ(kept, c.polygonsKept);
    // The lamp keeps its record's name with its number once.
    EXPECT_EQ(ChildNames(At(FirstObject(back), {"Lights"})), std::vector<std::string>{"Ceiling lamp::1"});
    scenedoc::FreeSceneDocument(back);
  }
}

}  // namespace
}  // namespace scenetest
