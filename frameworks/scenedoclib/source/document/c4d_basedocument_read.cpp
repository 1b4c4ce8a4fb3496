// Reading the scene document: one call per chunk found inside the document's chunk.
#include "c4d_basedocument.h"
#include "c4d_hyperfile.h"
#include "c4d_previewimage.h"
#include "c4d_scenehook.h"

namespace scenedoc {

namespace {

// Old-style codes of the mode id.
Int32 TranslateModeId(Int32 code) {
  // Ids outside the table pass through unchanged, so a value already in the 200000088 style stays
  // as it is, while 12110 becomes 200000089.
  switch (code) {
    case 12110: return 200000089;
    case 12111: return 200000090;
    case 12152: return 200000088;
    case 12256: return 200000086;
    case 12572: return 200000084;
    case 12573: return 200000085;
    case 12574: return 200000083;
    default: return code;
  }
}

Bool ReadBools(HyperFile* hf, Bool* values, Int32 count) {
  for (Int32 i = 0; i < count; ++i) {
    if (!hf->ReadBool(values[i])) return false;
  }
  return true;
}

// Reads and discards values, because the fields that follow can only be found once these are
// consumed.
Bool DropBools(HyperFile* hf, Int32 count) {
  Bool dropped = false;
  for (Int32 i = 0; i < count; ++i) {
    if (!hf->ReadBool(dropped)) return false;
  }
  return true;
}

}  // namespace

Bool BaseDocument::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (!hf) return false;
  // The base class gets the chunk first; only ids it does not accept reach the switch.
  if (BaseList2D::Read(hf, id, level)) return true;
  switch (id) {
    case ID_DOCUMENTPREF_CHUNK:
      _prefs.Read(hf, id, level);
      return true;
    case CHUNK_DOCUMENT_HEADER:
      return ReadHeaderChunk(hf, level);
    case CHUNK_DOCUMENT:
      // The result is not passed on: a settings chunk that ends early still counts as handled, and
      // the fields read up to that point keep their new values.
      ReadSettingsChunk(hf, level);
      return true;
    case CHUNK_NAMEDNODE:
    case CHUNK_LISTNODE:
      hf->SkipToChunkEnd();
      return true;
    case CHUNK_DOCUMENT_RENDERDATA:
    case CHUNK_DOCUMENT_VIEWPANELS:
    case CHUNK_DOCUMENT_LAYERS:
    case CHUNK_DOCUMENT_OBJECTS:
    case CHUNK_DOCUMENT_MATERIALS: {
      RootList2D* list = id == CHUNK_DOCUMENT_RENDERDATA   ? _renderData
                         : id == CHUNK_DOCUMENT_VIEWPANELS ? _viewPanels
                         : id == CHUNK_DOCUMENT_LAYERS     ? _layers
                         : id == CHUNK_DOCUMENT_OBJECTS    ? _objects
                                                           : _materials;
      // Bit 0x1 of the load filter admits objects and bit 0x2 materials; the initial filter 3
      // admits both, and a filter of 1 skips the materials. The other lists ignore the filter.
      const Bool wanted = id == CHUNK_DOCUMENT_OBJECTS     ? (_loadFilter & 0x1) != 0
                          : id == CHUNK_DOCUMENT_MATERIALS ? (_loadFilter & 0x2) != 0
                                                           : true;
      if (list && wanted) {
        list->ReadChunks(hf, true);
        for (GeListNode* n = list->GetFirst(); n; n = n->GetNext()) n->SetDocument(this);
      } else {
        hf->SkipToChunkEnd();
      }
      return true;
    }
    case CHUNK_DOCUMENT_SCENEHOOKS:
      if (!_sceneHooks) {
        hf->SkipToChunkEnd();
        return true;
      }
      return ReadSceneHooks(hf);
    default:
      return false;
  }
}

Bool BaseDocument::ReadHeaderChunk(HyperFile* hf, Int32 level) {
  Int32 version = 0;
  if (hf->ReadInt32(version)) {
    _fileVersion = version;
    // The HyperFile gets the version too, so code reading later chunks can ask it rather than the
    // document.
    hf->SetFileVersion(version);
  }
  if (level > 0) hf->ReadBool(_headerFlag);
  if (level > 1) {
    Bool hasPreview = false;
    if (hf->ReadBool(hasPreview) && hasPreview) {
      Int32 decoded = 0;
      // A preview that is announced but cannot be decoded fails the header, and Read passes that
      // failure on.
      if (!ReadPreviewImage(hf, &_preview, decoded) || decoded != IMAGERESULT_OK) return false;
    }
    // With filter bit 0x400 the method returns right after the preview, without moving to the end
    // of the chunk.
    if (_loadFilter & 0x400) return true;
  }
  hf->SkipToChunkEnd();
  return true;
}

// Fields have no tags, so their order is the format. Each level test adds the fields introduced by
// that level, and values no longer kept must still be read to stay aligned with
// WriteSettingsChunk.
Bool BaseDocument::ReadSettingsChunk(HyperFile* hf, Int32 level) {
  BaseContainer dropped;
  Int32 value = 0;
  Filename name;
  Vector vector;

  if (!hf->ReadTime(_time)) return false;
  if (!hf->ReadInt32(value)) return false;
  // Accepted values are 0 to 14 without 8 and 10; 9 is kept, while 10 or 15 becomes 11. A 2 also
  // becomes 11, but leaves a mark in the data container.
  if (value < 0 || value > 14 || value == 8 || value == 10) {
    value = 11;
  } else if (value == 2) {
    value = 11;
    GetDataContainer().SetBool(DOCUMENT_CORRECTED_1019, true);
  }
  _value1019 = value;
  if (!hf->ReadInt32(value)) return false;
  _modeId = TranslateModeId(value);
  for (auto& group : _flagGroups) {
    if (!ReadBools(hf, group, 4)) return false;
  }
  Bool flag = false;
  if (!DropBools(hf, 16) || !hf->ReadFilename(name) || !hf->ReadBool(flag) ||
      !hf->ReadInt32(value) || !hf->ReadFilename(name) || !hf->ReadInt32(value)) {
    return false;
  }
  for (Int32 i = 0; i < 4; ++i) {
    if (!hf->ReadContainer(_containers[i], true)) return false;
  }
  if (!hf->ReadContainer(dropped, true) || !hf->ReadContainer(_containers[4], true)) return false;

  if (level > 0 && !hf->ReadContainer(dropped, true)) return false;
  if (level > 1) {
    for (Int32 i = 0; i < 3; ++i) {
      if (!hf->ReadVector(vector)) return false;
    }
  }
  if (level > 2) {
    BaseList2D placeholder;
    if (!placeholder.ReadChunk(hf, true)) return false;
  }
  if (level > 3) {
    Float real = 0.0;
    if (!hf->ReadBool(flag) || !hf->ReadInt32(value) || !hf->ReadInt32(value) ||
        !hf->ReadReal(real) || !hf->ReadReal(real) || !hf->ReadBool(flag) || !hf->ReadBool(flag)) {
      return false;
    }
  }
  if (level > 4 && !hf->ReadInt32(value)) return false;
  if (level > 5 && !hf->ReadBool(flag)) return false;
  if (level > 6 && !hf->ReadContainer(_containers[5], true)) return false;
  // From level 8 on, this id replaces the one translated above and is taken without translation.
  if (level > 7) {
    if (!hf->ReadInt32(value)) return false;
    _modeId = value;
  }
  DocumentKeyDefaults& key = _keyDefaults;
  if (level > 8) {
    if (!hf->ReadInt32(key.interpolation) || !hf->ReadBool(key.flag)) return false;
    // Only slots 0 to 9 belong to level 9; slot 10 arrives with level 12 and slots 11 to 13 with
    // level 14.
    if (!ReadBools(hf, key.bits, 10)) return false;
  }
  // Level 10 alone carries one extra number here. Level 11 has neither that number nor the later
  // fields, and level 15 reads all of the fields in the other branch.
  if (level == 10) {
    hf->ReadInt32(value);
  } else {
    if (level > 11 && !hf->ReadBool(key.bits[10])) return false;
    if (level > 12 && !hf->ReadContainer(dropped, true)) return false;
    if (level > 13) {
      if (!hf->ReadInt32(key.autoTangentMode) || !ReadBools(hf, key.bits + 11, 3)) return false;
    }
    if (level > 14 && !hf->ReadInt32(key.extra)) return false;
  }
  return hf->SkipToChunkEnd();
}

Bool BaseDocument::ReadSceneHooks(HyperFile* hf) {
  // The hooks are read into a temporary list, so a failed read leaves the document's own hooks
  // untouched.
  RootSceneHook* read = RootSceneHook::Alloc();
  if (!read) {
    hf->Fail(HYPERFILE_ERROR_MEMORY);
    return false;
  }
  RootList2D* readList = read;
  if (!read->ReadChunks(hf, true)) {
    FreeRootList(readList);
    return false;
  }
  while (GeListNode* node = read->GetFirst()) {
    BaseList2D* hook = static_cast<BaseList2D*>(node);
    read->Remove(hook);
    BaseList2D* existing = FindSceneHook(hook->GetType());
    if (existing) {
      // The new hook is linked in before the old one goes, which keeps its place in the order. If
      // the file holds two hooks of one type, the second replaces the first in the same way.
      hook->InsertAfter(existing);
      existing->Remove();
      GeListNode* old = existing;
      FreeListNode(old);
    } else {
      _sceneHooks->Append(hook);
    }
    hook->SetDocument(this);
  }
  // The loop has emptied this list, so no hook now in the document is freed with it.
  FreeRootList(readList);
  return true;
}

}  // namespace scenedoc
