// Copying a named node into another of its kind.
#include "c4d_baselist2d.h"

#include <cstring>

#include "c4d_guid.h"
#include "c4d_linkentry.h"
#include "c4d_memory.h"
#include "c4d_paramlist.h"
#include "c4d_uniqueid.h"

namespace scenedoc {

namespace {

Bool CopyValueList(const ParameterValueList* source, ParameterValueList*& dest, LinkTranslation* translation) {
  // A missing source list means the copy must have none either, so whatever dest held is freed. A
  // list allocated below goes straight into the caller's member through the reference, so it still
  // belongs to the node when the copy fails.
  if (!source) {
    ParameterValueList::Free(dest);
    return true;
  }
  if (!dest) dest = ParameterValueList::Alloc();
  return dest && source->CopyTo(dest, translation);
}

}  // namespace

Bool BaseList2D::CopyUniqueIDs(BaseList2D* dest) const {
  if (!_uniqueIds) {
    DeleteObj(dest->_uniqueIds);
    return true;
  }
  if (!dest->_uniqueIds) dest->_uniqueIds = NewObj<UniqueIDArray>();
  return dest->_uniqueIds && _uniqueIds->CopyTo(dest->_uniqueIds);
}

Bool BaseList2D::CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const {
  BaseList2D* d = dynamic_cast<BaseList2D*>(dest);
  if (!d) return false;
  // Copying onto itself must stop here: copyKept would free the very bytes it is about to copy.
  if (d == this) return true;
  if (!(flags & COPYFLAGS_KEEP_FLAGWORD)) d->_flags = _flags;
  _data.CopyTo(&d->_data, 0, translation);
  if (flags & COPYFLAGS_KEEP_IDENTITY) {
    d->_uuid = _uuid;
    if (!CopyUniqueIDs(d)) return false;
  } else {
    // A plain copy is a new node and gets a fresh identifier; the unique ids dest already has are
    // left as they are.
    CreateGuid(d->_uuid);
  }
  if (!_link.CopyTo(&d->_link, translation)) return false;
  d->_name = _name;
  if (!GeListNode::CopyTo(d, flags, translation)) return false;
  _userData.CopyTo(&d->_userData, 0, nullptr);
  if (!CopyValueList(_paramValues, d->_paramValues, translation)) return false;
  if (!CopyValueList(_paramFlags, d->_paramFlags, translation)) return false;
  // Kept list chunks travel with the list they stand for.
  const auto copyKept = [&](Int32 kept) {
    // The old bytes go first, so dest ends up without a kept chunk when the source has none. A
    // chunk with level 0 and size 0 still counts as kept: it needs no memory, but its level must
    // travel or the next save would leave the chunk out.
    d->FreeKept(kept);
    const KeptListChunk& raw = _kept[kept];
    if (raw.level < 0) return true;
    if (raw.size > 0) {
      d->_kept[kept].bytes = MemAlloc(raw.size);
      if (!d->_kept[kept].bytes) return false;
      std::memcpy(d->_kept[kept].bytes, raw.bytes, static_cast<size_t>(raw.size));
    }
    d->_kept[kept].size = raw.size;
    d->_kept[kept].level = raw.level;
    return true;
  };
  if (!(flags & COPYFLAGS_NO_LISTS)) {
    if (!_shaders.CopyNode(&d->_shaders, flags, translation) || !copyKept(KEPT_SHADERS)) return false;
  }
  if (!(flags & COPYFLAGS_NO_TRACKS)) {
    if (!_tracks.CopyNode(&d->_tracks, flags, translation) || !copyKept(KEPT_TRACKS)) return false;
  }
  // Either flag leaves both of these lists of dest alone, so with COPYFLAGS_NO_LISTS only the
  // tracks can still be copied.
  if (!(flags & (COPYFLAGS_NO_PLUGINNODES | COPYFLAGS_NO_LISTS))) {
    if (!_pluginNodes.CopyNode(&d->_pluginNodes, flags, translation) || !copyKept(KEPT_PLUGINNODES)) return false;
    if (!_secondShaders.CopyNode(&d->_secondShaders, flags, translation) || !copyKept(KEPT_SECONDSHADERS))
      return false;
  }
  if (_linkEntries && _linkEntries->GetCount() > 0) {
    if (!d->MakeLinkEntries() || !_linkEntries->CopyTo(d->_linkEntries, flags, translation)) return false;
  }
  return true;
}

}  // namespace scenedoc
