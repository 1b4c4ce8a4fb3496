/*
 * Keeps an override's record: parameter paths in groups, links to its take, group, source and
 * derived overrides, and the file form and copy of all these. A path is first turned into its
 * group key and then sought among that group's entries, a rule shared by the free functions and
 * the member queries. Parameter values are read from the override node itself. Write and ReadData
 * must agree on the order of fields, while ReadData also accepts older levels.
 */
#include "c4d_overridedata.h"

#include "c4d_baselist2d.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_pluginnode.h"

namespace scenedoc {

namespace {

// Every entry of a file costs far more than this many bytes, so a count above bytes left is a
// damaged file, not a large one.
Bool CountFits(HyperFile* hf, Int32 count) { return count >= 0 && Int64(count) <= hf->GetBytesLeft(); }

// Levels below 3 keep a key or a second path as one Int32 id.
Bool ReadIdPath(HyperFile* hf, ParameterPath& path) {
  Int32 id = 0;
  if (!hf->ReadInt32(id)) return false;
  path = ParameterPath(id);
  return true;
}

Bool ReadKey(HyperFile* hf, Int32 level, ParameterPath& key) {
  return level < 3 ? ReadIdPath(hf, key) : key.Read(hf);
}

// One entry as Write puts it: path, Int32, second path (by level).
Bool ReadEntry(HyperFile* hf, Int32 level, OverrideParamEntry& entry) {
  if (!entry.path.Read(hf) || !hf->ReadInt32(entry.value)) return false;
  // Level 0 has no second path, levels 1 and 2 hold it as one id, and from level 3 on it is a full
  // path. The first path is read in full at every level.
  if (level == 1 || level == 2) return ReadIdPath(hf, entry.second);
  if (level >= 3) return entry.second.Read(hf);
  return true;
}

}  // namespace

Bool GetNodeFlagBit(const BaseList2D* node) { return node && node->GetBit(OVERRIDE_NODE_FLAGBIT); }

void SetNodeFlagBit(BaseList2D* node, Bool on) {
  if (!node) return;
  if (on)
    node->SetBit(OVERRIDE_NODE_FLAGBIT);
  else
    node->DelBit(OVERRIDE_NODE_FLAGBIT);
}

ParameterPath OverrideGroupKey(const ParameterPath& path) {
  // X and Y of one vector share the vector's single-level key and so land in one group; any other
  // path is its own key.
  const ParameterLevel& first = path.GetLevel(0);
  if (first.dataType == DTYPE_VECTOR_PARAM) return ParameterPath(first);
  return path;
}

const OverrideParamGroup* FindParamGroup(const OverrideParamGroups& groups, const ParameterPath& key) {
  for (const OverrideParamGroup& group : groups)
    if (group.key == key) return &group;
  return nullptr;
}

Bool ParamGroupsHold(const OverrideParamGroups& groups, const ParameterPath& path) {
  const OverrideParamGroup* group = FindParamGroup(groups, OverrideGroupKey(path));
  if (!group) return false;
  for (const OverrideParamEntry& entry : group->entries)
    if (entry.path == path) return true;
  return false;
}

void AddToParamGroups(OverrideParamGroups& groups, const ParameterPath& path) {
  if (ParamGroupsHold(groups, path)) return;
  const ParameterPath key = OverrideGroupKey(path);
  for (OverrideParamGroup& group : groups) {
    if (group.key == key) {
      // The value 0 and the empty second path take no part in lookups, which compare the first
      // path alone.
      group.entries.push_back({path, 0, ParameterPath()});
      return;
    }
  }
  groups.push_back({key, {{path, 0, ParameterPath()}}});
}

BaseOverrideData::~BaseOverrideData() { ClearLinked(); }

void BaseOverrideData::ClearLinked() {
  for (BaseLink*& link : _linked) DeleteObj(link);
  _linked.clear();
}

PluginNode* BaseOverrideData::GetOverrideNode() const { return dynamic_cast<PluginNode*>(GetNode()); }

BaseList2D* BaseOverrideData::GetSceneNode() const {
  const BaseList2D* node = GetNode();
  return node ? dynamic_cast<BaseList2D*>(node->GetUp()) : nullptr;
}

Bool BaseOverrideData::Init() {
  _groups.clear();
  ClearLinked();
  return true;
}

void BaseOverrideData::Free() {
  _groups.clear();
  // No kind of auxiliary record is made here, so there is nothing to destroy beyond the block.
  MemFree(_aux);
  ClearLinked();
}

// --- Links

PluginNode* BaseOverrideData::GetTake(const BaseDocument* document) const {
  // The document serves only as a condition: the link is resolved without it, but a caller without
  // a document gets null.
  return document ? dynamic_cast<PluginNode*>(_take.GetLink()) : nullptr;
}

Bool BaseOverrideData::SetTake(PluginNode* take) {
  if (!take) return false;
  return _take.SetLink(take);
}

BaseList2D* BaseOverrideData::GetGroup(const BaseDocument* document) const {
  return document ? dynamic_cast<BaseList2D*>(_group.GetLink()) : nullptr;
}

Bool BaseOverrideData::SetGroup(BaseList2D* group) {
  _group.SetLink(group);
  return true;
}

PluginNode* BaseOverrideData::GetSourceOverride() const { return dynamic_cast<PluginNode*>(_source.GetLink()); }

void BaseOverrideData::SetSourceOverride(PluginNode* source) { _source.SetLink(source); }

void BaseOverrideData::AddLinkedOverride(BaseDocument*, PluginNode* linked) {
  if (!linked) return;
  // A target already linked is not added again. A link whose target is gone matches nothing and
  // stays in the list until that is cleared; HasLinkedOverrides and Write pass over it.
  for (const BaseLink* link : _linked)
    if (link && link->GetLink() == linked) return;
  BaseLink* link = BaseLink::Alloc();
  if (!link) return;
  link->SetLink(linked);
  _linked.push_back(link);
}

Bool BaseOverrideData::HasLinkedOverrides() const {
  for (const BaseLink* link : _linked)
    if (link && link->GetLink()) return true;
  return false;
}

// --- Parameters

OverrideParamGroup* BaseOverrideData::FindGroup(const ParameterPath& key) {
  for (OverrideParamGroup& group : _groups)
    if (group.key == key) return &group;
  return nullptr;
}

Bool BaseOverrideData::IsParameterOverridden(const ParameterPath& path) const { return ParamGroupsHold(_groups, path); }

Bool BaseOverrideData::IsParameterAnimated(const ParameterPath& path) const {
  const PluginNode* node = GetOverrideNode();
  // A keyed track alone is not enough: the override must also list the parameter.
  return node && IsParameterOverridden(path) && FindKeyedTrack(node, path) != nullptr;
}

Bool BaseOverrideData::DeleteParameterTrack(const ParameterPath& path) {
  if (IsParameterOverridden(path)) RemoveParameterTrack(GetOverrideNode(), path);
  return true;
}

GeData BaseOverrideData::GetParameterValue(const ParameterPath& path) const {
  const PluginNode* node = GetOverrideNode();
  if (!node) return GeData();
  GeData value;
  if (!node->GetParameter(path, value, 0)) return GeData(Int32(0));
  return value;
}

Bool BaseOverrideData::GetParameterPaths(std::vector<ParameterPath>& paths) const {
  paths.clear();
  for (const OverrideParamGroup& group : _groups)
    for (const OverrideParamEntry& entry : group.entries) paths.push_back(entry.path);
  return true;
}

// --- File format

Bool BaseOverrideData::Write(HyperFile* hf) const {
  if (!hf || !hf->WriteInt32(Int32(_groups.size()))) return false;
  for (const OverrideParamGroup& group : _groups) {
    if (!group.key.Write(hf) || !hf->WriteInt32(Int32(group.entries.size()))) return false;
    for (const OverrideParamEntry& entry : group.entries) {
      if (!entry.path.Write(hf) || !hf->WriteInt32(entry.value) || !entry.second.Write(hf)) return false;
    }
  }
  // The 0 is the count of a section that ReadData reads and discards from level 1 on; without it
  // the source link and all after it would be read from the wrong position.
  if (!_take.Write(hf) || !_group.Write(hf) || !hf->WriteInt32(0) || !_source.Write(hf)) return false;
  // The count and the write loop must use the same test: with five links of which two are dead, 3
  // is written and three links follow.
  Int32 alive = 0;
  for (const BaseLink* link : _linked)
    if (link && link->GetLink()) ++alive;
  if (!hf->WriteInt32(alive)) return false;
  for (const BaseLink* link : _linked)
    if (link && link->GetLink() && !link->Write(hf)) return false;
  return true;
}

// Each level extends the one before: 0 ends after the take and group links, 1 adds the discarded
// section, 2 adds the source and linked overrides, and 3 stores keys and second paths in full. A
// failure returns at once and leaves the groups read so far in place.
Bool BaseOverrideData::ReadData(HyperFile* hf, Int32, Int32 level) {
  if (!hf) return false;
  _groups.clear();
  Int32 count = 0;
  if (!hf->ReadInt32(count)) return false;
  if (!CountFits(hf, count)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  for (Int32 g = 0; g < count; ++g) {
    OverrideParamGroup group;
    Int32 entries = 0;
    if (!ReadKey(hf, level, group.key) || !hf->ReadInt32(entries)) return false;
    if (!CountFits(hf, entries)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
    _groups.push_back(std::move(group));
    // The reference stays valid while entries are added, because _groups does not grow again
    // before the next round.
    OverrideParamGroup& stored = _groups.back();
    for (Int32 e = 0; e < entries; ++e) {
      OverrideParamEntry entry;
      if (!ReadEntry(hf, level, entry)) return false;
      stored.entries.push_back(std::move(entry));
    }
  }
  if (!_take.Read(hf) || !_group.Read(hf)) return false;
  if (level <= 0) return true;

  Int32 legacy = 0;
  if (!hf->ReadInt32(legacy)) return false;
  if (!CountFits(hf, legacy)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  // Each discarded item is a key followed directly by one entry, with no count between them. It
  // must be parsed in full to bring the file position to what follows.
  for (Int32 i = 0; i < legacy; ++i) {
    ParameterPath key;
    OverrideParamEntry dropped;
    if (!ReadKey(hf, level, key) || !ReadEntry(hf, level, dropped)) return false;
  }
  if (level < 2) return true;
  Int32 linked = 0;
  if (!_source.Read(hf) || !hf->ReadInt32(linked)) return false;
  if (!CountFits(hf, linked)) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  ClearLinked();
  for (Int32 i = 0; i < linked; ++i) {
    BaseLink* link = BaseLink::Alloc();
    if (!link) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    // Put in the list before it is read, so that after a failed read ClearLinked can still free
    // it.
    _linked.push_back(link);
    if (!link->Read(hf)) return false;
  }
  return true;
}

Bool BaseOverrideData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation* translation) const {
  BaseOverrideData* to = dynamic_cast<BaseOverrideData*>(dest);
  if (!to) return false;
  // Copying onto itself has to stop here, since ClearLinked below would destroy the very links to
  // be cloned.
  if (to == this) return true;
  to->_groups = _groups;
  // Take and group links always go through the translation: plug-in node slots are copied with
  // flags 0, so a copied document's overrides would otherwise keep pointing at the takes of the
  // document they came from. A take that was not copied stays the fallback.
  if (!_take.CopyTo(&to->_take, translation) || !_group.CopyTo(&to->_group, translation)) return false;
  if (!_source.CopyTo(&to->_source, translation)) return false;
  to->ClearLinked();
  for (const BaseLink* link : _linked) {
    BaseLink* copy = link ? link->GetClone(translation) : nullptr;
    // A link that cannot be cloned fails the whole copy; those cloned before it stay owned by the
    // destination.
    if (!copy) return false;
    to->_linked.push_back(copy);
  }
  return true;
}

}  // namespace scenedoc
