// cPolygon: collecting a group's polygons and building its polygon object.
#include "VEMRO_import_c4d_Polygon.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Light.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_LoaderArrays.h"
#include "VEMRO_import_c4d_Memory.h"
#include "VEMRO_import_c4d_Mesh.h"
#include "VEMRO_import_c4d_Optimize.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_Progress.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_largepages.h"
#include "host_events.h"
#include "host_tags.h"
#include "tolvek_Console.h"

using namespace host;

namespace {
constexpr Int32 kProgressStep = 200;
// Polygons whose UVW polygons or records are given back at once while an object's UVW tag or
// points fill: enough to span large pages of records, few against a large object.
constexpr Int32 kConsumeStretch = 131072;
}  // namespace

Int32 PolygonData::Alloc(Int32 cornerTotal, Int32 polygonTotal) {
  pointCount = polygonCount = 0;
  // The arrays only grow: one object after the other reuses them instead of asking the system
  // for fresh (zeroed) pages every time.
  const size_t corners = static_cast<size_t>(cornerTotal > 0 ? cornerTotal : 0);
  const size_t polygons = static_cast<size_t>(polygonTotal > 0 ? polygonTotal : 0);
  if (entryRoom < polygons) {
    entries.reset(static_cast<PolygonEntry*>(
        scenedoc::AllocLargePageBlock(static_cast<scenedoc::Int>(polygons * sizeof(PolygonEntry)),
                                      scenedoc::LARGE_PAGE_BYTES / 4)));
    entryRoom = entries != nullptr ? polygons : 0;
  }
  if (entryRoom < polygons) {
    Release();
    return BUILD_ERROR_MEMORY;
  }
  cornerLimit = static_cast<Int32>(corners);
  polygonLimit = static_cast<Int32>(polygons);
  return 0;
}

void PolygonData::Free() { pointCount = polygonCount = 0; }

void PolygonData::Release() {
  entries.reset();
  entryRoom = 0;
  pointCount = polygonCount = cornerLimit = polygonLimit = 0;
}

namespace {
// Whether a / b can scale an axis: neither it nor b / a is 0 or not finite. Checked both ways, so
// the points moved into the element's space and the object placed like the element undo each
// other on every axis.
Bool UsableRatio(Float64 a, Float64 b) {
  if (a == 0.0 || b == 0.0) return false;
  const Float64 forth = a / b, back = b / a;
  return forth != 0.0 && back != 0.0 && std::isfinite(forth) && std::isfinite(back);
}
}  // namespace

Float64 SafeRatio(Float64 a, Float64 b) { return UsableRatio(a, b) ? a / b : 1.0; }

String UnscaledAxes(const ElementRecord& e) {
  // In the order of the scale: x, then the second and third components exchanged.
  const struct {
    Float64 a, b;
    const char* name;
  } axes[3] = {{e.third.x, e.second.x, "x"}, {e.third.z, e.second.z, "y"}, {e.third.y, e.second.y, "z"}};
  String names;
  for (const auto& axis : axes) {
    if (UsableRatio(axis.a, axis.b)) continue;
    names = names.Content() ? names + String(", ") + String(axis.name) : String(axis.name);
  }
  return names;
}

Vector ElementSpace::Apply(const Vector& p) const {
  const Vector t = p - position;
  const Vector r(cosA * t.x - sinA * t.z, t.y, sinA * t.x + cosA * t.z);
  return Vector(r.x * scale.x, r.y * scale.y, r.z * scale.z);
}

ElementSpace MakeElementSpace(cLoader* loader, Int32 element, Bool instanceBase) {
  ElementSpace space;
  const std::vector<ElementRecord>& elements = loader->Elements();
  if (element < 0 || element >= static_cast<Int32>(elements.size())) return space;
  const ElementRecord& e = elements[static_cast<size_t>(element)];
  space.position = e.first;
  const Float64 a = -e.angle;
  space.cosA = std::cos(a);
  space.sinA = std::sin(a);
  space.scale = Vector(SafeRatio(e.third.x, e.second.x), SafeRatio(e.third.z, e.second.z),
                       SafeRatio(e.third.y, e.second.y));
  if (instanceBase && e.flag) space.scale.x = -space.scale.x;
  return space;
}

void PlaceLikeElement(BaseObject* op, cLoader* loader, cParameters* p, Int32 element,
                      Bool mirrorAllowed) {
  const std::vector<ElementRecord>& elements = loader->Elements();
  if (op == nullptr || element < 0 || element >= static_cast<Int32>(elements.size())) return;
  const ElementRecord& e = elements[static_cast<size_t>(element)];
  Vector position = e.first;
  if (p->centerAtOrigin || p->offsetFlag) position = position - p->center;
  Vector scale(SafeRatio(e.second.x, e.third.x), SafeRatio(e.second.z, e.third.z),
               SafeRatio(e.second.y, e.third.y));
  if (mirrorAllowed && e.flag) scale.x = -scale.x;
  op->SetRelPos(position);
  op->SetRelRot(Vector(e.angle, 0.0, 0.0));
  op->SetRelScale(scale);
}

cPolygon::cPolygon(cLoader* loader, cParameters* parameters, cAttrib* attrib, cMemory* memory,
                   cImportStatistics* statistics, cLight* light)
    : _loader(loader),
      _parameters(parameters),
      _attrib(attrib),
      _memory(memory),
      _statistics(statistics),
      _light(light),
      _optimize(new (std::nothrow) cOptimize(parameters)) {}

cPolygon::~cPolygon() = default;

void cPolygon::AddPolygon(Int32 number) {
  const PolygonRecord& r = _loader->Polygons()[static_cast<size_t>(number)];
  // Indices come from the file: a polygon that names a point, shader or UVW set outside its
  // array is left out rather than read past the array. The import reported the shader indices
  // before building; the reader has checked the points and the UVW count.
  const Int32 points = _loader->PointCount();
  Bool inside = r.shaderIndex >= 0 && r.shaderIndex < static_cast<Int32>(_loader->Shaders().size());
  inside = inside && (!_parameters->importUvw || number < _loader->UvwCount());
  for (Int32 k = 0; k < r.Corners() && inside; ++k)
    inside = r.points[k] >= 0 && r.points[k] < points;
  if (!inside) return;
  _data.entries[_data.polygonCount].polygonNumber = number;
  _data.pointCount += r.Corners();
  ++_data.polygonCount;
}

Int32 cPolygon::CollectPolygons(Int32 shader) {
  const Bool all = _parameters->flag12203 || _parameters->materialSplit;
  const IndexArray& list = _memory->IndexList();
  const Int32 count = _memory->IndexCount();
  const std::vector<PolygonRecord>& polygons = _loader->Polygons();
  const Int32 grouped = _memory->GetGroupedPolygons();
  const Bool instance = _parameters->instancePass;
  const Int32 base = instance ? _instancePass : _normalPass;
  const Int32 total =
      instance ? grouped : static_cast<Int32>(polygons.size()) - grouped;
  Int32 taken = 0;
  for (Int32 i = 0; i < count; ++i) {
    const Int32 number = list[static_cast<size_t>(i)];
    if (number < 0 || number >= static_cast<Int32>(polygons.size())) continue;
    if (!all && polygons[static_cast<size_t>(number)].shaderIndex != shader) continue;
    // The arrays are sized by the caller's totals; a list longer than promised is cut there.
    if (_data.polygonCount >= _data.polygonLimit ||
        _data.pointCount + polygons[static_cast<size_t>(number)].Corners() > _data.cornerLimit) {
      break;
    }
    AddPolygon(number);
    if (i % kProgressStep == 0) {
      SetStatusPercent(base + taken, total);
      if (CheckUserBreak()) return BUILD_CANCELLED;
    }
    ++taken;
  }
  SetStatusPercent(base + taken, total);
  if (CheckUserBreak()) return BUILD_CANCELLED;
  (instance ? _instancePass : _normalPass) += taken;
  return 0;
}

BaseObject* cPolygon::FindUpdateObject(BaseObject* parent, const String& name) {
  if (parent == nullptr) return nullptr;
  auto indexed = _updateObjects.find(parent);
  if (indexed == _updateObjects.end()) {
    indexed = _updateObjects.emplace(parent, NameMap<UpdateCandidates>()).first;
    for (BaseObject* op = parent->GetDown(); op != nullptr; op = op->GetNext())
      if (op->GetType() == ID_OBJECT_POLYGON) indexed->second[NameKey(op->GetName())].objects.push_back(op);
  }
  auto found = indexed->second.find(NameKey(name));
  if (found == indexed->second.end()) return nullptr;
  // The first empty one of the name, as a walk over the children from the first would find it.
  UpdateCandidates& c = found->second;
  while (c.filled < c.objects.size() &&
         (MeshPointCount(c.objects[c.filled]) != 0 || MeshPolygonCount(c.objects[c.filled]) != 0)) {
    ++c.filled;
  }
  return c.filled < c.objects.size() ? c.objects[c.filled] : nullptr;
}

Bool cPolygon::IsUpdateLocked(BaseObject* parent, BaseObject* existing) const {
  if (existing != nullptr && cAttrib::HasNoUpdateTag(existing)) return true;
  if (cAttrib::HasImporterTag(parent)) return false;
  for (BaseObject* op = parent; op != nullptr; op = op->GetUp()) {
    if (op->GetTag(vemro::ID_SETTINGS_TAG) != nullptr) return false;
    if (cAttrib::HasNoUpdateTag(op)) return !cAttrib::HasImporterTag(op);
  }
  return false;
}

Int32 cPolygon::CreatePolygonObject(const String& name, Int32 layer,
                                    BaseObject* parent, Int32 cornerTotal, Int32 polygonTotal,
                                    Int32 shader, Int32 element, Bool instanceBase) {
  Int32 code = _data.Alloc(cornerTotal, polygonTotal);
  if (code != 0) return code;
  code = CollectPolygons(shader);
  if (code != 0) return code;

  BaseObject* op = nullptr;
  Bool isNew = false;
  Int32 objectPoints = _data.pointCount;
  // However the object ends, the scene points' marks are cleared for the next one.
  struct ClearAtExit {
    cPolygon* polygon;
    ~ClearAtExit() { polygon->ClearScenePointMarks(); }
  } clearAtExit{this};
  if (_data.pointCount > 0 && _data.polygonCount > 0) {
    code = NumberScenePoints(&objectPoints);
    if (code != 0) return code;
  }
  if (_data.pointCount > 0 && _data.polygonCount > 0) {
    // After a loss the import fails as out of memory: an object named from a text the loss cut
    // short is not told.
    if (_attrib->MemoryLost()) return BUILD_ERROR_MEMORY;
    ConsolePrint("%s", vemro::RULE_LINE);
    const std::vector<AcShader>& shaders = _loader->Shaders();
    if (shader >= 0 && shader < static_cast<Int32>(shaders.size()))
      ConsolePrintString(String("Material name:  ") + shaders[static_cast<size_t>(shader)].name);
    ConsolePrintString(String("Polygon Name:   ") + name);

    if (_parameters->importMode == 2) {
      op = FindUpdateObject(parent, name);
      if (IsUpdateLocked(parent, op)) return 0;
    }
    if (op == nullptr) {
      op = AllocPolygonObject(objectPoints, _data.polygonCount);
      if (op == nullptr) return BUILD_ERROR_POLYGON_OBJECT;
      isNew = true;
      if (MakePluginTag(op, vemro::ID_NEWNULL_TAG) == nullptr) {
        BaseObject::Free(op);
        return BUILD_ERROR_MARKER_TAG;
      }
    }
    code = FillPolygonObject(op, name, objectPoints);
    if (code != 0) {
      if (isNew) BaseObject::Free(op);
      return code;
    }
    if (_parameters->instancePass)
      MoveToElementSpace(op, element, instanceBase);
    else if (_parameters->centerAtOrigin)
      MoveByCentre(op);
    if (isNew) {
      _attrib->InsertFirstChild(op, parent);
      EventAdd();
    }
    if (_parameters->usePhong && isNew && _optimize != nullptr &&
        !_optimize->ApplyPhong(op)) {
      return BUILD_ERROR_PHONG;
    }
    if (_parameters->materialGroups && _parameters->assignMaterials && isNew &&
        !_parameters->flag12203 && _parameters->materialTarget == 1) {
      code = _attrib->AssignMaterial(op, shader);
      if (code != 0) return code;
    }
    if (layer >= 0 && _parameters->groupByLayer && !instanceBase) {
      code = _attrib->AssignLayer(op, layer);
      if (code != 0) return code;
    }
  }

  const std::vector<ElementRecord>& elements = _loader->Elements();
  if (_parameters->flag12203 && element >= 0 &&
      element < static_cast<Int32>(elements.size()) &&
      elements[static_cast<size_t>(element)].lightFlag && _light != nullptr) {
    if (op == nullptr) {
      op = _attrib->GetGroupNull(name, parent);
      if (op == nullptr) return BUILD_ERROR_GROUP_NULL;
      if (cAttrib::HasNoUpdateTag(op)) return 0;
      if (!instanceBase) SetElementPlacement(op, element, instanceBase);
    }
    code = _light->CreateElementLights(op, element, instanceBase, name);
    if (code != 0) return code;
  }
  _data.Free();
  return 0;
}

// The exact weld that follows the fill keeps, of the points that share a position, the first in
// point order and numbers the kept ones in that order. Taking a scene point once, where a polygon
// first names it, keeps the order in which positions first appear: the weld then gives the same
// points and polygons as from a point per corner, from a fraction of the points.
// Numbers the scene points that the collected polygons name, in the order they are first named.
// _scenePointOf gets the scene point of each number: what the fill copies, and every mark set.
Int32 cPolygon::NumberScenePoints(Int32* count) {
  const size_t scenePoints = static_cast<size_t>(_loader->PointCount());
  try {
    if (_objectPointOf.size() != scenePoints) _objectPointOf.assign(scenePoints, -1);
    // Room for every point the polygons can name, so the walk below allocates nothing.
    _scenePointOf.clear();
    _scenePointOf.reserve(std::min(scenePoints, static_cast<size_t>(_data.pointCount)));
  } catch (const std::bad_alloc&) {
    _objectPointOf = IndexArray();
    return BUILD_ERROR_MEMORY;
  }
  const std::vector<PolygonRecord>& records = _loader->Polygons();
  for (Int32 i = 0; i < _data.polygonCount; ++i) {
    const PolygonRecord& r = records[static_cast<size_t>(_data.entries[i].polygonNumber)];
    for (Int32 k = 0; k < r.Corners(); ++k) {
      Int32& number = _objectPointOf[static_cast<size_t>(r.points[k])];
      if (number >= 0) continue;
      number = static_cast<Int32>(_scenePointOf.size());
      _scenePointOf.push_back(r.points[k]);
    }
  }
  *count = static_cast<Int32>(_scenePointOf.size());
  return 0;
}

void cPolygon::ClearScenePointMarks() {
  for (const Int32 point : _scenePointOf) _objectPointOf[static_cast<size_t>(point)] = -1;
  _scenePointOf.clear();
}

Int32 cPolygon::FillPolygonObject(BaseObject* op, const String& name, Int32 objectPoints) {
  _statistics->points += _data.pointCount;
  _statistics->polygons += _data.polygonCount;
  ConsolePrint("Polygon datas:  %d | %d", static_cast<int>(_data.pointCount),
               static_cast<int>(_data.polygonCount));
  if (name.Content()) op->SetName(name);
  if ((MeshPointCount(op) != objectPoints || MeshPolygonCount(op) != _data.polygonCount) &&
      !ResizeMesh(op, objectPoints, _data.polygonCount))
    return BUILD_ERROR_POLYGON_OBJECT;
  Vector* points = MeshPoints(op);
  MeshPolygon* polygons = MeshPolygons(op);
  if (points == nullptr || polygons == nullptr) return BUILD_ERROR_POLYGON_OBJECT;
  const cLoader& scene = *_loader;
  const std::vector<PolygonRecord>& records = _loader->Polygons();
  // The UVW tag is filled before the points: it is the UVW polygons' last reader and gives them
  // back as it fills, so the points take their place. It goes onto the object once the points
  // are in, where it always went.
  BaseTag* tag = nullptr;
  Int32 code = FillUvwTag(&tag);
  if (code != 0) return code;
  // The fill is the records' last reader: they are given back a stretch at a time behind it.
  const Int32* numbers = reinterpret_cast<const Int32*>(_data.entries.get());
  Int32 consumed = 0;
  const auto consumeUpTo = [this, numbers, &consumed](Int32 i) {
    if (i - consumed < kConsumeStretch) return;
    _loader->ConsumePolygons(numbers + consumed, i - consumed);
    consumed = i;
  };
  // As many points as corners means no scene point is named twice: the numbering is then the
  // corners' own order, and the fill below is the same.
  if (objectPoints != _data.pointCount) {
    const Int32* from = _scenePointOf.data();
    for (Int32 i = 0; i < _data.polygonCount; ++i) {
      consumeUpTo(i);
      const PolygonRecord& r = records[static_cast<size_t>(_data.entries[i].polygonNumber)];
      const Int32 c = _objectPointOf[static_cast<size_t>(r.points[2])];
      polygons[i] = MeshPolygon{_objectPointOf[static_cast<size_t>(r.points[0])],
                                _objectPointOf[static_cast<size_t>(r.points[1])], c,
                                r.Corners() == 3 ? c : _objectPointOf[static_cast<size_t>(r.points[3])]};
    }
    _loader->ConsumePolygons(numbers + consumed, _data.polygonCount - consumed);
    constexpr Int32 kAhead = 16;
    for (Int32 j = 0; j < objectPoints; ++j) {
      if (j + kAhead < objectPoints) scene.PrefetchPoint(from[j + kAhead]);
      points[j] = scene.PointAt(from[j]);
    }
  } else {
    // Every polygon's corners get points of their own, in order (AddPolygon checked the indices).
    // The scene's points are read in the order the polygons name them: those of a polygon a few
    // ahead are fetched while this one is copied.
    constexpr Int32 kAhead = 8;
    Int32 first = 0;
    for (Int32 i = 0; i < _data.polygonCount; ++i) {
      consumeUpTo(i);
      if (i + kAhead < _data.polygonCount) {
        const PolygonRecord& ahead = records[static_cast<size_t>(_data.entries[i + kAhead].polygonNumber)];
        for (Int32 k = 0; k < ahead.Corners(); ++k) scene.PrefetchPoint(ahead.points[k]);
      }
      const PolygonRecord& r = records[static_cast<size_t>(_data.entries[i].polygonNumber)];
      const Int32 corners = r.Corners();
      for (Int32 k = 0; k < corners; ++k) points[first + k] = scene.PointAt(r.points[k]);
      polygons[i] = MeshPolygon{first, first + 1, first + 2, first + (corners == 3 ? 2 : 3)};
      first += corners;
    }
    _loader->ConsumePolygons(numbers + consumed, _data.polygonCount - consumed);
  }
  PlaceUvwTag(op, tag);
  // The normals command turns a polygon to agree with the neighbours it shares an edge with.
  // Filled with a point per corner, as the weld receives them, the polygons share no edge and it
  // turns none; filled with their shared scene points they would be turned. So it runs on a fill
  // of a point per corner only, where it changes nothing, as it always has.
  if (objectPoints == _data.pointCount) {
    code = ApplyNormalsCommand(op);
    if (code != 0) return code;
  }
  if (_optimize == nullptr || !_optimize->RunOptimize(op, true)) return BUILD_ERROR_WELD;
  op->Message(MSG_UPDATE, nullptr);
  EventAdd();
  return 0;
}

Int32 cPolygon::ApplyNormalsCommand(BaseObject* op) {
  if (_parameters->normalsCommand && _optimize != nullptr && !_optimize->RunNormals(op))
    return BUILD_ERROR_NORMALS;
  return 0;
}

Bool cPolygon::TextureAngle(Int32 shader, Float64* angle) const {
  const Int32 mode = _attrib->GetMaterialMode();
  const std::vector<AcInternalShader>& internals = _loader->InternalShaders();
  const auto internalAngle = [&]() {
    if (shader < 0 || shader >= static_cast<Int32>(internals.size())) return false;
    const AcInternalShader& r = internals[static_cast<size_t>(shader)];
    if (!r.hasSurface) return false;
    *angle = r.angle;
    return true;
  };
  if (mode == MATERIAL_MODE_INTERNAL) return internalAngle();
  if (mode != MATERIAL_MODE_ENGINE) return false;
  std::vector<C4DMaterialInfo>& infos = _attrib->MaterialInfos();
  if (shader < 0 || shader >= static_cast<Int32>(infos.size())) return internalAngle();
  const C4DMaterialInfo& info = infos[static_cast<size_t>(shader)];
  if (!info.fromLibrary) return internalAngle();
  if (!info.sizeComplete) return false;
  *angle = info.angle;
  return true;
}

Int32 cPolygon::FillUvwTag(BaseTag** made) {
  *made = nullptr;
  if (!_parameters->importUvw) return 0;
  BaseTag* tag = AllocUvwTag(_data.polygonCount);
  if (tag == nullptr) return BUILD_ERROR_UVW_TAG;
  const Int32 uvws = _loader->UvwCount();
  // The rotation of the previous polygon's shader: an object's polygons mostly share one.
  Bool haveShader = false;
  Int32 lastShader = -1;
  Bool rotate = false;
  Float64 ct = 1.0, st = 0.0;
  const std::vector<PolygonRecord>& records = _loader->Polygons();
  // The UVW polygons read so far are given back while the tag fills, a stretch at a time: the
  // tag's pages then take the place of theirs instead of coming on top of them.
  const Int32* numbers = reinterpret_cast<const Int32*>(_data.entries.get());
  Int32 consumed = 0;
  // The corners go into the tag a run of polygons at a time, from a buffer that stays in cache.
  constexpr Int32 kRun = 64;
  static_assert(kConsumeStretch % kRun == 0, "the records are given back between runs");
  MeshUv run[kRun];
  for (Int32 first = 0; first < _data.polygonCount; first += kRun) {
    if (first - consumed == kConsumeStretch) {
      _loader->ConsumeUvws(numbers + consumed, first - consumed);
      consumed = first;
    }
    const Int32 count = std::min(kRun, _data.polygonCount - first);
    for (Int32 j = 0; j < count; ++j) {
      Float64* uv = run[j].uv;
      const Int32 number = numbers[first + j];
      // Without a UVW polygon the corners stay 0, 0 as the new tag has them.
      if (number < 0 || number >= uvws) {
        std::fill(uv, uv + 8, 0.0);
        continue;
      }
      const PolygonRecord& r = records[static_cast<size_t>(number)];
      const Int32 corners = r.Corners();
      _loader->UvwPairsAt(number, uv);
      if (!haveShader || r.shaderIndex != lastShader) {
        haveShader = true;
        lastShader = r.shaderIndex;
        Float64 t = 0.0;
        rotate = TextureAngle(r.shaderIndex, &t);
        ct = std::cos(t);
        st = std::sin(t);
      }
      // A triangle's fourth corner is 0, 0 whatever its UVW polygon holds, and is not turned; a
      // quadrangle's missing fourth is 0, 0 turned.
      if (corners != 4) uv[6] = uv[7] = 0.0;
      if (rotate) {
        for (Int32 k = 0; k < 2 * corners; k += 2) {
          const Float64 x = uv[k], y = uv[k + 1];
          uv[k] = x * ct - y * st;
          uv[k + 1] = x * st + y * ct;
        }
      }
    }
    SetUvwPolygons(tag, first, count, run);
  }
  _loader->ConsumeUvws(numbers + consumed, _data.polygonCount - consumed);
  *made = tag;
  return 0;
}

void cPolygon::PlaceUvwTag(BaseObject* op, BaseTag* tag) {
  while (BaseTag* old = op->GetTag(ID_TAG_UVW)) {
    old->Remove();
    BaseTag::Free(old);
  }
  if (tag == nullptr) return;
  _attrib->InsertTagLast(op, tag);
  tag->Message(MSG_UPDATE, nullptr);
  EventAdd();
}

void cPolygon::MoveToElementSpace(BaseObject* op, Int32 element, Bool instanceBase) {
  Vector* points = MeshPoints(op);
  if (points != nullptr) {
    const ElementSpace space = MakeElementSpace(_loader, element, instanceBase);
    const Int32 n = MeshPointCount(op);
    for (Int32 i = 0; i < n; ++i) points[i] = space.Apply(points[i]);
  } else {
    return;
  }
  if (_parameters->flag12203 && !instanceBase)
    SetElementPlacement(op, element, instanceBase);
  op->Message(MSG_UPDATE, nullptr);
}

void cPolygon::SetElementPlacement(BaseObject* op, Int32 element, Bool instanceBase) {
  PlaceLikeElement(op, _loader, _parameters, element, instanceBase);
}

void cPolygon::MoveByCentre(BaseObject* op) {
  Vector* points = MeshPoints(op);
  const Int32 n = MeshPointCount(op);
  for (Int32 i = 0; i < n && points != nullptr; ++i) points[i] = points[i] - _parameters->center;
  op->Message(MSG_UPDATE, nullptr);
}
