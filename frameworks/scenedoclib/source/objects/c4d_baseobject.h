// BaseObject: the node of every scene object. It holds the transformation (relative, frozen and
// absolute position, rotation and scale with a rotation order), its tags, its child objects, two
// lists of generated objects and an optional payload chosen by object type.
#pragma once

#include "c4d_baselist4d.h"
#include "c4d_basetag.h"
#include "c4d_basetime.h"
#include "c4d_matrix.h"
#include "c4d_nodedata.h"
#include "c4d_nodefactory.h"
#include "c4d_rootlists.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

// Object type ids the library refers to.
enum : Int32 {
  OBJECT_POLYGON = 5100,
  OBJECT_SPLINE = 5101,
  OBJECT_LIGHT = 5102,
  OBJECT_CAMERA = 5103,
  OBJECT_POINT = 5108,
  OBJECT_NULL = 5140,
  OBJECT_PLAIN = 5154,
  OBJECT_POINTCHUNK = 5156,
  OBJECT_JOINT = 1019362,
  OBJECT_POLYGONCHUNK = 1001091,
  OBJECT_TAKEFOLDER = 431000073,
  OBJECT_OVERRIDEGROUP = 431000075,
};

// Chunk ids of an object.
enum : Int32 {
  CHUNK_OBJECT = 110052,
  CHUNK_OLDLIGHT = 5102,
  OBJECT_CHUNK_LEVEL = 10,
};

// Parameters of an object.
enum : Int32 {
  ID_BASEOBJECT_901 = 901,
  ID_BASEOBJECT_902 = 902,
  ID_BASEOBJECT_REL_POSITION = 903,
  ID_BASEOBJECT_REL_ROTATION = 904,
  ID_BASEOBJECT_REL_SCALE = 905,
  ID_BASEOBJECT_ENABLED = 906,
  ID_BASEOBJECT_907 = 907,
  ID_BASEOBJECT_908 = 908,
  ID_BASEOBJECT_909 = 909,
  ID_BASEOBJECT_GLOBAL_POSITION = 910,
  ID_BASEOBJECT_GLOBAL_ROTATION = 911,
  ID_BASEOBJECT_912 = 912,
  ID_BASEOBJECT_913 = 913,
  ID_BASEOBJECT_FROZEN_POSITION = 917,
  ID_BASEOBJECT_FROZEN_ROTATION = 918,
  ID_BASEOBJECT_FROZEN_SCALE = 919,
  ID_BASEOBJECT_ABS_POSITION = 925,
  ID_BASEOBJECT_ABS_ROTATION = 926,
  ID_BASEOBJECT_ABS_SCALE = 927,
  ID_BASEOBJECT_ROTATION_ORDER = 928,
  ID_BASEOBJECT_929 = 929,
  ID_BASEOBJECT_GEOMETRY_CHECKSUM = 1020800,
};

// Frozen flags: which frozen member differs from neutral.
enum : UInt32 {
  FROZEN_POSITION = 0x2,
  FROZEN_ROTATION = 0x4,
  FROZEN_SCALE = 0x8,
  FROZEN_ANY = 0xE,
};

// Copy flags of objects.
enum : Int32 {
  COPYFLAGS_NO_CHILDREN = 0x4,
  COPYFLAGS_NO_TAGS = 0x20000,
};

// Vector components are clamped to this magnitude whenever a transform member is set or read.
constexpr Float64 OBJECT_COORDINATE_LIMIT = 1e50;

class BaseObject : public BaseList4D {
 public:
  // A plain object of type 5154 without payload.
  BaseObject();
  explicit BaseObject(Int32 type);
  ~BaseObject() override;

  // A new object of the type with its payload (see the allocation module); null on failure. The
  // new-object hook, when one is set, sees it before it is returned.
  static BaseObject* Alloc(Int32 type);
  // The same without the hook: for objects whose name and data a file is about to give.
  static BaseObject* AllocUnnamed(Int32 type);
  static void Free(BaseObject*& object);
  // The library's payload factory: known for every type it has a row for.
  static NodeData* AllocPayload(Int32 type, Bool& known);

  // --- Virtual operations
  // The own type, 5155, then the named-node answer.
  Bool IsInstanceOf(Int32 id) const override;
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Int32 GetBaseType() const override { return NODETYPE_OBJECTBASE; }
  Bool Write(HyperFile* hf) const override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  using BaseList2D::GetParameter;
  using BaseList2D::SetParameter;
  Int32 GetChunkLevel() const override { return 0; }
  // With children unless COPYFLAGS_NO_CHILDREN; null on failure.
  BaseObject* GetClone(Int32 flags, LinkTranslation* translation) const override;
  // The payload's chunk type, or the default chunk type without payload.
  Int32 GetChunkType() const override;
  // The payload's flag query; false without payload. Called QueryPayload by geometry kinds (a spline
  // answers the same); the object's name stays.
  Bool QueryPayloadFlag() const;

  // --- Hierarchy
  BaseObject* GetNext() const { return dynamic_cast<BaseObject*>(GeListNode::GetNext()); }
  BaseObject* GetPred() const { return dynamic_cast<BaseObject*>(GeListNode::GetPrev()); }
  BaseObject* GetUp() const { return dynamic_cast<BaseObject*>(GeListNode::GetUp()); }
  BaseObject* GetDown() const { return dynamic_cast<BaseObject*>(GeListNode::GetDown()); }
  BaseObject* GetCache() const;
  BaseObject* GetDeformCache() const;
  RootObject* GetCacheList() const { return _cache; }
  RootObject* GetDeformCacheList() const { return _deformCache; }

  // --- Tags
  BaseTag* GetFirstTag() const { return _tags.GetFirst(); }
  RootTag* GetTagList() { return &_tags; }
  const RootTag* GetTagList() const { return &_tags; }
  // The nr-th tag of the type (plug-in tags by plug-in id); null when there are fewer.
  BaseTag* GetTag(Int32 type, Int32 nr = 0) const;
  // After pred, or first when pred is null; single-instance kinds replace their earlier tags.
  void InsertTag(BaseTag* tag, BaseTag* pred = nullptr);
  // A new tag of the type inserted after pred; null when it cannot be made.
  BaseTag* MakeTag(Int32 type, BaseTag* pred = nullptr);
  // Removes and destroys every tag of the same type as like.
  void RemoveTagsOfType(const BaseTag* like);

  // --- Transformation
  Vector GetAbsPos() const { return _absPos; }
  Vector GetAbsScale() const { return _absScale; }
  Vector GetAbsRot() const { return _absRot; }
  Vector GetRelPos() const { return _relPos; }
  Vector GetRelScale() const { return _relScale; }
  Vector GetRelRot() const { return _relRot; }
  Vector GetFrozenPos() const { return _frozenPos; }
  Vector GetFrozenScale() const { return _frozenScale; }
  Vector GetFrozenRot() const { return _frozenRot; }
  UInt32 GetFrozenFlags() const { return _frozenFlags; }
  Int32 GetRotationOrder() const { return _rotationOrder; }
  const Matrix& GetStoredMatrix() const { return _storedMatrix; }
  void SetStoredMatrix(const Matrix& m) { _storedMatrix = m; }

  void SetRelPos(const Vector& v);
  void SetRelScale(const Vector& v);
  void SetRelRot(const Vector& v);
  void SetFrozenPos(const Vector& v);
  void SetFrozenScale(const Vector& v);
  void SetFrozenRot(const Vector& v);
  void SetAbsPos(const Vector& v);
  void SetAbsScale(const Vector& v);
  void SetAbsRot(const Vector& v);
  void SetRotationOrder(Int32 order);

  Matrix GetLocalMatrix() const;
  // Joints and geometry kinds know these two as GetMg and SetMg; the object's own names stay.
  Matrix GetGlobalMatrix() const;
  Matrix GetParentGlobalMatrix() const;
  void SetLocalMatrix(const Matrix& m);
  void SetGlobalMatrix(const Matrix& m);

  // True while the transformation is locked by a protection tag.
  Bool IsTransformLocked() const;
  // Polygon, camera and null objects are always enabled; others while not disabled.
  Bool IsEnabled() const;
  Bool GetBoolParameter929() const;

  // --- File
  // CRC-32 state (before the complement) of the first point and polygon tags' arrays of a
  // polygon object; 0xFFFFFFFF for others.
  UInt32 ComputeGeometryChecksum() const;

  Int32 GetDefaultChunkType() const { return _defaultChunkType; }
  void SetDefaultChunkType(Int32 type) { _defaultChunkType = type; }

 protected:
  // Rebuilds the absolute members from the relative and frozen ones.
  void UpdateAbsolute();
  Bool IsFrozen() const { return (_frozenFlags & FROZEN_ANY) != 0; }

 private:
  Bool ReadObjectChunk(HyperFile* hf, Int32 level);
  Bool ReadObjectChunkBefore7500(HyperFile* hf, Int32 level);
  Bool ReadObjectChunkBefore11600(HyperFile* hf, Int32 level);
  Bool ReadObjectChunkCurrent(HyperFile* hf, Int32 level);
  Bool ReadNodeDataChunk(HyperFile* hf, Int32 level);
  Bool ReadCacheList(HyperFile* hf, RootObject*& list);
  Bool ReadNestedList(HyperFile* hf, RootList2D* list, Bool leadingTag);
  Bool WriteNodeDataChunk(HyperFile* hf) const;
  Bool WriteObjectChunk(HyperFile* hf) const;
  // Takes the relative members as the absolute ones and drops the frozen transformation.
  void ResetFrozen();
  void ClampTransform();
  void ApplyScaleSigns(const Matrix& b);
  Bool GetVectorParameter(Int32 id, Vector& v) const;
  void SetVectorParameter(Int32 id, const Vector& v);
  BaseObject* CloneTree(Int32 flags, LinkTranslation* translation) const;
  void DestroyPayload();

  mutable Matrix _localMatrix;
  mutable Bool _matrixStale = true;
  Vector _relPos;
  Vector _relRot;
  Vector _relScale{1.0, 1.0, 1.0};
  Vector _frozenPos;
  Vector _frozenScale{1.0, 1.0, 1.0};
  Vector _frozenRot;
  Vector _absRot;
  Vector _absPos;
  Vector _absScale{1.0, 1.0, 1.0};
  Matrix _frozenRotMatrix;
  Matrix _frozenRotMatrixInverse;
  UInt32 _frozenFlags = 0;
  Int32 _rotationOrder = 6;
  Matrix _relRotMatrix;
  Matrix _storedMatrix;
  RootTag _tags;
  Int32 _param901 = 2;
  Int32 _param902 = 2;
  Int32 _disabled = 0;
  Bool _param909 = false;
  mutable Vector _param908{1.0, 1.0, 1.0};
  Int32 _param907 = 0;
  Int32 _param913 = 0;
  Vector _param912;
  RootObject* _cache = nullptr;
  RootObject* _deformCache = nullptr;
  Int32 _defaultChunkType = OBJECT_PLAIN;
};

// The payload class of take folders (override groups: c4d_overridegroup.h).
class TakeFolderData : public NodeData {
 public:
  static TakeFolderData* Alloc();
};


// Makes the node of an object class that lives in its own module (polygon objects for 5100,
// spline objects for 5101); BaseObject::Alloc attaches the payload afterwards.
using ObjectClassMaker = BaseObject* (*)(Int32 type);
// Installs (or with null removes) the maker for 5100 or 5101; other ids are refused.
Bool SetObjectClassMaker(Int32 type, ObjectClassMaker maker);

// Called with each object BaseObject::Alloc makes, so that a host can give a new object what its
// own allocation gives (the default name of its kind). Null (the default) removes it.
using NewObjectHook = void (*)(BaseObject* object);
void SetNewObjectHook(NewObjectHook hook);

// Installs the object node maker, the object payload makers of the library and the tag services
// the node core asks for. Safe to call more than once; runs on its own when this module is linked.
void InstallObjectKinds();

}  // namespace scenedoc
