// The layer list in files: count and level, then one record per layer; folders nest the same
// form inside their own record.
#include "c4d_blendlayer.h"
#include "c4d_debug.h"
#include "c4d_hyperfile.h"
#include "c4d_layershader.h"

namespace scenedoc {

namespace {


// Fewest bytes one layer record can take (its kind alone is a 5-byte Int32 item), so a count
// that the rest of the file cannot hold is refused before anything is reserved.
constexpr Int64 kMinRecordBytes = 5;

}  // namespace

Bool CBlendLayers::Write(HyperFile* hf, Int32 level) const {
  if (!hf || !hf->WriteInt32(GetCount()) || !hf->WriteInt32(level)) return false;
  for (Int32 i = 0; i < GetCount(); ++i)
    if (!WriteLayer(hf, array_[i])) return false;
  return true;
}

Bool CBlendLayers::WriteLayer(HyperFile* hf, const BlendLayer* layer) const {
  if (!hf || !layer) return false;
  const Bool ok = hf->WriteInt32(layer->GetType()) && hf->WriteBool(layer->IsSelected()) &&
                  hf->WriteString(layer->GetStoredName()) && hf->WriteInt32(layer->GetLayerId()) &&
                  hf->WriteInt32(layer->GetImageAlpha()) && layer->Write(hf);
  if (!ok) return false;
  hf->WriteBool(layer->IsActive());
  return true;
}

Bool CBlendLayers::Read(HyperFile* hf, Bool empty) {
  if (empty) FreeAll();
  if (!hf) return false;
  Int32 count = 0, level = 0;
  if (!hf->ReadInt32(count) || !hf->ReadInt32(level)) return false;
  if (count < 0 || count > hf->GetBytesLeft() / kMinRecordBytes) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  return ReadObjects(hf, count, level, empty);
}

Bool CBlendLayers::ReadLayer(HyperFile* hf, BlendLayer** layer, Int32 level) {
  if (!layer) return false;
  *layer = nullptr;
  Int32 kind = 0;
  if (!hf || !hf->ReadInt32(kind)) return false;
  if (kind < BLENDLAYER_FOLDER || kind > BLENDLAYER_TRANSFORM) {
    DebugStop(__LINE__, BLENDLAYER_DEBUG_SOURCE);
    return false;
  }
  BlendLayer* made = AllocLayer(kind);
  if (!made) {
    DebugStop(__LINE__, BLENDLAYER_DEBUG_SOURCE);
    return hf->Fail(HYPERFILE_ERROR_MEMORY);
  }
  *layer = made;
  Bool selected = false;
  String name;
  Int32 id = 0, imageAlpha = 0;
  Bool ok = hf->ReadBool(selected) && hf->ReadString(name) && hf->ReadInt32(id) && hf->ReadInt32(imageAlpha);
  made->SetSelected(selected);
  made->SetName(name);
  made->SetLayerId(id);
  made->SetImageAlpha(imageAlpha);
  ok = ok && made->Read(hf, level);
  Bool active = true;
  if (level >= 2) ok = hf->ReadBool(active) && ok;
  made->SetActive(active);
  made->SetReady(true);
  made->SetOwner(this);
  return ok;
}

}  // namespace scenedoc
