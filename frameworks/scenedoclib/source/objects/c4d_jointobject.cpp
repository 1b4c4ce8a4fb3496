// Joint object payload: parameters, bind state, file form and copies.
#include "c4d_jointobject.h"

#include <cstring>

#include "c4d_basecontainer.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_containerdata.h"
#include "c4d_crc32.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"
#include "c4d_pointblock_file.h"
#include "c4d_pointobject.h"

namespace scenedoc {

namespace {

// Keeps a joint's parameters and the stored geometry of its bind state, and carries them through
// editing, files and copies. Init ties the payload to its node by giving the bone the node's
// object and container, so both work on the same values. A new length is passed to the bone, which
// moves joints to match, and edits of the bone's main parameters also refresh the bind. Write and
// ReadData must agree field by field, with the chunk level telling how much of the sequence a file
// holds.
enum : Int32 {
  JOINT_BONEAXIS = 2002,
  JOINT_LENGTH = 2007,
  JOINT_LENGTHMODE = 2008,
  JOINT_LENGTH_FIXED = 3,
};

// Element bytes of the object's tag of the type, whole elements of the given size only.
const void* TagElements(const BaseObject* object, Int32 type, Int64 elementSize, Int32& count) {
  // Set first, so the caller has a valid count of 0 whenever null is returned.
  count = 0;
  const BaseTag* tag = object ? object->GetTag(type) : nullptr;
  if (!tag) return nullptr;
  Int64 size = 0;
  const void* bytes = tag->GetElementBytes(size);
  if (!bytes || size < elementSize) return nullptr;
  // A partial element at the end is left out: 50 bytes of 24-byte points count as 2.
  count = Int32(size / elementSize);
  return bytes;
}

// Lists the parameters whose edits raise changeCounter in SetParameter.
Bool ChangesBone(Int32 id) {
  return id == 2002 || id == 2007 || id == 2008 || (id >= 3009 && id <= 3013) || id == 3015 ||
         (id >= 3017 && id <= 3020) || id == 3022;
}

// Replaces block by a copy of count elements read from the file (freed either way).
template <typename T>
Bool TakeArray(HyperFile* hf, PodBlock<T>& block, void* data, Int64 count) {
  Bool ok = true;
  if (data && count > 0) {
    ok = block.Resize(count);
    if (ok) std::memcpy(static_cast<void*>(block.Data()), data, std::size_t(count) * sizeof(T));
  } else {
    // No elements means an empty block, not the former contents.
    block.Free();
  }
  MemFree(data);
  return ok || hf->Fail(HYPERFILE_ERROR_MEMORY);
}

// The new form is one flat array with four indices per polygon, so 12 numbers give 3 polygons and
// 13 are refused. The older form is a count followed by a memory block of 16 bytes per polygon.
Bool ReadPolygons(HyperFile* hf, PodBlock<JointPolygon>& polygons, Bool newForm) {
  if (newForm) {
    Int32* data = nullptr;
    Int32 count = 0;
    if (!hf->ReadInt32Array(data, count)) return false;
    if (count % 4 != 0) {
      // TakeArray, which otherwise releases the data, is not reached on this path.
      MemFree(data);
      return hf->Fail(HYPERFILE_ERROR_FORMAT);
    }
    return TakeArray(hf, polygons, data, count / 4);
  }
  Int32 count = 0;
  if (!hf->ReadInt32(count)) return false;
  // Tested before any block is read, so a count larger than the rest of the file is refused early.
  // The product is formed in 64 bits, where it cannot overflow.
  if (count < 0 || Int64(count) * 16 > hf->GetBytesLeft()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  // The older form has no block to read after a count of 0.
  if (count == 0) return TakeArray(hf, polygons, nullptr, 0);
  void* bytes = nullptr;
  Int64 size = 0;
  // Early files keep the words in the little-endian order of every early memory block, like the
  // point block beside them.
  if (!hf->ReadMemoryInt32(bytes, size)) return false;
  // The count and the block must describe the same polygons.
  if (size != Int64(count) * 16) {
    MemFree(bytes);
    return hf->Fail(HYPERFILE_ERROR_FORMAT);
  }
  return TakeArray(hf, polygons, bytes, count);
}

}  // namespace

// Runs over the polygons, then the points, then both counts, so changing this order changes every
// checksum. An object without these tags, or a null one, still gives a defined value, that of two
// zero counts.
UInt32 GeometryChecksum(const BaseObject* object) {
  UInt32 crc = 0xFFFFFFFFu;
  Int32 polygonCount = 0, pointCount = 0;
  const void* polygons = TagElements(object, TAG_POLYGON, 16, polygonCount);
  const void* points = TagElements(object, TAG_POINT, 24, pointCount);
  if (polygons) Crc32Update(crc, polygons, Int64(polygonCount) * 16);
  if (points) Crc32Update(crc, points, Int64(pointCount) * 24);
  UChar counts[8];
  // The counts are split into bytes by shifting, lowest first, so their part does not depend on
  // the machine's byte order: 258 gives 2, 1, 0, 0.
  for (Int32 i = 0; i < 4; ++i) {
    counts[i] = UChar(UInt32(polygonCount) >> (8 * i));
    counts[4 + i] = UChar(UInt32(pointCount) >> (8 * i));
  }
  Crc32Update(crc, counts, 8);
  return ~crc;
}

JointObjectData* JointObjectData::Alloc() { return NewObj<JointObjectData>(); }

JointObjectData::~JointObjectData() { Free(); }

Bool JointObjectData::Init() {
  BaseList2D* node = GetNode();
  // The payload must already belong to a node, as all defaults go into that node's container.
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  IntPairFlagData pair;
  pair.first = 2;
  pair.second = 0;
  const GeData pairValue(CUSTOMDATATYPE_INTPAIRFLAG, &pair);
  // Nil means the custom value could not be made.
  if (pairValue.GetType() == GeDataType::Nil) return false;
  data->SetData(2001, pairValue);
  // Allocated only when absent, so a repeated Init does not leak the links.
  if (!secondLink) secondLink = BaseLink::Alloc();
  if (!targetLink) targetLink = BaseLink::Alloc();
  if (!secondLink || !targetLink) return false;
  changeCounter = 0;
  bone.object = dynamic_cast<BaseObject*>(node);
  // A borrowed pointer: the container belongs to the node, and the bone reads its mode, axis and
  // sizes through it.
  bone.container = data;
  // By default the bone runs to the first child joint (2008 is 2) along the Z axis (2002 is 2).
  // With 2009 and 2010 at 1 the sizes follow the bone length; the fixed 5.0 values apply when
  // those modes are 0.
  data->SetInt32(2008, 2);
  data->SetFloat(2006, 5.0);
  data->SetFloat(2004, 5.0);
  data->SetInt32(2003, 1);
  data->SetInt32(2002, 2);
  data->SetBool(3000, true);
  data->SetFloat(3001, 1.0);
  data->SetFloat(3009, 1.0);
  data->SetFloat(3017, 1.0);
  data->SetVector(3018, Vector(0, 0, 0));
  data->SetFloat(3019, 1.0);
  data->SetBool(3020, true);
  data->SetFloat(3022, 1.0);
  data->SetInt32(2005, 1);
  data->SetBool(2019, false);
  data->SetVector(2024, Vector(1, 0, 0));
  data->SetFloat(2025, 0.25);
  data->SetInt32(2009, 1);
  data->SetInt32(2010, 1);
  node->SetParameter(ParameterPath(909), GeData(Int32(1)), 0);
  node->SetParameter(ParameterPath(907), GeData(Int32(2)), 0);
  node->SetParameter(ParameterPath(908), GeData(Vector(204.0 / 255.0, 214.0 / 255.0, 224.0 / 255.0)), 0);
  return true;
}

void JointObjectData::Free() {
  BaseLink::Free(secondLink);
  BaseLink::Free(targetLink);
}

Bool JointObjectData::GetParameter(const ParameterPath& path, GeData& out, Int32) const {
  // Only the length is computed here; false leaves other ids to the caller.
  if (path.GetLevel(0).id != JOINT_LENGTH) return false;
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  const Int32 mode = data->GetInt32(JOINT_LENGTHMODE);
  // In mode 0 the length is an ordinary stored value, so no computation is needed.
  if (mode == 0) return false;
  const Float length = mode == JOINT_LENGTH_FIXED ? 0.0 : GetLength();
  // Reading also refreshes the stored value, so the container is changed even though the method is
  // const.
  data->SetFloat(JOINT_LENGTH, length);
  out = GeData(length);
  return true;
}

Bool JointObjectData::SetParameter(const ParameterPath& path, const GeData& value, Int32) {
  BaseList2D* node = GetNode();
  if (!node) return false;
  BaseContainer* data = node->GetDataInstance();
  const Int32 id = path.GetLevel(0).id;
  // Counts every edit of such a parameter, also one that sets the same value again.
  if (ChangesBone(id)) ++changeCounter;
  if (id == JOINT_SHAPE) {
    // Must come before the line below, which overwrites the former value that is kept here.
    if (value.GetInt32() == JOINT_SHAPE_ON) shapeKind = data->GetInt32(JOINT_SHAPE);
    data->SetInt32(JOINT_SHAPE, value.GetInt32());
  }
  // Outside mode 0 the length is the distance between joints, so a new value moves a joint and
  // true reports it as handled. In the fixed mode the value is accepted but has no effect.
  if (id == JOINT_LENGTH && data->GetInt32(JOINT_LENGTHMODE) != 0) {
    if (data->GetInt32(JOINT_LENGTHMODE) != JOINT_LENGTH_FIXED) {
      bone.SetLength(value.GetFloat());
      data->SetFloat(JOINT_LENGTH, value.GetFloat());
    }
    return true;
  }
  // The mode is taken from the new value, because the container still holds the old one at this
  // point.
  if (id == JOINT_LENGTHMODE && value.GetInt32() == JOINT_LENGTH_FIXED) data->SetFloat(JOINT_LENGTH, 0.0);
  if (id >= 2002 && id <= 2009 && id != 2005) {
    // The geometry follows the new value, so the container takes it first (and again after).
    if (path.GetDepth() == 1) data->SetData(id, value);
    UpdateBind();
  }
  // Returned even after the work above, so that the caller still stores the value itself.
  return false;
}

// The chain stops at the first failed write. Polygons go out as plain numbers, four each, so 3
// polygons are written as 12.
Bool JointObjectData::Write(HyperFile* hf) const {
  const BaseLink empty;
  const Bool ok =
      hf->WriteUInt32(bindChecksum) && hf->WriteInt32(shapeKind) &&
      hf->WriteInt32Array(reinterpret_cast<const Int32*>(storedPolygons.Data()), Int32(storedPolygons.Count() * 4)) &&
      hf->WriteVectorArray(storedPoints.Data(), Int32(storedPoints.Count())) && hf->WriteMatrix(bindMatrix) &&
      hf->WriteReal(bindRadius) && hf->WriteUInt32(lastChecksum) &&
      hf->WriteVectorArray(restPoints.Data(), Int32(restPoints.Count())) &&
      // A joint whose link was never made still writes an empty one, so readers stay in step.
      (targetLink ? targetLink : &empty)->Write(hf);
  return ok || hf->Fail(HYPERFILE_ERROR_CHUNKEND_WRITEMODE);
}

Bool JointObjectData::ReadData(HyperFile* hf, Int32, Int32 chunkLevel) {
  level = chunkLevel;
  const Bool newForm = hf->GetFileVersion() > 11599;
  // The levels build on one another: a level 3 chunk also holds the parts of levels 1 and 2. Parts
  // above the chunk's level are not read, and their members stay as they are.
  if (chunkLevel >= 1) {
    if (!hf->ReadUInt32(bindChecksum) || !hf->ReadInt32(shapeKind)) return false;
    Vector discarded;
    // Levels 1 to 4 carry three vectors that are no longer kept. They must still be read, or
    // everything after them would be taken from the wrong position.
    for (Int32 i = 0; chunkLevel < 5 && i < 3; ++i)
      if (!hf->ReadVector(discarded)) return false;
  }
  if (chunkLevel >= 2) {
    if (!ReadPolygons(hf, storedPolygons, newForm) || !ReadPointBlock(hf, storedPoints)) return false;
    // The stored shape becomes the joint's geometry later: its polygons must index its points.
    for (Int64 i = 0; i < storedPolygons.Count(); ++i) {
      const JointPolygon& p = storedPolygons[i];
      const Int64 n = storedPoints.Count();
      if (p.a < 0 || p.a >= n || p.b < 0 || p.b >= n || p.c < 0 || p.c >= n || p.d < 0 || p.d >= n)
        return hf->Fail(HYPERFILE_ERROR_FORMAT);
    }
  }
  if (chunkLevel >= 3 && (!hf->ReadMatrix(bindMatrix) || !hf->ReadReal(bindRadius) ||
                          !hf->ReadUInt32(lastChecksum) || !ReadPointBlock(hf, restPoints)))
    return false;
  if (chunkLevel >= 4) {
    // The link may be absent if Init has not run, and Read needs an object to fill.
    if (!targetLink) targetLink = BaseLink::Alloc();
    if (!targetLink) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    if (!targetLink->Read(hf)) return false;
  }
  return true;
}

// Accepts only the payload of a joint object. A failure part of the way leaves the target with
// what was copied up to then.
Bool JointObjectData::CopyTo(PrivateChunk* dest, Int32, LinkTranslation* translation) const {
  JointObjectData* target = dynamic_cast<JointObjectData*>(dest);
  if (!target || !target->GetNode() || target->GetNode()->GetType() != OBJECT_JOINT) return false;
  if (target == this) return true;
  target->bindChecksum = bindChecksum;
  target->shapeKind = shapeKind;
  if (storedPolygons.Count() > 0 && !target->storedPolygons.CopyFrom(storedPolygons)) return false;
  if (storedPoints.Count() > 0 && !target->storedPoints.CopyFrom(storedPoints)) return false;
  if (targetLink) {
    // A link is made for the target only when the source has one to copy.
    if (!target->targetLink) target->targetLink = BaseLink::Alloc();
    if (!target->targetLink || !targetLink->CopyTo(target->targetLink, translation)) return false;
  }
  return true;
}

}  // namespace scenedoc
