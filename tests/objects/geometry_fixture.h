// A document holding a polygon object that carries every geometry tag kind, and a spline: the
// fixture of the document round trips and of the document fuzz target's seed.
#pragma once

#include <string>

#include "c4d_basedocument.h"
#include "c4d_docsave.h"
#include "c4d_material.h"
#include "c4d_memoryfile.h"
#include "c4d_nodefactory.h"
#include "c4d_pointobject.h"
#include "c4d_selectiontag.h"
#include "c4d_splineobject.h"
#include "c4d_texturetag.h"
#include "c4d_vertexcolortag.h"
#include "memfile_roundtrip.h"

namespace geomtest {

using namespace scenedoc;

// A quad (0, 1, 2, 3) and a triangle (0, 2, 3) over four points.
inline PolygonObject* MakeTaggedMesh(BaseMaterial* material) {
  // Four points and two polygons. Points 1 to 3 are written below; point 0 stays as allocated.
  PolygonObject* mesh = PolygonObject::Alloc(4, 2);
  if (!mesh) return nullptr;
  mesh->SetName(String("mesh"));
  Vector* p = mesh->GetPoints();
  p[1] = Vector(1, 0, 0);
  p[2] = Vector(1, 1, 0.25);
  p[3] = Vector(0, 1, 0);
  mesh->GetPolygons()[0] = CPolygon(0, 1, 2, 3);
  mesh->GetPolygons()[1] = CPolygon(0, 2, 3);

  // Each MakeTag below gets the tag made before it as its predecessor, so the tags form one chain
  // in the order of the code.
  UVWTag* uvw = mesh->AddUVWTag();
  uvw->Set(0, CornerVectors(Vector(0, 0, 0), Vector(1, 0, 0), Vector(1, 1, 0), Vector(0, 1, 0)));
  uvw->Set(1, CornerVectors(Vector(0, 0, 0), Vector(1, 1, 0), Vector(0, 1, 0.5)));
  auto* normals = dynamic_cast<NormalTag*>(mesh->MakeTag(TAG_NORMAL, uvw));
  normals->Resize(2);
  NormalTag::Set(normals->GetDataW(), 0, CornerVectors(Vector(0, 0, 1), Vector(0, 0, 1), Vector(0, 0.6, 0.8), Vector(0, 0, 1)));
  auto* map = dynamic_cast<VertexMapTag*>(mesh->MakeTag(TAG_VERTEXMAP, normals));
  map->Resize(4);
  map->GetDataW()[2] = 0.75f;
  auto* colors = dynamic_cast<VertexColorTag*>(mesh->MakeTag(TAG_VERTEXCOLOR, map));
  // Sized as one ColorRGBA per point and filled in that mode first. The switch to per-polygon
  // colours further down goes by the polygons of the object that holds the tag, so it works only
  // with the tag on the mesh.
  colors->Resize(4, sizeof(ColorRGBA));
  static_cast<ColorRGBA*>(colors->GetDataW())[1] = ColorRGBA{1, 0.5f, 0, 1};
  colors->SetPerPointColor(false);
  auto* texture = dynamic_cast<TextureTag*>(mesh->MakeTag(TAG_TEXTURE, colors));
  texture->SetLink(material);
  texture->SetSize(Vector(50, 50, 50));
  BaseTag* pred = texture;
  // The three selection tags differ only in type; each selects index 1, and pred moves along so
  // that the next tag follows.
  for (Int32 type : {Int32(TAG_POLYGONSELECTION), Int32(TAG_POINTSELECTION), Int32(TAG_EDGESELECTION)}) {
    auto* selection = dynamic_cast<SelectionTag*>(mesh->MakeTag(type, pred));
    selection->GetBaseSelect()->Select(1);
    pred = selection;
  }
  pred = mesh->MakeTag(TAG_DISPLAY, pred);
  pred = mesh->MakeTag(TAG_COMPOSITING, pred);
  BaseTag* phong = mesh->MakeTag(TAG_PHONG, pred);
  phong->GetDataInstance()->SetBool(1001, true);
  phong->GetDataInstance()->SetFloat(1002, 0.7);
  auto* tangents = dynamic_cast<TangentTag*>(mesh->MakeTag(TAG_TANGENT, phong));
  tangents->Resize(4);
  tangents->GetDataW()[3].vr = Vector(0, 0, 2);
  auto* segments = dynamic_cast<SegmentTag*>(mesh->MakeTag(TAG_SEGMENT, tangents));
  segments->Resize(4, 1);
  // One segment that covers all four points, to match the single segment asked for in the resize.
  segments->GetDataW()[0] = Segment{4, true};

  mesh->GetPhongBreakSelection()->Select(2);
  mesh->GetSelectionA()->Select(3);
  // The n-gon gets two edges, each written as polygon index times 4 plus side: 0 * 4 + 1 = 1 is
  // side 1 of polygon 0, and 1 * 4 + 3 = 7 is side 3 of polygon 1.
  NgonArray* ngons = mesh->GetNgonTable();
  ngons->Resize(1);
  ngons->GetNgon(0)->Alloc(2);
  *ngons->GetNgon(0)->GetEdgeAddress(0) = 0 * 4 + 1;
  *ngons->GetNgon(0)->GetEdgeAddress(1) = 1 * 4 + 3;
  return mesh;
}

inline SplineObject* MakeSpline() {
  SplineObject* spline = SplineObject::Alloc(3, SPLINETYPE_CUBIC);
  if (!spline) return nullptr;
  spline->SetName(String("path"));
  spline->GetPoints()[2] = Vector(10, 0, 5);
  // Keeps the three points and adds two segments. Their counts, 2 and 1, add up to the point
  // count.
  spline->ResizeObject(3, 2);
  spline->GetSegments()[0] = Segment{2, false};
  spline->GetSegments()[1] = Segment{1, true};
  spline->GetTangents()[1].vl = Vector(-1, 0, 0);
  return spline;
}

inline BaseDocument* MakeGeometryDocument() {
  BaseDocument* doc = NewSceneDocument();
  if (!doc) return nullptr;
  BaseMaterial* material = Material::Alloc();
  material->SetName(String("brick"));
  doc->InsertMaterial(material);
  // The mesh goes in while the document has no objects, so GetFirstObject below is the mesh and
  // the spline lands after it. Tests reach the spline as GetFirstObject()->GetNext(), so this
  // order must stay.
  doc->InsertObject(MakeTaggedMesh(material), nullptr, nullptr);
  doc->InsertObject(MakeSpline(), nullptr, doc->GetFirstObject());
  return doc;
}

// A save into memory with its answer, its bytes and its error text.
struct Saved {
  Bool ok = false;
  memfile::Bytes file;
  std::string error;
};

inline Saved SaveWithError(BaseDocument* doc) {
  MemoryFile memory;
  Filename name;
  name.SetMemoryWriteMode(&memory);
  Saved saved;
  String error;
  saved.ok = WriteSceneFile(doc, name, 0, &error);
  // The bytes are copied out here because the memory file ends with this function. They are taken
  // after a failed save too, so that a test can check that nothing was written.
  saved.file = memfile::Joined(memory);
  char text[512] = {};
  error.GetCString(text, sizeof(text));
  saved.error = text;
  return saved;
}

// Saves as a program would that writes every object as it is, for files "from elsewhere": the
// check of the library's writer is off while this lives (the reader's is the same service).
struct WriterWithoutCheck {
  // A null answer means no fault, so every node passes.
  WriterWithoutCheck() { Install([](const BaseList2D*) -> const Char* { return nullptr; }); }
  // Puts the GeometryFault check back, not whatever was installed before. Two of these must not be
  // nested: the end of the inner one would switch the check on while the outer one still lives.
  ~WriterWithoutCheck() {
    Install([](const BaseList2D* node) { return GeometryFault(dynamic_cast<const BaseObject*>(node)); });
  }
  // A copy would run the destructor a second time and bring the check back too early.
  WriterWithoutCheck(const WriterWithoutCheck&) = delete;
  WriterWithoutCheck& operator=(const WriterWithoutCheck&) = delete;
  static void Install(const Char* (*fault)(const BaseList2D*)) {
    NodeKindServices services;
    services.geometryFault = fault;
    SetNodeKindServices(services);
  }
};

}  // namespace geomtest
