// cHierarchy: cuts the scene's polygons by material, story, class, layer and element into group
// nulls and polygon objects, builds the separate objects and instances of the element groups,
// and starts the optimisation pass.
#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "VEMRO_import_c4d_LoaderArrays.h"
#include "VEMRO_import_c4d_Polygon.h"
#include "host_types.h"

class cAttrib;
class cLight;
class cLoader;
class cMemory;
class cParameters;
struct cInstanceRecord;

class cHierarchy {
 public:
  cHierarchy(cLoader* loader, cParameters* parameters, cAttrib* attrib, cMemory* memory,
             cLight* light);
  ~cHierarchy();
  cHierarchy(const cHierarchy&) = delete;
  cHierarchy& operator=(const cHierarchy&) = delete;

  // False when a part it builds with could not be made: without the optimiser, polygon objects
  // would lose their phong and normals.
  host::Bool Ready() const { return _polygon != nullptr && _polygon->Optimizer() != nullptr; }
  host::Int32 BuildHierarchy();
  host::Int32 CreateObjects();
  // The optimisation pass over the import's tree; 0 or an error code.
  host::Int32 Optimize(host::BaseObject* root, host::Int32 total);
  const cImportStatistics& Statistics() const { return _statistics; }

  // layer: the reader's layer the group's objects go on, -1 for none.
  host::Int32 CreatePolygonsForGroup(const host::String& name, host::Int32 layer,
                                     host::BaseObject* parent, host::Int32 element,
                                     host::Int32 shader, host::Bool instanceBase);

 private:
  // Story, class, layer, element and shader of a leaf; -1 where the grouping does not fix it.
  using LeafKey = std::array<host::Int32, 5>;
  struct LeafKeyHash {
    size_t operator()(const LeafKey& k) const;
  };

  void ShiftRoot();
  void BucketPolygons(host::Bool byShader);
  const IndexArray* Leaf(host::Int32 story, host::Int32 cls, host::Int32 layer,
                                       host::Int32 element, host::Int32 shader) const;
  const IndexArray& ElementsOf(host::Int32 story, host::Int32 cls,
                                             host::Int32 layer) const;
  void SetWorkingList(const IndexArray& polygons);
  void SetWorkingList(const host::Int32* polygons, host::Int32 count);
  host::Int32 NextLevel(host::Int32 after) const;

  host::Int32 GroupByStory(host::BaseObject* parent, host::Bool nulls);
  host::Int32 GroupByClass(host::BaseObject* parent, host::Bool nulls, const host::String& prefix,
                           host::Int32 story);
  host::Int32 GroupByLayer(host::BaseObject* parent, const host::String& prefix,
                           host::Int32 story, host::Int32 cls);
  host::Int32 GroupByElement(host::BaseObject* parent, const host::String& prefix,
                             host::Int32 story, host::Int32 cls, host::Int32 layer);
  host::Int32 GroupAll();
  host::Int32 GroupByMaterial(host::BaseObject* root);
  host::Int32 GroupMaterialByStory(host::BaseObject* parent, host::Int32 shader);
  host::Int32 GroupMaterialByClass(host::BaseObject* parent, const host::String& prefix,
                                   host::Int32 shader, host::Int32 story);
  host::Int32 GroupMaterialByLayer(host::BaseObject* parent, const host::String& prefix,
                                   host::Int32 shader, host::Int32 story, host::Int32 cls);
  host::Int32 GroupMaterialByElement(host::BaseObject* parent, const host::String& prefix,
                                     host::Int32 shader, host::Int32 story, host::Int32 cls,
                                     host::Int32 layer);
  host::Int32 PlainLevel(host::Int32 level, host::BaseObject* parent, host::Bool nulls,
                         const host::String& prefix, host::Int32 story, host::Int32 cls);
  host::Int32 MaterialLevel(host::Int32 level, host::BaseObject* parent,
                            const host::String& prefix, host::Int32 shader, host::Int32 story,
                            host::Int32 cls);

  host::Int32 CreateObject(host::BaseObject* parent, host::Int32 group, host::Int32 position,
                           host::Bool isBase);
  host::Int32 CreateInstance(host::BaseObject* bases, host::BaseObject* instances,
                             host::Int32 group);
  void PlaceElementObject(host::BaseObject* op, host::Int32 element, host::Bool mirrorAllowed);
  // One console line for each element of the group whose size leaves an axis unscaled.
  void ReportUnscaledElements(const cInstanceRecord& group) const;
  void ShiftKeptObject(host::BaseObject* op);
  host::BaseObject* TopNull(host::Int32 resource, host::Int32* code);

  cLoader* _loader;
  cParameters* _parameters;
  cAttrib* _attrib;
  cMemory* _memory;
  cLight* _light;
  cImportStatistics _statistics;
  std::unique_ptr<cPolygon> _polygon;
  std::unordered_map<LeafKey, IndexArray, LeafKeyHash> _leaves;
  // The free elements with polygons of each story, class and layer leaf, in reader order.
  std::unordered_map<LeafKey, IndexArray, LeafKeyHash> _elementLeaves;
  IndexArray _shaderScratch;
};
