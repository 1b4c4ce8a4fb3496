// Records the scene-file reader makes, one array per section. Lengths are already multiplied by
// the import scale (the points excepted: see below) and angles are in radians unless a field
// says otherwise.
#pragma once

#include <string>

#include "VEMRO_import_c4d_RecordsMaterial.h"
#include "c4d_string.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

struct AcShader {
  scenedoc::String name;
  // The name's bytes as the file holds them where name does not give them back (a character
  // beyond 16 bits, bytes that are no text); else empty. Names the host reads alike differ here.
  std::string nameBytes;
  scenedoc::Float64 red = 0.0;
  scenedoc::Float64 green = 0.0;
  scenedoc::Float64 blue = 0.0;
  scenedoc::Int32 polygonCount = 0;  // polygon records using this shader
  scenedoc::Int32 indexCount = 0;    // their point indices
  scenedoc::Int32 internalIndex = 0;
  scenedoc::Int32 kind = 0;  // 0 to 3
};

struct AcTexture {
  scenedoc::String id;
  scenedoc::String fileName;
  std::string fileBytes;    // fileName as the file holds it: names read alike may differ here
  scenedoc::String name;    // file name without suffix
  scenedoc::String suffix;
  scenedoc::UInt32 byteCount = 0;  // the image bytes are kept beside the record
};

struct AcInternalShader {
  scenedoc::Bool hasSurface = false;
  scenedoc::String textureName;
  std::string textureBytes;  // textureName as the file holds it
  scenedoc::Float64 angle = 0.0;  // radians, sign inverted against the file
  scenedoc::Float64 width = 0.0;
  scenedoc::Float64 height = 0.0;
  scenedoc::Bool surfaceFlag1 = false;
  scenedoc::Bool surfaceFlag2 = false;
  scenedoc::Bool negateWidth = false;   // from 2.11 on
  scenedoc::Bool negateHeight = false;  // from 2.11 on
  scenedoc::Bool hasMapping = false;
  scenedoc::Float64 mapping[2] = {0.0, 0.0};
  scenedoc::Float64 mappingValues[11] = {};
};

struct ClassRecord {
  scenedoc::Int32 type = -1;  // -1 below 2.12
  scenedoc::String name;
  std::string nameBytes;  // as AcShader's
  scenedoc::Int32 polygonCount = 0;
  scenedoc::Int32 indexCount = 0;
};

struct StoryRecord {
  scenedoc::Int32 value = 0;
  scenedoc::String name;
  std::string nameBytes;  // as AcShader's
  scenedoc::Float64 values[2] = {0.0, 0.0};  // as read, not scaled
  scenedoc::Int32 polygonCount = 0;
  scenedoc::Int32 indexCount = 0;
};

struct LayerRecord {
  scenedoc::String name;
  std::string nameBytes;  // as AcShader's
  scenedoc::Int32 polygonCount = 0;
  scenedoc::Int32 indexCount = 0;
};

struct ElementRecord {
  scenedoc::Int32 polygonCount = 0;
  scenedoc::Int32 indexCount = 0;
  scenedoc::Int32 instanceGroup = -1;  // set by the index tables
  scenedoc::Int32 layerIndex = 0;
  scenedoc::Int32 classIndex = 0;
  scenedoc::Int32 storyIndex = 0;
  scenedoc::String elementId;
  std::string elementIdBytes;  // as AcShader's nameBytes
  scenedoc::Bool specialClass = false;  // unplaced element of class type 4, 5 or 44
  scenedoc::Bool placed = false;
  scenedoc::Bool placedFlag = false;  // read from 2.20 on, else true; false when not placed
  scenedoc::Bool lightFlag = false;   // a light refers to this element
  scenedoc::String placementName;
  // The name's bytes as the file holds them where placementName does not give them back (a
  // character beyond 16 bits, bytes that are no text); else empty.
  std::string placementBytes;
  scenedoc::Vector first;
  scenedoc::Float64 angle = 0.0;
  scenedoc::Vector second;
  scenedoc::Bool flag = false;
  scenedoc::Vector third;
};

// Points, normals and UVW polygons are kept in the reals the file holds (Float32 unless its
// precision flag is on): the usual file then takes half the memory, and a Float32 turned into a
// Float64 later is the same value it would have been when read. The reader applies the scales
// when scene building takes them.
template <typename Real>
struct VectorRecordOf {
  Real x, y, z;
};

template <typename Real>
struct UvwRecordOf {
  scenedoc::Int32 count;  // 3 or 4
  Real uv[8];             // u and v of each corner as read, neither scaled nor turned
};

// Points are copied in as the file's runs of reals.
static_assert(sizeof(VectorRecordOf<scenedoc::Float32>) == 12, "VectorRecordOf layout");
static_assert(sizeof(VectorRecordOf<scenedoc::Float64>) == 24, "VectorRecordOf layout");
static_assert(sizeof(UvwRecordOf<scenedoc::Float32>) == 36, "UvwRecordOf layout");

struct PolygonRecord {
  scenedoc::Int32 shaderIndex = 0;   // may lie outside the shaders: check before use
  scenedoc::Int32 elementIndex = 0;  // may lie outside the elements: check before use
  // Always valid point indices, but a triangle's fourth, which is -1: no field for the corner
  // count, a sixth less for millions of records.
  scenedoc::Int32 points[4] = {0, 0, 0, -1};
  scenedoc::Int32 Corners() const { return points[3] < 0 ? 3 : 4; }
};

struct LightRecord {
  scenedoc::Int32 elementIndex = -1;  // -1 below 2.20
  scenedoc::String name;
  scenedoc::Vector position;
  scenedoc::Vector secondPoint;
  scenedoc::Int32 kind = 0;  // stored kind: 4, 1 or 0
  scenedoc::Int32 value = 0;
  scenedoc::Vector direction;  // not scaled
  scenedoc::Float64 number = 0.0;
  scenedoc::Float64 values[7] = {};
  MaterialRecord params = {};  // only the counts and the parameter array are used
  scenedoc::Int32 fileValue = -1;  // -1 below 2.20
  scenedoc::Int32 instanceGroup = -1;
};

struct CameraSetRecord {
  scenedoc::String name;
  std::string nameBytes;  // as AcShader's
};

struct CameraRecord {
  scenedoc::String name;
  scenedoc::Vector eye;
  scenedoc::Vector target;
  scenedoc::Float64 viewAngle = 0.0;
  scenedoc::Float64 bankAngle = 0.0;  // 0 below 2.20
  scenedoc::Int32 value = -1;         // -1 below 2.20
  scenedoc::String text;
  scenedoc::Int32 nameNumber = -1;  // appended to the name when not 0; -1 below 2.20
};
