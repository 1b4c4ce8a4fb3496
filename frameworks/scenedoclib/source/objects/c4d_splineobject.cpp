/*
 * Implements a spline whose points belong to its point object base, while tangents and segments
 * sit in tags and the type in the data container. Alloc makes the node, sets the type, then sizes
 * the tangents and points; SetType and ResizeObject later adjust the tags. The getters look a tag
 * up on each call and keep no pointer to it, so a missing tag reads as null or as a count of 0.
 * Reading and writing go through the base object first and the payload second.
 */
#include "c4d_splineobject.h"

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

Bool CarriesTangents(Int32 type) {
  return type == SPLINETYPE_CUBIC || type == SPLINETYPE_AKIMA || type == SPLINETYPE_BEZIER;
}

void DestroyTag(BaseTag* tag) {
  if (tag) BaseTag::Free(tag);
}

}  // namespace

SplineObject::SplineObject() : PointObject() {
  BaseList2D::SetType(OBJECT_SPLINE);
  BaseContainer* data = GetDataInstance();
  data->SetInt32(SPLINEOBJECT_TYPE, SPLINETYPE_LINEAR);
  data->SetInt32(1001, 3);
  data->SetFloat(1005, 5.0);
  data->SetBool(1002, false);
  data->SetInt32(1003, 8);
  data->SetFloat(1004, 0.08726646259971647);
}

SplineObject* SplineObject::Alloc(Int32 pointCount, Int32 type) {
  if (pointCount > SPLINEOBJECT_MAX_POINTS) return nullptr;
  BaseObject* object = BaseObject::Alloc(OBJECT_SPLINE);
  auto* spline = dynamic_cast<SplineObject*>(object);
  if (!spline) {
    BaseObject::Free(object);
    return nullptr;
  }
  // Must come before the sizing: it makes or removes the tangent tag, and the tag it leaves is
  // what gets resized to pointCount below.
  spline->SetType(type);
  if (pointCount <= 0) return spline;
  DestroyTag(spline->FirstSegmentTag());
  Bool ok = true;
  if (TangentTag* tangents = spline->FirstTangentTag()) ok = tangents->Resize(pointCount);
  // The call stands to the left of && ok so that the points are resized even after the tangents
  // failed; either failure then frees the whole spline.
  if (pointCount != spline->GetPointCount()) ok = spline->ResizePoints(pointCount) && ok;
  if (!ok) {
    SplineObject* doomed = spline;
    Free(doomed);
    return nullptr;
  }
  return spline;
}

void SplineObject::Free(SplineObject*& spline) {
  BaseObject* node = spline;
  BaseObject::Free(node);
  spline = nullptr;
}

Bool SplineObject::IsInstanceOf(Int32 id) const {
  if (id == OBJECT_SPLINE || id == NODETYPE_OBJECTBASE || id == OBJECT_POINTCHUNK || id == BaseList2D::GetType())
    return true;
  return BaseList4D::IsInstanceOf(id);
}

void SplineObject::SetType(Int32 type) {
  TangentTag* tangents = FirstTangentTag();
  if (CarriesTangents(type)) {
    if (tangents) {
      tangents->Resize(GetPointCount());
    } else if (auto* made = dynamic_cast<TangentTag*>(MakeTag(TAG_TANGENT))) {
      made->Resize(GetPointCount());
    }
  } else {
    DestroyTag(tangents);
  }
  GetDataInstance()->SetInt32(SPLINEOBJECT_TYPE, type);
}

Int32 SplineObject::GetEffectiveType() const {
  const Int32 type = GetDataContainer().GetInt32(SPLINEOBJECT_TYPE);
  // The whole || expression is the condition: two points of type 2 give 0, while two points of
  // type 4 give 4.
  return GetPointCount() > 2 || type == SPLINETYPE_BEZIER ? type : SPLINETYPE_LINEAR;
}

Int32 SplineObject::GetInt1001() const { return GetDataContainer().GetInt32(1001); }
void SplineObject::SetInt1001(Int32 v) { GetDataInstance()->SetInt32(1001, v); }
Bool SplineObject::GetBool1002() const { return GetDataContainer().GetBool(1002); }
void SplineObject::SetBool1002(Bool v) { GetDataInstance()->SetBool(1002, v); }

// Segments go first, then tangents, then points. Steps already done are not undone when a later
// one fails, and a pointCount of 0 leaves an existing tangent tag at its old size.
Bool SplineObject::ResizeObject(Int32 pointCount, Int32 segmentCount) {
  SegmentTag* segments = FirstSegmentTag();
  if (segments && segmentCount <= 0) {
    DestroyTag(segments);
    segments = nullptr;
  } else if (!segments && segmentCount > 0) {
    segments = SegmentTag::Alloc();
    if (!segments) return false;
    InsertTag(segments, nullptr);
  }
  Bool ok = segments && segmentCount > 0 ? segments->Resize(pointCount, segmentCount) : true;
  if (TangentTag* tangents = FirstTangentTag(); tangents && pointCount > 0) ok = tangents->Resize(pointCount) && ok;
  if (pointCount == GetPointCount()) return ok;
  return ResizePoints(pointCount) && ok;
}

Segment* SplineObject::GetSegments() const {
  SegmentTag* tag = FirstSegmentTag();
  return tag ? tag->GetDataW() : nullptr;
}

Int32 SplineObject::GetSegmentCount() const {
  const SegmentTag* tag = FirstSegmentTag();
  return tag ? tag->GetCount() : 0;
}

Tangent* SplineObject::GetTangents() const {
  TangentTag* tag = FirstTangentTag();
  return tag ? tag->GetDataW() : nullptr;
}

Int32 SplineObject::GetTangentCount() const {
  const TangentTag* tag = FirstTangentTag();
  return tag ? tag->GetCount() : 0;
}

Bool SplineObject::Read(HyperFile* hf, Int32 id, Int32 level) {
  // The base object tries each chunk first, and only one it does not accept goes on to the
  // payload. The name is filled in after the named-node chunk, when an empty name is known to be
  // empty in the file.
  if (BaseObject::Read(hf, id, level)) {
    if (id == CHUNK_NAMEDNODE && !GetName().Content()) SetName(String("Spline"));
    return true;
  }
  // The payload's record stands inline in the spline's chunk, twice.
  NodeData* payload = GetNodeData();
  return payload && payload->ReadData(hf, id, level);
}

Bool SplineObject::Write(HyperFile* hf) const {
  if (!BaseObject::Write(hf)) return false;
  const NodeData* payload = GetNodeData();
  return !payload || (payload->Write(hf) && hf->GetError() == 0);
}

}  // namespace scenedoc
