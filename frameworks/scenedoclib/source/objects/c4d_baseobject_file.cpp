// Writing and reading of objects: the node-data chunk with the payload, the child and tag lists,
// the object chunk in its three file layouts, and the geometry checksum recorded on every write.
#include "c4d_baseobject.h"

#include "c4d_crc32.h"
#include "c4d_debug.h"
#include "c4d_geommath.h"
#include "c4d_hyperfile.h"
#include "c4d_nodefactory.h"

namespace scenedoc {

namespace {

// Limits one component to the range -1e50 to 1e50; an infinite value becomes the limit of the same
// sign.
Float64 ClampFileCoordinate(Float64 v) {
  if (v > OBJECT_COORDINATE_LIMIT) return OBJECT_COORDINATE_LIMIT;
  if (v < -OBJECT_COORDINATE_LIMIT) return -OBJECT_COORDINATE_LIMIT;
  return v;
}

void ClampCoordinates(Vector& v) {
  v.x = ClampFileCoordinate(v.x);
  v.y = ClampFileCoordinate(v.y);
  v.z = ClampFileCoordinate(v.z);
}

// The payload kinds whose data follows the object chunk instead of lying in the node-data chunk.
Bool WritesAfterObjectChunk(const NodeData* payload, Int32 type) {
  // A joint is excepted although its payload may report the same chunk type: its data stays inside
  // the node-data chunk.
  return payload && payload->GetChunkType() == OBJECT_POLYGONCHUNK && type != OBJECT_JOINT;
}

}  // namespace

// --- Checksum

UInt32 BaseObject::ComputeGeometryChecksum() const {
  // One CRC state runs through both arrays, points before polygons, so the order of the types
  // affects the result. Missing or empty arrays leave the state as it is; with neither present,
  // Write complements 0xFFFFFFFF and records 0.
  UInt32 crc = 0xFFFFFFFFu;
  if (GetType() != OBJECT_POLYGON) return crc;
  for (Int32 type : {Int32(TAG_POINT), Int32(TAG_POLYGON)}) {
    const BaseTag* tag = GetTag(type);
    if (!tag) continue;
    Int64 size = 0;
    const void* bytes = tag->GetElementBytes(size);
    if (bytes && size > 0) Crc32Update(crc, bytes, size);
  }
  return crc;
}

// --- Writing

Bool BaseObject::WriteNodeDataChunk(HyperFile* hf) const {
  // Writes type, a zero and the name, in the order ReadNodeDataChunk takes them, followed by the
  // payload or the kept raw bytes.
  const NodeData* payload = GetNodeData();
  // An object whose chunk type is OBJECT_SPLINE gets no enclosing node-data chunk: its payload
  // writes straight to the file, and no chunk end is due below.
  const Bool chunked = GetChunkType() != OBJECT_SPLINE;
  if (chunked) {
    Int64 rawSize = 0;
    Int32 rawLevel = 0;
    GetKeptChunk(rawSize, rawLevel);
    // The level tells the reader how to interpret the data, so kept bytes go out with the level
    // stored beside them; a negative one becomes 0.
    const Int32 level = payload ? payload->GetChunkLevel() : (rawLevel < 0 ? 0 : rawLevel);
    if (!hf->WriteChunkStart(CHUNK_NODEDATA, level) || !hf->WriteInt32(GetType()) || !hf->WriteInt32(0) ||
        !hf->WriteString(GetName()))
      return false;
  }
  if (payload) {
    // A payload that belongs behind the object chunk is passed over here, leaving only the header
    // fields in this chunk. Write puts it out later.
    if (!WritesAfterObjectChunk(payload, GetType()) && (!payload->Write(hf) || hf->GetError() != 0)) return false;
  } else {
    Int64 rawSize = 0;
    Int32 rawLevel = 0;
    const void* raw = GetKeptChunk(rawSize, rawLevel);
    if (raw && rawSize > 0 && !hf->WriteRawChunk(raw, rawSize, true)) return false;
  }
  return !chunked || hf->WriteChunkEnd();
}

// The order of fields must match ReadObjectChunkCurrent exactly, as nothing in the chunk names
// them. A changed layout needs a higher OBJECT_CHUNK_LEVEL and a matching level test in the
// reader.
Bool BaseObject::WriteObjectChunk(HyperFile* hf) const {
  if (!hf->WriteChunkStart(CHUNK_OBJECT, OBJECT_CHUNK_LEVEL)) return false;
  if (!hf->WriteVector(_relPos) || !hf->WriteVector(_relScale) || !hf->WriteVector(_relRot)) return false;
  if (!hf->WriteInt32(_param901) || !hf->WriteInt32(_param902) || !hf->WriteInt32(_disabled)) return false;
  if (!hf->WriteBool(_param909) || !hf->WriteVector(_param908) || !hf->WriteInt32(_param907)) return false;
  if (!hf->WriteVector(_param912) || !hf->WriteInt32(_param913) || !hf->WriteMatrix(_storedMatrix)) return false;
  // Generated objects are rebuilt by their generators and never written.
  if (!hf->WriteBool(false) || !hf->WriteBool(false) || !hf->WriteUInt32(_frozenFlags)) return false;
  // The reader makes the same test on the flags just written to know whether six vectors follow.
  // Flags of 0x4 give 0x4 & 0xE = 0x4 and the vectors follow; 0x1 gives 0 and none do.
  if (_frozenFlags & FROZEN_ANY) {
    if (!hf->WriteVector(_frozenPos) || !hf->WriteVector(_frozenScale) || !hf->WriteVector(_frozenRot) ||
        !hf->WriteVector(_absPos) || !hf->WriteVector(_absScale) || !hf->WriteVector(_absRot))
      return false;
  }
  return hf->WriteInt32(_rotationOrder) && hf->WriteChunkEnd();
}

Bool BaseObject::Write(HyperFile* hf) const {
  if (!hf || !BaseList4D::Write(hf)) return false;
  // Recorded after the container went out: the file carries the previous write's value.
  const_cast<BaseObject*>(this)->GetDataInstance()->SetInt32(ID_BASEOBJECT_GEOMETRY_CHECKSUM,
                                                             static_cast<Int32>(~ComputeGeometryChecksum()));
  // The node-data chunk goes before the lists and the object chunk because reading it sets the
  // type and payload that Read consults for later chunks.
  if (!WriteNodeDataChunk(hf)) return false;
  // Empty child and tag lists are left out of the file altogether.
  if (GetChildList() && !GetChildList()->IsEmpty()) {
    if (!hf->WriteChunkStart(CHUNK_NODELIST, 0) || !GetChildList()->Write(hf) || !hf->WriteChunkEnd()) return false;
  }
  if (!_tags.IsEmpty()) {
    if (!hf->WriteChunkStart(CHUNK_TAGLIST, 0) || !_tags.Write(hf) || !hf->WriteChunkEnd()) return false;
  }
  if (!WriteObjectChunk(hf)) return false;
  const NodeData* payload = GetNodeData();
  // Polygon data comes last; Read hands its chunks to the payload that the node-data chunk has
  // created by then.
  if (WritesAfterObjectChunk(payload, GetType()) && !payload->Write(hf)) return false;
  return hf->GetError() == 0;
}

// --- Reading

Bool BaseObject::ReadNestedList(HyperFile* hf, RootList2D* list, Bool leadingTag) {
  // Every nesting of object lists is a level of recursion: files cannot nest without bound.
  if (!hf->EnterNesting()) return false;
  const Bool ok = list->ReadChunk(hf, leadingTag);
  // The result is held in ok so that the nesting count is lowered after a failed read too.
  hf->LeaveNesting();
  return ok;
}

// Creates the list on first use and stores it through the reference in _cache or _deformCache,
// where the destructor frees it. A list that already exists is read into again.
Bool BaseObject::ReadCacheList(HyperFile* hf, RootObject*& list) {
  if (!list) {
    list = AllocRootObject();
    if (!list) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    list->SetOwner(this);
  }
  return ReadNestedList(hf, list, true);
}

// Restores mirroring from the matrix of the older layouts. With b.axisX.x at -1, a scale of 2
// becomes -2; at -0.5 it stays 2. Running it twice would undo the flip.
void BaseObject::ApplyScaleSigns(const Matrix& b) {
  if (b.axisX.x < -0.9) _relScale.x = -_relScale.x;
  if (b.axisY.y < -0.9) _relScale.y = -_relScale.y;
  if (b.axisZ.z < -0.9) _relScale.z = -_relScale.z;
}

// Needs the relative members in their final state, signs included, because it copies them. It
// leaves _frozenFlags alone.
void BaseObject::ResetFrozen() {
  _frozenPos = Vector(0.0, 0.0, 0.0);
  _frozenScale = Vector(1.0, 1.0, 1.0);
  _frozenRot = Vector(0.0, 0.0, 0.0);
  _frozenRotMatrix = Matrix();
  _frozenRotMatrixInverse = Matrix();
  _absPos = _relPos;
  _absScale = _relScale;
  _absRot = _relRot;
}

void BaseObject::ClampTransform() {
  for (Vector* v : {&_relPos, &_relScale, &_relRot, &_frozenPos, &_frozenScale, &_frozenRot, &_absPos, &_absScale,
                    &_absRot})
    ClampCoordinates(*v);
}

// In this layout the container and the name lie inside the object chunk. Of the two matrices, the
// first is read only to move past it and the second supplies the scale signs.
Bool BaseObject::ReadObjectChunkBefore7500(HyperFile* hf, Int32 level) {
  Matrix ignored;
  Matrix b;
  String name;
  if (!hf->ReadContainer(*GetDataInstance(), false) || !hf->ReadVector(_relPos) || !hf->ReadVector(_relScale) ||
      !hf->ReadVector(_relRot) || !hf->ReadMatrix(ignored) || !hf->ReadMatrix(b) || !hf->ReadString(name))
    return false;
  SetName(name);
  // A level 0 chunk lacks these three values, and the members keep what they had.
  if (level >= 1 && (!hf->ReadInt32(_param901) || !hf->ReadInt32(_param902) || !hf->ReadInt32(_disabled)))
    return false;
  // The signs have to be applied before _absScale takes over the relative scale.
  ApplyScaleSigns(b);
  _absPos = _relPos;
  _absRot = _relRot;
  _absScale = _relScale;
  // The file holds no rotation order here, so the matrix is built with order 6, the member's
  // default.
  _relRotMatrix = RotationToMatrix(_relRot, 6);
  return true;
}

// Each level adds fields at the end, so the tests run upwards and a chunk of level 3 is read up to
// _param913 and no further. Fields that are absent leave their members unchanged.
Bool BaseObject::ReadObjectChunkBefore11600(HyperFile* hf, Int32 level) {
  Matrix ignored;
  Matrix b;
  if (!hf->ReadVector(_relPos) || !hf->ReadVector(_relScale) || !hf->ReadVector(_relRot) ||
      !hf->ReadMatrix(ignored) || !hf->ReadMatrix(b) || !hf->ReadInt32(_param901) || !hf->ReadInt32(_param902) ||
      !hf->ReadInt32(_disabled))
    return false;
  ApplyScaleSigns(b);
  Bool flag = false;
  // The second Bool is read into flag and dropped, only to reach the vector behind it.
  if (level >= 1 && (!hf->ReadBool(_param909) || !hf->ReadBool(flag) || !hf->ReadVector(_param908))) return false;
  if (level >= 2 && !hf->ReadInt32(_param907)) return false;
  if (level >= 3 && (!hf->ReadVector(_param912) || !hf->ReadInt32(_param913))) return false;
  if (level >= 4 && !hf->ReadMatrix(_storedMatrix)) return false;
  if (level >= 5) {
    if (!hf->ReadBool(flag)) return false;
    // A generated list lies in the middle of the chunk, so it must be read for the following
    // fields to be found.
    if (flag && !ReadCacheList(hf, _cache)) return false;
    if (!hf->ReadBool(flag)) return false;
    if (flag && !ReadCacheList(hf, _deformCache)) return false;
  }
  _relRotMatrix = RotationToMatrix(_relRot, 6);
  // Below level 6 the file has no frozen transformation, so the absolute members come from the
  // relative ones.
  if (level < 6) {
    ResetFrozen();
    return true;
  }
  if (!hf->ReadUInt32(_frozenFlags)) return false;
  if (!(_frozenFlags & FROZEN_ANY)) {
    ResetFrozen();
    return true;
  }
  if (!hf->ReadVector(_frozenPos) || !hf->ReadVector(_frozenScale) || !hf->ReadVector(_frozenRot) ||
      !hf->ReadVector(_absPos) || !hf->ReadVector(_absScale) || !hf->ReadVector(_absRot))
    return false;
  // Both frozen matrices are derived data, not stored in the file, and have to be rebuilt whenever
  // _frozenRot is read.
  _frozenRotMatrix = RotationToMatrix(_frozenRot, 6);
  _frozenRotMatrixInverse = MatrixInverse(_frozenRotMatrix);
  return true;
}

Bool BaseObject::ReadObjectChunkCurrent(HyperFile* hf, Int32 level) {
  Bool flag = false;
  if (!hf->ReadVector(_relPos) || !hf->ReadVector(_relScale) || !hf->ReadVector(_relRot) ||
      !hf->ReadInt32(_param901) || !hf->ReadInt32(_param902) || !hf->ReadInt32(_disabled) ||
      !hf->ReadBool(_param909) || !hf->ReadVector(_param908) || !hf->ReadInt32(_param907) ||
      !hf->ReadVector(_param912) || !hf->ReadInt32(_param913) || !hf->ReadMatrix(_storedMatrix))
    return false;
  // WriteObjectChunk stores false for both lists, but a file that holds true has the list right
  // behind the flag.
  if (!hf->ReadBool(flag)) return false;
  if (flag && !ReadCacheList(hf, _cache)) return false;
  if (!hf->ReadBool(flag)) return false;
  if (flag && !ReadCacheList(hf, _deformCache)) return false;
  if (!hf->ReadUInt32(_frozenFlags)) return false;
  const Bool frozen = (_frozenFlags & FROZEN_ANY) != 0;
  if (frozen) {
    if (!hf->ReadVector(_frozenPos) || !hf->ReadVector(_frozenScale) || !hf->ReadVector(_frozenRot) ||
        !hf->ReadVector(_absPos) || !hf->ReadVector(_absScale) || !hf->ReadVector(_absRot))
      return false;
    // Built with order 6 at first, since a chunk below level 8 ends before any rotation order; a
    // stored order leads to a rebuild further down.
    _frozenRotMatrix = RotationToMatrix(_frozenRot, 6);
    _frozenRotMatrixInverse = MatrixInverse(_frozenRotMatrix);
  } else {
    ResetFrozen();
  }
  if (level < 8) {
    _relRotMatrix = RotationToMatrix(_relRot, 6);
    return true;
  }
  Int32 order = 0;
  if (!hf->ReadInt32(order)) return false;
  // Level 8 stores an order that is read but not used; from level 9 it takes effect. An order of 3
  // at level 8 leaves _rotationOrder as it was.
  if (level >= 9) _rotationOrder = order;
  _relRotMatrix = RotationToMatrix(_relRot, _rotationOrder);
  // The matrices made above assumed order 6, and the order now in force may differ.
  if (frozen) {
    _frozenRotMatrix = RotationToMatrix(_frozenRot, _rotationOrder);
    _frozenRotMatrixInverse = MatrixInverse(_frozenRotMatrix);
  }
  return true;
}

Bool BaseObject::ReadObjectChunk(HyperFile* hf, Int32 level) {
  Bool ok = false;
  if (hf->IsBeforeVersion7500())
    ok = ReadObjectChunkBefore7500(hf, level);
  else if (hf->IsBeforeVersion11600())
    ok = ReadObjectChunkBefore11600(hf, level);
  else
    ok = ReadObjectChunkCurrent(hf, level);
  // The readers fill the members directly, past the setters, so the cached matrix is marked stale
  // and the coordinates are clamped here, even when the read failed.
  _matrixStale = true;
  ClampTransform();
  if (!ok) return MarkBroken(hf);
  // Skips whatever the level-dependent reader left, so the next read starts behind this chunk.
  hf->SkipToChunkEnd();
  return true;
}

// Turns this node into the type named in the file and gives it the matching payload, or keeps the
// bytes of a type the factory does not know.
Bool BaseObject::ReadNodeDataChunk(HyperFile* hf, Int32 level) {
  Int32 type = 0;
  Int32 ignored = 0;
  String name;
  if (!hf->ReadInt32(type) || !hf->ReadInt32(ignored) || !hf->ReadString(name)) return MarkBroken(hf);
  SetType(type);
  // A name the object already has wins over the one in this chunk.
  if (!GetName().Content()) SetName(name);
  // Data from an earlier payload or kept chunk belongs to the former type, so both go before the
  // new one is looked up.
  DestroyPayload();
  FreeKeptChunk();

  Bool known = false;
  NodeData* payload = AllocObjectData(type, known);
  if (!payload) {
    // A known type without payload is a failed allocation and ends the read. For an unknown type,
    // the kept chunk is what WriteNodeDataChunk later writes back.
    if (known) return false;
    // Older files cannot be written back in their own layout: their unknown data is dropped.
    if (hf->IsBeforeVersion11600())
      hf->SkipToChunkEnd();
    else
      KeepChunk(hf, level);
    return true;
  }
  SetNodeData(payload);
  // Init may fill defaults; the values read with the object win, and Init's defaults are dropped.
  const BaseContainer saved = GetDataContainer();
  payload->Init();
  GetDataInstance()->FlushAll();
  GetDataInstance()->MergeContainer(saved);
  // Light data of a lower level is passed on as level 5, so a level 2 chunk reaches ReadData as 5.
  if (type == OBJECT_LIGHT && level < 5) level = 5;
  // Payloads that read nested chunks may consume the chunk's end themselves.
  const Int32 depth = hf->GetChunkDepth();
  if (!payload->ReadData(hf, CHUNK_NODEDATA, level)) return false;
  // If the depth was 3 and is now 2, the payload has already left the chunk, and another skip
  // would drop the rest of the enclosing one.
  if (hf->GetChunkDepth() >= depth) hf->SkipToChunkEnd();
  return true;
}

// The base class gets each chunk first, then the object's own ids, then the payload. False for an
// unmatched id tells the caller that nobody here took the chunk.
Bool BaseObject::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (!hf) return false;
  if (BaseList4D::Read(hf, id, level)) return true;
  switch (id) {
    case CHUNK_NODELIST:
      // The constructor's child list may be missing, so one is made before reading into it.
      if (!GetChildList()) {
        RootObject* list = AllocRootObject();
        if (!list) return hf->Fail(HYPERFILE_ERROR_MEMORY);
        SetChildList(list);
      }
      ReadNestedList(hf, GetChildList(), false);
      return true;
    case CHUNK_TAGLIST:
      ReadNestedList(hf, &_tags, false);
      return true;
    case CHUNK_TRACKS: GetCTrackRoot()->ReadChunk(hf, false); return true;
    case CHUNK_OBJECT: return ReadObjectChunk(hf, level);
    case CHUNK_NODEDATA: return ReadNodeDataChunk(hf, level);
    default: break;
  }
  NodeData* payload = GetNodeData();
  if (id == CHUNK_OLDLIGHT) {
    // Only a light takes this chunk. Skipping to its end also covers a light without payload or
    // one that read only a part.
    if (GetType() == OBJECT_LIGHT) {
      if (payload) payload->ReadData(hf, id, level);
      hf->SkipToChunkEnd();
      return true;
    }
    SCENEDOC_DEBUGSTOP("c4d_baseobject");
  }
  // These are the chunks written behind the object chunk. They can be read only after the
  // node-data chunk has attached a payload.
  if (payload && payload->GetChunkType() == OBJECT_POLYGONCHUNK) {
    if (GetType() == OBJECT_POLYGON) return payload->ReadData(hf, id, level);
    // A joint's own data came with its node-data chunk, so a further chunk is passed over and
    // reported as handled.
    if (GetType() == OBJECT_JOINT) {
      hf->SkipToChunkEnd();
      return true;
    }
  }
  return false;
}

}  // namespace scenedoc
