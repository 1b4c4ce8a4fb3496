// The modeling commands over the document library's polygon objects: the object's arrays are
// copied out, changed by the mesh operations and written back, and the UVW tags follow their
// polygons' corners.
#include "host_modeling.h"

#include <cstring>
#include <new>
#include <vector>

#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "host_mesh_ops.h"

#include "c4d_pointobject.h"

namespace host {

namespace {

using scenedoc::PointObject;
using scenedoc::PolygonObject;
using scenedoc::UVWPolygon;
using scenedoc::UVWTag;

struct Mesh {
  std::vector<Vector> points;
  std::vector<MeshPoly> polygons;
};

Bool ReadMesh(BaseObject* op, Mesh& mesh) {
  const Int32 pc = PointObject::GetPointCountOf(op);
  const Int32 vc = PolygonObject::GetPolygonCountOf(op);
  const Vector* p = PointObject::GetPointsOf(op);
  const scenedoc::CPolygon* v = PolygonObject::GetPolygonsOf(op);
  if ((pc > 0 && p == nullptr) || (vc > 0 && v == nullptr)) return false;
  mesh.points.assign(p, p + pc);
  mesh.polygons.resize(static_cast<size_t>(vc));
  for (Int32 i = 0; i < vc; ++i) {
    // Indices outside the points would be followed by every operation: refuse the object.
    const Int32 idx[4] = {v[i].a, v[i].b, v[i].c, v[i].d};
    for (Int32 k : idx)
      if (k < 0 || k >= pc) return false;
    mesh.polygons[static_cast<size_t>(i)] = MeshPoly{v[i].a, v[i].b, v[i].c, v[i].d};
  }
  return true;
}

// The UVW tags' corners as they were, per tag.
std::vector<std::vector<UVWPolygon>> SaveUvws(BaseObject* op) {
  std::vector<std::vector<UVWPolygon>> saved;
  for (BaseTag* t = op->GetFirstTag(); t != nullptr; t = t->GetNext()) {
    UVWTag* uvw = dynamic_cast<UVWTag*>(t);
    if (uvw == nullptr) continue;
    const UVWPolygon* data = uvw->GetData();
    saved.emplace_back(data, data + (data != nullptr ? uvw->GetCount() : 0));
  }
  return saved;
}

Bool WriteMesh(BaseObject* op, const Mesh& mesh, const std::vector<CornerSource>* sources,
               const std::vector<std::vector<UVWPolygon>>& uvws) {
  const Int32 pc = static_cast<Int32>(mesh.points.size());
  const Int32 vc = static_cast<Int32>(mesh.polygons.size());
  // Arrays of the right size are written in place; only a change of count reallocates them.
  if ((pc != PointObject::GetPointCountOf(op) || vc != PolygonObject::GetPolygonCountOf(op)) &&
      !PolygonObject::ResizeObjectOf(op, pc, vc, -1)) {
    return false;
  }
  Vector* p = PointObject::GetPointsOf(op);
  scenedoc::CPolygon* v = PolygonObject::GetPolygonsOf(op);
  if ((pc > 0 && p == nullptr) || (vc > 0 && v == nullptr)) return false;
  if (pc > 0) std::memcpy(p, mesh.points.data(), sizeof(Vector) * static_cast<size_t>(pc));
  for (Int32 i = 0; i < vc; ++i) {
    const MeshPoly& m = mesh.polygons[static_cast<size_t>(i)];
    v[i] = scenedoc::CPolygon(m.a, m.b, m.c, m.d);
  }
  if (sources == nullptr) return true;
  size_t tagIndex = 0;
  for (BaseTag* t = op->GetFirstTag(); t != nullptr && tagIndex < uvws.size(); t = t->GetNext()) {
    UVWTag* uvw = dynamic_cast<UVWTag*>(t);
    if (uvw == nullptr) continue;
    const std::vector<UVWPolygon>& old = uvws[tagIndex++];
    if (uvw->GetCount() != vc && !uvw->Resize(vc)) return false;
    UVWPolygon* data = uvw->GetDataW();
    for (Int32 i = 0; i < vc && data != nullptr; ++i) {
      const CornerSource& s = (*sources)[static_cast<size_t>(i)];
      scenedoc::UVWEntry corners[4];
      for (Int32 k = 0; k < 4; ++k) {
        const Int32 src = s.polygon[k];
        if (src < 0 || static_cast<size_t>(src) >= old.size()) {
          corners[k] = scenedoc::UVWEntry();
          continue;
        }
        const UVWPolygon& o = old[static_cast<size_t>(src)];
        const scenedoc::UVWEntry* e[4] = {&o.a, &o.b, &o.c, &o.d};
        corners[k] = *e[s.corner[k] & 3];
      }
      data[i] = UVWPolygon{corners[0], corners[1], corners[2], corners[3]};
    }
  }
  return true;
}

Bool Optimize(BaseObject* op, const BaseContainer* bc) {
  const Bool points = bc == nullptr || bc->GetBool(MDATA_OPTIMIZE_POINTS, true);
  const Bool unused = bc == nullptr || bc->GetBool(MDATA_OPTIMIZE_UNUSEDPOINTS, true);
  const Bool polygons = bc == nullptr || bc->GetBool(MDATA_OPTIMIZE_POLYGONS, true);
  const Float64 tolerance = bc != nullptr ? bc->GetFloat(MDATA_OPTIMIZE_TOLERANCE, 0.01) : 0.01;
  Mesh mesh;
  if (!ReadMesh(op, mesh)) return false;
  // A negative or NaN tolerance welds identical positions only.
  WeldPoints(mesh.points, mesh.polygons, tolerance > 0.0 ? tolerance : 0.0, points, unused);
  if (!polygons) return WriteMesh(op, mesh, nullptr, {});
  const auto uvws = SaveUvws(op);
  std::vector<CornerSource> sources;
  RemoveDegenerate(mesh.polygons, sources);
  return WriteMesh(op, mesh, &sources, uvws);
}

}  // namespace

Bool SendModelingCommand(Int32 command, ModelingCommandData& data) {
  BaseObject* op = data.op;
  if (op == nullptr || op->GetType() != scenedoc::OBJECT_POLYGON) return false;
  try {
    switch (command) {
      case MCOMMAND_OPTIMIZE: return Optimize(op, data.bc);
      case MCOMMAND_UNTRIANGULATE: {
        Mesh mesh;
        if (!ReadMesh(op, mesh)) return false;
        const auto uvws = SaveUvws(op);
        const Bool limit = data.bc == nullptr || data.bc->GetBool(MDATA_UNTRIANGULATE_ANGLE, true);
        const Float64 angle =
            data.bc != nullptr ? data.bc->GetFloat(MDATA_UNTRIANGULATE_ANGLE_RAD, 0.0017453292519943296)
                               : 0.0017453292519943296;
        std::vector<CornerSource> sources;
        Untriangulate(mesh.points, mesh.polygons, limit, angle, sources);
        return WriteMesh(op, mesh, &sources, uvws);
      }
      case MCOMMAND_ALIGNNORMALS: {
        Mesh mesh;
        if (!ReadMesh(op, mesh)) return false;
        const auto uvws = SaveUvws(op);
        std::vector<CornerSource> sources;
        AlignNormals(mesh.polygons, sources);
        return WriteMesh(op, mesh, &sources, uvws);
      }
      // The shading follows the phong tag's angle when drawn; nothing is stored to bring up to date.
      case MCOMMAND_PHONGUPDATE: return op->GetTag(scenedoc::TAG_PHONG) != nullptr;
      default: return false;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
}

BaseTag* SetPhongTag(BaseObject* op, Bool angleLimit, Float64 angle) {
  if (op == nullptr) return nullptr;
  while (BaseTag* old = op->GetTag(scenedoc::TAG_PHONG)) {
    old->Remove();
    BaseTag::Free(old);
  }
  BaseTag* tag = op->MakeTag(scenedoc::TAG_PHONG);
  if (tag == nullptr) return nullptr;
  BaseContainer* data = tag->GetDataInstance();
  data->SetBool(1001, angleLimit);
  data->SetFloat(1002, angle);
  return tag;
}

}  // namespace host
