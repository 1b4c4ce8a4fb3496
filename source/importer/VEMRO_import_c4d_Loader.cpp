// The reader's frame: identification, header, trailer counts, the section check and clean-up.
#include "VEMRO_import_c4d_Loader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VEMRO_import_c4d_LoaderInput.h"
#include "VEMRO_import_c4d_LoaderServices.h"

using namespace scenedoc;

namespace {

// Frames the load of one scene file in two passes. ReadHeader identifies the version and reads the
// trailer counts, then LoadAll reads the counts again and runs the body. The version comes first
// because it decides how long the trailer is, and the counts in turn bound what the body may read.
// A field that cannot be read leaves a code in the shared input, which the check methods between
// sections turn into the result. The record arrays stay in the loader until FreeRecords, with page
// trackers that point into the UVW and polygon arrays.
const char kMagic[] = "VMRXBIN";
const char kSuffix[] = "VEMRO";

struct VersionName {
  Int32 version;
  const char* text;
};
const VersionName kVersions[] = {
    {SCENE_VERSION_200, "2.00"}, {SCENE_VERSION_201, "2.01"}, {SCENE_VERSION_205, "2.05"},
    {SCENE_VERSION_206, "2.06"}, {SCENE_VERSION_210, "2.10"}, {SCENE_VERSION_211, "2.11"},
    {SCENE_VERSION_212, "2.12"}, {SCENE_VERSION_213, "2.13"}, {SCENE_VERSION_220, "2.20"},
    {SCENE_VERSION_250, "2.50"},
};

// The fewest bytes one record of each trailer section takes (Float32 reals, oldest layout):
// a count is impossible when its records cannot fit in the file.
const Int64 kMinRecordBytes[COUNT_TOTAL] = {24, 40, 2, 4, 4, 16, 4, 13, 12, 4, 12, 12, 60, 4, 16};

// Indexed by the COUNT_ values, so the order must match that enum, and each text must hold exactly
// one %d for ReadCounts.
const char* const kCountLines[COUNT_TOTAL] = {
    "Loader: Shader cnt:               %d", "Loader: Texture cnt:              %d",
    "Loader: Shader Internal cnt:      %d", "Loader: Shader C4D cnt:           %d",
    "Loader: Class cnt:                %d", "Loader: Story cnt:                %d",
    "Loader: Layer cnt:                %d", "Loader: Element cnt:              %d",
    "Loader: Point cnt:                %d", "Loader: Uvw cnt:                  %d",
    "Loader: Normal cnt:               %d", "Loader: Polygon cnt:              %d",
    "Loader: Light cnt:                %d", "Loader: CameraSet cnt:            %d",
    "Loader: Camera cnt:               %d"};

const char kRule[] = "-------------------------------------------------------";

}  // namespace

// ReadVersion compares the result with "Unknown" to reject a file, so a version missing from the
// table cannot be loaded.
String SceneVersionText(Int32 version) {
  for (const VersionName& v : kVersions) {
    if (v.version == version) return String(v.text);
  }
  return String("Unknown");
}

cLoader::cLoader(BaseFile* file, const cLoaderSettings& settings)
    : _settings(settings), _file(file), _input(new cLoaderInput(file)),
      _services(SilentLoaderServices()) {}

cLoader::~cLoader() {
  if (_file && _file->IsOpen()) _file->Close();
  FreeRecords();
}

void cLoader::SetServices(cLoaderServices* services) {
  _services = services ? services : SilentLoaderServices();
}

// The list and each record's items go to std::free, so they must come from malloc or its kin.
// Resetting the pointer and counts makes a second call on the same record harmless.
void cLoader::FreeParamList(MaterialRecord* record) {
  if (record->params) {
    for (Int32 i = 0; i < record->paramCount; ++i) std::free(record->params[i].items);
    std::free(record->params);
  }
  record->params = nullptr;
  record->paramCount = 0;
  record->validParamCount = 0;
}

void cLoader::FreeRecords() {
  // The trackers were started on the arrays' own memory, so they stop before the arrays are
  // cleared.
  _polygonPages.Stop();
  _uvwPages.Stop();
  _uvwsReleased = false;
  _uvwSection = -1;
  _orderSettled = false;
  // Clearing the arrays first would lose the only pointers to these lists. A light keeps its list
  // in a material record of its own.
  for (MaterialRecord& m : _materials) FreeParamList(&m);
  for (LightRecord& l : _lights) FreeParamList(&l.params);
  _shaders.clear();
  _internalShaders.clear();
  _materialMarks.clear();
  _materials.clear();
  _classes.clear();
  _stories.clear();
  _layers.clear();
  _elements.clear();
  _uvws32.clear();
  _uvws64.clear();
  _lights.clear();
  _cameras.clear();
  _cameraSets.clear();
  _points32.clear();
  _points64.clear();
  _normals32.clear();
  _normals64.clear();
  _polygons.clear();
  _textures.clear();
  _textureBytes.clear();
}

void cLoader::ConsumeUvws(const Int32* numbers, Int32 count) {
  // After ReleaseUvws the pages are already given back, and starting the tracker again would work
  // on released memory.
  if (_uvwsReleased) return;
  // Tracking starts with the first consumed batch, so the array must have its final size and place
  // by then.
  if (!_uvwPages.Started()) {
    if (_wideReals)
      _uvwPages.Start(_uvws64.data(), _uvws64.size(), sizeof(_uvws64[0]));
    else
      _uvwPages.Start(_uvws32.data(), _uvws32.size(), sizeof(_uvws32[0]));
  }
  _uvwPages.Consume(numbers, count);
  _uvwPages.Flush();
}

void cLoader::ConsumePolygons(const Int32* numbers, Int32 count) {
  if (!_polygonPages.Started()) _polygonPages.Start(_polygons.data(), _polygons.size(), sizeof(PolygonRecord));
  _polygonPages.Consume(numbers, count);
  _polygonPages.Flush();
}

// Only the pages go: the array keeps its size, so UvwCount still gives the old number although the
// records must not be read again. The capacity is used so that reserved room beyond the last
// record is given back too.
void cLoader::ReleaseUvws() {
  _uvwPages.Stop();
  _uvwsReleased = true;
  if (_wideReals)
    scenedoc::ReleasePages(_uvws64.data(), static_cast<Int>(_uvws64.capacity() * sizeof(_uvws64[0])));
  else
    scenedoc::ReleasePages(_uvws32.data(), static_cast<Int>(_uvws32.capacity() * sizeof(_uvws32[0])));
}

const UChar* cLoader::GetTextureBytes(Int32 i) const {
  if (i < 0 || i >= static_cast<Int32>(_textureBytes.size()) || _textureBytes[i].empty()) {
    return nullptr;
  }
  return _textureBytes[i].data();
}

Bool cLoader::IdentifyFile(const Filename& name, const void* probe, Int64 probeSize) const {
  if (!probe || probeSize < kSceneProbeSize) return false;
  if (!name.CheckSuffix(String(kSuffix))) return false;
  // Seven bytes are the magic without its closing NUL.
  return std::memcmp(probe, kMagic, 7) == 0;
}

Bool cLoader::IdentifyOwnFile(const Filename& name) {
  if (!_file || _file->GetError() != 0) return false;
  UChar probe[kSceneProbeSize];
  if (!_file->Seek(0, BASEFILE_SEEK_START)) return false;
  // The last argument lets a short file return fewer bytes without an error. IdentifyFile then
  // rejects a result below 64 before it looks at the probe.
  const Int64 got = _file->ReadBytes(probe, kSceneProbeSize, true);
  _file->Seek(0, BASEFILE_SEEK_START);
  return IdentifyFile(name, probe, got);
}

Int32 cLoader::TrailerSize() const {
  // Fifteen counts of 4 bytes make 60. Before 2.20 two of them are absent, which leaves 13 * 4 =
  // 52.
  return _header.version >= SCENE_VERSION_220 ? 60 : 52;
}

Int32 cLoader::ReadHeader() {
  if (!_settings.fileName.CheckSuffix(String(kSuffix))) return LOADER_ERROR_NOT_SCENE;
  _length = _file->GetLength();
  if (_length <= 0) return _file->GetError() != 0 ? _file->GetError() : LOADER_ERROR_EMPTY;
  const Int32 code = ReadVersion();
  _file->Seek(0, BASEFILE_SEEK_START);
  if (code != 0) return code;
  if (ReadCounts(true) != 0) return LOADER_ERROR_COUNTS;
  return LOADER_OK;
}

Int32 cLoader::LoadAll() {
  _length = _file->GetLength();
  if (_length <= 0) return _file->GetError() != 0 ? _file->GetError() : LOADER_ERROR_EMPTY;
  _services->SetStatusText(LOADER_STATUS_COUNTS);
  // The trailer's size follows from the version already in the header, so ReadHeader must have run
  // before.
  const Int32 failed = ReadCounts(false);
  _services->ClearStatus();
  if (failed != 0) return LOADER_ERROR_COUNTS;
  _services->SetStatusText(LOADER_STATUS_BODY);
  const Int32 code = ReadBody();
  _services->ClearStatus();
  return code;
}

Int32 cLoader::ReadVersion() {
  if (!_input->Start(0, _length, LOADER_ERROR_VALUE)) return LOADER_ERROR_HEADER;
  cLoaderHeader& h = _header;
  if (!_input->Read(h.magic, sizeof h.magic) || !_input->Read(h.textArea, sizeof h.textArea) ||
      !ReadInt(&h.version)) {
    return LOADER_ERROR_HEADER;
  }
  // Set before the version is judged, so the text is there for a refused file too.
  h.versionText = SceneVersionText(h.version);
  switch (h.version) {
    case SCENE_VERSION_200:
    case SCENE_VERSION_201:
    case SCENE_VERSION_205:
    case SCENE_VERSION_206:
      return LOADER_ERROR_OLD_VERSION;
    default:
      break;
  }
  // This test must precede the 2.13 step below, which overwrites the table's text with the file's
  // own.
  if (h.versionText == String("Unknown")) return LOADER_ERROR_UNKNOWN_VERSION;
  // The two texts come before the file's own flag, so they are read as UTF-8 whatever that flag
  // says.
  h.utf8 = true;
  if (!ReadSizedString(&h.textA) || !ReadSizedString(&h.textB)) return LOADER_ERROR_HEADER;
  // This text has a fixed 8 bytes and no length in front, unlike the two before it.
  if (h.version >= SCENE_VERSION_213 && !ReadSizedString(&h.versionText, 8)) {
    return LOADER_ERROR_HEADER;
  }
  // The precision flag comes first, so the unit scale below already follows it.
  if (!ReadBool(&h.precision) || !ReadBool(&h.kept1) || !ReadBool(&h.utf8) ||
      !ReadInt(&h.unitCode) || !ReadReal(&h.unitScale) || !ReadBool(&h.kept2)) {
    return LOADER_ERROR_HEADER;
  }
  if (h.version >= SCENE_VERSION_211 && !ReadInt(&h.headerValue)) return LOADER_ERROR_HEADER;
  return LOADER_OK;
}

Int32 cLoader::ReadCounts(Bool print) {
  const Bool full = _header.version >= SCENE_VERSION_220;
  const Int64 position = _length - TrailerSize();
  Int32 failed = 0;
  for (Int32& c : _counts) c = 0;
  const Bool started = _input->Start(position, _length, LOADER_ERROR_VALUE);
  Int64 needed = 0;
  for (Int32 i = 0; i < COUNT_TOTAL; ++i) {
    // Skipped without reading, so the later counts stay aligned: the class count is at byte 12 of
    // the short trailer and at byte 16 of the full one. The skipped counts remain 0.
    if (!full && (i == COUNT_MATERIALS || i == COUNT_CAMERA_SETS)) continue;
    if (!started || !ReadInt(&_counts[i])) {
      ++failed;
      continue;
    }
    // A negative count, or more records than the file could hold, is as good as unreadable.
    if (_counts[i] < 0) {
      ++failed;
      _counts[i] = 0;
    }
    // Summed in 64 bits: 1000 points add 1000 * 12 = 12000 bytes.
    needed += _counts[i] * kMinRecordBytes[i];
  }
  // Counts that each look possible can still be too many together. A file shorter than its trailer
  // has a negative position, so it fails here even with a sum of 0.
  if (needed > position) ++failed;

  if (print) {
    _services->PrintLine(String("Binary file version: ") + _header.versionText);
    _services->PrintLine(String(kRule));
    _services->PrintLine(String("Filename:  ") + _settings.fileName.GetString());
    _services->PrintLine(String(kRule));
    for (Int32 i = 0; i < COUNT_TOTAL; ++i) {
      char line[96];
      std::snprintf(line, sizeof line, kCountLines[i], static_cast<int>(_counts[i]));
      _services->PrintLine(String(line));
    }
    _services->PrintLine(String(kRule));
  }
  _file->Seek(0, BASEFILE_SEEK_START);
  _position = 0;
  return failed;
}

Int32 cLoader::CheckReadProgress() {
  _position = _input->Position();
  // Ending exactly at the trailer is allowed: in a 2.20 file of 1000 bytes, position 940 passes
  // and 941 fails.
  if (_position > _length - TrailerSize()) return LOADER_ERROR_POSITION;
  const Int32 percent = _length > 0 ? static_cast<Int32>(static_cast<Float64>(_position) /
                                                         static_cast<Float64>(_length) * 100.0)
                                    : 0;
  _services->SetStatusPercent(percent, 100);
  return LOADER_OK;
}

Int32 cLoader::BreakCheck() {
  // A stored error goes before the user's break, so the cause of a failed read is not hidden.
  if (_input->Error() != 0) return _input->Error();
  return _services->CheckUserBreak() ? LOADER_ERROR_BREAK : 0;
}

Int32 cLoader::SectionCheck() {
  const Int32 code = BreakCheck();
  return code != 0 ? code : CheckReadProgress();
}

Int32 cLoader::ReadFailed() {
  // A code already stored is kept, as it tells more than the general -100.
  if (_input->Error() == 0) _input->Fail(LOADER_ERROR_VALUE);
  return _input->Error();
}

Int32 cLoader::OutOfMemory() {
  _input->Fail(LOADER_ERROR_MEMORY);
  return _input->Error();
}

Int64 cLoader::BytesLeftFor(Int32 kind) const {
  // The sections are stored in the order of their counts; each later one takes its least.
  Int64 later = 0;
  // With 2 camera sets and 3 cameras, the lights must leave 2 * 4 + 3 * 16 = 56 bytes.
  for (Int32 i = kind + 1; i < COUNT_TOTAL; ++i) later += _counts[i] * kMinRecordBytes[i];
  return std::max<Int64>(0, _input->Left() - later);
}

// minBytes must be above 0, as it divides. With 100 bytes left and records of 12, a count of 8
// passes and 9 fails; 0 passes.
Bool cLoader::CheckCount(Int64 count, Int64 minBytes) {
  if (count < 0) return _input->Fail(LOADER_ERROR_VALUE);
  // Divided, not multiplied: array sizes are products of two counts from the file.
  if (count > _input->Left() / minBytes) return _input->FailLimit();
  return true;
}
