// Writes scene files for tests: every version from 2.10 to 2.50, Float32 or Float64 reals, UTF-8
// texts on or off, every section. Values are given as the file holds them (axis order, degrees,
// unscaled lengths), so tests can compare what the reader makes of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vemro_test {

using Bytes = std::vector<std::uint8_t>;

struct SceneParam {
  std::string name;
  std::int32_t kind = 0;  // 0 none, 1 number, 2 text, 3 numbers, 4 texts, others as 3
  double number = 0.0;
  std::string text;
  // Kind 2: written into so many bytes, as a writer that copies the text's bytes into a fixed field
  // and its NUL does: cut wherever its bytes end there, inside a character or not, the rest NULs;
  // 0: the text whole.
  std::size_t fieldBytes = 0;
  std::int32_t rows = 0;
  std::int32_t columns = 0;
  std::vector<double> numbers;     // rows x (columns or 1) elements, other array kinds
  std::vector<std::string> texts;  // kind 4
};
using SceneParamList = std::vector<SceneParam>;

// Parameters of one value: a number, a text, three numbers (a colour or a vector).
SceneParam NumberParam(const std::string& name, double value);
SceneParam TextParam(const std::string& name, const std::string& text);
// A text parameter in a fixed field of 256 bytes (255 of text and a NUL), cut on its bytes.
SceneParam FieldTextParam(const std::string& name, const std::string& text);
SceneParam VectorParam(const std::string& name, double x, double y, double z);

struct SceneShader {
  std::string name;
  std::int32_t internalIndex = 0;
  std::int32_t kind = 0;
  double red = 0.0, green = 0.0, blue = 0.0;
};

struct SceneTexture {
  std::string id;  // written into 32 bytes
  std::string fileName;
  Bytes bytes;
};

struct SceneInternalShader {
  bool hasSurface = false;
  std::string textureName;
  double angleDegrees = 0.0;
  double width = 0.0, height = 0.0;
  bool flag1 = false, flag2 = false;
  bool negateWidth = false, negateHeight = false;  // written from 2.11 on
  bool hasMapping = false;
  double mapping[2] = {0.0, 0.0};
  double mappingValues[11] = {};
};

struct SceneClass {
  std::int32_t type = 0;  // written from 2.12 on
  std::string name;
};

struct SceneStory {
  std::int32_t value = 0;
  std::string name;
  double values[2] = {0.0, 0.0};
};

struct SceneElement {
  std::int32_t layer = 0, cls = 0, story = 0;
  std::string id;  // 2.50: after the indices; 2.11 to 2.20: at the end of a placement
  bool placed = false;
  std::string placementName;
  double first[3] = {0.0, 0.0, 0.0};  // as in the file: x, then the two exchanged axes
  double angleDegrees = 0.0;
  double second[3] = {0.0, 0.0, 0.0};
  bool flag = false;
  double third[3] = {0.0, 0.0, 0.0};
  bool lastFlag = true;  // 2.20 on
};

// Polygons as flat arrays: millions of them must stay cheap to hold.
struct ScenePolygonList {
  std::vector<std::int32_t> shader, element, start, points;
  void Add(std::int32_t shaderIndex, std::int32_t elementIndex, std::initializer_list<std::int32_t> p) {
    Add(shaderIndex, elementIndex, std::vector<std::int32_t>(p));
  }
  void Add(std::int32_t shaderIndex, std::int32_t elementIndex, const std::vector<std::int32_t>& p);
  std::size_t size() const { return shader.size(); }
};

// UVW polygons: u, v pairs per polygon.
struct SceneUvwList {
  std::vector<std::int32_t> start;
  std::vector<double> uv;
  void Add(std::initializer_list<double> pairs) { Add(std::vector<double>(pairs)); }
  void Add(const std::vector<double>& pairs);
  std::size_t size() const { return start.size(); }
};

struct SceneLight {
  std::int32_t element = -1;  // 2.20 on
  std::int32_t kindCode = 0;
  std::string name;
  std::int32_t fileValue = 0;  // 2.20 on
  // Before 2.20: two skipped values and point indices of position, direction and second point.
  std::int32_t skipped[2] = {0, 0};
  std::int32_t positionIndex = 0, directionIndex = 0, secondIndex = 0;
  // 2.20 on.
  double direction[3] = {0.0, 0.0, -1.0};
  double position[3] = {0.0, 0.0, 0.0};
  double secondPoint[3] = {0.0, 0.0, 0.0};
  std::int32_t value = 0;
  double number = 0.0;
  double values[7] = {};
  SceneParamList params;  // 2.20 on
};

struct SceneCamera {
  std::string name;
  std::int32_t eyeIndex = 0, targetIndex = 0;  // before 2.20
  std::int32_t number = 0;                     // 2.20 on
  std::string text;                            // 2.20 on
  double eye[3] = {0.0, 0.0, 0.0};             // 2.20 on
  double target[3] = {0.0, 0.0, 0.0};          // 2.20 on
  double angleDegrees = 45.0;
  double bankDegrees = 0.0;  // 2.20 on
  std::int32_t value = 0;    // 2.20 on
};

struct SceneFile {
  std::int32_t version = 20500;
  bool float64 = true;
  bool utf8 = true;
  std::string textArea;
  std::string textA = "exporter";
  std::string textB = "building";
  // 2.13 on, written into 8 bytes; empty: the text of the version written ("2.50" for 20500).
  std::string exporterVersion;
  bool kept1 = false, kept2 = false;
  std::int32_t unitCode = 1;
  double unitScale = 1.0;
  std::int32_t headerValue = 0;  // 2.11 on
  double box[6] = {};            // as in the file
  std::int32_t bodyValue = 0;
  std::int32_t materialMode = 1;  // 2.20 on

  std::vector<SceneShader> shaders;
  std::vector<SceneTexture> textures;
  std::vector<SceneInternalShader> internalShaders;
  std::vector<SceneParamList> materials;  // 2.20 on
  std::vector<SceneClass> classes;
  std::vector<SceneStory> stories;
  std::vector<std::string> layers;
  std::vector<SceneElement> elements;
  std::vector<std::array<double, 3>> points;
  SceneUvwList uvws;
  std::vector<std::array<double, 3>> normals;
  ScenePolygonList polygons;
  std::vector<SceneLight> lights;
  std::vector<std::string> cameraSets;  // 2.20 on
  std::vector<SceneCamera> cameras;
};

// Body sections in file order; the first also holds the body's Int32 values.
enum SceneSection {
  SECTION_BOX,
  SECTION_SHADERS,
  SECTION_TEXTURES,
  SECTION_INTERNAL,
  SECTION_MATERIALS,
  SECTION_CLASSES,
  SECTION_STORIES,
  SECTION_LAYERS,
  SECTION_ELEMENTS,
  SECTION_POINTS,
  SECTION_UVWS,
  SECTION_NORMALS,
  SECTION_POLYGONS,
  SECTION_LIGHTS,
  SECTION_CAMERA_SETS,
  SECTION_CAMERAS,
  SECTION_COUNT
};

// Where the parts of a written file start.
struct SceneLayout {
  std::size_t sectionStart[SECTION_COUNT] = {};
  std::size_t trailerStart = 0;
  std::size_t trailerSize = 0;
};

// The format versions WriteScene writes (SceneFile::version), oldest first.
std::vector<std::int32_t> WrittenVersions();
// The 13 or 15 trailer counts the scene's arrays give, in the trailer's order.
std::vector<std::int32_t> SceneTrailerCounts(const SceneFile& scene);
// The whole file; counts, when given, replace the trailer's (13 or 15 of them).
Bytes WriteScene(const SceneFile& scene, SceneLayout* layout = nullptr,
                 const std::vector<std::int32_t>* counts = nullptr);
bool SaveBytes(const std::string& path, const Bytes& bytes);

// Byte helpers for hand-made files.
void PutInt32(Bytes& out, std::int32_t v);
void PutFloat32(Bytes& out, float v);
void PutFloat64(Bytes& out, double v);
void PutText(Bytes& out, const std::string& text);

}  // namespace vemro_test
