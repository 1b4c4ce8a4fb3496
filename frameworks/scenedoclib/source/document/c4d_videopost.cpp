// Video posts: node file form, copy and the list head that reads and writes them.
#include "c4d_videopost.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_videopost_gi.h"
#include "c4d_videopost_mb.h"

namespace scenedoc {

namespace {

// Attaches and initialises a payload; a failed Init leaves the node without it.
void AttachPayload(BaseVideoPost* node, NodeData* payload) {
  if (!payload) return;
  node->SetNodeData(payload);
  if (!payload->Init()) node->SetNodeData(nullptr);
}

}  // namespace

BaseVideoPost::BaseVideoPost(Int32 pluginId) : BaseList2D(NODETYPE_VIDEOPOST) {
  SetPluginId(pluginId);
}

BaseVideoPost* BaseVideoPost::Alloc(Int32 pluginId) {
  BaseVideoPost* node = NewObj<BaseVideoPost>(pluginId);
  if (!node) return nullptr;
  if (pluginId == VIDEOPOST_GI)
    AttachPayload(node, AllocGIData());
  else if (pluginId == VIDEOPOST_MB)
    AttachPayload(node, AllocVPXMBData());
  return node;
}

Bool BaseVideoPost::IsInstanceOf(Int32 type) const {
  return type == GetPluginId() || type == NODETYPE_VIDEOPOST_BASE || type == NODETYPE_VIDEOPOST ||
         type == CHUNK_NAMEDNODE || type == 0;
}

Bool BaseVideoPost::Write(HyperFile* hf) const {
  if (!BaseList2D::Write(hf)) return false;
  return hf->WriteChunkStart(CHUNK_VIDEOPOST_DATA, 0) && hf->WriteInt32(GetPluginId()) &&
         hf->WriteInt32(0) && hf->WriteString(GetName()) && hf->WriteChunkEnd() &&
         hf->WriteChunkStart(CHUNK_VIDEOPOST_EXTRA, 0) && hf->WriteContainer(_extra) &&
         hf->WriteChunkEnd();
}

Bool BaseVideoPost::ReadVideoPostData(HyperFile* hf, Int32 level) {
  Int32 pluginId = 0, ignored = 0;
  String name;
  hf->ReadInt32(pluginId);
  hf->ReadInt32(ignored);
  hf->ReadString(name);
  SetPluginId(pluginId);
  if (GetName().GetLength() == 0) SetName(name);

  if (pluginId != VIDEOPOST_GI) {
    SetNodeData(nullptr);
    hf->SkipToChunkEnd();
    return true;
  }
  GIData* payload = AllocGIData();
  if (!payload) return false;
  // Init fills in the defaults; the container then holds exactly what was read.
  BaseContainer* bc = GetDataInstance();
  const BaseContainer read = *bc;
  SetNodeData(payload);
  payload->Init();
  bc->FlushAll();
  bc->MergeContainer(read);
  // The payload reads nothing itself and answers false: the reading loop skips the rest of
  // the chunk.
  if (!payload->ReadData(hf, CHUNK_VIDEOPOST_DATA, level)) return false;
  hf->SkipToChunkEnd();
  return true;
}

Bool BaseVideoPost::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseList2D::Read(hf, id, level)) return true;
  if (!hf) return false;
  switch (id) {
    case CHUNK_VIDEOPOST_DATA:
      return ReadVideoPostData(hf, level);
    case CHUNK_VIDEOPOST_EXTRA:
      hf->ReadContainer(_extra, false);
      hf->SkipToChunkEnd();
      return true;
    default:
      return false;
  }
}

Bool BaseVideoPost::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  BaseVideoPost* d = dynamic_cast<BaseVideoPost*>(dest);
  if (!d) return false;
  d->SetPluginId(GetPluginId());
  _extra.CopyTo(&d->_extra, 0, translation);
  return BaseList2D::CopyTo(dest, flags, translation);
}

GeListNode* BaseVideoPost::GetClone(Int32 flags, LinkTranslation* translation) const {
  GeListNode* clone = NewObj<BaseVideoPost>(0);
  if (!clone) return nullptr;
  if (!CopyNode(clone, flags, translation)) FreeListNode(clone);
  return clone;
}

Bool RootVideoPost::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (RootList2D::Read(hf, id, level)) return true;
  if (!hf || id != NODETYPE_VIDEOPOST) return false;
  // The node's own chunk 110064 sets the real plug-in id (and payload).
  return ReadNode(hf, BaseVideoPost::Alloc(NODETYPE_VIDEOPOST), false, HYPERFILE_ERROR_MEMORY,
                  BASEFILE_ERROR_READ);
}

Bool RootVideoPost::Write(HyperFile* hf) const { return WriteList(hf, true, NODETYPE_VIDEOPOST); }

}  // namespace scenedoc
