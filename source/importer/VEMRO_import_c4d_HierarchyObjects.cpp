// cHierarchy: the element groups as separate objects, or as instances of one hidden base.
#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Hierarchy.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Light.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Memory.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_ShownName.h"
#include "c4d_baseobject.h"
#include "host_console.h"
#include "host_resources.h"
#include "tolvek_Console.h"

using namespace host;

namespace {
enum : Int32 {
  STATUS_OBJECTS = 10904,
  IDS_OBJECTS_NULL = 13002,
  IDS_INSTANCES_NULL = 13003,
  IDS_BASES_NULL = 13004,
  INSTANCE_LINK = 1001,
};
}  // namespace

// Asks for the null named by the string resource under the import root. On failure the pointer is
// null and *code holds the cause; on success *code stays as it was, so callers test the pointer.
BaseObject* cHierarchy::TopNull(Int32 resource, Int32* code) {
  const String name = GeLoadString(resource);
  if (!name.Content()) {
    *code = BUILD_ERROR_RESOURCE;
    return nullptr;
  }
  BaseObject* op = _attrib->GetGroupNull(name, _parameters->rootObject);
  if (op == nullptr) {
    *code = BUILD_ERROR_GROUP_NULL;
    return nullptr;
  }
  _attrib->SetNoSortTag(op, false);
  return op;
}

// Walks the groups once: a kind 1 group becomes one object per element, a kind 2 group one base
// with instances, and a group of another kind is passed over. The first nonzero code ends both
// loops and is returned.
Int32 cHierarchy::CreateObjects() {
  if (_polygon == nullptr) return BUILD_ERROR_MEMORY;
  StatusSetText(GeLoadString(STATUS_OBJECTS));
  ConsolePrint("%s", vemro::FRAME_LINE);
  ConsolePrint("Object number: %d | Instance number %d", static_cast<int>(_memory->GetKind1Groups()),
               static_cast<int>(_memory->GetKind2Groups()));
  ConsolePrint("%s", vemro::FRAME_LINE);
  Int32 code = 0;
  BaseObject* objects = nullptr;
  BaseObject* instances = nullptr;
  BaseObject* bases = nullptr;
  if (_memory->GetKind1Groups() > 0 && (objects = TopNull(IDS_OBJECTS_NULL, &code)) == nullptr)
    return code;
  if (_memory->GetKind2Groups() > 0) {
    if ((instances = TopNull(IDS_INSTANCES_NULL, &code)) == nullptr) return code;
    if ((bases = TopNull(IDS_BASES_NULL, &code)) == nullptr) return code;
    cAttrib::HideObject(bases, true, true);
  }
  const std::vector<cInstanceRecord>& groups = _memory->Groups();
  for (Int32 g = 0; g < static_cast<Int32>(groups.size()) && code == 0; ++g) {
    const cInstanceRecord& group = groups[static_cast<size_t>(g)];
    if (group.kind == 1 || group.kind == 2) ReportUnscaledElements(group);
    if (group.kind == 1) {
      // Elements run from last to first, but n stays the position in the group: three elements are
      // built as 2, 1, 0, and their names carry those numbers.
      for (Int32 n = static_cast<Int32>(group.elements.size()) - 1; n >= 0 && code == 0; --n)
        code = CreateObject(objects, g, n, false);
    } else if (group.kind == 2) {
      code = CreateInstance(bases, instances, g);
    }
  }
  StatusClear();
  return code;
}

// Builds one element: g picks the group, n the position in its list, and the value found there the
// row in the loader's element table. A skipped element returns 0 like a built one, so the caller
// goes on. For a base n is 0, so the group must hold at least one element.
Int32 cHierarchy::CreateObject(BaseObject* parent, Int32 g, Int32 n, Bool isBase) {
  if (_attrib->IsUpdateBlocked(parent)) return 0;
  const cInstanceRecord& group = _memory->Groups()[static_cast<size_t>(g)];
  // With " :: " as joined separator, element 2 of group Door is named "Door :: 2", while a base is
  // named just "Door".
  const String objectName =
      isBase ? group.name
             : group.name + _parameters->joinedSeparator + cAttrib::IntToString(n);
  const Int32 e = group.elements[static_cast<size_t>(n)];
  const std::vector<ElementRecord>& elements = _loader->Elements();
  if (e < 0 || e >= static_cast<Int32>(elements.size())) return 0;
  const ElementRecord& element = elements[static_cast<size_t>(e)];
  ConsolePrint("%s", vemro::RULE_LINE);
  ConsolePrintString(String("Create Object: ") + objectName + String("  Isbase: ") +
                     String(isBase ? "1" : "0") + String("  Element index ") +
                     cAttrib::IntToString(e));
  BaseObject* holder = _attrib->GetGroupNull(group.name, parent);
  if (holder == nullptr) return BUILD_ERROR_GROUP_NULL;
  if (cAttrib::HasNoUpdateTag(holder)) {
    if (!isBase) ShiftKeptObject(holder);
    return 0;
  }
  // Tagging comes after the check above, so this run still fills the new base, while a later
  // update finds the tag and leaves it alone.
  if (isBase && group.noUpdate) _attrib->AddNoUpdateTag(holder);

  Int32 count = 0;
  const Int32* list = _memory->GetElementList(e, &count);
  SetWorkingList(list, count);
  Int32 code = 0;
  if (count > 0 || element.lightFlag) {
    const Int32 layer = _parameters->groupByLayer ? element.layerIndex : -1;
    BaseObject* target = holder;
    // ForceOptions sets flag12203 when material groups are off. Only while it is clear does a
    // separate element get a null of its own, placed before its polygons are made; otherwise the
    // polygons go to the holder. A base is not placed here because CreateInstance places each
    // instance.
    if (!_parameters->flag12203 && !isBase) {
      BaseObject* o = _attrib->GetGroupNull(objectName, holder);
      if (o == nullptr) return BUILD_ERROR_GROUP_NULL;
      if (cAttrib::HasNoUpdateTag(o)) return 0;
      PlaceElementObject(o, e, false);
      if (_light != nullptr) code = _light->CreateElementLights(o, e, isBase, objectName);
      target = o;
    }
    if (code == 0) code = CreatePolygonsForGroup(objectName, layer, target, e, -1, isBase);
  }
  _memory->IndexCount() = 0;
  return code;
}

// Makes the base before the instances, because each of them links to it. The blocked check on the
// instances null comes first, so a blocked one leaves the base unbuilt too.
Int32 cHierarchy::CreateInstance(BaseObject* bases, BaseObject* instances, Int32 g) {
  if (_attrib->IsUpdateBlocked(instances)) return 0;
  Int32 code = CreateObject(bases, g, 0, true);
  if (code != 0) return code;
  const cInstanceRecord& group = _memory->Groups()[static_cast<size_t>(g)];
  if (bases == nullptr) return BUILD_ERROR_NO_BASE;
  // The base is found by the name CreateObject gave its holder; if the two names ever differ, the
  // group ends with BUILD_ERROR_NO_BASE.
  BaseObject* base = _attrib->FindChildNullByName(group.name, bases);
  if (base == nullptr) return BUILD_ERROR_NO_BASE;
  BaseObject* holder = _attrib->GetGroupNull(group.name, instances);
  if (holder == nullptr) return BUILD_ERROR_GROUP_NULL;
  if (cAttrib::HasNoUpdateTag(holder)) {
    ShiftKeptObject(base);
    return 0;
  }
  ConsolePrint("%s", vemro::RULE_LINE);
  const std::vector<ElementRecord>& elements = _loader->Elements();
  for (Int32 k = static_cast<Int32>(group.elements.size()) - 1; k >= 0; --k) {
    const String name = group.name + _parameters->joinedSeparator + cAttrib::IntToString(k);
    BaseObject* instance = _attrib->GetChildObject(name, holder, ID_OBJECT_INSTANCE, false);
    if (instance == nullptr) return BUILD_ERROR_INSTANCE;
    // A tagged instance keeps its link, place and layer while the rest of the group is still
    // updated.
    if (cAttrib::HasNoUpdateTag(instance)) continue;
    instance->GetDataInstance()->SetLink(INSTANCE_LINK, base);
    instance->Message(MSG_UPDATE, nullptr);
    ConsolePrintString(String("Create Instace: ") + name);
    const Int32 e = group.elements[static_cast<size_t>(k)];
    PlaceElementObject(instance, e, true);
    if (_parameters->groupByLayer && e >= 0 && e < static_cast<Int32>(elements.size())) {
      code = _attrib->AssignLayer(instance, elements[static_cast<size_t>(e)].layerIndex);
      if (code != 0) return code;
    }
  }
  return 0;
}

void cHierarchy::PlaceElementObject(BaseObject* op, Int32 element, Bool mirrorAllowed) {
  PlaceLikeElement(op, _loader, _parameters, element, mirrorAllowed);
}

// Prints one warning per affected element and changes nothing. Element 7 of group "Door 2", called
// "Door" in the scene, reads "Element 7 (Door as Door 2)"; with equal names only "(Door 2)"
// follows the identifier.
void cHierarchy::ReportUnscaledElements(const cInstanceRecord& group) const {
  const std::vector<ElementRecord>& elements = _loader->Elements();
  for (const Int32 e : group.elements) {
    if (e < 0 || e >= static_cast<Int32>(elements.size())) continue;
    const ElementRecord& element = elements[static_cast<size_t>(e)];
    const String axes = UnscaledAxes(element);
    if (!axes.Content()) continue;
    // Files before 2.11 give an element no identifier.
    const String id = element.elementId.Content() ? element.elementId + String(" ") : String();
    // The group's row names it; the scene's own name beside it where that is another.
    const String scene = ShownSceneName(element.placementName, element.placementBytes);
    const String named = scene == group.name ? group.name : scene + String(" as ") + group.name;
    ConsolePrintString(String("Warning: Element ") + id + String("(") + named +
                       String("): size ratio 0 or not finite on ") + axes + String(", taken as 1"));
  }
}

// Moves an object the update did not rebuild by the change of centre that RebaseCentre worked out.
// A previous centre of x = 100 and a new one of x = 130 give an offset of 30, so a position of x =
// 5 becomes 35.
void cHierarchy::ShiftKeptObject(BaseObject* op) {
  if (_parameters->offsetFlag && op != nullptr) op->SetRelPos(op->GetRelPos() + _parameters->offset);
}
