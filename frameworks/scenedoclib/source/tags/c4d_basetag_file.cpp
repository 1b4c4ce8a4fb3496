// Reading and writing of tags: the named-node chunks, and for plug-in tags the node-data chunk
// with the payload's data or the raw bytes of a kind the library does not know.
#include "c4d_basetag.h"

#include "c4d_baseobject.h"
#include "c4d_hyperfile.h"
#include "c4d_nodefactory.h"

namespace scenedoc {

Bool BaseTag::Write(HyperFile* hf) const {
  if (!BaseList2D::Write(hf)) return false;
  if (GetNodeType() != TAG_PLUGIN) return true;

  const NodeData* payload = GetNodeData();
  Int64 rawSize = 0;
  Int32 rawLevel = 0;
  const void* raw = GetKeptChunk(rawSize, rawLevel);
  const Int32 level = payload ? payload->GetChunkLevel() : (rawLevel < 0 ? 0 : rawLevel);
  if (!hf->WriteChunkStart(CHUNK_NODEDATA, level) || !hf->WriteInt32(GetPluginId()) || !hf->WriteInt32(0) ||
      !hf->WriteString(GetName()))
    return false;
  if (payload) {
    payload->Write(hf);  // a failure stays in the file and fails the chunk end
  } else if (raw && rawSize > 0) {
    if (!hf->WriteRawChunk(raw, rawSize, true)) return false;
  }
  return hf->WriteChunkEnd();
}

Bool BaseTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseList2D::Read(hf, id, level)) return true;
  if (id != CHUNK_NODEDATA || !hf) return false;

  Int32 pluginId = 0;
  Int32 ignored = 0;
  String name;
  if (!hf->ReadInt32(pluginId) || !hf->ReadInt32(ignored) || !hf->ReadString(name)) {
    if (hf->GetError() == 0) hf->Fail(HYPERFILE_ERROR_FORMAT);
    return false;
  }
  SetPluginId(pluginId);
  if (!GetName().Content()) SetName(name);

  if (NodeData* old = GetNodeData()) old->Free();
  SetNodeData(nullptr);
  FreeKeptChunk();
  Bool known = false;
  NodeData* payload = AllocTagData(pluginId, known);
  if (!payload) {
    if (known) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    // Older files cannot be written back in their own layout: their unknown data is dropped.
    if (hf->IsBeforeVersion11600())
      hf->SkipToChunkEnd();
    else
      KeepChunk(hf, level);
    return true;
  }

  // Init may fill defaults; the values read with the tag win, so they are put back over them.
  const BaseContainer saved = GetDataContainer();
  SetNodeData(payload);
  if (!payload->Init()) return false;
  GetDataInstance()->FlushAll();
  GetDataInstance()->MergeContainer(saved);
  if (!payload->ReadData(hf, CHUNK_NODEDATA, level)) return false;
  hf->SkipToChunkEnd();
  return true;
}

// --- RootTag

GeListNode* RootTag::AllocNode(Int32 type) { return BaseTag::Alloc(type); }

Bool RootTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if (!hf || id == CHUNK_LISTNODE) return false;
  BaseTag* tag = BaseTag::Alloc(id);
  if (tag) {
    tag->SetDocument(hf->GetDocument());
    tag->SetObject(dynamic_cast<BaseObject*>(GetOwner()));
  }
  return ReadNode(hf, tag, false, HYPERFILE_ERROR_MEMORY, -3);
}

Bool RootTag::Write(HyperFile* hf) const { return WriteList(hf, true, 0); }

Bool RootTag::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  if (!RootList2D::CopyTo(dest, flags, translation)) return false;
  RootTag* list = dynamic_cast<RootTag*>(dest);
  if (!list) return true;
  BaseObject* owner = dynamic_cast<BaseObject*>(list->GetOwner());
  for (BaseTag* tag = list->GetFirst(); tag; tag = tag->GetNext()) tag->SetObject(owner);
  return true;
}

}  // namespace scenedoc
