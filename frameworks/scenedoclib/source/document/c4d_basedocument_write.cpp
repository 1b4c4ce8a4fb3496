// Writing the scene document: header chunk, named-node part, lists, preferences and settings.
#include "c4d_basedocument.h"
#include "c4d_bitmapcodec.h"
#include "c4d_hyperfile.h"

namespace scenedoc {

namespace {

// Version number written for the HyperFile's save target.
Int32 VersionForSaveTarget(Int32 target) {
  // Target 3 gives 16025, and any value outside 1 to 6 gives the current number. Only this number
  // depends on the target; the settings chunk keeps its level.
  switch (target) {
    case 1: return 14034;
    case 2: return 15050;
    case 3: return 16025;
    case 4: return 17050;
    case 5: return 18015;
    case 6: return 19039;
    default: return DOCUMENT_FILE_VERSION;
  }
}

Bool WriteBools(HyperFile* hf, const Bool* values, Int32 count) {
  for (Int32 i = 0; i < count; ++i) {
    if (!hf->WriteBool(values[i])) return false;
  }
  return true;
}

}  // namespace

Bool BaseDocument::Write(HyperFile* hf) const {
  if (!hf) return false;
  // The save is recorded in the document itself, so a document written twice carries the later save.
  BaseDocument* self = const_cast<BaseDocument*>(this);
  // Recording comes before the first chunk is started, so running out of memory here leaves
  // nothing written.
  if (!self->RecordWriter(DOCUMENT_SAVE_TIME, DOCUMENT_SAVER, DOCUMENT_SAVER_ID)) return false;

  // The settings chunk nested inside has the same id; Read handles that inner one.
  if (!hf->WriteChunkStart(CHUNK_DOCUMENT, 0)) return false;
  if (!WriteHeaderChunk(hf)) return false;
  if (!BaseList2D::Write(hf)) return false;
  if (!WriteLists(hf)) return false;
  if (!_prefs.Write(hf)) return false;
  if (!WriteSettingsChunk(hf)) return false;
  return hf->WriteChunkEnd();
}

Bool BaseDocument::WriteHeaderChunk(HyperFile* hf) const {
  // Level 2 tells ReadHeaderChunk that both the flag and the preview part are present.
  if (!hf->WriteChunkStart(CHUNK_DOCUMENT_HEADER, 2)) return false;
  if (!hf->WriteInt32(VersionForSaveTarget(hf->GetSaveTarget())) || !hf->WriteBool(false)) return false;
  const Bool hasPreview = _preview.GetWidth() > 0;
  if (!hf->WriteBool(hasPreview)) return false;
  // The preview's own bytes when it was read from a file, else a new JPEG at the saver's quality.
  if (hasPreview && !hf->WriteImage(const_cast<BaseBitmap*>(&_preview), FILTER_JPG, nullptr, 0)) return false;
  return hf->WriteChunkEnd();
}

Bool BaseDocument::WriteLists(HyperFile* hf) const {
  struct ListChunk {
    Int32 id;
    const RootList2D* list;
  };
  const ListChunk lists[] = {
      {CHUNK_DOCUMENT_MATERIALS, _materials},   {CHUNK_DOCUMENT_OBJECTS, _objects},
      {CHUNK_DOCUMENT_LAYERS, _layers},         {CHUNK_DOCUMENT_RENDERDATA, _renderData},
      {CHUNK_DOCUMENT_VIEWPANELS, _viewPanels}, {CHUNK_DOCUMENT_SCENEHOOKS, _sceneHooks},
  };
  for (const ListChunk& chunk : lists) {
    // A missing or empty list gets no chunk at all, so on loading the matching list is not
    // touched.
    if (!chunk.list || chunk.list->IsEmpty()) continue;
    if (!hf->WriteChunkStart(chunk.id, 0) || !chunk.list->Write(hf) || !hf->WriteChunkEnd()) {
      return false;
    }
  }
  return true;
}

Bool BaseDocument::WriteSettingsChunk(HyperFile* hf) const {
  const BaseContainer empty(-1);
  const Vector zero;
  static const Bool falses[16] = {};
  if (!hf->WriteChunkStart(CHUNK_DOCUMENT, DOCUMENT_SETTINGS_LEVEL)) return false;
  // The fixed 12574 fills the old-style mode slot, which the reader turns into 200000083 and then
  // replaces with the real _modeId written further down.
  if (!hf->WriteTime(_time) || !hf->WriteInt32(_value1019) || !hf->WriteInt32(12574)) return false;
  for (const auto& group : _flagGroups) {
    if (!WriteBools(hf, group, 4)) return false;
  }
  // These sixteen values, and the names and numbers after them, are read and discarded by
  // ReadSettingsChunk; they must stay in number and type.
  if (!WriteBools(hf, falses, 16)) return false;
  if (!hf->WriteFilename(Filename()) || !hf->WriteBool(false) || !hf->WriteInt32(0) ||
      !hf->WriteFilename(Filename()) || !hf->WriteInt32(0)) {
    return false;
  }
  // The reader takes the first four as containers 0 to 3 and drops the fifth; container 4 follows.
  for (Int32 i = 0; i < 5; ++i) {
    if (!hf->WriteContainer(empty)) return false;
  }
  if (!hf->WriteContainer(_containers[4]) || !hf->WriteContainer(empty)) return false;
  for (Int32 i = 0; i < 3; ++i) {
    if (!hf->WriteVector(zero)) return false;
  }
  // A placeholder node; it carries a fresh identifier at every save.
  BaseList2D placeholder;
  if (!placeholder.WriteChunk(hf, 0)) return false;
  // The first seven values belong to level 4, the last number to level 5 and the last Bool to
  // level 6.
  if (!hf->WriteBool(false) || !hf->WriteInt32(0) || !hf->WriteInt32(0) || !hf->WriteReal(0.5) ||
      !hf->WriteReal(0.5) || !hf->WriteBool(false) || !hf->WriteBool(false) ||
      !hf->WriteInt32(0) || !hf->WriteBool(false)) {
    return false;
  }
  // Level 7 is the container and level 8 the mode id, stored as it is.
  if (!hf->WriteContainer(_containers[5]) || !hf->WriteInt32(_modeId)) return false;
  const DocumentKeyDefaults& key = _keyDefaults;
  if (!hf->WriteInt32(key.interpolation) || !hf->WriteBool(key.flag)) return false;
  // Key bits 40, 41, 42, 46, 44, 45, 39, 38, the two spare flags and 43.
  if (!WriteBools(hf, key.bits, 11)) return false;
  // The empty container is the level 13 field that the reader drops; the tangent mode opens level
  // 14.
  if (!hf->WriteContainer(empty) || !hf->WriteInt32(key.autoTangentMode)) return false;
  // Key bits 84, 85, 86.
  if (!WriteBools(hf, key.bits + 11, 3)) return false;
  // This is the level 15 field. A new field belongs after it, with DOCUMENT_SETTINGS_LEVEL raised
  // and a matching level test in ReadSettingsChunk.
  if (!hf->WriteInt32(key.extra)) return false;
  return hf->WriteChunkEnd();
}

}  // namespace scenedoc
