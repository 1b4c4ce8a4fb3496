// cPolygon: one group of scene polygons (all of an element, or those of one shader) into one
// host polygon object with points, polygons, UVWs, normals and a weld, placed and given its
// material, layer and lights.
#pragma once

#include <cstdlib>
#include <memory>
#include <vector>

#include "VEMRO_import_c4d_LoaderArrays.h"
#include "VEMRO_import_c4d_NameMap.h"
#include "host_types.h"

class cAttrib;
class cLight;
class cLoader;
class cMemory;
class cOptimize;
class cParameters;
struct cImportStatistics;
struct ElementRecord;

// A polygon taken into an object: its number in the scene's polygons, which also picks its UVW
// polygon. Its corner count, corners and shader are the record's own, and its object corners
// follow from the polygons before it, so the entry holds nothing else.
struct PolygonEntry {
  host::Int32 polygonNumber;
};
// The reader is handed an object's entries as an array of polygon numbers.
static_assert(sizeof(PolygonEntry) == sizeof(host::Int32), "an entry is its polygon number");

// The working array of one object: its entries, in order, on large pages (AllocLargePageBlock).
// The object's points follow from the polygons, corner by corner, so no array of point
// references is kept.
struct PolygonData {
  struct FreeBlock {
    void operator()(void* block) const { std::free(block); }
  };
  std::unique_ptr<PolygonEntry[], FreeBlock> entries;
  size_t entryRoom = 0;
  host::Int32 pointCount = 0;
  host::Int32 polygonCount = 0;
  host::Int32 cornerLimit = 0;  // room promised by the caller's totals
  host::Int32 polygonLimit = 0;

  host::Int32 Alloc(host::Int32 cornerTotal, host::Int32 polygonTotal);
  // Empties the array for the next object; Release gives its memory back.
  void Free();
  void Release();
};

// Running point and polygon totals of one import.
struct cImportStatistics {
  host::Int64 points = 0;
  host::Int64 polygons = 0;
};

class cPolygon {
 public:
  cPolygon(cLoader* loader, cParameters* parameters, cAttrib* attrib, cMemory* memory,
           cImportStatistics* statistics, cLight* light);
  ~cPolygon();
  cPolygon(const cPolygon&) = delete;
  cPolygon& operator=(const cPolygon&) = delete;

  // layer: the reader's layer the object goes on, -1 for none.
  host::Int32 CreatePolygonObject(const host::String& name, host::Int32 layer,
                                  host::BaseObject* parent, host::Int32 cornerTotal,
                                  host::Int32 polygonTotal, host::Int32 shader,
                                  host::Int32 element, host::Bool instanceBase);
  cOptimize* Optimizer() const { return _optimize.get(); }
  // The normals command on a filled object when it is switched on: 0 or BUILD_ERROR_NORMALS.
  host::Int32 ApplyNormalsCommand(host::BaseObject* op);
  void SetElementPlacement(host::BaseObject* op, host::Int32 element, host::Bool instanceBase);

 private:
  host::Int32 CollectPolygons(host::Int32 shader);
  void AddPolygon(host::Int32 number);
  host::BaseObject* FindUpdateObject(host::BaseObject* parent, const host::String& name);
  host::Bool IsUpdateLocked(host::BaseObject* parent, host::BaseObject* existing) const;
  host::Int32 NumberScenePoints(host::Int32* count);
  void ClearScenePointMarks();
  host::Int32 FillPolygonObject(host::BaseObject* op, const host::String& name,
                                host::Int32 objectPoints);
  // A new UVW tag for the collected polygons, filled; none (and 0) when UVWs are not imported,
  // BUILD_ERROR_UVW_TAG when it cannot be had.
  host::Int32 FillUvwTag(host::BaseTag** tag);
  // Puts the tag last on the object in place of the UVW tags it has (an update's).
  void PlaceUvwTag(host::BaseObject* op, host::BaseTag* tag);
  void MoveToElementSpace(host::BaseObject* op, host::Int32 element, host::Bool instanceBase);
  void MoveByCentre(host::BaseObject* op);
  host::Bool TextureAngle(host::Int32 shader, host::Float64* angle) const;

  cLoader* _loader;
  cParameters* _parameters;
  cAttrib* _attrib;
  cMemory* _memory;
  cImportStatistics* _statistics;
  cLight* _light;
  std::unique_ptr<cOptimize> _optimize;
  PolygonData _data;
  // When the object's points are the scene points its polygons name: each scene point's number
  // in the object (-1: none yet; only the entries of the last object are ever set, and they are
  // cleared again after it), and the scene point of each object point in order.
  IndexArray _objectPointOf;
  IndexArray _scenePointOf;
  host::Int32 _normalPass = 0;
  host::Int32 _instancePass = 0;
  // Update mode: a parent's polygon children by name in child order, and how many of the first
  // ones were found filled (an object is only filled while the hierarchy is built, never emptied).
  struct UpdateCandidates {
    std::vector<host::BaseObject*> objects;
    size_t filled = 0;
  };
  std::unordered_map<host::BaseObject*, NameMap<UpdateCandidates>> _updateObjects;
};

// The element's placement as a transform of world points into its own space.
struct ElementSpace {
  host::Vector position;
  host::Float64 cosA = 1.0, sinA = 0.0;
  host::Vector scale{1.0, 1.0, 1.0};
  host::Vector Apply(const host::Vector& p) const;
};
ElementSpace MakeElementSpace(cLoader* loader, host::Int32 element, host::Bool instanceBase);
// Position, rotation and scale of an object placed like the element.
void PlaceLikeElement(host::BaseObject* op, cLoader* loader, cParameters* parameters,
                      host::Int32 element, host::Bool mirrorAllowed);
// a / b, or 1 when that or b / a is 0 or not finite: a size vector with a zero (or broken)
// component leaves that axis unscaled, whichever way round the ratio is taken.
host::Float64 SafeRatio(host::Float64 a, host::Float64 b);
// The axes ("x, z") the element's size vectors leave unscaled; empty when they scale every axis.
host::String UnscaledAxes(const ElementRecord& element);
