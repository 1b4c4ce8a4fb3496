// BaseMaterial in scene files: the plug-in kind chunk and the chunk of name, preview images and
// plug-in data that follow the named-node part.
#include "c4d_basecontainer.h"
#include "c4d_basematerial.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_previewimage.h"

namespace scenedoc {

Bool BaseMaterial::Write(HyperFile* hf) const {
  if (!hf) return false;
  // Without an image the saved flag word marks the material as having no preview.
  const void* encoded = nullptr;
  Int64 encodedSize = 0;
  _preview.GetData(encoded, encodedSize);
  if (!encoded && (_preview.GetWidth() < 1 || _preview.GetHeight() < 1)) {
    const_cast<BaseMaterial*>(this)->SetBit(MATERIAL_FLAG_NOPREVIEW);
  }
  if (!BaseList2D::Write(hf)) return false;

  if (GetChunkType() == NODETYPE_PLUGINMATERIAL) {
    if (!hf->WriteChunkStart(CHUNK_MATERIAL_PLUGIN, CHUNK_MATERIAL_PLUGIN_LEVEL) ||
        !hf->WriteInt32(GetPluginId()) || !hf->WriteInt32(0) || !hf->WriteString(String(GetKindName(GetPluginId()))) ||
        !hf->WriteChunkEnd())
      return false;
  }

  BaseContainer settings;
  settings.SetInt32(MATERIAL_PREVIEW_QUALITY_ID, 100);
  hf->WriteChunkStart(CHUNK_MATERIAL_BASE, GetChunkLevel());
  hf->WriteString(GetName());
  hf->WriteImage(const_cast<BaseBitmap*>(&_preview), MATERIAL_PREVIEW_SAVER, &settings, 0);
  hf->WriteImage(nullptr, MATERIAL_PREVIEW_SAVER, &settings, 0);
  hf->WriteImage(nullptr, MATERIAL_PREVIEW_SAVER, &settings, 0);
  hf->WriteBool(false);
  hf->WriteBool(_hasPluginData);
  if (_hasPluginData) {
    hf->WriteMemory(_pluginData.data, _pluginData.length);
    // Kept without its end, so exactly one end closes the chunk.
    hf->WriteRawChunk(_rawChunk.data, _rawChunk.length, true);
  }
  return hf->WriteChunkEnd();
}

Bool BaseMaterial::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseList2D::Read(hf, id, level)) return true;
  if (id == CHUNK_MATERIAL_PLUGIN) {
    Int32 pluginId = 0;
    if (!hf->ReadInt32(pluginId)) return false;
    SetPluginId(pluginId);
    hf->SkipToChunkEnd();
    return true;
  }
  if (id == CHUNK_MATERIAL_BASE && level >= 0) return ReadBaseChunk(hf, level);
  return false;
}

Bool BaseMaterial::ReadBaseChunk(HyperFile* hf, Int32 level) {
  String name;
  if (!hf->ReadString(name)) return false;
  if (hf->IsBeforeVersion7500()) SetName(name);
  Int32 decoded = 0;
  if (!ReadPreviewImage(hf, &_preview, decoded)) return false;
  if (decoded != IMAGERESULT_OK) {
    hf->SetError(MATERIAL_ERROR_PREVIEW);
    return false;
  }
  // The two further images are read and dropped.
  if (!hf->ReadImageData(nullptr) || !hf->ReadImageData(nullptr)) return false;
  if (hf->IsBeforeVersion7500() && level > 0) {
    BaseContainer dropped;
    if (!hf->ReadContainer(dropped, true)) return false;
  }
  if (level >= 2) {
    Bool dropped = false;
    if (!hf->ReadBool(dropped)) return false;
  }
  if (level > 2) {
    Bool has = false;
    if (!hf->ReadBool(has)) return false;
    _hasPluginData = has;
    if (has) {
      FreeBlock(_pluginData);
      FreeBlock(_rawChunk);
      if (!hf->ReadMemory(_pluginData.data, _pluginData.length)) return false;
      return hf->ReadRawChunk(_rawChunk.data, _rawChunk.length, true);
    }
  }
  return hf->SkipToChunkEnd();
}

}  // namespace scenedoc
