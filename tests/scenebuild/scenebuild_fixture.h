// Small scenes written with the test scene writer, imported through the host with the built
// plug-in, and helpers to look at the object tree the import made.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "../importrun/importrun_fixture.h"
#include "c4d_basetag.h"

namespace scenetest {

using importtest::Utf8;

// Node kinds and the grouping separator setting the tests look for.
constexpr host::Int32 kCamera = 5103;
constexpr host::Int32 kLight = 5102;
constexpr host::Int32 kNull = 5140;
constexpr host::Int32 kTargetTag = 5676;
constexpr host::Int32 kSeparatorSpaces = 12113;
constexpr host::Int32 kPolygonObject = 5100;
constexpr host::Int32 kInstanceObject = 5126;


// Settings-dialog gadgets of the grouping switches.
enum : host::Int32 {
  GADGET_STORY = 12101,
  GADGET_CLASS = 12102,
  GADGET_LAYER = 12103,
  GADGET_MERGE = 12104,
  GADGET_ELEMENT = 12110,
  GADGET_MATERIALS = 12210,
  GADGET_INSTANCES = 12105,
  GADGET_OPTIMIZE = 12501,
  GADGET_UNTRIANGULATE = 12510,
};

// One element (W1: Ground, Walls, a Wall) and two shaders, Brick and Glass; no points or polygons
// yet.
inline vemro_test::SceneFile OneWallScene() {
  vemro_test::SceneFile s;
  s.shaders = {{"Brick", 0, 0, 0.8, 0.2, 0.1}, {"Glass", 0, 0, 0.1, 0.2, 0.9}};
  s.classes = {{1, "Wall"}};
  s.stories = {{0, "Ground", {0, 0}}};
  s.layers = {"Walls"};
  vemro_test::SceneElement e;
  e.layer = 0, e.story = 0, e.id = "W1";
  s.elements = {e};
  return s;
}

// Two stories, two layers, two shaders; element 0 (Ground, Walls) and element 1 (First, Roof)
// each have one triangle of each shader.
inline vemro_test::SceneFile TwoStoryScene() {
  vemro_test::SceneFile s;
  s.shaders = {{"Brick", 0, 0, 0.8, 0.2, 0.1}, {"Glass", 0, 0, 0.1, 0.2, 0.9}};
  s.classes = {{1, "Wall"}};
  s.stories = {{0, "Ground", {0, 0}}, {1, "First", {3, 3}}};
  s.layers = {"Walls", "Roof"};
  vemro_test::SceneElement e0;
  e0.layer = 0, e0.story = 0, e0.id = "W1";
  vemro_test::SceneElement e1;
  e1.layer = 1, e1.story = 1, e1.id = "R1";
  s.elements = {e0, e1};
  for (int i = 0; i < 12; ++i) s.points.push_back({double(i % 3), double(i / 3), 0.0});
  s.polygons.Add(0, 0, {0, 1, 2});
  s.polygons.Add(1, 0, {3, 4, 5});
  s.polygons.Add(0, 1, {6, 7, 8});
  s.polygons.Add(1, 1, {9, 10, 11});
  for (int i = 0; i < 4; ++i) s.uvws.Add({0, 0, 1, 0, 0, 1});
  return s;
}

class SceneTest : public importtest::ImportTest {
 protected:
  // Imports the scene with the gadgets set (others at their defaults); the import's root.
  host::BaseObject* ImportWith(const vemro_test::SceneFile& scene,
                               const std::vector<std::pair<host::Int32, bool>>& gadgets,
                               const std::string& file = "scene.VEMRO") {
    const std::string path = Save(file, vemro_test::WriteScene(scene));
    runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path)));
    for (const auto& g : gadgets) runtime_->User().SetGadget(g.first, host::GeData(g.second));
    runtime_->User().PressOk().PressOk();
    if (!host::CallCommand(importtest::kImportCommand)) return nullptr;
    return FirstObject(doc_);
  }

  // The child of that name; null when there is none, for a test that looks for an absence.
  static host::BaseObject* ChildOrNull(host::BaseObject* parent, const std::string& name) {
    for (host::BaseObject* op = parent != nullptr ? parent->GetDown() : nullptr; op != nullptr;
         op = op->GetNext()) {
      if (Utf8(op->GetName()) == name) return op;
    }
    return nullptr;
  }
  // The object at a path of names below root; null when one is missing.
  static host::BaseObject* AtOrNull(host::BaseObject* root, std::initializer_list<std::string> path) {
    host::BaseObject* op = root;
    for (const std::string& name : path) op = ChildOrNull(op, name);
    return op;
  }
  // The same for a test that goes on to use what it finds: one that is missing throws, which fails
  // that test with the path named, where using it would end the whole program.
  static host::BaseObject* Child(host::BaseObject* parent, const std::string& name) {
    host::BaseObject* op = ChildOrNull(parent, name);
    if (op == nullptr) throw std::runtime_error("no object named \"" + name + "\" there");
    return op;
  }
  static host::BaseObject* At(host::BaseObject* root, std::initializer_list<std::string> path) {
    host::BaseObject* op = AtOrNull(root, path);
    if (op != nullptr) return op;
    std::string named;
    for (const std::string& name : path) named += (named.empty() ? "" : "/") + name;
    throw std::runtime_error("no object at " + named);
  }
  static std::vector<std::string> ChildNames(host::BaseObject* parent) {
    std::vector<std::string> names;
    for (host::BaseObject* op = parent != nullptr ? parent->GetDown() : nullptr; op != nullptr;
         op = op->GetNext()) {
      names.push_back(Utf8(op->GetName()));
    }
    return names;
  }
  // Every object below root as "parent/child" paths of the given type, depth first.
  static void Paths(host::BaseObject* op, const std::string& prefix, host::Int32 type,
                    std::vector<std::string>& out) {
    for (host::BaseObject* c = op->GetDown(); c != nullptr; c = c->GetNext()) {
      const std::string path = prefix.empty() ? Utf8(c->GetName()) : prefix + "/" + Utf8(c->GetName());
      if (c->GetType() == type) out.push_back(path);
      Paths(c, path, type, out);
    }
  }
  static std::vector<std::string> PathsOf(host::BaseObject* root, host::Int32 type) {
    std::vector<std::string> out;
    if (root != nullptr) Paths(root, "", type, out);
    return out;
  }
};

}  // namespace scenetest
