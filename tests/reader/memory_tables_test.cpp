// Index tables and instance statistics over a small read scene.
#include <gtest/gtest.h>

#include "VEMRO_import_c4d_Memory.h"
#include "reader_fixture.h"

using namespace vemro_test;
using scenedoc::Int32;

namespace {

SceneElement Placed(const std::string& name, Int32 cls) {
  SceneElement e;
  e.placed = true;
  e.placementName = name;
  e.cls = cls;
  return e;
}

// Elements: 0 "Win" (2 polygons), 1 unplaced (none), 2 "Win" (1), 3 "Door" (1, a light's), 4 "" (1).
SceneFile Scene() {
  SceneFile s;
  s.shaders = {{"A", 0, 0, 0, 0, 0}, {"B", 1, 0, 0, 0, 0}};
  s.classes = {{1, "Wall"}, {3, "Window"}};
  s.stories = {{0, "G", {0, 0}}, {1, "F1", {0, 0}}};
  s.layers = {"L"};
  s.elements = {Placed("Win", 1), SceneElement(), Placed("Win", 1), Placed("Door", 0), Placed("", 0)};
  s.elements[2].story = 1;
  s.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  const Int32 polygons[][2] = {{0, 0}, {1, 0}, {1, 2}, {0, 3}, {0, 4}, {5, 0}};  // shader, element
  for (const auto& p : polygons) {
    s.polygons.Add(p[0], p[1], {0, 1, 2});
    s.uvws.Add({0, 0, 1, 0, 1, 1});
  }
  SceneLight light;
  light.element = 3;
  light.name = "L";
  s.lights = {light, SceneLight()};
  return s;
}

TEST(MemoryTables, ListsAndCountsFollowThePolygonRecords) {
  ReaderRun run(WriteScene(Scene()));
  ASSERT_EQ(run.Load(), 0);
  cMemory m(run.loader.get());
  ASSERT_EQ(m.BuildElementIndex(), 0);
  ASSERT_EQ(m.BuildMaterialIndex(), 0);
  ASSERT_EQ(m.BuildStoryCounts(), 0);
  ASSERT_EQ(m.BuildClassCounts(), 0);
  Int32 n = 0;
  const Int32* list = m.GetElementList(0, &n);
  ASSERT_EQ(n, 3);  // the record with shader 5 still belongs to element 0
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(list[2], 5);
  EXPECT_EQ(m.GetElementList(1, &n), nullptr);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(m.GetElementList(99, &n), nullptr);
  list = m.GetMaterialList(1, &n);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(list[1], 2);
  EXPECT_EQ(m.GetMaterialList(5, &n), nullptr);  // out-of-range shaders are left out
  EXPECT_EQ(m.GetStoryCount(0, 0), 3);
  EXPECT_EQ(m.GetStoryCount(1, 1), 1);
  EXPECT_EQ(m.GetClassCount(1, 1), 2);
  EXPECT_EQ(m.GetClassCount(0, 0), 2);
  EXPECT_EQ(m.AllocIndexList(0), 0);
  EXPECT_EQ(m.IndexList().size(), 3u);
  EXPECT_EQ(m.IndexCount(), 0);
}

TEST(MemoryInstances, NamesCountTheirElementsAndGroupsCollectThem) {
  ReaderRun run(WriteScene(Scene()));
  ASSERT_EQ(run.Load(), 0);
  cMemory m(run.loader.get());
  ASSERT_EQ(m.BuildInstances(), 0);
  ASSERT_EQ(m.GetNameCount(), 3);
  EXPECT_EQ(Utf8(m.Names()[0].name), "Win");
  EXPECT_EQ(m.Names()[0].count, 2);
  EXPECT_EQ(m.Names()[0].classIndex, 1);
  for (const InstanceGroup& n : m.Names()) {
    EXPECT_FALSE(n.asObject || n.asInstance || n.noUpdate);
  }
  // The dialog picks "Win" and "Door".
  m.Names()[0].asObject = true;
  m.Names()[1].asInstance = true;
  m.MarkedGroupCount() = 2;
  ASSERT_EQ(m.BuildInstanceGroups(), 0);
  ASSERT_EQ(m.Groups().size(), 2u);
  EXPECT_EQ(m.Groups()[0].capacity, 2);
  EXPECT_EQ(m.Groups()[0].elements, (std::vector<Int32>{0, 2}));
  EXPECT_EQ(m.Groups()[1].kind, 2);
  EXPECT_EQ(m.GetKind1Groups(), 1);
  EXPECT_EQ(m.GetKind2Groups(), 1);
  EXPECT_EQ(m.GetGroupedPolygons(), 5);
  EXPECT_EQ(run.loader->Elements()[2].instanceGroup, 0);
  EXPECT_EQ(run.loader->Elements()[1].instanceGroup, -1);
  EXPECT_EQ(run.loader->Lights()[0].instanceGroup, 1);
  EXPECT_EQ(run.loader->Lights()[1].instanceGroup, -1);
}

TEST(MemoryInstances, MismatchesGive10025WithoutWritingPastAGroup) {
  ReaderRun run(WriteScene(Scene()));
  ASSERT_EQ(run.Load(), 0);
  cMemory m(run.loader.get());
  ASSERT_EQ(m.BuildInstances(), 0);
  m.Names()[0].asObject = true;
  m.MarkedGroupCount() = 2;  // the dialog says two, one was picked
  EXPECT_EQ(m.BuildInstanceGroups(), 10025);
  m.MarkedGroupCount() = 1;
  m.Names()[0].count = 1;  // "Win" occurs twice: the group would overflow
  EXPECT_EQ(m.BuildInstanceGroups(), 10025);
  EXPECT_EQ(run.loader->Elements()[0].instanceGroup, -1);
}

// Names that read the same (characters beyond 16 bits and bytes that are no UTF-8 read as '_'):
// a group for each name the scene holds; the name read exactly keeps its row name, the others
// take the next number no group's name has; each element goes into its own group.
TEST(MemoryInstances, NamesThatReadAlikeStayGroupsOfTheirOwn) {
  const std::string house = "\xF0\x9F\x8F\xA0";  // U+1F3E0
  const std::string wide = "\xF0\xA0\x80\x80";   // U+20000
  SceneFile s = Scene();
  s.elements = {Placed("A " + house, 0), Placed("A _ (2)", 0), Placed("A _", 0),
                Placed("A " + wide, 0),  Placed("A " + house, 0), Placed("A \xFF", 0)};
  ReaderRun run(WriteScene(s));
  ASSERT_EQ(run.Load(), 0);
  cMemory m(run.loader.get());
  ASSERT_EQ(m.BuildInstances(), 0);
  struct Row {
    const char* name;
    const char* readName;
    Int32 count;
    std::vector<Int32> elements;
  };
  const Row rows[] = {{"A _ (3)", "A _", 2, {0, 4}}, {"A _ (2)", "", 1, {1}}, {"A _", "", 1, {2}},
                      {"A _ (4)", "A _", 1, {3}},    {"A _ (5)", "A _", 1, {5}}};
  ASSERT_EQ(m.GetNameCount(), 5);
  for (InstanceGroup& n : m.Names()) n.asInstance = true;
  m.MarkedGroupCount() = 5;
  ASSERT_EQ(m.BuildInstanceGroups(), 0);
  ASSERT_EQ(m.Groups().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(Utf8(m.Names()[i].name), rows[i].name);
    EXPECT_EQ(Utf8(m.Names()[i].readName), rows[i].readName);
    EXPECT_EQ(m.Names()[i].count, rows[i].count);
    EXPECT_EQ(Utf8(m.Groups()[i].name), rows[i].name);
    EXPECT_EQ(m.Groups()[i].elements, rows[i].elements);
    for (const Int32 e : rows[i].elements) EXPECT_EQ(run.loader->Elements()[e].instanceGroup, Int32(i));
  }
}

// An earlier import holding "Door" among the updated objects (no-update tag) and "Win" among
// the plain ones.
class EarlierImport : public cInstanceScene {
 public:
  scenedoc::BaseObject* FindGroupNull(Int32 id) override {
    ++lookups;
    return reinterpret_cast<scenedoc::BaseObject*>(static_cast<intptr_t>(id));
  }
  scenedoc::Bool FindObject(scenedoc::BaseObject* group, const scenedoc::String& name,
                            scenedoc::Bool* noUpdate) override {
    const Int32 id = static_cast<Int32>(reinterpret_cast<intptr_t>(group));
    *noUpdate = true;
    return (id == INSTANCE_GROUP_UPDATED && Utf8(name) == "Door") ||
           (id == INSTANCE_GROUP_OBJECTS && Utf8(name) == "Win");
  }
  int lookups = 0;
};

TEST(MemoryInstances, UpdateModeMarksNamesFoundInTheEarlierImport) {
  ReaderRun run(WriteScene(Scene()));
  ASSERT_EQ(run.Load(), 0);
  EarlierImport earlier;
  for (Int32 mode : {1, 2}) {
    cMemory m(run.loader.get(), mode, &earlier);
    ASSERT_EQ(m.BuildInstances(), 0);
    const InstanceGroup& win = m.Names()[0];
    const InstanceGroup& door = m.Names()[1];
    EXPECT_EQ(win.asObject, mode == 2);
    EXPECT_FALSE(win.asInstance);
    EXPECT_EQ(door.asInstance, mode == 2);
    EXPECT_EQ(door.noUpdate, mode == 2);
    EXPECT_FALSE(door.asObject);
  }
  EXPECT_EQ(earlier.lookups, 2);  // each group null is looked up once
}

}  // namespace
