// The body of the scene file up to the elements, and the order of all sections.
#include <new>

#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_LoaderArrays.h"
#include "VEMRO_import_c4d_LoaderInput.h"
#include "VEMRO_import_c4d_LoaderText.h"

using namespace scenedoc;

namespace {
// The file gives angles in degrees and the records keep radians: 90 becomes about 1.5708.
constexpr Float64 kDegToRad = 0.017453292519943295;
// The fewest bytes of one record per section as they are checked against what is left.
constexpr Int64 kMinShaderBytes = 24;
// The id takes a fixed 32 bytes, the file name at least its Int32 length and the image its byte
// count: 32 + 4 + 4.
constexpr Int64 kMinTextureBytes = 40;
// A record with neither surface nor mapping is just its two flags.
constexpr Int64 kMinInternalBytes = 2;
// A layer with an empty name is only the Int32 length of that name, as is a class before
// SCENE_VERSION_212.
constexpr Int64 kMinListBytes = 4;
// Value, name length and two reals in single precision: 4 + 4 + 8.
constexpr Int64 kMinStoryBytes = 16;
// Three indices and the placed flag, 12 + 1, for an unplaced element of a version that stores no
// id here.
constexpr Int64 kMinElementBytes = 13;

Bool IsSpecialClassType(Int32 type) { return type == 4 || type == 5 || type == 44; }
constexpr Int32 kLightClassType = 7;
}  // namespace

// Drops what an earlier read left, then runs the sections in file order. Returns 0 or the code of
// the first failure; the tallies then tell how many records of each kind were completed.
Int32 cLoader::ReadBody() {
  FreeRecords();
  _tally = cLoaderTally();
  // ReadShaders only adds to these counters and only raises the highest index, so both must start
  // from zero on each read.
  for (Int32& k : _shaderKinds) k = 0;
  _highestInternalIndex = 0;
  _materialMode = 0;
  _bodyValue = 0;
  // Whatever non-zero code ReadVersion gives, the caller sees this one.
  if (ReadVersion() != 0) return LOADER_ERROR_UNKNOWN_VERSION;
  if (_input->Error() != 0) return _input->Error();
  // From here on nothing may be taken from the trailer.
  if (!_input->SetLimit(_length - TrailerSize(), LOADER_ERROR_POSITION)) return _input->Error();
  // The sections size their arrays by counts from the file; an allocation that fails in one of
  // them becomes a return code here instead of an exception for the caller.
  try {
    // Apart from following the file, the order serves later sections: materials take names from
    // the shaders, elements look up class types, UVWs and normals use the real size ReadPoints
    // sets, polygons are checked against the point count, and ReadUvwsByShader needs the finished
    // polygons.
    Int32 (cLoader::*const sections[])() = {
        &cLoader::ReadBox,       &cLoader::ReadShaders,   &cLoader::ReadTextures,
        &cLoader::ReadInternalShaders, &cLoader::ReadMaterials,
        &cLoader::ReadClassesStoriesLayers, &cLoader::ReadElements, &cLoader::ReadPoints,
        &cLoader::ReadUvws,      &cLoader::ReadNormals,   &cLoader::ReadPolygons,
        &cLoader::ReadUvwsByShader,
        &cLoader::ReadLights,    &cLoader::ReadCameraSets, &cLoader::ReadCameras};
    for (auto section : sections) {
      const Int32 code = (this->*section)();
      if (code != 0) return code;
    }
  } catch (const std::bad_alloc&) {
    return OutOfMemory();
  }
  return _input->Error();
}

Int32 cLoader::ReadBox() {
  // The file stores x, z, y per corner; the records keep x, y, z.
  Float64 f[6];
  for (Float64& v : f) {
    if (!ReadReal(&v)) return ReadFailed();
  }
  const Float64 s = _settings.importScale;
  // With a scale of 10, a corner stored as 1, 2, 3 becomes (10, 30, 20).
  _boxMin = Vector{f[0] * s, f[2] * s, f[1] * s};
  _boxMax = Vector{f[3] * s, f[5] * s, f[4] * s};
  // The centre stays in the file's axis order.
  _centre.x = (_boxMax.x - _boxMin.x) * 0.5 + _boxMin.x;
  // Taking z here and y in the next line undoes the swap made for the box: z from 20 to 40 gives a
  // _centre.y of 30.
  _centre.y = (_boxMax.z - _boxMin.z) * 0.5 + _boxMin.z;
  _centre.z = (_boxMax.y - _boxMin.y) * 0.5 + _boxMin.y;
  const Int32 code = SectionCheck();
  if (code != 0) return code;
  if (!ReadInt(&_bodyValue)) return ReadFailed();
  // Files up to and including SCENE_VERSION_213 do not hold this value; the mode then stays at the
  // 0 set by ReadBody.
  if (_header.version > SCENE_VERSION_213 && !ReadInt(&_materialMode)) return ReadFailed();
  return 0;
}

Int32 cLoader::ReadShaders() {
  const Int32 count = _counts[COUNT_SHADERS];
  if (!CheckCount(count, kMinShaderBytes)) return ReadFailed();
  _shaders.resize(static_cast<size_t>(count));
  for (AcShader& sh : _shaders) {
    // nameBytes stays filled only if the converted name does not write back to the same bytes; for
    // other names it ends up empty.
    if (!ReadSizedString(&sh.name, &sh.nameBytes) || !ReadInt(&sh.internalIndex) || !ReadInt(&sh.kind)) {
      return ReadFailed();
    }
    // Any other kind is kept in the record but not counted, which also keeps the index within the
    // counters.
    if (sh.kind >= 0 && sh.kind < 4) ++_shaderKinds[sh.kind];
    // Only kind 1 takes part: indices 2, 5 and 3 leave 5. Without such a shader the result is 0,
    // the same as for a single index 0.
    if (sh.kind == 1 && sh.internalIndex > _highestInternalIndex) {
      _highestInternalIndex = sh.internalIndex;
    }
    if (!ReadReal(&sh.red) || !ReadReal(&sh.green) || !ReadReal(&sh.blue)) return ReadFailed();
    ++_tally.shaders;
  }
  return SectionCheck();
}

Int32 cLoader::ReadTextures() {
  const Int32 count = _counts[COUNT_TEXTURES];
  if (!CheckCount(count, kMinTextureBytes)) return ReadFailed();
  _textures.resize(static_cast<size_t>(count));
  // Runs parallel to _textures: entry i holds the image of texture i.
  _textureBytes.resize(static_cast<size_t>(count));
  for (Int32 i = 0; i < count; ++i) {
    AcTexture& t = _textures[i];
    // The id has no length in front, the file name does. Unlike the shader names, fileBytes is
    // kept whether or not the conversion loses anything.
    if (!ReadSizedString(&t.id, 32) || !ReadSizedString(&t.fileName, -1, &t.fileBytes)) return ReadFailed();
    const Filename file(t.fileName);
    t.suffix = file.GetSuffix();
    Filename bare = file.GetFile();
    bare.ClearSuffix();
    t.name = bare.GetString();
    if (!_input->ReadUInt32(&t.byteCount)) return ReadFailed();
    // An image longer than the rest of the body cannot be complete.
    if (static_cast<Int64>(t.byteCount) > _input->Left()) {
      _input->Fail(LOADER_ERROR_SHORT_IMAGE);
      return _input->Error();
    }
    // Sized only after the test above, so a damaged length cannot ask for more memory than the
    // body has bytes left.
    _textureBytes[i].resize(t.byteCount);
    if (t.byteCount > 0 && !_input->Read(_textureBytes[i].data(), t.byteCount)) return ReadFailed();
    ++_tally.textures;
  }
  return SectionCheck();
}

Int32 cLoader::ReadInternalShaders() {
  const Int32 count = _counts[COUNT_INTERNAL_SHADERS];
  if (!CheckCount(count, kMinInternalBytes)) return ReadFailed();
  _internalShaders.resize(static_cast<size_t>(count));
  for (AcInternalShader& r : _internalShaders) {
    // Each flag tells whether its block follows in the file; an absent block takes no bytes and
    // leaves its fields as constructed.
    if (!ReadBool(&r.hasSurface)) return ReadFailed();
    if (r.hasSurface) {
      Float64 degrees = 0.0;
      if (!ReadSizedString(&r.textureName, -1, &r.textureBytes) || !ReadReal(&degrees) || !ReadReal(&r.width) ||
          !ReadReal(&r.height) || !ReadBool(&r.surfaceFlag1) || !ReadBool(&r.surfaceFlag2)) {
        return ReadFailed();
      }
      // The sign is turned as well, unlike the element angle: 90 becomes about -1.5708.
      r.angle = degrees * -kDegToRad;
      // Older files lack these two flags; reading them anyway would shift every value after them.
      if (_header.version >= SCENE_VERSION_211 &&
          (!ReadBool(&r.negateWidth) || !ReadBool(&r.negateHeight))) {
        return ReadFailed();
      }
    }
    if (!ReadBool(&r.hasMapping)) return ReadFailed();
    if (r.hasMapping) {
      for (Float64& v : r.mapping) {
        if (!ReadReal(&v)) return ReadFailed();
      }
      for (Float64& v : r.mappingValues) {
        if (!ReadReal(&v)) return ReadFailed();
      }
    }
    ++_tally.internalShaders;
  }
  return SectionCheck();
}

Int32 cLoader::ReadMaterials() {
  const Int32 count = _counts[COUNT_MATERIALS];
  if (!CheckCount(count, kMinListBytes)) return ReadFailed();
  // Assigned rather than resized, so each record starts out blank, including the name of one
  // without a shader.
  _materials.assign(static_cast<size_t>(count), MaterialRecord{});
  _materialMarks.assign(static_cast<size_t>(count), 0);
  for (Int32 i = 0; i < count; ++i) {
    MaterialRecord& m = _materials[i];
    const Int32 code = ReadParamList(&m);
    if (code != 0) return code;
    // Record i belongs to shader i; a record without a shader keeps an empty name.
    if (i < static_cast<Int32>(_shaders.size())) StringToField(_shaders[i].name, m.name, sizeof m.name);
    m.headerValue = _header.headerValue;
    ++_tally.materials;
  }
  return SectionCheck();
}

Int32 cLoader::ReadClassesStoriesLayers() {
  Int32 count = _counts[COUNT_CLASSES];
  if (!CheckCount(count, kMinListBytes)) return ReadFailed();
  _classes.resize(static_cast<size_t>(count));
  for (ClassRecord& c : _classes) {
    // Before SCENE_VERSION_212 the type is not stored, and -1 makes ReadElements treat the class
    // as neither special nor light.
    c.type = -1;
    if (_header.version >= SCENE_VERSION_212 && !ReadInt(&c.type)) return ReadFailed();
    if (!ReadSizedString(&c.name, &c.nameBytes)) return ReadFailed();
    ++_tally.classes;
  }
  Int32 code = SectionCheck();
  if (code != 0) return code;

  count = _counts[COUNT_STORIES];
  if (!CheckCount(count, kMinStoryBytes)) return ReadFailed();
  _stories.resize(static_cast<size_t>(count));
  for (StoryRecord& s : _stories) {
    if (!ReadInt(&s.value) || !ReadSizedString(&s.name, &s.nameBytes) || !ReadReal(&s.values[0]) ||
        !ReadReal(&s.values[1])) {
      return ReadFailed();
    }
    ++_tally.stories;
  }
  code = SectionCheck();
  if (code != 0) return code;

  count = _counts[COUNT_LAYERS];
  if (!CheckCount(count, kMinListBytes)) return ReadFailed();
  _layers.resize(static_cast<size_t>(count));
  for (LayerRecord& l : _layers) {
    if (!ReadSizedString(&l.name, &l.nameBytes)) return ReadFailed();
    ++_tally.layers;
  }
  return SectionCheck();
}

Int32 cLoader::ReadElements() {
  const Int32 count = _counts[COUNT_ELEMENTS];
  if (!CheckCount(count, kMinElementBytes)) return ReadFailed();
  // Clears the array and makes its room present in one go, as each record gets written; the resize
  // then stays within that room.
  ReserveRecords(_elements, count);
  _elements.resize(static_cast<size_t>(count));
  const Int32 v = _header.version;
  const Float64 s = _settings.importScale;
  for (ElementRecord& e : _elements) {
    // Kept as read, even when out of range: the class lookup below and CountPolygons test them
    // before use.
    if (!ReadInt(&e.layerIndex) || !ReadInt(&e.classIndex) || !ReadInt(&e.storyIndex)) {
      return ReadFailed();
    }
    if (v >= SCENE_VERSION_250 && !ReadSizedString(&e.elementId, &e.elementIdBytes)) return ReadFailed();
    if (!ReadBool(&e.placed)) return ReadFailed();
    e.instanceGroup = -1;
    if (e.placed) {
      Float64 degrees = 0.0;
      // First vector as x, z, y; the second and third come in pieces.
      if (!ReadSizedString(&e.placementName, &e.placementBytes) || !ReadReal(&e.first.x) ||
          !ReadReal(&e.first.z) || !ReadReal(&e.first.y) || !ReadReal(&degrees) ||
          !ReadReal(&e.second.x) || !ReadReal(&e.second.y) || !ReadBool(&e.flag) ||
          !ReadReal(&e.third.x) || !ReadReal(&e.third.y) || !ReadReal(&e.second.z) ||
          !ReadReal(&e.third.z)) {
        return ReadFailed();
      }
      // These versions keep the id inside the placement, so their unplaced elements have none.
      if (v >= SCENE_VERSION_211 && v <= 20499 && !ReadSizedString(&e.elementId, &e.elementIdBytes)) {
        return ReadFailed();
      }
      // Stands for files before SCENE_VERSION_220, which do not store the flag.
      e.placedFlag = true;
      if (v >= SCENE_VERSION_220 && !ReadBool(&e.placedFlag)) return ReadFailed();
      e.angle = degrees * kDegToRad;
      // Scaled only now because second.z and third.z arrive last, after the flag and the other two
      // parts of third.
      e.first = Vector{e.first.x * s, e.first.y * s, e.first.z * s};
      e.second = Vector{e.second.x * s, e.second.y * s, e.second.z * s};
      e.third = Vector{e.third.x * s, e.third.y * s, e.third.z * s};
      // A placed element does not consult its class, so even a class of type 7 sets no light flag
      // here.
      e.specialClass = false;
      e.lightFlag = false;
    } else {
      // An index outside the classes is no error: the type becomes -1, which matches no special
      // type and no light.
      const Bool known = e.classIndex >= 0 && e.classIndex < static_cast<Int32>(_classes.size());
      const Int32 type = known ? _classes[e.classIndex].type : -1;
      e.specialClass = IsSpecialClassType(type);
      e.lightFlag = type == kLightClassType;
      e.placedFlag = false;
      e.flag = false;
    }
    ++_tally.elements;
  }
  return SectionCheck();
}
