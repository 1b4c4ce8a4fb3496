// cHierarchy: the grouping levels. Every leaf's polygons are bucketed once per import (one pass
// over the elements in reader order), so each level only looks its leaves up.
#include "VEMRO_import_c4d_Hierarchy.h"

#include <new>

#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Memory.h"
#include "VEMRO_import_c4d_Optimize.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "c4d_baseobject.h"

using namespace host;

namespace {
// The numbers give the nesting order, outermost first. NextLevel compares them with "<", so a new
// level must take the number of its place in the nesting.
enum : Int32 { LEVEL_STORY = 0, LEVEL_CLASS = 1, LEVEL_LAYER = 2, LEVEL_ELEMENT = 3 };

// True only for an index that exists in v, so a record's -1 for "none" counts as out of range
// rather than being used as a subscript.
template <typename T>
Bool InRange(Int32 i, const std::vector<T>& v) {
  return i >= 0 && static_cast<size_t>(i) < v.size();
}
}  // namespace

size_t cHierarchy::LeafKeyHash::operator()(const LeafKey& k) const {
  // Each value is xored in and then multiplied, so its position in the key counts: {1, -1, ...}
  // and {-1, 1, ...} hold the same values but are mixed differently. The cast to UInt32 stops -1
  // from being sign-extended over the upper half of a 64-bit size_t.
  size_t h = 1469598103934665603ull;
  for (Int32 v : k) h = (h ^ static_cast<UInt32>(v)) * 1099511628211ull;
  return h;
}

cHierarchy::cHierarchy(cLoader* loader, cParameters* parameters, cAttrib* attrib, cMemory* memory,
                       cLight* light)
    : _loader(loader), _parameters(parameters), _attrib(attrib), _memory(memory), _light(light) {
  // A failed allocation leaves _polygon null instead of throwing; Ready, Optimize and
  // BuildHierarchy test for that. The builder gets the address of _statistics, which must stay
  // declared before _polygon in the class: members are made in that order and destroyed in
  // reverse, so the statistics outlive their user.
  _polygon.reset(new (std::nothrow)
                     cPolygon(loader, parameters, attrib, memory, &_statistics, light));
}

// Only _polygon is owned and freed here. The pointers passed to the constructor belong to the
// caller and have to stay valid while this object is used.
cHierarchy::~cHierarchy() = default;

Int32 cHierarchy::Optimize(BaseObject* root, Int32 total) {
  if (_polygon == nullptr || _polygon->Optimizer() == nullptr) return BUILD_ERROR_MEMORY;
  return _polygon->Optimizer()->OptimizeObjects(root, total);
}

// Adds the offset to the position the root has at that moment, so a second call would move the
// root again. BuildHierarchy calls it once per run, before anything is built.
void cHierarchy::ShiftRoot() {
  BaseObject* root = _parameters->rootObject;
  if (!_parameters->offsetFlag || root == nullptr) return;
  root->SetRelPos(root->GetRelPos() + _parameters->offset);
}

// Fills _leaves with the polygon numbers of each leaf and, when grouping by element,
// _elementLeaves with the elements to visit. A key keeps -1 for each level that is not grouped.
// With story and layer grouping on, an element of story 2, class 5 and layer 1 gives {2, -1, 1,
// -1, -1}; with byShader, its polygons of shader 4 go to {2, -1, 1, -1, 4}.
void cHierarchy::BucketPolygons(Bool byShader) {
  _leaves.clear();
  _elementLeaves.clear();
  const cParameters& p = *_parameters;
  const std::vector<ElementRecord>& elements = _loader->Elements();
  const std::vector<PolygonRecord>& polygons = _loader->Polygons();
  // Two passes over the same keys: the leaves are counted, then filled to their exact size, so
  // no list grows through copies into fresh memory. Runs of polygons mostly share their leaf: the
  // last one is kept (map entries do not move).
  std::unordered_map<LeafKey, size_t, LeafKeyHash> counts;
  for (Int32 pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      for (const auto& c : counts) _leaves[c.first].reserve(c.second);
    }
    // The zeroed key is not a marker for "no key yet", because {0, 0, 0, 0, 0} can be a real leaf.
    // The two pointers carry that meaning, so they start as null again in each pass.
    LeafKey lastKey{};
    size_t* lastCount = nullptr;
    IndexArray* last = nullptr;
    for (Int32 e = 0; e < static_cast<Int32>(elements.size()); ++e) {
      const ElementRecord& r = elements[static_cast<size_t>(e)];
      // Elements that belong to an instance group get no leaf, so the level functions that look
      // leaves up build nothing for them.
      if (r.instanceGroup != -1) continue;
      Int32 count = 0;
      const Int32* list = _memory->GetElementList(e, &count);
      // The first four values hold for the whole element. The last one stays -1 unless byShader
      // sets it for each polygon below.
      LeafKey key = {p.groupByStory ? r.storyIndex : -1, p.groupByClass ? r.classIndex : -1,
                     p.groupByLayer ? r.layerIndex : -1, p.groupByElement ? e : -1, -1};
      for (Int32 i = 0; i < count; ++i) {
        const Int32 number = list[i];
        if (byShader) key[4] = polygons[static_cast<size_t>(number)].shaderIndex;
        // The cached entry may be used only if this pass has already looked one up and the key is
        // unchanged; otherwise the map is searched and the cache moves to the new key.
        const Bool same = (pass == 0 ? lastCount != nullptr : last != nullptr) && key == lastKey;
        if (!same) lastKey = key;
        if (pass == 0) {
          if (!same) lastCount = &counts[key];
          ++*lastCount;
          continue;
        }
        if (!same) last = &_leaves[key];
        last->push_back(number);
      }
      // Done in the second pass only, and outside the polygon loop, so an element is listed once
      // even when its polygons are spread over several shader leaves. The element and shader
      // places are cleared because ElementsOf searches by story, class and layer alone.
      if (pass == 1 && p.groupByElement && r.polygonCount > 0)
        _elementLeaves[LeafKey{key[0], key[1], key[2], -1, -1}].push_back(e);
    }
  }
}

// Masks the levels that are not grouped exactly as BucketPolygons does, otherwise the lookup would
// miss. The empty static list lets a key without elements return a reference that stays valid, so
// callers can loop without a test.
const IndexArray& cHierarchy::ElementsOf(Int32 story, Int32 cls, Int32 layer) const {
  static const IndexArray kNone;
  const cParameters& p = *_parameters;
  const LeafKey key = {p.groupByStory ? story : -1, p.groupByClass ? cls : -1,
                       p.groupByLayer ? layer : -1, -1, -1};
  auto found = _elementLeaves.find(key);
  return found != _elementLeaves.end() ? found->second : kNone;
}

// Returns null for a leaf that is missing or empty. The shader is not masked like the levels: it
// has to be -1 when the buckets were made without byShader, and a real shader index when they were
// made with it. The pointer is good until BuildHierarchy clears _leaves.
const IndexArray* cHierarchy::Leaf(Int32 story, Int32 cls, Int32 layer, Int32 element,
                                           Int32 shader) const {
  const cParameters& p = *_parameters;
  // A level that is not grouped matches any index; one that is must match the one passed.
  const LeafKey key = {p.groupByStory ? story : -1, p.groupByClass ? cls : -1,
                       p.groupByLayer ? layer : -1, p.groupByElement ? element : -1, shader};
  auto found = _leaves.find(key);
  return found != _leaves.end() && !found->second.empty() ? &found->second : nullptr;
}

// Copies the numbers into the list shared through _memory, which CreatePolygonsForGroup reads
// next. The source must not lie inside that same list, since assign may not read from the vector
// it is overwriting. List and count are stored separately and have to be set together.
void cHierarchy::SetWorkingList(const Int32* polygons, Int32 count) {
  IndexArray& list = _memory->IndexList();
  list.assign(polygons, polygons + count);
  _memory->IndexCount() = count;
}

void cHierarchy::SetWorkingList(const IndexArray& polygons) {
  SetWorkingList(polygons.data(), static_cast<Int32>(polygons.size()));
}

// Gives the next grouped level below "after", or -1 when the current level is the last and has to
// build the objects itself. With story and layer on but class off, LEVEL_STORY leads straight to
// LEVEL_LAYER.
Int32 cHierarchy::NextLevel(Int32 after) const {
  const cParameters& p = *_parameters;
  if (after < LEVEL_CLASS && p.groupByClass) return LEVEL_CLASS;
  if (after < LEVEL_LAYER && p.groupByLayer) return LEVEL_LAYER;
  if (after < LEVEL_ELEMENT && p.groupByElement) return LEVEL_ELEMENT;
  return -1;
}

// Shifts the root, buckets the polygons if a level is grouped, then enters the grouping at its
// outermost level; each level calls the next one down until a leaf is turned into objects. With
// groupNulls, GroupByMaterial chooses between the material family and the plain one with nulls.
// Returns 0 or the first error code met.
Int32 cHierarchy::BuildHierarchy() {
  if (_polygon == nullptr) return BUILD_ERROR_MEMORY;
  ShiftRoot();
  const cParameters& p = *_parameters;
  BaseObject* root = p.rootObject;
  const Bool levels = p.groupByStory || p.groupByClass || p.groupByLayer || p.groupByElement;
  // The normal pass comes first: without UVWs, neither pass reads a UVW polygon.
  if (!p.importUvw) _loader->ReleaseUvws();
  Int32 code = 0;
  try {
    // The condition for shader keys has to match the one by which GroupByMaterial enters the
    // material family. The plain functions look up leaves with shader -1 and the material ones
    // with a real index, so a mismatch would find no leaves and build nothing without an error.
    if (levels) BucketPolygons(p.groupNulls && p.materialGroups);
    if (p.groupNulls)
      code = GroupByMaterial(root);
    else if (p.groupByStory)
      code = GroupByStory(root, false);
    else if (p.groupByClass)
      code = GroupByClass(root, false, String(), -1);
    else if (p.groupByLayer)
      code = GroupByLayer(root, String(), -1, -1);
    else if (p.groupByElement)
      code = GroupByElement(root, String(), -1, -1, -1);
    else
      code = GroupAll();
  } catch (const std::bad_alloc&) {
    // Running out of memory in the bucketing or at any level ends up here as an error code, and
    // the working data below is still released.
    code = BUILD_ERROR_MEMORY;
  }
  _leaves.clear();
  _elementLeaves.clear();
  _memory->FreeIndexList();
  // Swapping with an empty temporary releases the buffer; clear() would keep its capacity for the
  // life of this object.
  IndexArray().swap(_shaderScratch);
  return code;
}

// Builds the objects for the polygons in the working list, so SetWorkingList has to come right
// before the call. Depending on the flags the list becomes one object, or one for each shader it
// contains. The working list may hold something else afterwards, because the split overwrites it.
Int32 cHierarchy::CreatePolygonsForGroup(const String& name, Int32 layer,
                                         BaseObject* parent, Int32 element, Int32 shader,
                                         Bool instanceBase) {
  const IndexArray& list = _memory->IndexList();
  const Int32 count = _memory->IndexCount();
  const std::vector<PolygonRecord>& polygons = _loader->Polygons();
  // Four corners per polygon is enough room whatever the mix of triangles and quadrangles.
  if (_parameters->flag12203 || _parameters->materialSplit) {
    return _polygon->CreatePolygonObject(name, layer, parent, count * 4, count, shader,
                                         element, instanceBase);
  }
  // Split by shader once: a stable bucket sort of the group's polygons, then one object per
  // shader in reader order, each from its own bucket.
  const std::vector<AcShader>& shaders = _loader->Shaders();
  // Counts go in one place to the right, so that the running sum turns them into bucket starts.
  // For three shaders and polygons 10, 11, 12, 13 with shaders 2, 0, 2, 0, start is {0, 2, 0, 2}
  // and then {0, 2, 2, 4}. The sorted list becomes {11, 13, 10, 12}, and shader 1 has an empty
  // bucket from 2 to 2.
  std::vector<Int32> start(shaders.size() + 1, 0);
  for (Int32 i = 0; i < count; ++i) {
    const Int32 s = polygons[static_cast<size_t>(list[static_cast<size_t>(i)])].shaderIndex;
    // A polygon whose shader index is out of range gets no bucket. The fill loop below must apply
    // the same test, or its writes would not match the sizes counted here.
    if (InRange(s, shaders)) ++start[static_cast<size_t>(s) + 1];
  }
  for (size_t s = 0; s < shaders.size(); ++s) start[s + 1] += start[s];
  // These are the write positions, which move on as the buckets fill. start itself must stay as it
  // is, since the bucket bounds are read from it later.
  std::vector<Int32> fill(start.begin(), start.end() - 1);
  IndexArray sorted;
  sorted.swap(_shaderScratch);  // kept between groups; the working list below is another array
  // The buffer only grows, so numbers from an earlier, larger group may remain past start.back().
  // They are not read, because each bucket is bounded by start.
  if (sorted.size() < static_cast<size_t>(start.back())) sorted.resize(static_cast<size_t>(start.back()));
  for (Int32 i = 0; i < count; ++i) {
    const Int32 number = list[static_cast<size_t>(i)];
    const Int32 s = polygons[static_cast<size_t>(number)].shaderIndex;
    if (InRange(s, shaders)) sorted[static_cast<size_t>(fill[static_cast<size_t>(s)]++)] = number;
  }
  // Hands the buffer back to _shaderScratch on each way out of the loop, the error return and an
  // exception included. It is declared after sorted and is therefore destroyed first, while sorted
  // still exists.
  struct Restore {
    IndexArray& from;
    IndexArray& to;
    ~Restore() { to.swap(from); }
  } restore{sorted, _shaderScratch};
  for (Int32 s = 0; s < static_cast<Int32>(shaders.size()); ++s) {
    const Int32 n = start[static_cast<size_t>(s) + 1] - start[static_cast<size_t>(s)];
    if (shaders[static_cast<size_t>(s)].polygonCount <= 0 || n == 0) continue;
    // This overwrites the array that list refers to, so list may not be read from here on. That is
    // why the whole sort is finished before the first object is built.
    SetWorkingList(sorted.data() + start[static_cast<size_t>(s)], n);
    const Int32 code = _polygon->CreatePolygonObject(
        _attrib->JoinNames(name, shaders[static_cast<size_t>(s)].name), layer, parent, n * 4, n,
        s, element, instanceBase);
    if (code != 0) return code;
  }
  return 0;
}

// ---- the plain family

Int32 cHierarchy::PlainLevel(Int32 level, BaseObject* parent, Bool nulls, const String& prefix,
                             Int32 story, Int32 cls) {
  // Callers must have checked that the level is not -1, since the default branch would treat that
  // as the element level. Layers and elements make no nulls in the plain family, so the nulls flag
  // ends here for them.
  switch (level) {
    case LEVEL_CLASS: return GroupByClass(parent, nulls, prefix, story);
    case LEVEL_LAYER: return GroupByLayer(parent, prefix, story, cls);
    default: return GroupByElement(parent, prefix, story, cls, -1);
  }
}

// Makes one branch for each story with polygons. With nulls, each story that has a grouped level
// below gets its own null; without them, everything goes directly under parent and only the names
// show the story.
Int32 cHierarchy::GroupByStory(BaseObject* parent, Bool nulls) {
  const std::vector<StoryRecord>& stories = _loader->Stories();
  const Int32 next = NextLevel(LEVEL_STORY);
  for (Int32 s = 0; s < static_cast<Int32>(stories.size()); ++s) {
    const StoryRecord& story = stories[static_cast<size_t>(s)];
    if (story.polygonCount <= 0) continue;
    Int32 code = 0;
    if (next >= 0) {
      BaseObject* group = parent;
      if (nulls) {
        group = _attrib->GetGroupNull(story.name, parent, story.nameBytes);
        if (group == nullptr) return BUILD_ERROR_GROUP_NULL;
      }
      // The story's index goes down along with its name: the index selects the leaves, the name
      // becomes the prefix of the object names. No leaf for a story, as when all its elements are
      // in instance groups, is not an error: code stays 0 and the loop goes on.
      code = PlainLevel(next, group, nulls, story.name, s, -1);
    } else if (const IndexArray* leaf = Leaf(s, -1, -1, -1, -1)) {
      SetWorkingList(*leaf);
      code = CreatePolygonsForGroup(story.name, -1, parent, -1, -1, false);
    }
    if (code != 0) return code;
  }
  return 0;
}

// Called with an empty prefix and story -1 when class is the outermost level. The null takes the
// class name alone, while the objects below take the name joined with the prefix.
Int32 cHierarchy::GroupByClass(BaseObject* parent, Bool nulls, const String& prefix,
                               Int32 story) {
  const std::vector<ClassRecord>& classes = _loader->Classes();
  const Int32 next = NextLevel(LEVEL_CLASS);
  for (Int32 c = 0; c < static_cast<Int32>(classes.size()); ++c) {
    const ClassRecord& cls = classes[static_cast<size_t>(c)];
    if (cls.polygonCount <= 0) continue;
    const String name = _attrib->JoinNames(prefix, cls.name);
    Int32 code = 0;
    if (next >= 0) {
      BaseObject* group = parent;
      if (nulls) {
        group = _attrib->GetGroupNull(cls.name, parent, cls.nameBytes);
        if (group == nullptr) return BUILD_ERROR_GROUP_NULL;
      }
      code = PlainLevel(next, group, nulls, name, story, c);
    } else if (const IndexArray* leaf = Leaf(story, c, -1, -1, -1)) {
      SetWorkingList(*leaf);
      code = CreatePolygonsForGroup(name, -1, parent, -1, -1, false);
    }
    if (code != 0) return code;
  }
  return 0;
}

// Makes no null of its own, whatever the mode. Only the element level can follow, so it is called
// directly, and the layer index goes down with it so that the objects land on that layer.
Int32 cHierarchy::GroupByLayer(BaseObject* parent, const String& prefix, Int32 story, Int32 cls) {
  const std::vector<LayerRecord>& layers = _loader->Layers();
  const Int32 next = NextLevel(LEVEL_LAYER);
  for (Int32 l = 0; l < static_cast<Int32>(layers.size()); ++l) {
    const LayerRecord& layer = layers[static_cast<size_t>(l)];
    if (layer.polygonCount <= 0) continue;
    const String name = _attrib->JoinNames(prefix, layer.name);
    Int32 code = 0;
    if (next >= 0) {
      code = GroupByElement(parent, name, story, cls, l);
    } else if (const IndexArray* leaf = Leaf(story, cls, l, -1, -1)) {
      SetWorkingList(*leaf);
      code = CreatePolygonsForGroup(name, l, parent, -1, -1, false);
    }
    if (code != 0) return code;
  }
  return 0;
}

// Visits only the elements listed for this story, class and layer instead of scanning them all.
// The layer argument stays -1 when layers are not grouped, and the objects are then put on no
// layer.
Int32 cHierarchy::GroupByElement(BaseObject* parent, const String& prefix, Int32 story, Int32 cls,
                                 Int32 layer) {
  const std::vector<ElementRecord>& elements = _loader->Elements();
  for (const Int32 e : ElementsOf(story, cls, layer)) {
    const ElementRecord& element = elements[static_cast<size_t>(e)];
    // The element's own indices are passed even for levels that are not grouped; Leaf replaces
    // those with -1.
    const IndexArray* leaf = Leaf(element.storyIndex, element.classIndex,
                                          element.layerIndex, e, -1);
    if (leaf == nullptr) continue;
    SetWorkingList(*leaf);
    const Int32 code =
        CreatePolygonsForGroup(_attrib->JoinNames(prefix, element.elementId), layer, parent, -1, -1, false);
    if (code != 0) return code;
  }
  return 0;
}

// Needs no buckets, as it runs when no level is grouped: it collects the polygon numbers in reader
// order. Polygons of instance group elements are left out only if useInstances is set. An empty
// result counts as success and makes no object.
Int32 cHierarchy::GroupAll() {
  const std::vector<PolygonRecord>& polygons = _loader->Polygons();
  const std::vector<ElementRecord>& elements = _loader->Elements();
  IndexArray list;
  list.reserve(polygons.size());
  for (Int32 i = 0; i < static_cast<Int32>(polygons.size()); ++i) {
    if (_parameters->useInstances) {
      const Int32 e = polygons[static_cast<size_t>(i)].elementIndex;
      if (InRange(e, elements) && elements[static_cast<size_t>(e)].instanceGroup != -1) continue;
    }
    list.push_back(i);
  }
  if (list.empty()) return 0;
  SetWorkingList(list);
  return CreatePolygonsForGroup(String(), -1, _parameters->rootObject, -1, -1, false);
}

// ---- the material family

Int32 cHierarchy::GroupByMaterial(BaseObject* root) {
  // A blocked object counts as success with nothing to do, so the import goes on. The material
  // functions below make the same test on their parent.
  if (_attrib->IsUpdateBlocked(root)) return 0;
  const cParameters& p = *_parameters;
  // Without material groups the plain functions are used, with nulls switched on for stories and
  // classes. The buckets were made without shaders in this case, which fits their lookups with
  // shader -1.
  if (!p.materialGroups) {
    if (p.groupByStory) return GroupByStory(root, true);
    if (p.groupByClass) return GroupByClass(root, true, String(), -1);
    if (p.groupByLayer) return GroupByLayer(root, String(), -1, -1);
    if (p.groupByElement) return GroupByElement(root, String(), -1, -1, -1);
    return GroupAll();
  }
  const std::vector<AcShader>& shaders = _loader->Shaders();
  const std::vector<PolygonRecord>& polygons = _loader->Polygons();
  const std::vector<ElementRecord>& elements = _loader->Elements();
  for (Int32 s = 0; s < static_cast<Int32>(shaders.size()); ++s) {
    const AcShader& shader = shaders[static_cast<size_t>(s)];
    if (shader.polygonCount <= 0) continue;
    BaseObject* m = _attrib->GetGroupNull(shader.name, root, shader.nameBytes);
    if (m == nullptr) return BUILD_ERROR_GROUP_NULL;
    Int32 code = 0;
    // The group is filled whether or not the null receives the material; only an error from the
    // assignment stops the import.
    if (p.materialTarget == 0 && p.assignMaterials && cAttrib::HasImporterTag(m))
      code = _attrib->AssignMaterial(m, s);
    if (code != 0) return code;
    if (p.groupByStory) {
      code = GroupMaterialByStory(m, s);
    } else if (p.groupByClass) {
      code = GroupMaterialByClass(m, String(), s, -1);
    } else if (p.groupByLayer) {
      code = GroupMaterialByLayer(m, String(), s, -1, -1);
    } else if (p.groupByElement) {
      code = GroupMaterialByElement(m, String(), s, -1, -1, -1);
    } else {
      // With no level grouped there are no leaves, so the shader's own polygon list is filtered
      // here by the same instance rule as in GroupAll.
      Int32 count = 0;
      const Int32* all = _memory->GetMaterialList(s, &count);
      IndexArray list;
      list.reserve(static_cast<size_t>(count));
      for (Int32 i = 0; i < count; ++i) {
        const Int32 e = polygons[static_cast<size_t>(all[i])].elementIndex;
        if (p.useInstances && InRange(e, elements) &&
            elements[static_cast<size_t>(e)].instanceGroup != -1) {
          continue;
        }
        list.push_back(all[i]);
      }
      if (!list.empty()) {
        SetWorkingList(list);
        code = CreatePolygonsForGroup(String(), -1, m, -1, s, false);
      }
    }
    if (code != 0) return code;
  }
  return 0;
}

Int32 cHierarchy::MaterialLevel(Int32 level, BaseObject* parent, const String& prefix,
                                Int32 shader, Int32 story, Int32 cls) {
  // Works like PlainLevel, but passes the shader down through each level because it is part of the
  // leaf key. Here too the level must not be -1.
  switch (level) {
    case LEVEL_CLASS: return GroupMaterialByClass(parent, prefix, shader, story);
    case LEVEL_LAYER: return GroupMaterialByLayer(parent, prefix, shader, story, cls);
    default: return GroupMaterialByElement(parent, prefix, shader, story, cls, -1);
  }
}

// Runs once for each shader, under that shader's null. The shader must be a valid index, as its
// name is read without a range check.
Int32 cHierarchy::GroupMaterialByStory(BaseObject* parent, Int32 shader) {
  if (_attrib->IsUpdateBlocked(parent)) return 0;
  const std::vector<StoryRecord>& stories = _loader->Stories();
  const String& shaderName = _loader->Shaders()[static_cast<size_t>(shader)].name;
  const Int32 next = NextLevel(LEVEL_STORY);
  for (Int32 s = 0; s < static_cast<Int32>(stories.size()); ++s) {
    // The count is for this story and this shader together, so a story without the material is
    // passed over before a null is made for it.
    if (_memory->GetStoryCount(s, shader) <= 0) continue;
    const StoryRecord& story = stories[static_cast<size_t>(s)];
    Int32 code = 0;
    if (next >= 0) {
      BaseObject* group = _attrib->GetGroupNull(story.name, parent, story.nameBytes);
      if (group == nullptr) return BUILD_ERROR_GROUP_NULL;
      code = MaterialLevel(next, group, story.name, shader, s, -1);
    } else if (const IndexArray* leaf = Leaf(s, -1, -1, -1, shader)) {
      // The null is made only once the leaf is known to exist, so no empty one is left in the
      // tree.
      BaseObject* group = _attrib->GetGroupNull(story.name, parent, story.nameBytes);
      if (group == nullptr) return BUILD_ERROR_GROUP_NULL;
      SetWorkingList(*leaf);
      code = CreatePolygonsForGroup(_attrib->JoinNames(story.name, shaderName), -1, group,
                                    -1, shader, false);
    }
    if (code != 0) return code;
  }
  return 0;
}

// Same scheme as the story level, with the story index, or -1, fixed by the caller. The joined
// name goes down as the prefix, and the shader's name is added only where objects are built.
Int32 cHierarchy::GroupMaterialByClass(BaseObject* parent, const String& prefix, Int32 shader,
                                       Int32 story) {
  if (_attrib->IsUpdateBlocked(parent)) return 0;
  const std::vector<ClassRecord>& classes = _loader->Classes();
  const String& shaderName = _loader->Shaders()[static_cast<size_t>(shader)].name;
  const Int32 next = NextLevel(LEVEL_CLASS);
  for (Int32 c = 0; c < static_cast<Int32>(classes.size()); ++c) {
    if (_memory->GetClassCount(c, shader) <= 0) continue;
    const ClassRecord& cls = classes[static_cast<size_t>(c)];
    const String name = _attrib->JoinNames(prefix, cls.name);
    Int32 code = 0;
    if (next >= 0) {
      BaseObject* group = _attrib->GetGroupNull(cls.name, parent, cls.nameBytes);
      if (group == nullptr) return BUILD_ERROR_GROUP_NULL;
      code = MaterialLevel(next, group, name, shader, story, c);
    } else if (const IndexArray* leaf = Leaf(story, c, -1, -1, shader)) {
      BaseObject* group = _attrib->GetGroupNull(cls.name, parent, cls.nameBytes);
      if (group == nullptr) return BUILD_ERROR_GROUP_NULL;
      SetWorkingList(*leaf);
      code = CreatePolygonsForGroup(_attrib->JoinNames(name, shaderName), -1, group, -1,
                                    shader, false);
    }
    if (code != 0) return code;
  }
  return 0;
}

Int32 cHierarchy::GroupMaterialByLayer(BaseObject* parent, const String& prefix, Int32 shader,
                                       Int32 story, Int32 cls) {
  if (_attrib->IsUpdateBlocked(parent)) return 0;
  const std::vector<LayerRecord>& layers = _loader->Layers();
  const String& shaderName = _loader->Shaders()[static_cast<size_t>(shader)].name;
  const Int32 next = NextLevel(LEVEL_LAYER);
  for (Int32 l = 0; l < static_cast<Int32>(layers.size()); ++l) {
    const LayerRecord& layer = layers[static_cast<size_t>(l)];
    // This count covers the whole layer, not just the current shader. A layer without the shader
    // still gets this far, but then no leaf is found and nothing is made, since layers have no
    // null that could stay empty.
    if (layer.polygonCount <= 0) continue;
    const String name = _attrib->JoinNames(prefix, layer.name);
    Int32 code = 0;
    if (next >= 0) {
      code = GroupMaterialByElement(parent, name, shader, story, cls, l);
    } else if (const IndexArray* leaf = Leaf(story, cls, l, -1, shader)) {
      SetWorkingList(*leaf);
      code = CreatePolygonsForGroup(_attrib->JoinNames(name, shaderName), l, parent, -1,
                                    shader, false);
    }
    if (code != 0) return code;
  }
  return 0;
}

// The innermost material level: each element with polygons of this shader gets a null of its own,
// and its objects go beneath it.
Int32 cHierarchy::GroupMaterialByElement(BaseObject* parent, const String& prefix, Int32 shader,
                                         Int32 story, Int32 cls, Int32 layer) {
  if (_attrib->IsUpdateBlocked(parent)) return 0;
  const std::vector<ElementRecord>& elements = _loader->Elements();
  const String& shaderName = _loader->Shaders()[static_cast<size_t>(shader)].name;
  for (const Int32 e : ElementsOf(story, cls, layer)) {
    const ElementRecord& element = elements[static_cast<size_t>(e)];
    const IndexArray* leaf =
        Leaf(element.storyIndex, element.classIndex, element.layerIndex, e, shader);
    // An element is listed once for all its shaders, so it may well have no polygons of this one.
    // Skipping it before GetGroupNull avoids an empty null.
    if (leaf == nullptr) continue;
    BaseObject* group = _attrib->GetGroupNull(element.elementId, parent, element.elementIdBytes);
    if (group == nullptr) return BUILD_ERROR_GROUP_NULL;
    Int32 code = 0;
    // The null is put on the layer here, and the objects under it get theirs through the layer
    // argument below. Without layer grouping the index is -1 and must not be assigned.
    if (layer != -1) code = _attrib->AssignLayer(group, layer);
    if (code != 0) return code;
    SetWorkingList(*leaf);
    code = CreatePolygonsForGroup(
        _attrib->JoinNames(_attrib->JoinNames(prefix, element.elementId), shaderName), layer,
        group, -1, shader, false);
    if (code != 0) return code;
  }
  return 0;
}
