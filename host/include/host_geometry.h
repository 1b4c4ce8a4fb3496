// The geometry a plug-in builds: polygon, point and spline objects with their tags. These are the
// scene document library's own classes, brought into the host namespace like the other document
// types.
#pragma once

#include "c4d_cornervectors.h"
#include "c4d_ngonedges.h"
#include "c4d_pointobject.h"
#include "c4d_pointobjectdata.h"
#include "c4d_pointtag.h"
#include "c4d_polygontag.h"
#include "c4d_selectiontag.h"
#include "c4d_splineobject.h"
#include "c4d_texturetag.h"
#include "c4d_uvwtag.h"
#include "c4d_vertexcolortag.h"

namespace host {

using scenedoc::ColorRGBA;
using scenedoc::CornerVectors;
using scenedoc::CPolygon;
using scenedoc::DisplayTag;
using scenedoc::NgonArray;
using scenedoc::NgonEdgeList;
using scenedoc::NormalStruct;
using scenedoc::NormalTag;
using scenedoc::PointObject;
using scenedoc::PointTag;
using scenedoc::PolygonColors;
using scenedoc::PolygonObject;
using scenedoc::PolygonTag;
using scenedoc::Segment;
using scenedoc::SegmentTag;
using scenedoc::SelectionTag;
using scenedoc::SplineObject;
using scenedoc::Tangent;
using scenedoc::TangentTag;
using scenedoc::TextureTag;
using scenedoc::UVWEntry;
using scenedoc::UVWPolygon;
using scenedoc::UVWTag;
using scenedoc::VertexColorTag;
using scenedoc::VertexMapTag;

}  // namespace host
