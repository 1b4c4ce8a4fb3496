// Every readable version, both real widths and both text encodings: a scene with every section
// goes through the writer and comes back from the reader with the format's conversions applied.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "reader_fixture.h"
#include "vemro_sample_building.h"

using namespace vemro_test;
using scenedoc::Int32;

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kScale = 2.0;
constexpr double kUvScale = 0.5;

// Values that Float32 holds exactly, so both widths compare equal.
SceneFile EverySection(Int32 version, bool float64, bool utf8) {
  SceneFile s;
  s.version = version;
  s.float64 = float64;
  s.utf8 = utf8;
  s.textA = "A text";
  s.textB = "Haus \xC3\xA4";  // header texts are UTF-8 whatever the flag says
  s.exporterVersion = "2.50.7";
  s.unitCode = 6;
  s.unitScale = 0.25;
  s.headerValue = 42;
  const double box[6] = {1, 2, 3, 5, 10, 7};
  std::copy(box, box + 6, s.box);
  s.bodyValue = 9;
  s.materialMode = 3;
  s.shaders = {{"Brick", 4, 1, 0.5, 0.25, 0.125}, {"Glass", 2, 2, 0.5, 1, 0}, {"Wood", 8, 1, 0, 0, 1}};
  s.textures = {{"tex01", "bricks.jpeg", {1, 2, 3, 4, 5}}};
  SceneInternalShader in;
  in.hasSurface = true;
  in.textureName = "bricks";
  in.angleDegrees = 90;
  in.width = 0.5;
  in.height = 0.25;
  in.flag1 = true;
  in.negateWidth = true;
  in.hasMapping = true;
  in.mapping[1] = 3;
  in.mappingValues[10] = 11;
  s.internalShaders = {in, SceneInternalShader()};
  SceneParam texts;
  texts.name = "C4D_SH_NAMES";
  texts.kind = 4;
  texts.rows = 1;
  texts.columns = 2;
  texts.texts = {"one", "two"};
  SceneParam numbers;
  numbers.name = "C4D_CHCOL_COLOR_2";
  numbers.kind = 3;
  numbers.rows = 3;
  numbers.numbers = {0.5, 0.25, 1};
  SceneParam text;
  text.name = "C4D_CHCOL_TEXTURE";
  text.kind = 2;
  text.text = "bricks.jpeg";
  SceneParam number;
  number.name = "OTHER_VALUE";
  number.kind = 1;
  number.number = 1.5;
  s.materials = {{numbers, text, number, texts}, {}, {number}};
  s.classes = {{1, "Wall"}, {4, "Zone"}, {7, "Lamp"}};
  s.stories = {{3, "Ground", {0.5, 3}}};
  s.layers = {"Layer A", "Layer B"};
  SceneElement placed;
  placed.layer = 1;
  placed.cls = 0;
  placed.story = 0;
  placed.id = "ID-7";
  placed.placed = true;
  placed.placementName = "Window";
  const double first[3] = {1, 2, 3}, second[3] = {4, 5, 6}, third[3] = {7, 8, 9};
  std::copy(first, first + 3, placed.first);
  std::copy(second, second + 3, placed.second);
  std::copy(third, third + 3, placed.third);
  placed.angleDegrees = 180;
  placed.flag = true;
  placed.lastFlag = false;
  SceneElement zone;
  zone.cls = 1;
  zone.id = "ID-8";
  SceneElement lamp;
  lamp.cls = 2;
  lamp.layer = 0;
  s.elements = {placed, zone, lamp};
  s.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 2, 0}};
  s.uvws.Add({0, 0, 1, 0, 1, 1, 0, 1});
  s.uvws.Add({0, 0, 1, 0, 1, 1});
  s.normals = {{0, 0, 1}};
  s.polygons.Add(0, 0, {0, 1, 2, 3});
  s.polygons.Add(1, 0, {0, 1, 2});
  SceneLight light;
  light.element = 0;
  light.kindCode = 2;
  light.name = "Lamp 1";
  light.fileValue = 5;
  light.positionIndex = 4;
  light.directionIndex = 1;
  light.secondIndex = 2;
  const double dir[3] = {0, 0, -1}, pos[3] = {1, 2, 3}, sec[3] = {4, 5, 6};
  std::copy(dir, dir + 3, light.direction);
  std::copy(pos, pos + 3, light.position);
  std::copy(sec, sec + 3, light.secondPoint);
  light.value = 3;
  light.number = 0.75;
  const double values[7] = {1, 90, 180, 4, 5, 6, 7};
  std::copy(values, values + 7, light.values);
  light.params = {number, numbers};
  s.lights = {light};
  s.cameraSets = {"Set 1"};
  SceneCamera cam;
  cam.name = "Cam";
  cam.eyeIndex = 4;
  cam.targetIndex = 0;
  cam.number = 2;
  cam.text = "Set 1";
  const double eye[3] = {1, 2, 3}, target[3] = {4, 5, 6};
  std::copy(eye, eye + 3, cam.eye);
  std::copy(target, target + 3, cam.target);
  cam.angleDegrees = 90;
  cam.bankDegrees = 45;
  cam.value = 6;
  s.cameras = {cam};
  return s;
}

void ExpectVector(const scenedoc::Vector& v, double x, double y, double z) {
  EXPECT_DOUBLE_EQ(v.x, x);
  EXPECT_DOUBLE_EQ(v.y, y);
  EXPECT_DOUBLE_EQ(v.z, z);
}

class ReaderRoundTrip : public ::testing::TestWithParam<std::tuple<Int32, bool, bool>> {};

TEST_P(ReaderRoundTrip, EverySectionComesBack) {
  const Int32 v = std::get<0>(GetParam());
  const bool modern = v >= 20200;
  const SceneFile scene = EverySection(v, std::get<1>(GetParam()), std::get<2>(GetParam()));
  ReaderRun run(WriteScene(scene), kScale, kUvScale);
  ASSERT_EQ(run.Load(), 0);
  cLoader& r = *run.loader;

  const cLoaderHeader& h = r.Header();
  EXPECT_EQ(h.version, v);
  EXPECT_EQ(Utf8(h.versionText), v >= 20013 ? "2.50.7" : Utf8(SceneVersionText(v)));
  EXPECT_EQ(Utf8(h.textB), "Haus \xC3\xA4");
  EXPECT_EQ(h.precision, scene.float64);
  EXPECT_EQ(h.utf8, scene.utf8);
  EXPECT_EQ(h.unitCode, 6);
  EXPECT_DOUBLE_EQ(h.unitScale, 0.25);
  EXPECT_EQ(h.headerValue, v >= 20011 ? 42 : 0);
  for (Int32 i = 0; i < COUNT_TOTAL; ++i) {
    const bool present = modern || (i != COUNT_MATERIALS && i != COUNT_CAMERA_SETS);
    if (!present) {
      EXPECT_EQ(r.GetCount(i), 0) << i;
    }
  }

  // Box corners come as x, z, y; the centre keeps the file's order.
  ExpectVector(r.GetBoxMin(), 2, 6, 4);
  ExpectVector(r.GetBoxMax(), 10, 14, 20);
  ExpectVector(r.GetCentre(), 6, 12, 10);
  EXPECT_EQ(r.GetBodyValue(), 9);
  EXPECT_EQ(r.GetRequestedMaterialMode(), modern ? 3 : 0);

  ASSERT_EQ(r.Shaders().size(), 3u);
  EXPECT_EQ(Utf8(r.Shaders()[1].name), "Glass");
  EXPECT_DOUBLE_EQ(r.Shaders()[0].blue, 0.125);
  EXPECT_EQ(r.GetShaderKindCount(1), 2);
  EXPECT_EQ(r.GetShaderKindCount(2), 1);
  EXPECT_EQ(r.GetHighestInternalIndex(), 8);

  ASSERT_EQ(r.Textures().size(), 1u);
  EXPECT_EQ(Utf8(r.Textures()[0].id), "tex01");
  EXPECT_EQ(Utf8(r.Textures()[0].name), "bricks");
  EXPECT_EQ(Utf8(r.Textures()[0].suffix), "jpeg");
  ASSERT_EQ(r.Textures()[0].byteCount, 5u);
  EXPECT_EQ(r.GetTextureBytes(0)[4], 5);

  const AcInternalShader& in = r.InternalShaders()[0];
  EXPECT_EQ(Utf8(in.textureName), "bricks");
  EXPECT_DOUBLE_EQ(in.angle, -90 * kDeg);
  EXPECT_TRUE(in.surfaceFlag1);
  EXPECT_EQ(in.negateWidth, v >= 20011);
  EXPECT_DOUBLE_EQ(in.mappingValues[10], 11);
  EXPECT_FALSE(r.InternalShaders()[1].hasSurface);

  if (modern) {
    ASSERT_EQ(r.Materials().size(), 3u);
    const MaterialRecord& m = r.Materials()[0];
    EXPECT_STREQ(m.name, "Brick");
    EXPECT_EQ(m.headerValue, 42);
    EXPECT_EQ(m.paramCount, 4);
    EXPECT_EQ(m.validParamCount, 3);  // "OTHER_VALUE" does not split
    EXPECT_EQ(m.params[0].number, 2);
    EXPECT_DOUBLE_EQ(m.params[0].items[2].number, 1);
    EXPECT_STREQ(m.params[1].text, "bricks.jpeg");
    EXPECT_DOUBLE_EQ(m.params[2].value, 1.5);
    EXPECT_STREQ(m.params[3].items[1].text, "two");
    EXPECT_EQ(r.Materials()[1].params, nullptr);
    EXPECT_EQ(r.MaterialMarks().size(), 3u);
  } else {
    EXPECT_TRUE(r.Materials().empty());
  }

  EXPECT_EQ(r.Classes()[1].type, v >= 20012 ? 4 : -1);
  EXPECT_EQ(Utf8(r.Stories()[0].name), "Ground");
  EXPECT_DOUBLE_EQ(r.Stories()[0].values[1], 3);  // not scaled
  EXPECT_EQ(Utf8(r.Layers()[1].name), "Layer B");

  const ElementRecord& e = r.Elements()[0];
  EXPECT_EQ(e.layerIndex, 1);
  EXPECT_EQ(Utf8(e.elementId), v >= 20011 ? "ID-7" : "");
  EXPECT_TRUE(e.placed);
  EXPECT_EQ(e.placedFlag, !modern);
  EXPECT_EQ(Utf8(e.placementName), "Window");
  ExpectVector(e.first, 2, 6, 4);
  ExpectVector(e.second, 8, 10, 12);
  ExpectVector(e.third, 14, 16, 18);
  EXPECT_DOUBLE_EQ(e.angle, 180 * kDeg);
  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.instanceGroup, -1);
  EXPECT_EQ(Utf8(r.Elements()[1].elementId), v >= 20500 ? "ID-8" : "");
  // Class types (2.12 on) mark unplaced elements; from 2.20 on the light marks its element too.
  EXPECT_EQ(r.Elements()[1].specialClass, v >= 20012);
  EXPECT_EQ(r.Elements()[2].lightFlag, v >= 20012);
  EXPECT_EQ(r.Elements()[0].lightFlag, modern);

  ASSERT_EQ(r.PointCount(), 5);
  ExpectVector(r.PointAt(4), 1, 4, 0);
  ASSERT_EQ(r.UvwCount(), 2);
  scenedoc::Vector uv[4];
  EXPECT_EQ(r.UvwAt(0, uv), 4);
  ExpectVector(uv[2], 0.5, -0.5, 0);
  ASSERT_EQ(r.NormalCount(), 1);
  ExpectVector(r.NormalAt(0), 0, 0, 1);
  ASSERT_EQ(r.Polygons().size(), 2u);
  EXPECT_EQ(r.Polygons()[1].Corners(), 3);
  EXPECT_EQ(r.Polygons()[1].shaderIndex, 1);
  EXPECT_EQ(r.Elements()[0].polygonCount, 2);
  EXPECT_EQ(r.Elements()[0].indexCount, 7);
  EXPECT_EQ(r.Tally().indices, 7);

  ASSERT_EQ(r.Lights().size(), 1u);
  const LightRecord& l = r.Lights()[0];
  EXPECT_EQ(Utf8(l.name), "Lamp 1");
  EXPECT_EQ(l.kind, 1);
  EXPECT_EQ(l.value, 3);
  EXPECT_DOUBLE_EQ(l.number, 0.75);
  EXPECT_DOUBLE_EQ(l.values[0], 2);
  EXPECT_DOUBLE_EQ(l.values[1], 90 * kDeg);
  EXPECT_DOUBLE_EQ(l.values[2], 180 * kDeg);
  EXPECT_DOUBLE_EQ(l.values[3], 4);
  EXPECT_DOUBLE_EQ(l.values[4], 10);
  EXPECT_DOUBLE_EQ(l.values[5], 12);
  EXPECT_DOUBLE_EQ(l.values[6], 7);
  if (modern) {
    EXPECT_EQ(l.elementIndex, 0);
    EXPECT_EQ(l.fileValue, 5);
    ExpectVector(l.direction, 0, 0, -1);
    ExpectVector(l.position, 2, 4, 6);
    ExpectVector(l.secondPoint, 8, 10, 12);
    EXPECT_EQ(l.params.paramCount, 2);
    EXPECT_EQ(l.params.validParamCount, 1);
  } else {
    EXPECT_EQ(l.elementIndex, -1);
    EXPECT_EQ(l.fileValue, -1);
    ExpectVector(l.position, 1, 4, 0);   // point 4, scaled
    ExpectVector(l.direction, 1, 0, 0);  // point 1, the file's own value
    ExpectVector(l.secondPoint, 2, 2, 0);
    EXPECT_EQ(l.params.paramCount, 0);
    EXPECT_EQ(l.params.params, nullptr);
  }

  EXPECT_EQ(r.CameraSets().size(), modern ? 1u : 0u);
  ASSERT_EQ(r.Cameras().size(), 1u);
  const CameraRecord& c = r.Cameras()[0];
  EXPECT_DOUBLE_EQ(c.viewAngle, 90 * kDeg);
  if (modern) {
    EXPECT_EQ(c.nameNumber, 2);
    EXPECT_EQ(Utf8(c.text), "Set 1");
    ExpectVector(c.eye, 2, 4, 6);
    EXPECT_DOUBLE_EQ(c.bankAngle, 45 * kDeg);
    EXPECT_EQ(c.value, 6);
  } else {
    EXPECT_EQ(c.nameNumber, -1);
    EXPECT_EQ(c.value, -1);
    EXPECT_DOUBLE_EQ(c.bankAngle, 0);
    ExpectVector(c.eye, 1, 4, 0);
    ExpectVector(c.target, 0, 0, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(AllVersions, ReaderRoundTrip,
                         ::testing::Combine(::testing::Values(20010, 20011, 20012, 20013, 20200, 20500),
                                            ::testing::Bool(), ::testing::Bool()));

TEST(ReaderSample, SampleBuildingsOfEveryVersionRead) {
  for (Int32 v : {20010, 20011, 20012, 20013, 20200, 20500}) {
    SampleOptions o;
    o.version = v;
    o.polygons = 3000;
    const SceneFile scene = BuildSampleBuilding(o);
    ReaderRun run(WriteScene(scene));
    ASSERT_EQ(run.Load(), 0) << v;
    EXPECT_EQ(run.loader->Polygons().size(), scene.polygons.size()) << v;
    EXPECT_EQ(static_cast<size_t>(run.loader->UvwCount()), run.loader->Polygons().size()) << v;
    EXPECT_EQ(run.loader->Lights().size(), scene.lights.size()) << v;
  }
}

// The grid kind: two large elements of quads, each on its own layer and shader, neighbouring quads
// sharing their corner points (about one scene point per quad), four UVW corners per quad.
TEST(ReaderSample, GridBuildingsAreTwoLargeElementsOfQuadsSharingTheirCorners) {
  SampleOptions o;
  o.grid = true;
  o.polygons = 20001;
  ReaderRun run(WriteScene(BuildSampleBuilding(o)));
  ASSERT_EQ(run.Load(), 0);
  const cLoader& r = *run.loader;
  std::map<Int32, std::map<Int32, Int32>> uses;  // element -> point -> quads naming it
  std::map<Int32, Int32> quads, shader;
  for (Int32 p = 0; p < static_cast<Int32>(r.Polygons().size()); ++p) {
    const PolygonRecord& record = r.Polygons()[static_cast<size_t>(p)];
    ASSERT_EQ(record.Corners(), 4) << p;
    scenedoc::Vector corner[4];
    ASSERT_EQ(r.UvwAt(p, corner), 4) << p;
    ++quads[record.elementIndex];
    shader[record.elementIndex] = record.shaderIndex;
    for (Int32 k = 0; k < 4; ++k) ++uses[record.elementIndex][record.points[k]];
  }
  // The halves, and a lamp's box beside them.
  ASSERT_GE(quads.size(), 2u);
  EXPECT_EQ(quads[0], 10000);
  EXPECT_EQ(quads[1], 10001);
  EXPECT_NE(shader[0], shader[1]);
  EXPECT_NE(r.Elements()[0].layerIndex, r.Elements()[1].layerIndex);
  for (Int32 e : {0, 1}) {
    Int32 inner = 0;
    for (const auto& u : uses[e]) inner += u.second == 4 ? 1 : 0;
    EXPECT_LT(uses[e].size(), static_cast<size_t>(quads[e]) * 21 / 20) << e;
    EXPECT_GT(inner, quads[e] * 9 / 10) << e;
  }
}

TEST(ReaderText, EightBitTextsUseTheCodePage) {
  SceneFile s = EverySection(20500, true, false);
  s.layers = {"Caf\xE9"};  // one byte per character in the code page
  ReaderRun run(WriteScene(s));
  ASSERT_EQ(run.Load(), 0);
  EXPECT_EQ(run.loader->Layers()[0].name.GetLength(), 4);
  EXPECT_EQ(Utf8(run.loader->Layers()[0].name), "Caf\xC3\xA9");
}

}  // namespace
