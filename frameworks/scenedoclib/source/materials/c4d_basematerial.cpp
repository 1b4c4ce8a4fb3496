// BaseMaterial: construction, the factory, copying and the plug-in kind names.
#include "c4d_basematerial.h"

#include <cstring>

#include "c4d_material.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"

namespace scenedoc {

namespace {

// Creates, fills, copies and frees material nodes. MakeMaterial() is the maker handed to the node
// core, so nodes from a file and nodes made by a program both pass through Alloc(), which picks
// the class from the type id. GetClone() also starts there and then copies into the new node. Each
// node owns its two plug-in data blocks: CopyTo() duplicates them and the destructor releases
// them.
BaseList2D* MakeMaterial(Int32 type) { return BaseMaterial::Alloc(type); }

// Material lists read from any file need the maker; installing it when this module is linked
// covers every program that makes materials at all.
const Bool g_materialKindInstalled = (InstallMaterialNodeKind(), true);

struct KindName {
  Int32 pluginId;
  const Char* name;
};

const KindName kKindNames[] = {
    {8803, "Fog"},         {8808, "Terrain"}, {1011014, "Sketch Mat"}, {1011117, "Danel"},
    {1011118, "Banji"},    {1011119, "Banzi"}, {1011120, "Cheen"},     {1011121, "Mabel"},
    {1011122, "Nukei"},    {1017730, "Hair Mat"}, {1028461, "Grass"},
};

}  // namespace

void InstallMaterialNodeKind() { SetNodeKindMaker(NODEKIND_MATERIAL, &MakeMaterial); }

const Char* BaseMaterial::GetKindName(Int32 pluginId) {
  for (const KindName& k : kKindNames)
    if (k.pluginId == pluginId) return k.name;
  return "Mat";
}

BaseMaterial::BaseMaterial(Int32 nodeType, Int32 pluginId) : BaseList4D(nodeType) {
  (void)g_materialKindInstalled;
  SetPluginId(pluginId);
  // These defaults go into every new node, plug-in kinds and the standard material alike, since
  // both are built through this constructor.
  BaseContainer& c = GetDataContainer();
  c.SetBool(1100, true);
  c.SetBool(1101, true);
  c.SetFloat(1102, 1.0);
  c.SetFloat(1112, 1.0);
  c.SetFloat(1115, 1.0);
  c.SetFloat(1116, 1.0);
  c.SetFloat(1114, 1.0);
  c.SetFloat(1113, 1.0);
  c.SetBool(1108, true);
  c.SetBool(1109, true);
  c.SetFloat(1110, 10.0);
  c.SetFloat(1111, 100.0);
  c.SetInt32(1118, 0);
  c.SetBool(1180, false);
  c.SetBool(1117, false);
  c.SetInt32(1119, 128);
  c.SetFloat(1103, 0.65);
  c.SetFloat(1105, 1.0);
  c.SetBool(1106, false);
  c.SetBool(1107, false);
  c.SetInt32(500, 0);
  c.SetBool(501, false);
}

BaseMaterial::~BaseMaterial() {
  FreeBlock(_pluginData);
  FreeBlock(_rawChunk);
}

BaseMaterial* BaseMaterial::Alloc(Int32 type) {
  if (type == NODETYPE_MATERIAL) return NewObj<Material>();
  // An id other than the two node types becomes the plug-in id: Alloc(8803) gives a node of type
  // 5705 with id 8803, whose GetType() is 8803 again. GetClone() relies on this round trip.
  return NewObj<BaseMaterial>(NODETYPE_PLUGINMATERIAL, type == NODETYPE_PLUGINMATERIAL ? -1 : type);
}

void BaseMaterial::Free(BaseList2D*& node) {
  if (!node) return;
  GeListNode* doomed = node;
  FreeListNode(doomed);
  // FreeListNode() was given the local copy, so the caller's pointer has to be cleared separately.
  node = nullptr;
}

Bool BaseMaterial::IsInstanceOf(Int32 type) const {
  // A material of kind 8803 answers to 8803, 5702, 5705, 110050 and 0, but not to 5703.
  return type == GetType() || type == 5702 || type == GetNodeType() || type == NODETYPE_NAMEDNODE || type == 0;
}

Int32 BaseMaterial::GetType() const {
  return GetNodeType() == NODETYPE_PLUGINMATERIAL ? GetPluginId() : GetNodeType();
}

const void* BaseMaterial::GetPluginData(Int64& length) const {
  length = _pluginData.length;
  return _pluginData.data;
}

const void* BaseMaterial::GetRawChunk(Int64& length) const {
  length = _rawChunk.length;
  return _rawChunk.data;
}

void BaseMaterial::FreeBlock(Block& block) {
  MemFree(block.data);
  block.length = 0;
}

Bool BaseMaterial::CopyBlock(const Block& source, Block& dest) {
  // The old bytes go first, so source and dest must be different blocks.
  FreeBlock(dest);
  dest.length = source.length;
  if (source.length <= 0 || !source.data) return true;
  dest.data = MemAllocClear(source.length);
  if (!dest.data) {
    // The length was set before the allocation; without this reset the block would claim bytes it
    // does not have.
    dest.length = 0;
    return false;
  }
  std::memcpy(dest.data, source.data, size_t(source.length));
  return true;
}

Bool BaseMaterial::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  // The cast yields null for a null or non-material target, which is refused before anything is
  // changed.
  BaseMaterial* to = dynamic_cast<BaseMaterial*>(dest);
  if (!to || !BaseList2D::CopyTo(dest, flags, translation)) return false;
  if (!(flags & MATERIAL_COPY_NO_PREVIEW)) _preview.CopyTo(&to->_preview);
  if (GetChunkType() == NODETYPE_PLUGINMATERIAL) to->SetPluginId(GetPluginId());
  if (!_hasPluginData) return true;
  to->_hasPluginData = true;
  return CopyBlock(_pluginData, to->_pluginData) && CopyBlock(_rawChunk, to->_rawChunk);
}

GeListNode* BaseMaterial::GetClone(Int32 flags, LinkTranslation* translation) const {
  BaseMaterial* clone = Alloc(GetType());
  if (!clone) return nullptr;
  if (!CopyNode(clone, flags, translation)) {
    GeListNode* doomed = clone;
    // A partly copied clone is destroyed here, so callers get a complete node or null.
    FreeListNode(doomed);
    return nullptr;
  }
  return clone;
}

}  // namespace scenedoc
