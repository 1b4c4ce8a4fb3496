/*
 * Reads, writes and copies scene hooks and the list that holds them. A hook carries either a
 * payload, made by AllocSceneHookData from its plug-in id, or the raw body of a chunk whose id has
 * no payload here. On reading, RootSceneHook makes a blank hook and ReadHookData then gives it its
 * id, name and payload. Write and CopyTo follow the same split between payload and kept bytes.
 */
#include "c4d_scenehook.h"

#include "c4d_basedocument.h"
#include "c4d_debug.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_scenehookdata.h"
#include "c4d_takesystemhook.h"

namespace scenedoc {

NodeData* AllocSceneHookData(Int32 pluginId, Bool& known) {
  known = true;
  if (pluginId == ID_SCENEHOOK_SETTINGS) return BaseSceneHookData::Alloc();
  if (pluginId == ID_SCENEHOOK_TAKESYSTEM) return NewObj<TakeSystemHook>();
  known = false;
  return nullptr;
}

BaseSceneHook::BaseSceneHook(Int32 pluginId) : BaseList2D(SCENEHOOK_TYPE) { SetPluginId(pluginId); }

BaseSceneHook* BaseSceneHook::Alloc(Int32 pluginId) { return NewObj<BaseSceneHook>(pluginId); }

void BaseSceneHook::Free(BaseSceneHook*& hook) { DeleteObj(hook); }

Int32 BaseSceneHook::GetType() const { return GetPluginId() != 0 ? GetPluginId() : SCENEHOOK_TYPE; }

Bool BaseSceneHook::IsInstanceOf(Int32 type) const {
  return type == GetType() || type == SCENEHOOK_TYPE || type == 110050 || type == BaseList2D::GetType() || type == 0;
}

// --- Writing

Bool BaseSceneHook::Write(HyperFile* hf) const {
  if (!hf || !BaseList2D::Write(hf)) return false;
  if (NodeData* data = GetNodeData()) {
    // The header of id, a zero and the name must match what ReadHookData reads before it hands the
    // rest to the payload.
    return hf->WriteChunkStart(CHUNK_SCENEHOOK_DATA, data->GetChunkLevel()) && hf->WriteInt32(GetPluginId()) &&
           hf->WriteInt32(0) && hf->WriteString(GetName()) && data->Write(hf) && hf->WriteChunkEnd();
  }
  Int64 size = 0;
  Int32 level = 0;
  const void* bytes = GetKeptChunk(size, level);
  // The kept chunk goes out under the level it was read with; a negative level is raised to 0.
  if (level < 0) level = 0;
  if (!hf->WriteChunkStart(CHUNK_SCENEHOOK_DATA, level) || !hf->WriteInt32(GetPluginId()) || !hf->WriteInt32(0) ||
      !hf->WriteString(GetName()))
    return false;
  if (bytes && size > 0 && !hf->WriteRawChunk(bytes, size, true)) return false;
  return hf->WriteChunkEnd();
}

// --- Reading

Bool BaseSceneHook::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseList2D::Read(hf, id, level)) return true;
  if (id != CHUNK_SCENEHOOK_DATA || !hf) return false;
  return ReadHookData(hf, level);
}

Bool BaseSceneHook::ReadHookData(HyperFile* hf, Int32 level) {
  Int32 pluginId = 0;
  Int32 unused = 0;
  String name;
  if (!hf->ReadInt32(pluginId) || !hf->ReadInt32(unused) || !hf->ReadString(name)) return false;
  SetPluginId(pluginId);
  // A name already read with the node's own chunks wins; the one in this chunk only fills an empty
  // name.
  if (GetName().GetLength() == 0) SetName(name);

  // Both forms are cleared first, so a hook that is read again never holds a payload and kept
  // bytes together.
  SetNodeData(nullptr);
  FreeKeptChunk();
  Bool known = false;
  NodeData* data = AllocSceneHookData(pluginId, known);
  if (known && !data) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  if (data) {
    // Values read with the node's own chunk win over the defaults Init puts in.
    BaseContainer read = GetDataContainer();
    data->SetNode(this);
    SetNodeData(data);
    data->Init();
    // Flushing before the merge also removes defaults whose ids were not read, so the container
    // ends up with exactly the values read.
    GetDataInstance()->FlushAll();
    GetDataInstance()->MergeContainer(read);
    if (!data->ReadData(hf, CHUNK_SCENEHOOK_DATA, level)) return false;
    return hf->SkipToChunkEnd();
  }
  // Bodies from these older files are dropped, not kept, so such a hook is later written with its
  // header alone.
  if (hf->IsBeforeVersion11600()) return hf->SkipToChunkEnd();
  return KeepChunk(hf, level);
}

// --- Copying

Bool BaseSceneHook::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  BaseSceneHook* hook = dynamic_cast<BaseSceneHook*>(dest);
  if (!hook) return false;
  if (hook == this) return true;
  if (hook->GetPluginId() != GetPluginId()) {
    SCENEDOC_DEBUGSTOP("c4d_scenehook");
    hook->SetPluginId(GetPluginId());
  }
  NodeData* data = GetNodeData();
  Bool known = false;
  NodeData* copy = data ? AllocSceneHookData(GetPluginId(), known) : nullptr;
  if (copy) {
    // The destination's former content goes before the new payload is attached; a failed Init then
    // leaves the hook with neither.
    hook->SetNodeData(nullptr);
    hook->FreeKeptChunk();
    copy->SetNode(hook);
    hook->SetNodeData(copy);
    if (!copy->Init()) {
      hook->SetNodeData(nullptr);
      return false;
    }
    data->CopyTo(copy, flags, translation);
  } else {
    // A null copy has three causes: no source payload or an id that is not known, which both go on
    // to the kept bytes, and a known id without memory, which fails.
    if (data && known) return false;  // out of memory
    if (hook->BaseList2D::GetType() != BaseList2D::GetType()) {
      SCENEDOC_DEBUGSTOP("c4d_scenehook");
      hook->SetType(BaseList2D::GetType());
    }
    hook->SetNodeData(nullptr);
    if (!CopyKeptChunk(hook)) return false;
  }
  // The base copy comes last, so that what it copies lands on top of what the payload's Init set
  // up.
  return BaseList2D::CopyTo(dest, flags, translation);
}

GeListNode* BaseSceneHook::GetClone(Int32 flags, LinkTranslation* translation) const {
  BaseSceneHook* clone = Alloc(GetPluginId());
  if (!clone) return nullptr;
  if (!CopyNode(clone, flags, translation)) {
    Free(clone);
    return nullptr;
  }
  return clone;
}

// --- List head

RootSceneHook* RootSceneHook::Alloc() { return NewObj<RootSceneHook>(); }

Bool RootSceneHook::Write(HyperFile* hf) const { return WriteList(hf, true, SCENEHOOK_TYPE); }

Bool RootSceneHook::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if (id != SCENEHOOK_TYPE || !hf) return false;
  // Id 0 is a placeholder: GetType answers 110065 until chunk 110064 brings the real id. A failed
  // allocation is passed on as null, with the memory error for ReadNode to report.
  BaseSceneHook* hook = BaseSceneHook::Alloc(0);
  if (hook) hook->SetDocument(hf->GetDocument());
  constexpr Int32 kHookReadFailed = -3;
  return ReadNode(hf, hook, false, HYPERFILE_ERROR_MEMORY, kHookReadFailed);
}

TakeSystemHook* GetTakeSystemHook(const BaseDocument* document) {
  if (!document) return nullptr;
  BaseList2D* hook = document->FindSceneHook(ID_SCENEHOOK_TAKESYSTEM);
  // The cast also gives null for a hook that has no payload or one of another class.
  return hook ? dynamic_cast<TakeSystemHook*>(hook->GetNodeData()) : nullptr;
}

}  // namespace scenedoc
