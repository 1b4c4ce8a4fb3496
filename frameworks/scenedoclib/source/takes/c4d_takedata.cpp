/*
 * Builds, finds, saves and copies what a take owns: a folder list, a group list and the flag that
 * marks the main take. The constructor allocates both lists and Init reports a failed allocation,
 * then sets their owner and adds the folders. Write and ReadData must keep the same order of flag,
 * folders and groups. Camera and render settings are links in the take node's container, and the
 * effective ones are found by climbing to the parent takes.
 */
#include "c4d_takedata.h"

#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_pluginnode.h"
#include "c4d_takenode.h"

namespace scenedoc {

namespace {

struct FolderKind {
  const char* name;
  Int32 type;
};

constexpr FolderKind kFolderKinds[TAKEFOLDER_KIND_COUNT] = {
    {"None", 0},      {"Object", 5155},      {"Tag", 5694},  {"Shader", 5707},
    {"Material", 5702}, {"Layer", 100004801}, {"Other", -1},
};

void FreeList(RootPluginNode*& list) {
  RootList2D* head = list;
  if (head) FreeRootList(head);
  list = nullptr;
}

// A missing list is written as an empty one, because ReadData reads two list chunks in a row.
Bool WriteNodeChunk(HyperFile* hf, Int32 id, const RootPluginNode* list) {
  if (list) return list->WriteChunk(hf, id);
  RootPluginNode empty;
  return empty.WriteChunk(hf, id);
}

}  // namespace

String GetTakeFolderName(Int32 kind) {
  if (kind < 0 || kind >= TAKEFOLDER_KIND_COUNT) return String();
  return String(kFolderKinds[kind].name);
}

// The result -1 has two meanings: it is the type of kind 6, "Other", and the answer for a kind
// outside the table.
Int32 GetTakeFolderType(Int32 kind) {
  if (kind < 0 || kind >= TAKEFOLDER_KIND_COUNT) return -1;
  return kFolderKinds[kind].type;
}

BaseTakeData::BaseTakeData() {
  _lists.folders = NewObj<RootPluginNode>();
  _lists.groups = NewObj<RootPluginNode>();
}

BaseTakeData::~BaseTakeData() {
  _main = false;
  FreeList(_lists.folders);
  FreeList(_lists.groups);
}

BaseTakeData* BaseTakeData::Alloc() { return NewObj<BaseTakeData>(); }

PluginNode* BaseTakeData::GetTakeNode() const { return dynamic_cast<PluginNode*>(GetNode()); }

Bool BaseTakeData::Init() {
  PluginNode* take = GetTakeNode();
  if (take) take->GetDataInstance()->SetData(TAKE_ID_OVERRIDES, GeData::OfType(CUSTOMDATATYPE_NODELINKLIST));
  if (!_lists.folders || !_lists.groups) return false;
  _lists.folders->SetOwner(take);
  _lists.groups->SetOwner(take);
  _lists.folderName = String("Override Folders");
  _lists.groupName = String("Override Groups");
  // Kind 0 has to come first, since the other six hang under it. Each of those becomes the first
  // child, so they end up in the order 6 down to 1.
  for (Int32 kind = 0; kind < TAKEFOLDER_KIND_COUNT; ++kind) {
    if (!AddFolder(kind)) return false;
  }
  return true;
}

PluginNode* BaseTakeData::AddFolder(Int32 kind) {
  if (!_lists.folders) return nullptr;
  PluginNode* none = nullptr;
  if (kind != 0) {
    // This can call back into AddFolder, but with kind 0, which skips this branch, so the
    // recursion is one level deep.
    none = FindOrAddFolder(0);
    if (!none) return nullptr;
  }
  PluginNode* folder = PluginNode::ConstructWithId(ID_PLUGINNODE_OVERRIDEFOLDER);
  if (!folder) return nullptr;
  folder->SetName(GetTakeFolderName(kind));
  folder->GetDataInstance()->SetInt32(TAKEFOLDER_ID_KIND, kind);
  folder->GetDataInstance()->SetInt32(TAKEFOLDER_ID_TYPE, GetTakeFolderType(kind));
  if (none) {
    if (!none->GetChildList()) {
      // The new folder is in no list yet, so it has to be freed here.
      PluginNode::Free(folder);
      return nullptr;
    }
    folder->InsertUnder(none);
  } else {
    _lists.folders->Append(folder);
    folder->SetDocument(_lists.folders->GetOwner() ? _lists.folders->GetOwner()->GetDocument() : nullptr);
  }
  return folder;
}

PluginNode* BaseTakeData::FindFolder(Int32 kind) const {
  if (!_lists.folders) return nullptr;
  for (GeListNode* node = _lists.folders->GetFirst(); node; node = node->GetNext()) {
    PluginNode* folder = dynamic_cast<PluginNode*>(node);
    // The default -1 keeps a node without a kind entry from passing as kind 0.
    if (folder && folder->GetDataInstance()->GetInt32(TAKEFOLDER_ID_KIND, -1) == kind) return folder;
  }
  return nullptr;
}

PluginNode* BaseTakeData::FindOrAddFolder(Int32 kind) {
  PluginNode* folder = FindFolder(kind);
  return folder ? folder : AddFolder(kind);
}

BaseList2D* BaseTakeData::GetFirstOverrideGroup() const {
  return _lists.groups ? static_cast<BaseList2D*>(_lists.groups->GetFirst()) : nullptr;
}

// --- File format

Bool BaseTakeData::Write(HyperFile* hf) const {
  if (!hf) return false;
  return hf->WriteBool(_main) && WriteNodeChunk(hf, TAKE_CHUNK_FOLDERS, _lists.folders) &&
         WriteNodeChunk(hf, TAKE_CHUNK_GROUPS, _lists.groups);
}

Bool BaseTakeData::ReadData(HyperFile* hf, Int32, Int32 level) {
  if (!hf || !hf->ReadBool(_main)) return false;
  // Data below level 1 ends after the flag, so the lists stay as they are.
  if (level < 1) return true;
  if (!_lists.folders || !_lists.groups) return false;
  return _lists.folders->ReadChunk(hf, true) && _lists.groups->ReadChunk(hf, true);
}

Bool BaseTakeData::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  BaseTakeData* to = dynamic_cast<BaseTakeData*>(dest);
  if (!to) return false;
  if (to == this) return true;
  // The flag is copied before the list check, so the target's flag has changed even when the copy
  // then fails.
  to->_main = _main;
  if (!_lists.folders || !_lists.groups || !to->_lists.folders || !to->_lists.groups) return false;
  return _lists.folders->CopyNode(to->_lists.folders, flags, translation) && _lists.groups->CopyNode(to->_lists.groups, flags, translation);
}

// --- Camera and render settings

BaseList2D* BaseTakeData::GetCamera() const {
  PluginNode* take = GetTakeNode();
  return take ? take->GetDataInstance()->GetLink(TAKE_ID_CAMERA) : nullptr;
}

BaseList2D* BaseTakeData::GetRenderData() const {
  PluginNode* take = GetTakeNode();
  return take ? take->GetDataInstance()->GetLink(TAKE_ID_RENDERDATA) : nullptr;
}

BaseList2D* BaseTakeData::GetEffectiveLink(Int32 id, PluginNode** holder) const {
  // The climb starts at the take itself, so its own link wins. If just the main take has a camera,
  // a grandchild take climbs two steps to find it and holder receives the main take.
  for (PluginNode* take = GetTakeNode(); take; take = TakeNode::GetParent(take)) {
    if (BaseList2D* node = take->GetDataInstance()->GetLink(id)) {
      if (holder) *holder = take;
      return node;
    }
  }
  return nullptr;
}

BaseList2D* BaseTakeData::GetEffectiveCamera(PluginNode** take) const { return GetEffectiveLink(TAKE_ID_CAMERA, take); }

BaseList2D* BaseTakeData::GetEffectiveRenderData(PluginNode** take) const {
  return GetEffectiveLink(TAKE_ID_RENDERDATA, take);
}

}  // namespace scenedoc
