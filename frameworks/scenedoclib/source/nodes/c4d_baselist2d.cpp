/*
 * Implements the common part of a document node: its lifetime, parameter access, embedded lists,
 * own link and identifiers. Parameter calls offer the path to the attached payload, and what it
 * declines ends in the node's container. Unique ids, link entries and parameter flags get their
 * storage on first use, so a null pointer there simply means empty. Track paths, owners and modes
 * are reached through a table of services whose entries may be unset, so each is tested before it
 * is called.
 */
#include "c4d_baselist2d.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "c4d_guid.h"
#include "c4d_linkentry.h"
#include "c4d_memory.h"
#include "c4d_nodedata.h"
#include "c4d_nodefactory.h"
#include "c4d_paramlist.h"
#include "c4d_uniqueid.h"

namespace scenedoc {

namespace {

// Null when the service is not installed. FindCTrack then skips the track, and InsertTrackSorted
// appends it without ordering.
const ParameterPath* TrackPath(const BaseList2D* track) {
  const NodeKindServices& services = GetNodeKindServices();
  return services.getTrackPath ? services.getTrackPath(track) : nullptr;
}

// 904 and 905 trade places when an object's tracks are ordered by their first level.
Int32 ObjectOrderId(Int32 id) { return id == 904 ? 905 : (id == 905 ? 904 : id); }

}  // namespace

// Each new node starts with an identifier of its own, which SetUuid or AddUniqueID can replace.
// The lists need their owner set before nodes are inserted.
BaseList2D::BaseList2D(Int32 type) : _type(type) {
  CreateGuid(_uuid);
  _shaders.SetOwner(this);
  _secondShaders.SetOwner(this);
  _tracks.SetOwner(this);
  _pluginNodes.SetOwner(this);
}

BaseList2D::~BaseList2D() {
  DeleteObj(_uniqueIds);
  if (_nodeData) {
    // The payload is released while the container, lists and link still have their contents.
    // Moving this below the flushes would let its Free run against an emptied node.
    _nodeData->Free();
    DeleteObj(_nodeData);
  }
  LinkEntryArray::Free(_linkEntries);
  ParameterValueList::Free(_paramValues);
  ParameterValueList::Free(_paramFlags);
  _data.FlushAll();
  _pluginNodes.FlushAll();
  _tracks.FlushAll();
  _secondShaders.FlushAll();
  _shaders.FlushAll();
  _userData.FlushAll();
  _link.Clear();
  for (Int32 i = 0; i < KEPT_COUNT; ++i) FreeKept(i);
}

Bool BaseList2D::IsInstanceOf(Int32 type) const { return type == _type || type == NODETYPE_NAMEDNODE || type == 0; }

void BaseList2D::Remove() { GeListNode::Remove(); }

Bool BaseList2D::Message(Int32 id, void* data) { return _nodeData ? _nodeData->Message(this, id, data) : false; }

void BaseList2D::SetNodeData(NodeData* data) {
  // Without this test, setting the same payload again would delete the object that is about to be
  // kept. Passing null removes the current payload.
  if (data == _nodeData) return;
  DeleteObj(_nodeData);
  _nodeData = data;
  if (_nodeData) _nodeData->SetNode(this);
}

Int32 BaseList2D::ToggleBit(Int32 mask) {
  // One common bit is enough to clear the whole mask: with flags 2 and mask 6 the word becomes 0
  // and 2 is returned. With flags 1 and mask 6 it becomes 7, and 7 is returned.
  if (_flags & mask) {
    const Int32 old = _flags;
    _flags &= ~mask;
    return old;
  }
  _flags |= mask;
  return _flags;
}

// --- Parameters

Bool BaseList2D::GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const {
  // Only the first level is compared, so a deeper path that starts with one of these ids gets the
  // same answer.
  const Int32 id = path.GetLevel(0).id;
  if (id == ID_BASELIST_LINK) {
    out = GeData(_link);
    return true;
  }
  if (id == ID_BASELIST_NAME) {
    out = GeData(_name);
    return true;
  }
  if (_nodeData && _nodeData->GetParameter(path, out, flags)) return true;
  return _data.GetParameterByPath(path, out);
}

Bool BaseList2D::SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) {
  if (_nodeData && _nodeData->SetParameter(path, value, flags)) return true;
  return _data.SetParameterByPath(path, value);
}

Bool BaseList2D::GetParameter(Int32 id, GeData& out) const { return GetParameter(ParameterPath(id), out, 0); }

Bool BaseList2D::SetParameter(Int32 id, const GeData& value) { return SetParameter(ParameterPath(id), value, 0); }

Bool BaseList2D::SetParameterFlags(const ParameterPath& path, Int32 value) {
  // Zero is never stored, because GetParameterFlags already answers 0 for a path without an entry.
  // Clearing also avoids creating the list.
  if (value == 0) {
    if (_paramFlags) _paramFlags->Remove(path);
    return true;
  }
  if (!_paramFlags) _paramFlags = ParameterValueList::Alloc();
  if (!_paramFlags) return false;
  const ParameterValuePair* pair = _paramFlags->Find(path, false);
  // An equal value is already in place, so the list is not written again.
  if (pair && pair->value.GetType() == GeDataType::Int32 && pair->value.GetInt32() == value) return true;
  return _paramFlags->Set(path, GeData(value));
}

Int32 BaseList2D::GetParameterFlags(const ParameterPath& path, Bool prefix) const {
  const ParameterValuePair* pair = _paramFlags ? _paramFlags->Find(path, prefix) : nullptr;
  return (pair && pair->value.GetType() == GeDataType::Int32) ? pair->value.GetInt32() : 0;
}

// --- Embedded lists

BaseList2D* BaseList2D::GetFirstShader() const { return static_cast<BaseList2D*>(_shaders.GetFirst()); }

void BaseList2D::InsertShader(BaseList2D* shader, BaseList2D* pred) {
  if (shader) _shaders.InsertAfter(shader, pred);
}

void BaseList2D::InsertShaderLast(BaseList2D* shader) {
  if (shader) _shaders.Append(shader);
}

BaseList2D* BaseList2D::GetFirstCTrack() const { return static_cast<BaseList2D*>(_tracks.GetFirst()); }

BaseList2D* BaseList2D::GetFirstPluginNode() const { return static_cast<BaseList2D*>(_pluginNodes.GetFirst()); }

BaseList2D* BaseList2D::FindCTrack(const ParameterPath& path) const {
  for (BaseList2D* track = GetFirstCTrack(); track; track = track->GetNext()) {
    const ParameterPath* trackPath = TrackPath(track);
    // The track's path may be longer than the one searched for but not shorter: 904 finds a track
    // on 904, 1000, while 904, 1000 passes over a track on 904 alone. An empty search path matches
    // the first track that has a path.
    if (!trackPath || trackPath->GetDepth() == 0 || trackPath->GetDepth() < path.GetDepth()) continue;
    Bool match = true;
    for (Int32 i = 0; i < path.GetDepth() && match; ++i) match = trackPath->GetLevel(i).id == path.GetLevel(i).id;
    if (match) return track;
  }
  return nullptr;
}

void BaseList2D::AppendCTrack(BaseList2D* track) {
  if (!track) return;
  _tracks.Append(track);
  const NodeKindServices& services = GetNodeKindServices();
  if (services.setTrackOwner) services.setTrackOwner(track, this);
}

// Places the track before the first one that has a larger id at the first level where the two
// paths differ. This gives a sorted list only if the existing tracks are already in that order.
void BaseList2D::InsertTrackSorted(BaseList2D* track) {
  if (!track) return;
  const NodeKindServices& services = GetNodeKindServices();
  const Bool isObject = IsInstanceOf(NODETYPE_OBJECTBASE);
  const ParameterPath* path = TrackPath(track);
  if (isObject && path && path->GetLevel(0).id == 904 && services.setTrackMode) {
    GeData value;
    if (GetParameter(929, value) && value.GetType() == GeDataType::Int32 && value.GetInt32() != 0)
      services.setTrackMode(track, 1);
  }
  BaseList2D* before = nullptr;
  // A track without a path skips the search and ends up last.
  for (BaseList2D* other = GetFirstCTrack(); other && path && !before; other = other->GetNext()) {
    const ParameterPath* otherPath = TrackPath(other);
    if (!otherPath) continue;
    const Int32 depth = std::min(path->GetDepth(), otherPath->GetDepth());
    Int32 level = 0;
    while (level < depth && path->GetLevel(level).id == otherPath->GetLevel(level).id) ++level;
    // Equal paths, or one path that begins with the other, give no order, so the search moves on.
    // A second track on the same path therefore lands behind the first.
    if (level >= depth) continue;
    Int32 mine = path->GetLevel(level).id;
    Int32 theirs = otherPath->GetLevel(level).id;
    if (isObject && level == 0) {
      // On an object holding 903 and 904, a new 905 counts as 904 and the existing 904 as 905, so
      // the new track goes between them.
      mine = ObjectOrderId(mine);
      theirs = ObjectOrderId(theirs);
    }
    if (theirs > mine) before = other;
  }
  if (before)
    _tracks.InsertBefore(track, before);
  else
    _tracks.Append(track);
  if (services.setTrackOwner) services.setTrackOwner(track, this);
}

// --- Own link

BaseList2D* BaseList2D::GetLinkTarget() const {
  GeListNode* node = _link.GetLink();
  // The link can lead to any list node, so the kind is checked before the cast.
  return (node && node->IsBaseList()) ? static_cast<BaseList2D*>(node) : nullptr;
}

void BaseList2D::SetLinkTarget(BaseList2D* node) { _link.SetLink(node); }

BaseList2D* BaseList2D::ResolveLinkChain() const {
  // The start node counts as seen, so a layer linked to itself yields null. For links to layer A,
  // then layer B, then back to A, the walk stops at the repeated A and returns B.
  std::vector<const BaseList2D*> seen{this};
  BaseList2D* layer = nullptr;
  for (BaseList2D* next = GetLinkTarget(); next && next->GetType() == NODETYPE_LAYER; next = next->GetLinkTarget()) {
    if (std::find(seen.begin(), seen.end(), next) != seen.end()) break;
    seen.push_back(next);
    layer = next;
  }
  return layer;
}

void BaseList2D::ClearLinkedFlag(const void* options) {
  // The options are read as raw bytes, so the block must be at least 5 bytes long. Null does
  // nothing.
  if (!options || static_cast<const UChar*>(options)[4] == 0) return;
  // Links may form a ring; every node is visited once.
  std::vector<BaseList2D*> seen;
  for (BaseList2D* node = this; node; node = node->GetLinkTarget()) {
    if (std::find(seen.begin(), seen.end(), node) != seen.end()) break;
    seen.push_back(node);
    if (node->GetLinkTarget()) node->DelBit(2);
  }
}

// --- Unique ids

Bool BaseList2D::AddUniqueID(Int32 appId, const Char* bytes, Int64 length) {
  // The node's own identifier lives in _uuid and not in the array, so it is overwritten in place
  // and must have exactly the size of a Uuid.
  if (appId == UNIQUEID_NODE_IDENTIFIER) {
    if (length != Uuid::SIZE || !bytes) return false;
    std::memcpy(_uuid.GetBytes(), bytes, Uuid::SIZE);
    return true;
  }
  if (length < 0) return false;
  if (!_uniqueIds) _uniqueIds = NewObj<UniqueIDArray>();
  if (!_uniqueIds) return false;
  UniqueIDEntry* entry = _uniqueIds->Find(appId);
  if (!entry) entry = _uniqueIds->AppendEntry(appId);
  if (!entry) return false;
  // Storage is reused when the length stays the same. Otherwise it is dropped, and the test below
  // relies on MemFree leaving the pointer null.
  if (entry->length != length) {
    MemFree(entry->bytes);
    entry->length = 0;
  }
  if (!entry->bytes && length > 0) {
    entry->bytes = MemAllocClear(length);
    if (!entry->bytes) {
      // The entry is taken out again, so a failed allocation leaves no id behind that claims to
      // have data.
      _uniqueIds->RemoveEntry(entry);
      return false;
    }
  }
  entry->length = length;
  // Null bytes with a positive length reserve space: a new block stays zeroed, and an existing
  // block of the same length keeps its contents. Length 0 is valid and leaves an entry without
  // bytes.
  if (bytes && length > 0) std::memcpy(entry->bytes, bytes, static_cast<size_t>(length));
  return true;
}

// The answer points into the node's own storage, so it must not be freed, and it ends when the
// entry is replaced with another length or the node is destroyed.
Bool BaseList2D::FindUniqueID(Int32 appId, const Char*& bytes, Int64& length) const {
  if (appId == UNIQUEID_NODE_IDENTIFIER) {
    bytes = reinterpret_cast<const Char*>(_uuid.GetBytes());
    length = Uuid::SIZE;
    return true;
  }
  const UniqueIDEntry* entry = _uniqueIds ? _uniqueIds->Find(appId) : nullptr;
  if (!entry) return false;
  bytes = static_cast<const Char*>(entry->bytes);
  length = entry->length;
  return true;
}

// The extra one is the node's own identifier, so the count is at least 1.
Int32 BaseList2D::GetUniqueIDCount() const { return (_uniqueIds ? _uniqueIds->GetCount() : 0) + 1; }

Bool BaseList2D::GetUniqueIDByIndex(Int32 index, Int32& appId, const Char*& bytes, Int64& length) const {
  if (index == 0) {
    appId = UNIQUEID_NODE_IDENTIFIER;
    bytes = reinterpret_cast<const Char*>(_uuid.GetBytes());
    length = Uuid::SIZE;
    return true;
  }
  // Index 0 is taken by the own identifier, so array entries are shifted by one: with two stored
  // entries the count is 3, and index 2 reads array entry 1.
  const UniqueIDEntry* entry = _uniqueIds ? _uniqueIds->GetIndex(index - 1) : nullptr;
  if (!entry) return false;
  appId = entry->appId;
  bytes = static_cast<const Char*>(entry->bytes);
  length = entry->length;
  return true;
}

LinkEntryArray* BaseList2D::MakeLinkEntries() {
  if (!_linkEntries) _linkEntries = LinkEntryArray::Alloc();
  return _linkEntries;
}

void BaseList2D::FreeKept(Int32 kept) {
  MemFree(_kept[kept].bytes);
  _kept[kept].size = 0;
  _kept[kept].level = -1;
}

Bool EnsureNodeSubContainer(BaseList2D* node) {
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  // An existing sub-container is left alone, so repeated calls keep its contents.
  if (data->GetContainerInstance(ID_NODE_SUBCONTAINER)) return true;
  data->SetContainer(ID_NODE_SUBCONTAINER, BaseContainer(-1));
  // The new container is looked up again because that shows whether it was really stored.
  return data->GetContainerInstance(ID_NODE_SUBCONTAINER) != nullptr;
}

}  // namespace scenedoc
