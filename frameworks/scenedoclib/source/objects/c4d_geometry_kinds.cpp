// Installs the geometry node kinds into the node core: the classes of polygon and spline objects,
// their payloads, the tag classes of points, polygons, UVWs, normals, maps, colours, textures,
// tangents, segments, selections and display, and the check of geometry written or read.
#include "c4d_geometry_kinds.h"

#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_pointobject.h"
#include "c4d_selectiontag.h"
#include "c4d_splineobject.h"
#include "c4d_texturetag.h"
#include "c4d_vertexcolortag.h"

namespace scenedoc {

namespace {

BaseObject* MakePolygonObject(Int32) { return NewObj<PolygonObject>(); }
BaseObject* MakeSplineObject(Int32) { return NewObj<SplineObject>(); }
NodeData* MakePolygonPayload(Int32) { return PolygonObjectData::Alloc(); }
NodeData* MakePointPayload(Int32) { return PointObjectData::Alloc(); }

template <typename T>
BaseTag* MakeTag(Int32) {
  return NewObj<T>();
}

BaseTag* MakeSelectionTag(Int32 type) { return SelectionTag::Alloc(type); }

const Char* NodeGeometryFault(const BaseList2D* node) { return GeometryFault(dynamic_cast<const BaseObject*>(node)); }

}  // namespace

void InstallGeometryKinds() {
  SetObjectClassMaker(OBJECT_POLYGON, &MakePolygonObject);
  SetObjectClassMaker(OBJECT_SPLINE, &MakeSplineObject);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_POLYGON, &MakePolygonPayload);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_POINT, &MakePointPayload);
  SetTagKindMaker(TAG_POINT, &MakeTag<PointTag>);
  SetTagKindMaker(TAG_POLYGON, &MakeTag<PolygonTag>);
  SetTagKindMaker(TAG_UVW, &MakeTag<UVWTag>);
  SetTagKindMaker(TAG_NORMAL, &MakeTag<NormalTag>);
  SetTagKindMaker(TAG_VERTEXMAP, &MakeTag<VertexMapTag>);
  SetTagKindMaker(TAG_VERTEXCOLOR, &MakeTag<VertexColorTag>);
  SetTagKindMaker(TAG_TEXTURE, &MakeTag<TextureTag>);
  SetTagKindMaker(TAG_TANGENT, &MakeTag<TangentTag>);
  SetTagKindMaker(TAG_SEGMENT, &MakeTag<SegmentTag>);
  SetTagKindMaker(TAG_DISPLAY, &MakeTag<DisplayTag>);
  SetTagKindMaker(TAG_POLYGONSELECTION, &MakeSelectionTag);
  SetTagKindMaker(TAG_POINTSELECTION, &MakeSelectionTag);
  SetTagKindMaker(TAG_EDGESELECTION, &MakeSelectionTag);
  NodeKindServices services;
  services.geometryFault = &NodeGeometryFault;
  SetNodeKindServices(services);
}

}  // namespace scenedoc
