// cLoader: reads one scene file into record arrays that the settings dialog, the index tables,
// scene building and the material-file library use. ReadHeader runs before the settings dialog
// (header and trailer counts), LoadAll after it (every section). The reader owns every array.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "VEMRO_import_c4d_LoaderArrays.h"
#include "VEMRO_import_c4d_LoaderPages.h"
#include "VEMRO_import_c4d_RecordsMaterial.h"
#include "VEMRO_import_c4d_RecordsScene.h"
#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

class cLoaderInput;
class cLoaderServices;

// Result codes of the reader beside the byte file's own negative codes.
enum : scenedoc::Int32 {
  LOADER_OK = 0,
  LOADER_ERROR_OLD_VERSION = 10006,      // 2.00 to 2.06
  LOADER_ERROR_UNKNOWN_VERSION = 10007,  // not in the version table, or the header fails again
  LOADER_ERROR_NOT_SCENE = 10008,        // wrong suffix or magic, or shorter than the probe
  LOADER_ERROR_COUNTS = 10009,           // a trailer count is missing or impossible
  LOADER_ERROR_EMPTY = 10011,
  LOADER_ERROR_HEADER = 10012,
  LOADER_ERROR_SHORT_IMAGE = -3,
  LOADER_ERROR_MEMORY = -7,
  LOADER_ERROR_BREAK = -8,
  LOADER_ERROR_VALUE = -100,
  LOADER_ERROR_POSITION = -104,  // reading ran into the trailer
};

// Status texts the reader shows (plug-in string resources).
enum : scenedoc::Int32 {
  LOADER_STATUS_COUNTS = 10900,
  LOADER_STATUS_BODY = 10901,
};

// File versions.
enum : scenedoc::Int32 {
  SCENE_VERSION_200 = 20000,
  SCENE_VERSION_201 = 20001,
  SCENE_VERSION_205 = 20005,
  SCENE_VERSION_206 = 20006,
  SCENE_VERSION_210 = 20010,
  SCENE_VERSION_211 = 20011,
  SCENE_VERSION_212 = 20012,
  SCENE_VERSION_213 = 20013,
  SCENE_VERSION_220 = 20200,
  SCENE_VERSION_250 = 20500,
};

// Trailer counts, in the trailer's order of a 2.20 file; older files lack the two marked ones.
enum : scenedoc::Int32 {
  COUNT_SHADERS = 0,
  COUNT_TEXTURES,
  COUNT_INTERNAL_SHADERS,
  COUNT_MATERIALS,  // 2.20 on
  COUNT_CLASSES,
  COUNT_STORIES,
  COUNT_LAYERS,
  COUNT_ELEMENTS,
  COUNT_POINTS,
  COUNT_UVWS,
  COUNT_NORMALS,
  COUNT_POLYGONS,
  COUNT_LIGHTS,
  COUNT_CAMERA_SETS,  // 2.20 on
  COUNT_CAMERAS,
  COUNT_TOTAL
};

constexpr scenedoc::Int32 kSceneProbeSize = 64;

// Records from .. from + count - 1 in file order, all of one shader bucket, whose place in shader
// order starts at to.
struct cRecordRun {
  std::size_t from;
  std::size_t to;
  scenedoc::UInt32 count;
  scenedoc::UInt32 bucket;
};

// What the run hands the reader: the file's name (set before ReadHeader) and the scales chosen in
// the settings dialog (set before LoadAll).
struct cLoaderSettings {
  scenedoc::Filename fileName;
  scenedoc::Float64 importScale = 1.0;  // multiplies every length read
  scenedoc::Float64 uvScale = 1.0;      // multiplies the UVW coordinates
  // Off: the normals section is read and counted but its records are not kept (NormalCount()
  // stays 0). Scene building takes no normals from the file.
  scenedoc::Bool keepNormals = true;
  // On: the polygon records and their UVW polygons are put in shader order while they are read,
  // as GroupPolygonsByShader would put them afterwards: the UVW section is first read past,
  // counted, and read into its places once the polygons have given their shaders. That spares
  // the arrays' copy and the fresh memory it takes.
  scenedoc::Bool shaderOrder = false;
};

struct cLoaderHeader {
  char magic[8] = {};
  char textArea[256] = {};
  scenedoc::Int32 version = 0;
  scenedoc::String versionText;
  scenedoc::String textA;
  scenedoc::String textB;  // shown in the settings dialog
  scenedoc::Bool precision = false;  // Reals are Float64
  scenedoc::Bool kept1 = false;
  scenedoc::Bool utf8 = false;
  scenedoc::Int32 unitCode = 0;
  scenedoc::Float64 unitScale = 1.0;
  scenedoc::Bool kept2 = false;
  scenedoc::Int32 headerValue = 0;  // 2.11 on; copied into every material record
};

// Number of records made per section.
struct cLoaderTally {
  scenedoc::Int32 shaders = 0;
  scenedoc::Int32 textures = 0;
  scenedoc::Int32 internalShaders = 0;
  scenedoc::Int32 materials = 0;
  scenedoc::Int32 classes = 0;
  scenedoc::Int32 stories = 0;
  scenedoc::Int32 layers = 0;
  scenedoc::Int32 elements = 0;
  scenedoc::Int32 points = 0;
  scenedoc::Int32 uvws = 0;
  scenedoc::Int32 normals = 0;
  scenedoc::Int32 polygons = 0;
  scenedoc::Int32 fanTriangles = 0;  // triangles made from polygons of more than four vertices
  scenedoc::Int32 lights = 0;
  scenedoc::Int32 cameras = 0;
  scenedoc::Int32 cameraSets = 0;
  scenedoc::Int32 indices = 0;  // point indices over all polygon records
};

// The version text of a version number: "2.00" ... "2.50", "Unknown" outside the table.
scenedoc::String SceneVersionText(scenedoc::Int32 version);

class cLoader {
 public:
  // The file stays the caller's but is closed by the reader's destructor.
  cLoader(scenedoc::BaseFile* file, const cLoaderSettings& settings = cLoaderSettings());
  ~cLoader();
  cLoader(const cLoader&) = delete;
  cLoader& operator=(const cLoader&) = delete;

  cLoaderSettings& Settings() { return _settings; }
  // Services for console, status and Esc; null restores the silent ones.
  void SetServices(cLoaderServices* services);

  // True for a "VEMRO" file name whose first bytes carry the magic; probe holds probeSize bytes
  // from the start of the file and must be at least kSceneProbeSize long.
  scenedoc::Bool IdentifyFile(const scenedoc::Filename& name, const void* probe,
                              scenedoc::Int64 probeSize) const;
  // Reads the probe from the reader's file (and returns to its start) and identifies it.
  scenedoc::Bool IdentifyOwnFile(const scenedoc::Filename& name);

  // Header and trailer counts, printed to the console: 0 or a code.
  scenedoc::Int32 ReadHeader();
  // Every section: 0 or a code.
  scenedoc::Int32 LoadAll();
  // 0, 10006, 10007 or 10012.
  scenedoc::Int32 ReadVersion();
  // Number of trailer counts that could not be read or are impossible for the file's size.
  scenedoc::Int32 ReadCounts(scenedoc::Bool print);
  scenedoc::Int32 ReadBody();
  // 0, or -104 when the position has run into the trailer.
  scenedoc::Int32 CheckReadProgress();

  // --- Results ---
  const cLoaderHeader& Header() const { return _header; }
  scenedoc::Int32 GetVersion() const { return _header.version; }
  scenedoc::Int32 GetCount(scenedoc::Int32 which) const { return _counts[which]; }
  const cLoaderTally& Tally() const { return _tally; }
  scenedoc::Int32 GetRequestedMaterialMode() const { return _materialMode; }
  scenedoc::Int32 GetBodyValue() const { return _bodyValue; }
  scenedoc::Int32 GetShaderKindCount(scenedoc::Int32 kind) const {
    return kind >= 0 && kind < 4 ? _shaderKinds[kind] : 0;
  }
  scenedoc::Int32 GetHighestInternalIndex() const { return _highestInternalIndex; }
  scenedoc::Int64 GetFileLength() const { return _length; }
  const scenedoc::Vector& GetBoxMin() const { return _boxMin; }
  const scenedoc::Vector& GetBoxMax() const { return _boxMax; }
  const scenedoc::Vector& GetCentre() const { return _centre; }

  std::vector<AcShader>& Shaders() { return _shaders; }
  std::vector<AcTexture>& Textures() { return _textures; }
  // Image bytes of texture i (Textures()[i].byteCount of them).
  const scenedoc::UChar* GetTextureBytes(scenedoc::Int32 i) const;
  std::vector<AcInternalShader>& InternalShaders() { return _internalShaders; }
  // Material records, contiguous: the array handed to the material-file library.
  std::vector<MaterialRecord>& Materials() { return _materials; }
  // One zeroed Int32 per material record, for scene building.
  std::vector<scenedoc::Int32>& MaterialMarks() { return _materialMarks; }
  std::vector<ClassRecord>& Classes() { return _classes; }
  std::vector<StoryRecord>& Stories() { return _stories; }
  std::vector<LayerRecord>& Layers() { return _layers; }
  std::vector<ElementRecord>& Elements() { return _elements; }
  // The scene's points and UVW polygons as scene building takes them: a point scaled by the import
  // scale, a polygon's corners (3 or 4, returned) with u and v scaled by the UV scale and v turned.
  // No range test.
  scenedoc::Int32 PointCount() const {
    return static_cast<scenedoc::Int32>(_wideReals ? _points64.size() : _points32.size());
  }
  scenedoc::Vector PointAt(scenedoc::Int32 i) const {
    const size_t at = static_cast<size_t>(i);
    return _wideReals ? Scaled(_points64[at], _pointScale) : Scaled(_points32[at], _pointScale);
  }
  void PrefetchPoint(scenedoc::Int32 i) const {
    const size_t at = static_cast<size_t>(i);
    if (_wideReals) {
      __builtin_prefetch(&_points64[at]);
    } else {
      __builtin_prefetch(&_points32[at]);
    }
  }
  scenedoc::Int32 UvwCount() const {
    return static_cast<scenedoc::Int32>(_wideReals ? _uvws64.size() : _uvws32.size());
  }
  scenedoc::Int32 UvwAt(scenedoc::Int32 i, scenedoc::Vector corners[4]) const {
    scenedoc::Float64 uv[8];
    const scenedoc::Int32 count = UvwPairsAt(i, uv);
    for (scenedoc::Int32 k = 0; k < count; ++k) corners[k] = scenedoc::Vector(uv[2 * k], uv[2 * k + 1], 0.0);
    return count;
  }
  // The same corners as u and v pairs (w is 0), a triangle's fourth 0, 0: what the UVW tag takes.
  scenedoc::Int32 UvwPairsAt(scenedoc::Int32 i, scenedoc::Float64 uv[8]) const {
    const size_t at = static_cast<size_t>(i);
    return _wideReals ? Pairs(_uvws64[at], _uvScale, uv) : Pairs(_uvws32[at], _uvScale, uv);
  }
  // Bytes held for UVW polygons.
  scenedoc::Int64 UvwBytes() const {
    return static_cast<scenedoc::Int64>(_uvws32.capacity() * sizeof(_uvws32[0]) +
                                        _uvws64.capacity() * sizeof(_uvws64[0]));
  }
  // The normals as read (none unless the settings keep them). No range test.
  scenedoc::Int32 NormalCount() const {
    return static_cast<scenedoc::Int32>(_wideReals ? _normals64.size() : _normals32.size());
  }
  scenedoc::Vector NormalAt(scenedoc::Int32 i) const {
    const size_t at = static_cast<size_t>(i);
    return _wideReals ? Scaled(_normals64[at], 1.0) : Scaled(_normals32[at], 1.0);
  }
  std::vector<PolygonRecord>& Polygons() { return _polygons; }
  // Who reads the geometry records after LoadAll. The settings dialog reads counts only. The index
  // tables and their report read every polygon record's element and shader; the hierarchy reads
  // the shaders of a group's polygons (bucketing, the split by shader) before it makes the
  // group's objects. A polygon object reads the records of the polygons it takes (corners,
  // shader), then their UVW polygons and records again (the UVW tag), then their records and
  // points (the fill), and nothing of them after its fill: the weld, the normals command,
  // placement, phong, material, layer and lights work on the object and on element, shader and
  // light records. Every polygon lies in one element; the normal pass takes the elements outside
  // instance groups, each into one group, and every polygon of a group into one object (all of
  // them, or those of its shader); the instance pass takes the elements of instance groups, each
  // once. An object locked by an update takes none. Lights and cameras copied their points while
  // being read; the material-file library reads material records; the optimisation pass, cleaner
  // and sorter work on objects. So a polygon's UVW polygon is read by no later step once its
  // object's UVW tag is filled, nor its record once the object's points are, and ConsumeUvws and
  // ConsumePolygons give back their pages then. Points are shared between objects and stay.
  void ConsumeUvws(const scenedoc::Int32* numbers, scenedoc::Int32 count);
  void ConsumePolygons(const scenedoc::Int32* numbers, scenedoc::Int32 count);
  // Puts the polygon records and the UVW polygons paired with them in the order of their shaders
  // (out-of-range shaders last), each shader's in file order, for a scene building whose every
  // object takes one shader's polygons in the order they came: an object's records then lie on
  // pages of their own and come free with it (ConsumeUvws, ConsumePolygons), instead of waiting on large pages
  // shared with records of objects built later. Polygon numbers taken before are void after it.
  // The arrays are copied a run of one shader at a time, each large page given back once its
  // records are copied. Arrays of less than two large pages of records, already in that order,
  // or whose copy cannot be had stay as they are. Nothing is left to do after a load with the
  // setting shaderOrder.
  void GroupPolygonsByShader();
  // UVW polygons are not imported: none will be read.
  void ReleaseUvws();
  std::vector<LightRecord>& Lights() { return _lights; }
  std::vector<CameraSetRecord>& CameraSets() { return _cameraSets; }
  std::vector<CameraRecord>& Cameras() { return _cameras; }
  const std::vector<ElementRecord>& Elements() const { return _elements; }
  const std::vector<PolygonRecord>& Polygons() const { return _polygons; }
  const std::vector<LightRecord>& Lights() const { return _lights; }

  // --- Field readers; a failure stores -100 (or the limit's code) in the file and is final ---
  // length -1 reads the byte count first. The text ends at its first NUL and is cut to the
  // buffer (1023 bytes of UTF-8 or 255 of 8-bit text) on a character boundary. bytes, when given,
  // keeps the text as the file holds it: a character beyond 16 bits reads as '_'.
  scenedoc::Bool ReadSizedString(scenedoc::String* dst, scenedoc::Int32 length = -1,
                                 std::string* bytes = nullptr);
  // The same, with the text's bytes into lostBytes where the String does not give them back;
  // lostBytes empty where it does.
  scenedoc::Bool ReadSizedString(scenedoc::String* dst, std::string* lostBytes);
  // At most 255 bytes and a NUL into a 256-byte buffer.
  scenedoc::Bool ReadFixedString(char* dst, scenedoc::Int32 length = -1);
  scenedoc::Bool ReadReal(scenedoc::Float64* dst);
  scenedoc::Bool ReadInt(scenedoc::Int32* dst);
  scenedoc::Bool ReadBool(scenedoc::Bool* dst);
  // A parameter list into a material record or a light's parameter block: 0, -7 or the file's code.
  scenedoc::Int32 ReadParamList(MaterialRecord* dst);
  // Splits "C4D_GROUP_PARAMETER[_NUMBER]" into the record's fields; false leaves them untouched.
  scenedoc::Bool SplitParamName(const scenedoc::String& name, MaterialParamRecord* dst) const;

 private:
  // The expressions scene building has always been given: the scale applied to the real as a
  // Float64, v turned after its scaling.
  template <typename Real>
  static scenedoc::Vector Scaled(const VectorRecordOf<Real>& p, scenedoc::Float64 s) {
    return scenedoc::Vector(scenedoc::Float64(p.x) * s, scenedoc::Float64(p.y) * s,
                            scenedoc::Float64(p.z) * s);
  }
  // A record holds three or four corners: only the fourth depends on the count.
  template <typename Real>
  static scenedoc::Int32 Pairs(const UvwRecordOf<Real>& r, scenedoc::Float64 s, scenedoc::Float64 uv[8]) {
    for (scenedoc::Int32 k = 0; k < 6; k += 2) {
      uv[k] = scenedoc::Float64(r.uv[k]) * s;
      uv[k + 1] = -(scenedoc::Float64(r.uv[k + 1]) * s);
    }
    if (r.count == 4) {
      uv[6] = scenedoc::Float64(r.uv[6]) * s;
      uv[7] = -(scenedoc::Float64(r.uv[7]) * s);
    } else {
      uv[6] = uv[7] = 0.0;
    }
    return r.count;
  }

  scenedoc::Int32 SectionCheck();
  // SectionCheck without the progress: a file error or the user's break.
  scenedoc::Int32 BreakCheck();
  scenedoc::Int32 ReadFailed();
  // Stores -7 in the file and returns it.
  scenedoc::Int32 OutOfMemory();
  scenedoc::Int32 TrailerSize() const;
  // Fails with -100 when count records of at least minBytes each cannot fit in what is left.
  scenedoc::Bool CheckCount(scenedoc::Int64 count, scenedoc::Int64 minBytes);
  scenedoc::Int32 RealSize() const { return _header.precision ? 8 : 4; }
  scenedoc::Bool ReadVector(scenedoc::Vector* v, scenedoc::Float64 scale);
  scenedoc::Bool ReadPointAt(scenedoc::Vector* v);
  scenedoc::Bool ReadText(char* dst, scenedoc::Int32 size, scenedoc::Int32 length);
  void FreeRecords();
  static void FreeParamList(MaterialRecord* record);

  scenedoc::Int32 ReadBox();
  scenedoc::Int32 ReadShaders();
  scenedoc::Int32 ReadTextures();
  scenedoc::Int32 ReadInternalShaders();
  scenedoc::Int32 ReadMaterials();
  scenedoc::Int32 ReadClassesStoriesLayers();
  scenedoc::Int32 ReadElements();
  scenedoc::Int32 ReadPoints();
  // Bytes left for the records of a count kind: what the later sections need at least is not.
  scenedoc::Int64 BytesLeftFor(scenedoc::Int32 kind) const;
  scenedoc::Int32 ReadUvws();
  // The UVW section read past, its records counted (the setting shaderOrder).
  scenedoc::Int32 CountUvwSection();
  // The polygon records put in shader order, then the UVW section read from where it starts into
  // the places of their polygons.
  scenedoc::Int32 ReadUvwsByShader();
  scenedoc::Int32 ReadNormals();
  scenedoc::Int32 ReadPolygons();
  // Points and normals: count vectors of three reals into new records (read past and only
  // counted when records is null).
  template <typename Real>
  scenedoc::Int32 ReadVectorSection(RecordArray<VectorRecordOf<Real>>* records, scenedoc::Int32 count,
                                    scenedoc::Int32* tally);
  // UVW polygons into records: none below three corners, a fan of triangles above four.
  // With places, the records go to their places in shader order instead of one after another.
  template <typename Real>
  scenedoc::Int32 ReadUvwSection(RecordArray<UvwRecordOf<Real>>& records,
                                 const std::vector<cRecordRun>* places = nullptr);
  // The polygon records' runs of one shader in file order, each with the place of its first
  // record in shader order (out-of-range shaders last, each shader's in file order); false
  // (and no runs) when the records are in that order already or fill less than two large pages.
  scenedoc::Bool ShaderRuns(std::vector<cRecordRun>& runs) const;
  // The polygon records copied into shader order (ShaderRuns), their pages given back as they
  // are copied. A copy that cannot be had leaves them in file order: false.
  scenedoc::Bool CopyPolygonsByShader(const std::vector<cRecordRun>& runs);
  // Records of a polygon of n point indices: the point indices they hold in all, or -1 when an
  // index lies outside the points.
  scenedoc::Int32 AddPolygonRecords(scenedoc::Int32 shader, scenedoc::Int32 element,
                                    const scenedoc::Int32* indices, scenedoc::Int32 n);
  scenedoc::Int32 ReadLights();
  scenedoc::Int32 ReadCameraSets();
  scenedoc::Int32 ReadCameras();
  // Adds polygons records of indices points in all to the counters of their element, shader and
  // groups. Consecutive records mostly share both, so the reader counts runs of them at once.
  void CountPolygons(scenedoc::Int32 element, scenedoc::Int32 shader, scenedoc::Int32 polygons,
                     scenedoc::Int32 indices);

  cLoaderSettings _settings;
  scenedoc::BaseFile* _file;
  std::unique_ptr<cLoaderInput> _input;
  cLoaderServices* _services;
  scenedoc::Int64 _position = 0;
  scenedoc::Int64 _length = 0;
  scenedoc::Int32 _shaderKinds[4] = {0, 0, 0, 0};
  scenedoc::Int32 _bodyValue = 0;
  scenedoc::Int32 _highestInternalIndex = 0;
  scenedoc::Int32 _materialMode = 0;
  cLoaderTally _tally;
  scenedoc::Vector _boxMin;
  scenedoc::Vector _boxMax;
  scenedoc::Vector _centre;

  std::vector<AcShader> _shaders;
  std::vector<AcInternalShader> _internalShaders;
  std::vector<scenedoc::Int32> _materialMarks;
  std::vector<MaterialRecord> _materials;
  std::vector<ClassRecord> _classes;
  std::vector<StoryRecord> _stories;
  std::vector<LayerRecord> _layers;
  std::vector<ElementRecord> _elements;
  // Points, normals and UVW polygons in the file's reals: the 64-bit arrays for a file whose
  // precision flag is on, else the 32-bit ones; the others stay empty.
  scenedoc::Bool _wideReals = false;
  scenedoc::Float64 _pointScale = 1.0;
  scenedoc::Float64 _uvScale = 1.0;
  RecordArray<VectorRecordOf<scenedoc::Float32>> _points32;
  RecordArray<VectorRecordOf<scenedoc::Float64>> _points64;
  RecordArray<VectorRecordOf<scenedoc::Float32>> _normals32;
  RecordArray<VectorRecordOf<scenedoc::Float64>> _normals64;
  RecordArray<UvwRecordOf<scenedoc::Float32>> _uvws32;
  RecordArray<UvwRecordOf<scenedoc::Float64>> _uvws64;
  std::vector<LightRecord> _lights;
  std::vector<CameraRecord> _cameras;
  std::vector<CameraSetRecord> _cameraSets;
  std::vector<PolygonRecord> _polygons;
  // The pages of the polygon records and UVW polygons still to be read (ConsumePolygons).
  cRecordPages _polygonPages;
  cRecordPages _uvwPages;
  scenedoc::Bool _uvwsReleased = false;
  // Where the UVW section starts when it is read after the polygons (-1: read in its turn).
  scenedoc::Int64 _uvwSection = -1;
  // The load has put the records in the order GroupPolygonsByShader gives: nothing is left to it.
  scenedoc::Bool _orderSettled = false;
  std::vector<AcTexture> _textures;
  std::vector<std::vector<scenedoc::UChar>> _textureBytes;

  cLoaderHeader _header;
  scenedoc::Int32 _counts[COUNT_TOTAL] = {};
};
