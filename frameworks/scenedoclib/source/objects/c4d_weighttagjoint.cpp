// Weight-tag joint entries: binding, bind poses, copies and the two stored records.
#include "c4d_weighttagjoint.h"

#include "c4d_basecontainer.h"
#include "c4d_baseobject.h"
#include "c4d_hyperfile.h"
#include "c4d_jointbone.h"
#include "c4d_jointobject.h"
#include "c4d_link.h"

namespace scenedoc {

namespace {

// Smallest stored joint link: a UInt32, a link value and an Int32, each with its tag.
constexpr Int64 kLeastJointLinkBytes = 15;

Bool MakeLink(BaseLink*& link) {
  if (!link) link = BaseLink::Alloc();
  return link != nullptr;
}

// Keeps a matrix and its inverse in step; setting one without the other would leave an entry with
// a pair that does not match.
void SetBind(Matrix& m, Matrix& inverse, const Matrix& value) {
  m = value;
  MatrixInverse(inverse, value);
}

const BaseObject* FirstChildOfSameType(const BaseObject* object) {
  for (const BaseObject* c = object->GetDown(); c; c = c->GetNext())
    if (c->GetType() == object->GetType()) return c;
  return nullptr;
}

}  // namespace

// The value is taken over after the record has been copied, so a failed copy leaves the old value
// in place.
Bool JointLink::CopyFrom(const JointLink& source, LinkTranslation* translation) {
  if (!record.CopyFrom(source.record, translation)) return false;
  value = source.value;
  return true;
}

Bool JointLink::Write(HyperFile& hf) const {
  // This order of state, link and value is the stored form, and Read takes the items in the same
  // order.
  return record.link && hf.WriteUInt32(record.state) && record.link->Write(&hf) && hf.WriteInt32(value);
}

Bool JointLink::Read(HyperFile& hf) {
  if (!record.MakeLink()) return hf.Fail(HYPERFILE_ERROR_MEMORY);
  return hf.ReadUInt32(record.state) && record.link->Read(&hf) && hf.ReadInt32(value);
}

Int32 FindJoint(const WeightTagJointArray* entries, const BaseObject* object) {
  if (!entries || !object) return -1;
  for (Int64 i = 0; i < entries->GetCount(); ++i)
    if ((*entries)[i].GetJoint() == object) return Int32(i);
  return -1;
}

// Without a bind set, or without an entry for the object, FindJoint gives -1 and the current
// global matrix is used; a null object gives a default matrix.
Matrix& GetBindGlobalMatrix(Matrix& out, const BaseObject* object, const WeightTagJointArray* bindSet) {
  Int32 i = FindJoint(bindSet, object);
  if (i < 0) {
    out = object ? object->GetGlobalMatrix() : Matrix();
    return out;
  }
  // Up the hierarchy while the entries are relative to their parents.
  out = (*bindSet)[i].bindGlobal;
  // Each step multiplies the parent's matrix from the left. If C and its parent B are
  // parent-relative and B's parent A is not, the result is A * (B * C), and the walk ends at A.
  // The flag tested is that of the entry reached last.
  for (const BaseObject* o = object; ((*bindSet)[i].flags & WEIGHTJOINT_PARENT_RELATIVE) && o->GetUp();) {
    o = o->GetUp();
    i = FindJoint(bindSet, o);
    // A parent without an entry contributes its current global matrix, which already includes its
    // own parents. The walk must end here, also because i is now -1 and the loop condition would
    // index with it.
    if (i < 0) {
      out = o->GetGlobalMatrix() * out;
      break;
    }
    out = (*bindSet)[i].bindGlobal * out;
  }
  return out;
}

WeightTagJoint::~WeightTagJoint() {
  BaseLink::Free(joint);
  BaseLink::Free(secondLink);
}

BaseObject* WeightTagJoint::GetJoint() const { return joint ? dynamic_cast<BaseObject*>(joint->GetLink()) : nullptr; }

// The single & is deliberate in effect: both links are attempted even if the first allocation
// fails, where && would skip the second.
Bool WeightTagJoint::MakeLinks() { return MakeLink(joint) & MakeLink(secondLink); }

// A joint takes bindMatrix and length from its bone and bindGlobal from its global matrix, so the
// two matrices can differ. Other objects get their global matrix in both.
Bool WeightTagJoint::Bind(BaseObject* object) {
  if (!MakeLinks() || !joint->SetLink(object)) return false;
  if (!object) return true;
  const JointObjectData* payload = GetJointPayload(object);
  if (payload) {
    payload->bone.GetBoneMatrix(-1, -1, bindMatrix, length, nullptr);
    MatrixInverse(bindMatrixInverse, bindMatrix);
    SetBind(bindGlobal, bindGlobalInverse, object->GetGlobalMatrix());
    return true;
  }
  SetBind(bindMatrix, bindMatrixInverse, object->GetGlobalMatrix());
  SetBind(bindGlobal, bindGlobalInverse, bindMatrix);
  const BaseObject* child = FirstChildOfSameType(object);
  // The length is the distance from the object to its first direct child of the same type. With
  // origins at (0,0,0) and (3,4,0) it is 5; without such a child it is 0.
  length = child ? Length(child->GetGlobalMatrix().off - bindMatrix.off) : 0.0;
  return true;
}

// Neither joint nor secondLink is touched, which CopyFrom relies on: it has already copied the
// second link when it calls this.
void WeightTagJoint::Reset() {
  bindMatrix = bindMatrixInverse = bindGlobal = bindGlobalInverse = Matrix();
  weights.Clear();
  flags = 0;
  length = 0.0;
  points.FreeAll();
  links.Free();
}

// Failures are gathered in ok and copying goes on, so a false result can leave a partly filled
// entry. Only a failed Append ends the copy early.
Bool WeightTagJoint::CopyFrom(const WeightTagJoint& source, LinkTranslation* translation) {
  // Copying onto itself has to stop here, since links.Free() below would empty the source as well.
  if (&source == this) return true;
  Bool ok = MakeLinks();
  if (source.secondLink && secondLink) source.secondLink->CopyTo(secondLink, translation);
  if (!source.joint) {
    Reset();
    return ok;
  }
  if (joint) source.joint->CopyTo(joint, translation);
  ok = source.weights.CopyTo(weights) && ok;
  bindMatrix = source.bindMatrix;
  bindMatrixInverse = source.bindMatrixInverse;
  bindGlobal = source.bindGlobal;
  bindGlobalInverse = source.bindGlobalInverse;
  length = source.length;
  flags = source.flags;
  ok = source.points.CopyTo(&points) && ok;
  links.Free();
  for (Int64 i = 0; i < source.links.GetCount(); ++i) {
    JointLink* link = links.Append();
    if (!link) return false;
    ok = link->CopyFrom(source.links[i], translation) && ok;
  }
  return ok;
}

// A joint asks its bone, using the length mode from its container. Other objects take their matrix
// from the bind set, or their current one, and measure to the first child of the same type, as
// Bind does.
BaseObject* WeightTagJoint::ComputeBind(Matrix& out, Float64& outLength, Bool skipFixed,
                                        const WeightTagJointArray* bindSet) const {
  BaseObject* object = GetJoint();
  if (!object) {
    out = Matrix();
    outLength = 0.0;
    return nullptr;
  }
  if (const JointObjectData* payload = GetJointPayload(object)) {
    const Int32 mode = object->GetDataInstance()->GetInt32(JOINT_LENGTH_MODE);
    if (skipFixed && mode == 3) return nullptr;
    payload->bone.GetBoneMatrix(mode, -1, out, outLength, bindSet);
    return object;
  }
  GetBindGlobalMatrix(out, object, bindSet);
  outLength = 0.0;
  if (const BaseObject* child = FirstChildOfSameType(object)) {
    Matrix c;
    // The child's matrix comes through the same bind set, so both ends of the length belong to the
    // same pose.
    outLength = Length(GetBindGlobalMatrix(c, child, bindSet).off - out.off);
  }
  return object;
}

Bool WeightTagJoint::Write(HyperFile& hf) {
  // An entry that was never bound has no link object yet. An empty one is made because the record
  // has a fixed order and Read expects a link in this place.
  if (!MakeLink(joint)) return hf.Fail(HYPERFILE_ERROR_MEMORY);
  // The leading 0 carries no data: Read drops it from level 1 on, and level 0 records do not have
  // it. It has to stay for the items after it to line up.
  if (!hf.WriteInt32(0) || !joint->Write(&hf) || !hf.WriteMatrix(bindMatrix) || !hf.WriteReal(length) ||
      !weights.Write(hf) || !hf.WriteInt32(flags) || !points.Write(&hf) || !hf.WriteInt32(Int32(links.GetCount())))
    return false;
  for (Int64 i = 0; i < links.GetCount(); ++i)
    if (!links[i].Write(hf)) return false;
  return true;
}

Bool WeightTagJoint::WriteBindChunk(HyperFile& hf) {
  if (!MakeLink(secondLink)) return hf.Fail(HYPERFILE_ERROR_MEMORY);
  return hf.WriteChunkStart(CHUNK_WEIGHTJOINT_BIND, WEIGHTJOINT_BIND_LEVEL) && hf.WriteMatrix(bindGlobal) &&
         secondLink->Write(&hf) && hf.WriteChunkEnd();
}

// The level is that of the weight tag. It decides whether the leading Int32 is present and where
// bindGlobal comes from: bindMatrix below level 4, the end of this record at level 4, and
// ReadBindChunk from level 5 on.
Bool WeightTagJoint::Read(HyperFile& hf, Int32 level) {
  if (!MakeLinks()) return hf.Fail(HYPERFILE_ERROR_MEMORY);
  Int32 ignored = 0, linkCount = 0;
  Matrix bind;
  Float length64 = 0.0;
  if (level >= 1 && !hf.ReadInt32(ignored)) return false;
  if (!joint->Read(&hf) || !hf.ReadMatrix(bind) || !hf.ReadReal(length64) || !weights.Read(hf) ||
      !hf.ReadInt32(flags) || !points.Read(&hf) || !hf.ReadInt32(linkCount))
    return false;
  SetBind(bindMatrix, bindMatrixInverse, bind);
  length = length64;
  // Checked before allocating: 100 links need at least 1500 bytes, so a count the rest of the file
  // cannot hold is a format error.
  if (linkCount < 0 || Int64(linkCount) * kLeastJointLinkBytes > hf.GetBytesLeft())
    return hf.Fail(HYPERFILE_ERROR_FORMAT);
  links.Free();
  for (Int32 i = 0; i < linkCount; ++i) {
    JointLink* link = links.Append();
    if (!link) return hf.Fail(HYPERFILE_ERROR_MEMORY);
    if (!link->Read(hf)) return false;
  }
  if (level == 4) {
    if (!hf.ReadMatrix(bind)) return false;
    SetBind(bindGlobal, bindGlobalInverse, bind);
  } else if (level < 4) {
    bindGlobal = bindMatrix;
    bindGlobalInverse = bindMatrixInverse;
  }
  return true;
}

// Here, too, level is the tag's level and not the chunk's own. At level 5 the chunk supplies only
// the matrix; the second link is read from level 6 on.
Bool WeightTagJoint::ReadBindChunk(HyperFile& hf, Int32 level) {
  Int32 tag = 0, id = 0, chunkLevel = 0;
  if (!hf.ReadTag(tag)) return false;
  // Every main record from level 5 on has its bind chunk; any other item here would leave the
  // reader out of step with the rest of the tag.
  if (tag != HyperFileTag::ChunkStart) return hf.Fail(HYPERFILE_ERROR_FORMAT);
  if (!hf.ReadChunkHeader(id, chunkLevel)) return false;
  if (id != CHUNK_WEIGHTJOINT_BIND) return hf.Fail(HYPERFILE_ERROR_FORMAT);
  Matrix bind;
  if (!hf.ReadMatrix(bind)) return false;
  SetBind(bindGlobal, bindGlobalInverse, bind);
  if (level >= 6) {
    if (!MakeLink(secondLink)) return hf.Fail(HYPERFILE_ERROR_MEMORY);
    if (!secondLink->Read(&hf)) return false;
  }
  // Moves past whatever is left in the chunk, so the next entry's chunk start is the next item
  // read.
  return hf.SkipToChunkEnd();
}

}  // namespace scenedoc
