// HyperFile containers (the chunk form written, the chunk and compact forms read) and values.
#include "c4d_basecontainer.h"
#include "c4d_containerbrowser.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_hyperfile_format.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Written as the chunk's level. ReadContainerChunk takes a level below 1 as an empty container
// without a body, so this has to stay at 1 or above.
constexpr Int32 kContainerChunkLevel = 1;
constexpr Int32 kCompactEndType = 3;

Bool IsNumberKind(Int32 type) { return type == GeDataType::Int32 || type == GeDataType::Float; }

// Storing a value copies it, and a copy that runs out of memory leaves an empty or nil entry
// behind without saying so. An existing number entry keeps its kind, so only those may differ.
Bool StoredIntact(const GeData* stored, const GeData& value) {
  if (!stored) return false;
  // Merging Int32 3 into an existing Float entry leaves tags 19 and 15, which pass without
  // comparing the numbers. A String that was stored as nil gives 0 against 130 and fails.
  if (stored->GetType() != value.GetType()) return IsNumberKind(stored->GetType()) && IsNumberKind(value.GetType());
  return *stored == value;
}

}  // namespace

Bool HyperFile::WriteGeData(const GeData& value) { return value.Write(this); }

Bool HyperFile::ReadGeData(GeData& value) { return value.Read(this); }

// The body is the container id, then an Int32 id and a value per entry. No count is written: the
// reader tells another entry from the end by whether an Int32 tag or a chunk end comes next.
Bool HyperFile::WriteContainer(const BaseContainer& container) {
  if (!WriteChunkStart(HyperFileTag::CompactContainer, kContainerChunkLevel) || !WriteInt32(container.GetId()))
    return false;
  ContainerBrowser browser(&container);
  Int32 id = 0;
  GeData* value = nullptr;
  while (browser.GetNext(&id, &value)) {
    // Pointers mean nothing in a file; such entries are never stored.
    if (value->GetType() == GeDataType::VoidPointer) continue;
    if (!WriteInt32(id) || !value->Write(this) || _error != 0) return false;
  }
  return WriteChunkEnd();
}

Bool HyperFile::ReadContainer(BaseContainer& container, Bool flush) {
  if (_error != 0) return false;
  if (!EnterNesting()) return false;
  // Runs before the tag is checked, so a flushing read that fails from here on leaves the
  // container empty or partly filled, not with its old entries.
  if (flush) container.FlushAll();
  Int32 tag = 0;
  Bool ok = ExpectTag(HyperFileTag::CompactContainer, HyperFileTag::ChunkStart, &tag);
  if (ok) {
    ok = tag == HyperFileTag::ChunkStart ? ReadContainerChunk(container, flush)
                                         : ReadContainerCompact(container, flush);
  }
  // Reached on success and failure alike, so that a successful EnterNesting is paired.
  LeaveNesting();
  return ok;
}

Bool HyperFile::ReadContainerChunk(BaseContainer& container, Bool flush) {
  Int32 chunkId = 0, level = 0;
  if (!ReadChunkHeader(chunkId, level)) return false;
  if (chunkId != HyperFileTag::CompactContainer) return Fail(HYPERFILE_ERROR_FORMAT);
  if (level < 1) return true;  // an empty container: no id, entries or chunk end follow
  Int32 containerId = 0;
  if (!ReadInt32(containerId)) return false;
  container.SetId(containerId);
  for (;;) {
    Int32 tag = 0;
    if (!ReadTag(tag)) return false;
    if (tag == HyperFileTag::ChunkEnd) return ReadChunkEnd();
    if (tag != HyperFileTag::Int32) return Fail(HYPERFILE_ERROR_FORMAT);
    Int32 id = 0;
    // ReadTag has already consumed the tag, so only the raw number is left to read.
    if (!GetRawInt32(id)) return false;
    // The value is read straight into a nil entry, so there is no copy to verify as in the compact
    // form. GeData::Read fills a nested container with flush set, so even a merging read replaces
    // a nested container whole.
    GeData* slot = flush ? container.InsertData(id, GeData()) : container.SetData(id, GeData());
    if (!slot) return Fail(HYPERFILE_ERROR_MEMORY);
    if (!slot->Read(this)) return false;
  }
}

// An entry is a raw id, one type byte and the item with its own tag; the end entry is id -1 with
// type 3. The length is read just to get past it, since the end entry stops the loop.
Bool HyperFile::ReadContainerCompact(BaseContainer& container, Bool flush) {
  Int32 length = 0, containerId = 0;
  if (!GetRawInt32(length) || !ReadInt32(containerId)) return false;
  container.SetId(containerId);
  for (;;) {
    Int32 id = 0;
    UChar type = 0;
    if (!GetRawInt32(id) || !GetBytes(&type, 1)) return false;
    if (type == kCompactEndType) return id == -1 ? true : Fail(HYPERFILE_ERROR_FORMAT);
    if (type == HyperFileTag::CompactContainer) {
      // Unlike the chunk form, a merging read descends into the container already stored under
      // this id and merges there too, because flush is passed down.
      BaseContainer* sub = flush ? nullptr : container.GetContainerInstance(id);
      if (!sub) {
        GeData* slot = flush ? container.InsertData(id, GeData::OfType(GeDataType::Container))
                             : container.SetData(id, GeData::OfType(GeDataType::Container));
        sub = slot ? slot->GetContainer() : nullptr;
        if (!sub) return Fail(HYPERFILE_ERROR_MEMORY);
      }
      if (!ReadContainer(*sub, flush)) return false;
      continue;
    }
    GeData value;
    Bool ok = false;
    switch (type) {
      case HyperFileTag::Int32: {
        Int32 v = 0;
        ok = ReadInt32(v);
        value.SetInt32(v);
        break;
      }
      case HyperFileTag::Real: {
        Float v = 0.0;
        ok = ReadReal(v);
        value.SetFloat(v);
        break;
      }
      case HyperFileTag::Time: {
        BaseTime v;
        ok = ReadTime(v);
        value.SetTime(v);
        break;
      }
      case HyperFileTag::Vector: {
        Vector v;
        ok = ReadVector(v) && value.SetVector(v);
        break;
      }
      case HyperFileTag::Matrix: {
        Matrix v;
        ok = ReadMatrix(v) && value.SetMatrix(v);
        break;
      }
      case HyperFileTag::Memory: {
        void* bytes = nullptr;
        Int64 size = 0;
        ok = ReadMemory(bytes, size) && value.SetMemory(bytes, size);
        // The value holds its own copy, so the block that was read is released whether or not both
        // steps worked.
        MemFree(bytes);
        break;
      }
      case HyperFileTag::String: {
        String v;
        ok = ReadString(v) && value.SetString(v);
        break;
      }
      case HyperFileTag::Filename: {
        Filename v;
        ok = ReadFilename(v) && value.SetFilename(v);
        break;
      }
      default:
        // No reader of this form is known; its value cannot be passed over safely.
        return Fail(HYPERFILE_ERROR_FORMAT);
    }
    // With _error still 0 the read itself went through and filling the value failed, which is
    // reported as out of memory.
    if (!ok) return _error != 0 ? false : Fail(HYPERFILE_ERROR_MEMORY);
    if (!StoredIntact(flush ? container.InsertData(id, value) : container.SetData(id, value), value))
      return Fail(HYPERFILE_ERROR_MEMORY);
  }
}

}  // namespace scenedoc
