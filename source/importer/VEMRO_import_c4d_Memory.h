// cMemory: the index tables scene building works from, made from the reader's flat arrays: the
// polygon records of each element and of each shader, polygon counts per story and per class and
// shader, a working list, and the instance statistics (placement names that occur repeatedly and
// the groups the user picked from them).
#pragma once

#include <string>
#include <vector>

#include "VEMRO_import_c4d_LoaderArrays.h"
#include "c4d_string.h"
#include "scenedoc_types.h"

class cLoader;
namespace scenedoc {
class BaseObject;
}

enum : scenedoc::Int32 {
  MEMORY_ERROR_ALLOC = 10005,
  MEMORY_ERROR_GROUPS = 10025,  // the selection or an element count does not match the groups
};

// Resource strings naming the two group nulls of an earlier import.
enum : scenedoc::Int32 {
  INSTANCE_GROUP_OBJECTS = 13002,
  INSTANCE_GROUP_UPDATED = 13004,
};

// Update mode's view of the earlier import; the plug-in implements it over the host document.
class cInstanceScene {
 public:
  virtual ~cInstanceScene() = default;
  // The null child of the update root named by the resource string, or null.
  virtual scenedoc::BaseObject* FindGroupNull(scenedoc::Int32 resourceId) = 0;
  // True when the group holds an object of that name; noUpdate tells that the object carries the
  // no-update tag.
  virtual scenedoc::Bool FindObject(scenedoc::BaseObject* group, const scenedoc::String& name,
                                    scenedoc::Bool* noUpdate) = 0;
};

struct InstanceGroup {
  // The row's name, the one the group's objects take: the name as read, or, where another group
  // of the scene reads the same, that name numbered.
  scenedoc::String name;
  scenedoc::String readName;  // the name as read where name differs from it; else empty
  std::u16string key;         // what the scene holds, which tells the groups apart
  std::string bytes;          // the scene's name where the name read does not give it back
  scenedoc::Int32 classIndex = 0;  // of the first element with the name
  scenedoc::Int32 count = 0;       // elements with the name
  scenedoc::Bool asObject = false;    // found under the 13002 group; set by the instance dialog
  scenedoc::Bool asInstance = false;  // found under the 13004 group; set by the instance dialog
  scenedoc::Bool noUpdate = false;    // that object carries the no-update tag
};

// The elements of one group marked in the instance dialog, made after it closes.
struct cInstanceRecord {
  scenedoc::String name;
  scenedoc::Int32 fill = 0;
  scenedoc::Int32 capacity = 0;
  std::vector<scenedoc::Int32> elements;
  scenedoc::Int32 kind = 1;  // 2 for an updated group
  scenedoc::Bool noUpdate = false;
};

class cMemory {
 public:
  // importMode 2 is an update, which looks names up in the scene (null scene: nothing found).
  cMemory(cLoader* loader, scenedoc::Int32 importMode = 1, cInstanceScene* scene = nullptr);
  ~cMemory();
  cMemory(const cMemory&) = delete;
  cMemory& operator=(const cMemory&) = delete;

  scenedoc::Int32 BuildElementIndex();
  scenedoc::Int32 BuildMaterialIndex();
  scenedoc::Int32 BuildStoryCounts();
  scenedoc::Int32 BuildClassCounts();
  // The groups of the placed elements, one per name the scene holds; names that read the same
  // are told apart (see InstanceGroup::name).
  scenedoc::Int32 BuildInstances();
  scenedoc::Int32 BuildInstanceGroups();
  // Room in the working list for the element's polygons; the list's count starts at 0.
  scenedoc::Int32 AllocIndexList(scenedoc::Int32 element);
  void FreeIndexList();
  scenedoc::Bool FindInstanceObject(const scenedoc::String& name, scenedoc::Int32 record);

  // Polygon record indices of an element or a shader; null (count 0) when it has none.
  const scenedoc::Int32* GetElementList(scenedoc::Int32 element, scenedoc::Int32* count) const;
  const scenedoc::Int32* GetMaterialList(scenedoc::Int32 shader, scenedoc::Int32* count) const;
  // Polygons of a story or class with a shader; 0 outside the tables.
  scenedoc::Int32 GetStoryCount(scenedoc::Int32 story, scenedoc::Int32 shader) const;
  scenedoc::Int32 GetClassCount(scenedoc::Int32 cls, scenedoc::Int32 shader) const;

  IndexArray& IndexList() { return _indexList; }
  scenedoc::Int32& IndexCount() { return _indexCount; }

  std::vector<InstanceGroup>& Names() { return _names; }
  scenedoc::Int32 GetNameCount() const { return static_cast<scenedoc::Int32>(_names.size()); }
  scenedoc::Int32& MarkedGroupCount() { return _markedGroupCount; }
  scenedoc::Int32 GetKind1Groups() const { return _kind1Groups; }
  scenedoc::Int32 GetKind2Groups() const { return _kind2Groups; }
  scenedoc::Int32 GetGroupedPolygons() const { return _groupedPolygons; }
  const std::vector<cInstanceRecord>& Groups() const { return _groups; }

 private:
  cLoader* _loader;
  scenedoc::Int32 _importMode;
  cInstanceScene* _scene;
  scenedoc::BaseObject* _updatedGroup = nullptr;  // under resource 13004
  scenedoc::BaseObject* _objectGroup = nullptr;   // under resource 13002
  scenedoc::Bool _updatedLooked = false;
  scenedoc::Bool _objectLooked = false;

  // Polygon record indices grouped by element or shader, all groups in one array: group g holds
  // items[start[g]] up to items[start[g + 1]]. One block instead of one per group.
  struct IndexLists {
    std::vector<scenedoc::Int32> start;
    IndexArray items;
    const scenedoc::Int32* Get(scenedoc::Int32 group, scenedoc::Int32* count) const;
  };
  IndexLists _elementLists;
  IndexLists _materialLists;
  std::vector<std::vector<scenedoc::Int32>> _storyCounts;
  std::vector<std::vector<scenedoc::Int32>> _classCounts;
  IndexArray _indexList;
  scenedoc::Int32 _indexCount = 0;

  void NameGroupsApart();

  std::vector<InstanceGroup> _names;
  scenedoc::Int32 _markedGroupCount = 0;
  scenedoc::Int32 _kind1Groups = 0;
  scenedoc::Int32 _kind2Groups = 0;
  scenedoc::Int32 _groupedPolygons = 0;
  std::vector<cInstanceRecord> _groups;
};
