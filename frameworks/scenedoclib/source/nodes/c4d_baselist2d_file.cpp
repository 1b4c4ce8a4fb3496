// Reading and writing of the named node's chunks.
#include "c4d_baselist2d.h"

#include "c4d_hyperfile.h"
#include "c4d_linkentry.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_paramlist.h"
#include "c4d_uniqueid.h"
#include "c4d_userdata.h"

namespace scenedoc {

namespace {

// ReadNamedNodeChunk compares this level to decide which fields follow. A new field belongs after
// the last one and needs a higher number, or files of level 8 would be read as if they had it.
constexpr Int32 kNamedNodeLevel = 8;

}  // namespace

// --- Writing

Bool BaseList2D::WriteListChunk(HyperFile* hf, Int32 id, const RootList2D& list, Int32 kept) const {
  // Living nodes win over kept bytes, so a kept chunk is written only while the list is empty.
  // With neither, no chunk is written and that counts as success.
  if (!list.IsEmpty()) return hf->WriteChunkStart(id, 0) && list.Write(hf) && hf->WriteChunkEnd();
  const KeptListChunk& raw = _kept[kept];
  if (raw.level < 0) return true;
  // Kept without its end: exactly one end follows the bytes.
  if (!hf->WriteChunkStart(id, raw.level)) return false;
  if (raw.size > 0 && !hf->WriteRawChunk(raw.bytes, raw.size, true)) return false;
  return hf->WriteChunkEnd();
}

Bool BaseList2D::WriteNamedNodeChunk(HyperFile* hf) const {
  if (!hf->WriteChunkStart(CHUNK_NAMEDNODE, kNamedNodeLevel)) return false;
  // The order from here to the end is the one ReadNamedNodeChunk follows. The 0 fills a slot that
  // the reader takes in and drops.
  if (!hf->WriteInt32(_flags) || !hf->WriteInt32(0) || !hf->WriteContainer(_data)) return false;
  const Bool goal = WritesGoalMarker();
  // The byte is written even without a goal, because the reader takes it before deciding whether
  // goal data follows.
  if (!hf->WriteUInt8(goal ? 1 : 0)) return false;
  if (goal && !GetAliasGoal()->Write(hf)) return false;
  if (!hf->WriteString(_name) || !UserDataList::WriteBlock(_userData, hf)) return false;
  // The legacy list, always empty: version 1, count 0.
  if (!hf->WriteInt32(1) || !hf->WriteInt32(0)) return false;
  if (!_link.Write(hf) || !_uuid.Write(hf)) return false;
  const Bool entries = _linkEntries && _linkEntries->GetCount() > 0;
  if (!hf->WriteBool(entries)) return false;
  if (entries && !_linkEntries->Write(hf)) return false;
  if (!ParameterValueList::Write(_paramFlags, hf, true)) return false;
  return hf->WriteChunkEnd();
}

Bool BaseList2D::Write(HyperFile* hf) const {
  if (!hf) return false;
  if (!WriteListChunk(hf, CHUNK_TRACKS, _tracks, KEPT_TRACKS)) return false;
  if (!WriteListChunk(hf, CHUNK_PLUGINNODES, _pluginNodes, KEPT_PLUGINNODES)) return false;
  if (!WriteListChunk(hf, CHUNK_SHADERS, _shaders, KEPT_SHADERS)) return false;
  if (!WriteListChunk(hf, CHUNK_SECONDSHADERS, _secondShaders, KEPT_SECONDSHADERS)) return false;
  if (!WriteNamedNodeChunk(hf)) return false;
  if (_uniqueIds) {
    if (!hf->WriteChunkStart(CHUNK_UNIQUEIDS, 1) || !_uniqueIds->WriteEntries(hf) || !hf->WriteChunkEnd())
      return false;
  }
  if (!GeListNode::Write(hf)) return false;
  if (IsInstanceOf(NODETYPE_PLUGINNODE)) {
    if (!hf->WriteChunkStart(CHUNK_NODELIST, 0)) return false;
    for (GeListNode* child = GetDown(); child; child = child->GetNext())
      if (!child->WriteChunk(hf, child->GetChunkType())) return false;
    if (!hf->WriteChunkEnd()) return false;
  }
  return hf->GetError() == 0;
}

// --- Reading

Bool BaseList2D::ReadNamedNodeChunk(HyperFile* hf, Int32 level) {
  Int32 flags = 0;
  Int32 ignored = 0;
  if (!hf->ReadInt32(flags) || !hf->ReadInt32(ignored)) return MarkBroken(hf);
  _flags = flags;
  if (hf->IsBeforeVersion7500()) {
    // Files this old give only the flag word; name, data and the rest keep the values the node
    // had.
    hf->SkipToChunkEnd();
    return true;
  }
  UInt8 goal = 0;
  if (!hf->ReadContainer(_data, false) || !hf->ReadUInt8(goal)) return MarkBroken(hf);
  if (goal && !GetAliasGoal()->Read(hf)) return MarkBroken(hf);
  if (!hf->ReadString(_name)) return MarkBroken(hf);
  if (level >= 1 && !UserDataList::ReadBlock(_userData, hf)) return MarkBroken(hf);
  if (level >= 2) {
    Int32 version = 0;
    if (!hf->ReadInt32(version)) return MarkBroken(hf);
    // Entries of version 1 are stepped over chunk by chunk and nothing is stored. What
    // WriteNamedNodeChunk writes, version 1 and count 0, runs the loop zero times; a count of 3
    // needs at least 30 bytes left.
    if (version == 1) {
      Int32 count = 0;
      if (!hf->ReadInt32(count)) return MarkBroken(hf);
      // Each entry is a whole chunk of at least ten bytes.
      if (count < 0 || Int64(count) * 10 > hf->GetBytesLeft()) return MarkBroken(hf);
      for (Int32 i = 0; i < count; ++i) {
        Int32 tag = 0;
        Int32 id = 0;
        Int32 chunkLevel = 0;
        if (!hf->ReadTag(tag) || tag != HyperFileTag::ChunkStart) return MarkBroken(hf);
        if (!hf->ReadChunkHeader(id, chunkLevel) || !hf->SkipToChunkEnd()) return MarkBroken(hf);
      }
    }
  }
  // Old files have extra values ahead of the link. They are read and dropped, since _link would
  // otherwise start in the wrong place. At level 4 with a count of 2, one value, the count and two
  // more values are consumed, and the check asks for 10 bytes.
  if (hf->IsBeforeVersion11600()) {
    Int32 value = 0;
    if (level >= 3 && !hf->ReadInt32(value)) return MarkBroken(hf);
    if (level >= 4) {
      Int32 count = 0;
      if (!hf->ReadInt32(count)) return MarkBroken(hf);
      if (count < 0 || Int64(count) * 5 > hf->GetBytesLeft()) return MarkBroken(hf);
      for (Int32 i = 0; i < count; ++i)
        if (!hf->ReadInt32(value)) return MarkBroken(hf);
    }
  }
  if (level >= 5 && !_link.Read(hf)) return MarkBroken(hf);
  if (level >= 6 && !_uuid.Read(hf)) return MarkBroken(hf);
  if (level >= 7) {
    Bool entries = false;
    if (!hf->ReadBool(entries)) return MarkBroken(hf);
    if (entries) {
      if (!MakeLinkEntries()) {
        // True means the chunk was recognised, not that it was read: the failure sits in hf, where
        // ReadChunks finds it through GetError.
        hf->Fail(HYPERFILE_ERROR_MEMORY);
        return true;
      }
      if (!_linkEntries->Read(hf)) return MarkBroken(hf);
    }
  }
  if (level >= 8 && !ParameterValueList::Read(_paramFlags, hf, true)) return MarkBroken(hf);
  // Whatever a higher level added behind the known fields is passed over here.
  hf->SkipToChunkEnd();
  return true;
}

Bool BaseList2D::ReadUniqueIDChunk(HyperFile* hf) {
  Int32 count = 0;
  if (!hf->ReadInt32(count)) return false;
  // Without entries, the array the node already has stays. Otherwise it is emptied and reused, so
  // a second chunk replaces the first rather than adding to it.
  if (count < 1) {
    hf->SkipToChunkEnd();
    return true;
  }
  if (_uniqueIds)
    _uniqueIds->FreeEntries();
  else
    _uniqueIds = NewObj<UniqueIDArray>();
  if (!_uniqueIds) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  if (!_uniqueIds->ReadEntries(hf, count)) return false;
  hf->SkipToChunkEnd();
  return true;
}

Bool BaseList2D::ReadListChunk(HyperFile* hf, Int32 id, Int32 level) {
  RootList2D* list = nullptr;
  Int32 kind = 0;
  Int32 kept = 0;
  switch (id) {
    case CHUNK_TRACKS: list = &_tracks, kind = NODEKIND_TRACK, kept = KEPT_TRACKS; break;
    case CHUNK_PLUGINNODES: list = &_pluginNodes, kind = NODEKIND_PLUGINNODE, kept = KEPT_PLUGINNODES; break;
    case CHUNK_SHADERS: list = &_shaders, kind = NODEKIND_SHADER, kept = KEPT_SHADERS; break;
    default: list = &_secondShaders, kind = NODEKIND_SHADER, kept = KEPT_SECONDSHADERS; break;
  }
  FreeKept(kept);
  // With a maker registered for the kind, the list reads its nodes itself. The chunk's start is
  // already consumed, hence no leading tag.
  if (GetNodeKindMaker(kind)) {
    list->ReadChunk(hf, false);
    return true;
  }
  // Nobody can make these nodes yet: the list is kept as read and written back unchanged.
  KeptListChunk& raw = _kept[kept];
  if (!hf->ReadRawChunk(raw.bytes, raw.size, true)) return true;
  // Negative levels become 0, because WriteListChunk and CopyTo take a level below 0 as nothing
  // kept.
  raw.level = level < 0 ? 0 : level;
  return true;
}

Bool BaseList2D::ReadChildNodes(HyperFile* hf) {
  // Children are read into a temporary list first, so a failed read leaves the node's own child
  // list untouched. On success they go behind the children already there.
  RootPluginNode children;
  if (IsInstanceOf(502)) children.SetOwner(this);
  if (!children.ReadChunks(hf, true)) return false;
  if (!GetChildList()) {
    RootPluginNode* list = NewObj<RootPluginNode>();
    if (!list) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    SetChildList(list);
  }
  while (GeListNode* node = children.GetFirst()) GetChildList()->Append(node);
  return true;
}

Bool BaseList2D::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (!hf) return false;
  // The base class gets the first try and claims its own chunk. A false answer tells ReadChunks
  // that the chunk is unhandled, so it gets skipped; CHUNK_NODELIST ends that way for nodes that
  // are not of NODETYPE_PLUGINNODE.
  if (GeListNode::Read(hf, id, level)) return true;
  switch (id) {
    case CHUNK_NAMEDNODE: return ReadNamedNodeChunk(hf, level);
    case CHUNK_UNIQUEIDS: return ReadUniqueIDChunk(hf);
    case CHUNK_SHADERS:
    case CHUNK_SECONDSHADERS:
    case CHUNK_TRACKS:
    case CHUNK_PLUGINNODES: return ReadListChunk(hf, id, level);
    case CHUNK_NODELIST: return IsInstanceOf(NODETYPE_PLUGINNODE) && ReadChildNodes(hf);
    default: return false;
  }
}

}  // namespace scenedoc
