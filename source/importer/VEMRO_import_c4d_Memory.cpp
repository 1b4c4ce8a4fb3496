// The index tables over the reader's arrays and the instance statistics.
#include "VEMRO_import_c4d_Memory.h"

#include <new>
#include <string>
#include <unordered_map>

#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_LoaderArrays.h"
#include "VEMRO_import_c4d_NameMap.h"

using namespace scenedoc;

namespace {

Bool InRange(Int32 index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

// The placement name's key: names that read the same stay apart when the file's bytes differ.
std::u16string PlacementKey(const ElementRecord& e) { return SceneNameKey(e.placementName, e.placementBytes); }

// The row name of a group whose name reads like another's: the name and the next number from 2
// on that makes a name no group has. The number goes on from the name's last one, so many groups
// of one name cost no more than one walk.
String NumberedName(const String& name, NameMap<Bool>& taken, NameMap<Int32>& lastNumber) {
  Int32& n = lastNumber.emplace(NameKey(name), 1).first->second;
  for (;;) {
    const String candidate = name + String(" (") + String(std::to_string(++n).c_str()) + String(")");
    // A name short of memory would never be new; the run fails as out of memory all the same.
    if (candidate.Failed() || taken.emplace(NameKey(candidate), true).second) return candidate;
  }
}

}  // namespace

cMemory::cMemory(cLoader* loader, Int32 importMode, cInstanceScene* scene)
    : _loader(loader), _importMode(importMode), _scene(scene) {}

cMemory::~cMemory() = default;

// Polygon record indices grouped by a key of the record; records whose key lies outside the
// groups are left out (the reader keeps them but counted them nowhere).
template <typename KeyOf, typename Lists>
static Int32 BuildLists(const std::vector<PolygonRecord>& polygons, size_t groups, KeyOf key,
                        Lists& lists) {
  try {
    lists.start.assign(groups + 1, 0);
    for (const PolygonRecord& p : polygons) {
      const Int32 k = key(p);
      if (InRange(k, groups)) ++lists.start[static_cast<size_t>(k) + 1];
    }
    for (size_t g = 0; g < groups; ++g) lists.start[g + 1] += lists.start[g];
    lists.items.resize(static_cast<size_t>(lists.start[groups]));
    // Each group's next free slot; the group's start again once it is full.
    std::vector<Int32> next(lists.start.begin(), lists.start.end() - 1);
    for (size_t j = 0; j < polygons.size(); ++j) {
      const Int32 k = key(polygons[j]);
      if (InRange(k, groups)) lists.items[static_cast<size_t>(next[k]++)] = static_cast<Int32>(j);
    }
  } catch (const std::bad_alloc&) {
    lists.start.clear();
    lists.items.clear();
    return MEMORY_ERROR_ALLOC;
  }
  return 0;
}

const Int32* cMemory::IndexLists::Get(Int32 group, Int32* count) const {
  *count = 0;
  if (start.empty() || !InRange(group, start.size() - 1)) return nullptr;
  const Int32 n = start[group + 1] - start[group];
  if (n <= 0) return nullptr;
  *count = n;
  return items.data() + start[group];
}

Int32 cMemory::BuildElementIndex() {
  return BuildLists(_loader->Polygons(), _loader->Elements().size(),
                    [](const PolygonRecord& p) { return p.elementIndex; }, _elementLists);
}

Int32 cMemory::BuildMaterialIndex() {
  return BuildLists(_loader->Polygons(), _loader->Shaders().size(),
                    [](const PolygonRecord& p) { return p.shaderIndex; }, _materialLists);
}

// Polygons per group (story or class of the record's element) and shader.
template <typename GroupOf>
static Int32 BuildCounts(cLoader* loader, size_t groups, GroupOf group,
                         std::vector<std::vector<Int32>>& counts) {
  const size_t shaders = loader->Shaders().size();
  const std::vector<ElementRecord>& elements = loader->Elements();
  try {
    counts.assign(groups, std::vector<Int32>(shaders, 0));
  } catch (const std::bad_alloc&) {
    counts.clear();
    return MEMORY_ERROR_ALLOC;
  }
  for (const PolygonRecord& p : loader->Polygons()) {
    if (!InRange(p.elementIndex, elements.size()) || !InRange(p.shaderIndex, shaders)) continue;
    const Int32 g = group(elements[p.elementIndex]);
    if (InRange(g, groups)) ++counts[g][p.shaderIndex];
  }
  return 0;
}

Int32 cMemory::BuildStoryCounts() {
  return BuildCounts(_loader, _loader->Stories().size(),
                     [](const ElementRecord& e) { return e.storyIndex; }, _storyCounts);
}

Int32 cMemory::BuildClassCounts() {
  return BuildCounts(_loader, _loader->Classes().size(),
                     [](const ElementRecord& e) { return e.classIndex; }, _classCounts);
}

const Int32* cMemory::GetElementList(Int32 element, Int32* count) const {
  return _elementLists.Get(element, count);
}

const Int32* cMemory::GetMaterialList(Int32 shader, Int32* count) const {
  return _materialLists.Get(shader, count);
}

Int32 cMemory::GetStoryCount(Int32 story, Int32 shader) const {
  if (!InRange(story, _storyCounts.size()) || !InRange(shader, _storyCounts[story].size())) return 0;
  return _storyCounts[story][shader];
}

Int32 cMemory::GetClassCount(Int32 cls, Int32 shader) const {
  if (!InRange(cls, _classCounts.size()) || !InRange(shader, _classCounts[cls].size())) return 0;
  return _classCounts[cls][shader];
}

Int32 cMemory::AllocIndexList(Int32 element) {
  _indexCount = 0;
  const std::vector<ElementRecord>& elements = _loader->Elements();
  const Int32 need = InRange(element, elements.size()) ? elements[element].polygonCount : 0;
  try {
    _indexList.assign(static_cast<size_t>(need > 0 ? need : 0), 0);
  } catch (const std::bad_alloc&) {
    _indexList.clear();
    return MEMORY_ERROR_ALLOC;
  }
  return 0;
}

void cMemory::FreeIndexList() {
  IndexArray().swap(_indexList);
  _indexCount = 0;
}

Int32 cMemory::BuildInstances() {
  _names.clear();
  const std::vector<ElementRecord>& elements = _loader->Elements();
  try {
    NameMap<Int32> known;
    for (const ElementRecord& e : elements) {
      if (!e.placed) continue;
      auto found = known.emplace(PlacementKey(e), static_cast<Int32>(_names.size()));
      if (!found.second) {
        ++_names[found.first->second].count;
        continue;
      }
      InstanceGroup record;
      record.name = e.placementName;
      record.key = found.first->first;
      record.bytes = e.placementBytes;
      record.classIndex = e.classIndex;
      record.count = 1;
      _names.push_back(record);
    }
    NameGroupsApart();
    // An earlier import named the objects by the rows.
    for (size_t i = 0; i < _names.size(); ++i) FindInstanceObject(_names[i].name, static_cast<Int32>(i));
  } catch (const std::bad_alloc&) {
    _names.clear();
    return MEMORY_ERROR_ALLOC;
  }
  return 0;
}

// Of the groups whose names read the same, the one whose name was read exactly keeps it, else the
// first; the others are numbered.
void cMemory::NameGroupsApart() {
  NameMap<Int32> keeper;
  for (size_t i = 0; i < _names.size(); ++i) {
    const InstanceGroup& g = _names[i];
    auto found = keeper.emplace(NameKey(g.name), static_cast<Int32>(i));
    const Bool exact = g.key.size() == static_cast<size_t>(g.name.GetLength());
    if (!found.second && exact) found.first->second = static_cast<Int32>(i);
  }
  if (keeper.size() == _names.size()) return;
  NameMap<Bool> taken;
  for (const auto& k : keeper) taken.emplace(k.first, true);
  NameMap<Int32> lastNumber;
  for (size_t i = 0; i < _names.size(); ++i) {
    InstanceGroup& g = _names[i];
    if (keeper[NameKey(g.name)] == static_cast<Int32>(i)) continue;
    g.readName = g.name;
    g.name = NumberedName(g.readName, taken, lastNumber);
  }
}

Bool cMemory::FindInstanceObject(const String& name, Int32 record) {
  if (_importMode != 2 || !_scene || !InRange(record, _names.size())) return false;
  InstanceGroup& r = _names[record];
  if (!_updatedLooked) {
    _updatedGroup = _scene->FindGroupNull(INSTANCE_GROUP_UPDATED);
    _updatedLooked = true;
  }
  Bool noUpdate = false;
  if (_updatedGroup && _scene->FindObject(_updatedGroup, name, &noUpdate)) {
    r.asInstance = true;
    if (noUpdate) r.noUpdate = true;
    return true;
  }
  if (!_objectLooked) {
    _objectGroup = _scene->FindGroupNull(INSTANCE_GROUP_OBJECTS);
    _objectLooked = true;
  }
  if (_objectGroup && _scene->FindObject(_objectGroup, name, &noUpdate)) {
    r.asObject = true;
    return true;
  }
  return false;
}

Int32 cMemory::BuildInstanceGroups() {
  _groups.clear();
  _kind1Groups = 0;
  _kind2Groups = 0;
  _groupedPolygons = 0;
  std::vector<ElementRecord>& elements = _loader->Elements();
  std::vector<LightRecord>& lights = _loader->Lights();
  try {
    NameMap<Int32> byKey;
    for (const InstanceGroup& n : _names) {
      if (!n.asObject && !n.asInstance) continue;
      cInstanceRecord g;
      g.name = n.name;
      g.capacity = n.count;
      if (n.asInstance) {
        g.kind = 2;
        g.noUpdate = n.noUpdate;
        ++_kind2Groups;
      } else {
        g.kind = 1;
        ++_kind1Groups;
      }
      byKey.emplace(n.key, static_cast<Int32>(_groups.size()));
      _groups.push_back(std::move(g));
    }
    if (static_cast<Int32>(_groups.size()) != _markedGroupCount) return MEMORY_ERROR_GROUPS;

    // Count first: a group is filled only when its elements match its capacity exactly.
    std::vector<Int32> groupOf(elements.size(), -1);
    for (size_t l = 0; l < elements.size(); ++l) {
      if (!elements[l].placed) continue;
      auto it = byKey.find(PlacementKey(elements[l]));
      if (it == byKey.end()) continue;
      groupOf[l] = it->second;
      ++_groups[it->second].fill;
    }
    for (const cInstanceRecord& g : _groups) {
      if (g.fill != g.capacity) return MEMORY_ERROR_GROUPS;
    }
    for (cInstanceRecord& g : _groups) {
      g.elements.reserve(static_cast<size_t>(g.capacity));
    }
    for (size_t l = 0; l < elements.size(); ++l) {
      const Int32 m = groupOf[l];
      if (m < 0) continue;
      _groupedPolygons += elements[l].polygonCount;
      elements[l].instanceGroup = m;
      _groups[m].elements.push_back(static_cast<Int32>(l));
    }
    for (LightRecord& light : lights) {
      const Int32 e = light.elementIndex;
      if (InRange(e, elements.size()) && elements[e].lightFlag && groupOf[e] >= 0) {
        light.instanceGroup = groupOf[e];
      }
    }
  } catch (const std::bad_alloc&) {
    _groups.clear();
    return MEMORY_ERROR_ALLOC;
  }
  return 0;
}
