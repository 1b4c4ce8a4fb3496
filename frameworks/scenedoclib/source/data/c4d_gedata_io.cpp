// GeData in files: the Int32 type tag, then the kind's own item(s). Custom data types sit in a
// chunk that carries their version level; custom values of types this build cannot read are
// kept as the raw bytes of their chunk so they are written back unchanged.
#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

constexpr Int32 kCustomChunkId = 0;
// Level stored with a raw value whose bytes were dropped.
constexpr Int32 kDroppedLevel = -1;

Bool WriteCustom(Int32 type, const void* payload, HyperFile* hf) {
  const CustomDataTypeInfo* info = FindCustomDataTypeInfo(type);
  const CustomDataTypeHandlers* handlers = FindCustomDataTypeHandlers(type);
  if (!info || !handlers || !handlers->WriteData) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  return hf->WriteInt32(type) && hf->WriteChunkStart(kCustomChunkId, info->level) &&
         handlers->WriteData(payload, hf) && hf->WriteChunkEnd();
}

Bool WriteRaw(const RawCustomData& raw, HyperFile* hf) {
  if (!hf->WriteInt32(raw.typeId) || !hf->WriteChunkStart(kCustomChunkId, raw.level)) return false;
  // The kept bytes end the chunk themselves; without bytes the chunk is closed here.
  if (raw.bytes && raw.count > 0) return hf->WriteRawChunk(raw.bytes, raw.count, false);
  return hf->WriteChunkEnd();
}

}  // namespace

Bool GeData::Write(HyperFile* hf) const {
  if (!hf) return false;
  switch (_type) {
    case GeDataType::Nil:
    case GeDataType::VoidPointer: return hf->WriteInt32(_type);
    case GeDataType::Int32: return hf->WriteInt32(_type) && hf->WriteInt32(_payload.i32);
    case GeDataType::Float: return hf->WriteInt32(_type) && hf->WriteReal(_payload.f);
    case GeDataType::BaseTime: return hf->WriteInt32(_type) && hf->WriteTime(*Ptr<BaseTime>());
    case GeDataType::Vector: return hf->WriteInt32(_type) && hf->WriteVector(*Ptr<Vector>());
    case GeDataType::Matrix: return hf->WriteInt32(_type) && hf->WriteMatrix(*Ptr<Matrix>());
    case GeDataType::Int64: return hf->WriteInt32(_type) && hf->WriteInt64(_payload.i64);
    case GeDataType::Memory: {
      const Memory& block = *Ptr<Memory>();
      return hf->WriteInt32(_type) && hf->WriteMemory(block.bytes, block.bytes ? block.length : 0);
    }
    case GeDataType::String: return hf->WriteInt32(_type) && hf->WriteString(*Ptr<String>());
    case GeDataType::Filename: return hf->WriteInt32(_type) && hf->WriteFilename(*Ptr<Filename>());
    case GeDataType::Container: return hf->WriteInt32(_type) && hf->WriteContainer(*Ptr<BaseContainer>());
    case GeDataType::BaseLink: return hf->WriteInt32(_type) && Ptr<BaseLink>()->Write(hf);
    // The id follows its tag, so the value reads back (a bare tag could not be read at all).
    case GeDataType::Uuid: return hf->WriteInt32(_type) && Ptr<Uuid>()->Write(hf);
    case GeDataType::RawCustomData: return WriteRaw(*Ptr<RawCustomData>(), hf);
    default:
      if (_type >= CUSTOMDATATYPE_FIRST) return WriteCustom(_type, _payload.ptr, hf);
      // A tag no kind knows carries no payload; written as nil so the file stays readable.
      return hf->WriteInt32(GeDataType::Nil);
  }
}

namespace {

// Custom value after its Int32 tag: the chunk, read by the type's handlers or kept raw.
Bool ReadCustom(GeData& value, Int32 type, HyperFile* hf) {
  Int32 chunkId = 0, level = 0;
  if (!hf->ReadValueTag(HyperFileTag::ChunkStart) || !hf->ReadChunkHeader(chunkId, level)) return false;
  const CustomDataTypeHandlers* handlers = FindCustomDataTypeHandlers(type);
  if (handlers && handlers->ReadData && value.SetType(type)) {
    if (!handlers->ReadData(value.GetValuePointer(type), hf, level) || hf->GetError() != 0)
      return hf->GetError() != 0 ? false : hf->Fail(HYPERFILE_ERROR_FORMAT);
    // Values the handler does not know are passed over; a chunk that never ends is a cut file.
    return hf->SkipToChunkEnd() ? true : hf->Fail(HYPERFILE_ERROR_FORMAT);
  }
  void* bytes = nullptr;
  Int64 size = 0;
  if (!hf->ReadRawChunk(bytes, size, false)) return false;
  if (hf->IsBeforeVersion11600() && !CustomDataKeepsBytesInOldFiles(type)) {
    MemFree(bytes);
    size = 0;
    level = kDroppedLevel;
  }
  return value.SetRawCustomData(type, level, bytes, size) ? true : hf->Fail(HYPERFILE_ERROR_MEMORY);
}

}  // namespace

Bool GeData::Read(HyperFile* hf) {
  Free();
  if (!hf) return false;
  Int32 type = 0;
  if (!hf->ReadInt32(type)) return false;
  if (!hf->EnterNesting()) return false;
  Bool ok = false;
  switch (type) {
    case GeDataType::Nil: ok = true; break;
    case GeDataType::VoidPointer: ok = SetType(type); break;
    case GeDataType::Int32: ok = SetType(type) && hf->ReadInt32(_payload.i32); break;
    case GeDataType::Float: ok = SetType(type) && hf->ReadReal(_payload.f); break;
    case GeDataType::Int64: ok = SetType(type) && hf->ReadInt64(_payload.i64); break;
    case GeDataType::BaseTime: ok = SetType(type) && hf->ReadTime(*Ptr<BaseTime>()); break;
    case GeDataType::Vector: ok = SetType(type) && hf->ReadVector(*Ptr<Vector>()); break;
    case GeDataType::Matrix: ok = SetType(type) && hf->ReadMatrix(*Ptr<Matrix>()); break;
    case GeDataType::Memory: {
      void* bytes = nullptr;
      Int64 size = 0;
      ok = hf->ReadMemory(bytes, size) && SetMemory(bytes, size);
      MemFree(bytes);
      break;
    }
    case GeDataType::String: ok = SetType(type) && hf->ReadString(*Ptr<String>()); break;
    case GeDataType::Filename: ok = SetType(type) && hf->ReadFilename(*Ptr<Filename>()); break;
    case GeDataType::Container: ok = SetType(type) && hf->ReadContainer(*Ptr<BaseContainer>(), true); break;
    case GeDataType::BaseLink: {
      BaseLink link;
      ok = link.Read(hf) && SetBaseLink(link);
      break;
    }
    case GeDataType::Uuid: ok = SetType(type) && Ptr<Uuid>()->Read(hf); break;
    default:
      if (type >= CUSTOMDATATYPE_FIRST)
        ok = ReadCustom(*this, type, hf);
      else
        hf->Fail(HYPERFILE_ERROR_FORMAT);  // no value kind has this tag
      break;
  }
  hf->LeaveNesting();
  if (!ok) {
    Free();
    // A failure with the file still fine is a value that could not be stored.
    if (hf->GetError() == 0) hf->Fail(HYPERFILE_ERROR_MEMORY);
    return false;
  }
  return true;
}

}  // namespace scenedoc
