// Construction, allocation by type, copying and cloning of tags.
#include "c4d_basetag.h"

#include <algorithm>
#include <iterator>

#include "c4d_compositingtag.h"
#include "c4d_debug.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"

namespace scenedoc {

namespace {

// Tag kinds with a class of their own; their modules install the makers. Until one is installed
// the tag is a plain tag of that node type.
struct TagKindSlot {
  Int32 type;
  TagKindMaker maker;
};

TagKindSlot g_tagKinds[] = {
    {TAG_POINT, nullptr},          {TAG_POLYGON, nullptr},        {TAG_DISPLAY, nullptr},
    {TAG_TEXTURE, nullptr},        {TAG_TANGENT, nullptr},        {TAG_UVW, nullptr},
    {TAG_SEGMENT, nullptr},        {TAG_POINTSELECTION, nullptr}, {TAG_POLYGONSELECTION, nullptr},
    {TAG_EDGESELECTION, nullptr},  {TAG_VERTEXMAP, nullptr},      {TAG_NORMAL, nullptr},
    {TAG_VERTEXCOLOR, nullptr},
};

TagKindSlot* FindTagKind(Int32 type) {
  for (TagKindSlot& slot : g_tagKinds)
    if (slot.type == type) return &slot;
  return nullptr;
}

// Node types that are plain tags, not plug-in tags.
Bool IsPlainTagType(Int32 type) {
  static const Int32 kPlain[] = {5608, 5612, 5629, 5636, 5647, 5675, 5677,
                                 5679, 5683, 5684, 5690, 5691, 5693};
  return std::find(std::begin(kPlain), std::end(kPlain), type) != std::end(kPlain);
}

// Plug-in tags whose payload BaseTag::Alloc makes (the hook knows one more, read from files only).
Bool AllocMakesPayload(Int32 type) { return type == TAG_EXPRESSION || type == TAG_HAIRLIGHT || type == TAG_WEIGHT; }

void DestroyPayload(BaseTag* tag) {
  if (NodeData* payload = tag->GetNodeData()) payload->Free();
  tag->SetNodeData(nullptr);
}

}  // namespace

Bool SetTagKindMaker(Int32 type, TagKindMaker maker) {
  TagKindSlot* slot = FindTagKind(type);
  if (!slot) return false;
  slot->maker = maker;
  return true;
}

BaseTag::BaseTag(Int32 type, Int32 pluginId) : BaseList2D(type) {
  SetPluginId(pluginId);
  if (type == TAG_TARGETLINKS) {
    BaseContainer* data = GetDataInstance();
    data->SetLink(1001, nullptr);
    data->SetLink(1002, nullptr);
    data->SetBool(1003, true);
  }
}

BaseTag::~BaseTag() = default;

BaseTag* BaseTag::Alloc(Int32 type) {
  if (const TagKindSlot* slot = FindTagKind(type)) {
    if (slot->maker) return slot->maker(type);
    return NewObj<BaseTag>(type, -1);
  }
  if (type == TAG_COMPOSITING) return NewObj<CompositingTag>();
  if (type == TAG_TARGETLINKS || IsPlainTagType(type)) return NewObj<BaseTag>(type, -1);

  BaseTag* tag = NewObj<BaseTag>(TAG_PLUGIN, type);
  if (!tag || !AllocMakesPayload(type)) return tag;
  Bool known = false;
  if (NodeData* payload = AllocTagData(type, known)) {
    tag->SetNodeData(payload);
    payload->Init();  // a payload that cannot set up still belongs to the tag
  }
  return tag;
}

void BaseTag::Free(BaseTag*& tag) {
  GeListNode* node = tag;
  FreeListNode(node);
  tag = nullptr;
}

Int32 BaseTag::GetType() const {
  const Int32 nodeType = GetNodeType();
  return nodeType == TAG_PLUGIN ? GetPluginId() : nodeType;
}

Bool BaseTag::IsInstanceOf(Int32 id) const {
  return id == GetType() || id == NODETYPE_TAGBASE || id == GetNodeType() || id == NODETYPE_NAMEDNODE || id == 0;
}

Bool BaseTag::CopyData(BaseTag*, Int32, LinkTranslation*) const { return true; }

const void* BaseTag::GetElementBytes(Int64& byteCount) const {
  byteCount = 0;
  return nullptr;
}

Bool BaseTag::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  BaseTag* d = dynamic_cast<BaseTag*>(dest);
  if (!d) return false;
  if (d == this) return true;
  if (!BaseList2D::CopyTo(d, flags, translation)) return false;
  if (d->GetType() != GetType()) return false;
  if (!CopyData(d, flags, translation)) return false;
  if (GetChunkType() != TAG_PLUGIN) return true;

  if (const NodeData* payload = GetNodeData()) {
    if (d->GetPluginId() != GetPluginId()) {
      SCENEDOC_DEBUGSTOP("c4d_basetag");
      d->SetPluginId(GetPluginId());
    }
    DestroyPayload(d);
    Bool known = false;
    NodeData* copy = AllocTagData(GetType(), known);
    if (copy) {
      d->SetNodeData(copy);
      if (!copy->Init()) {
        DestroyPayload(d);
        return false;
      }
      payload->CopyTo(copy, flags, translation);  // the tag copy stands whatever the payload says
    }
    return true;
  }

  if (d->GetNodeType() != GetNodeType() || d->GetPluginId() != GetPluginId()) {
    SCENEDOC_DEBUGSTOP("c4d_basetag");
    d->SetType(GetNodeType());
    d->SetPluginId(GetPluginId());
  }
  // The raw node-data chunk came along with the node base (a failed allocation failed it there).
  return true;
}

BaseTag* BaseTag::GetClone(Int32 flags, LinkTranslation* translation) const {
  BaseTag* clone = Alloc(GetType());
  if (!clone) return nullptr;
  if (!CopyNode(clone, flags, translation)) {
    Free(clone);
    return nullptr;
  }
  return clone;
}

}  // namespace scenedoc
