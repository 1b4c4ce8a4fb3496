// WeightTagJoint: one entry of a weight tag, the object it binds (usually a joint), that object's
// bind pose, its point weights and further links shown under it. The weight tag stores a main
// record per entry and, after all of them, a bind chunk (1021281) per entry.
#pragma once

#include "c4d_bindlink.h"
#include "c4d_bitarray.h"
#include "c4d_jointweightmap.h"
#include "c4d_matrix.h"
#include "c4d_ownedarray.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseLink;
class BaseObject;
class HyperFile;
class LinkTranslation;

enum : Int32 {
  CHUNK_WEIGHTJOINT_BIND = 1021281,
  WEIGHTJOINT_BIND_LEVEL = 1,
  WEIGHTJOINT_MARKED = 1,           // selected in the tag's joint list
  WEIGHTJOINT_PARENT_RELATIVE = 2,  // the bind-time global matrix is relative to the parent's
};

// A further object shown under a joint: a bind link record and a value.
class JointLink {
 public:
  JointLink() = default;
  JointLink(const JointLink&) = delete;
  JointLink& operator=(const JointLink&) = delete;

  // The record (link, mark, identity, hash) and, when that succeeded, the value.
  Bool CopyFrom(const JointLink& source, LinkTranslation* translation);
  // False without a link.
  Bool Write(HyperFile& hf) const;
  Bool Read(HyperFile& hf);

  BindLink record;
  Int32 value = 0;
};

class WeightTagJoint;
using WeightTagJointArray = OwnedArray<WeightTagJoint>;
using JointLinkArray = OwnedArray<JointLink>;

// Position of the first entry bound to the object; -1 when none (or no array).
Int32 FindJoint(const WeightTagJointArray* entries, const BaseObject* object);

// The object's bind-time global matrix from its entry in the bind set (through its parents while
// the entry is parent-relative), else its current global matrix.
Matrix& GetBindGlobalMatrix(Matrix& out, const BaseObject* object, const WeightTagJointArray* bindSet);

// Weight tags call it WeightJoint, its bind chunk WriteBind/ReadBind; the entry's own names stay.
class WeightTagJoint {
 public:
  WeightTagJoint() = default;
  ~WeightTagJoint();
  WeightTagJoint(const WeightTagJoint&) = delete;
  WeightTagJoint& operator=(const WeightTagJoint&) = delete;

  BaseObject* GetJoint() const;
  // Links the object and stores its bind pose; a null object only clears the link.
  Bool Bind(BaseObject* object);
  Bool CopyFrom(const WeightTagJoint& source, LinkTranslation* translation);
  // The bind pose the linked object would get now; null without one (or for a joint of fixed
  // length when skipFixed is set, out and length then untouched).
  BaseObject* ComputeBind(Matrix& out, Float64& length, Bool skipFixed, const WeightTagJointArray* bindSet) const;
  // Back to a new entry's state, the links kept.
  void Reset();

  Bool Write(HyperFile& hf);
  Bool WriteBindChunk(HyperFile& hf);
  Bool Read(HyperFile& hf, Int32 level);
  Bool ReadBindChunk(HyperFile& hf, Int32 level);

  BaseLink* joint = nullptr;
  BaseLink* secondLink = nullptr;
  Matrix bindMatrix;
  Matrix bindMatrixInverse;
  Matrix bindGlobal;
  Matrix bindGlobalInverse;
  Float64 length = 0.0;
  JointWeightMap weights;
  Int32 flags = 0;
  BitArray points;
  JointLinkArray links;

 private:
  Bool MakeLinks();
};

}  // namespace scenedoc
