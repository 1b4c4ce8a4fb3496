// Object allocation by type: the node class, the library's payload factory, and the two payload
// kinds of take folders and override groups.
#include <algorithm>
#include <iterator>

#include "c4d_baseobject.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "c4d_overridegroup.h"

namespace scenedoc {

namespace {

// Kinds whose payload is the plain base payload in new objects only; a file's node-data chunk of
// these kinds is kept as raw bytes.
Bool IsLibraryOnlyPlainPayload(Int32 type) {
  static const Int32 kSingles[] = {5107, 5114, 5115, 5124, 5125, 5136, 5142, 5143, 5150, 5153,
                                   1001002, 1007455, 1019221, 100004007};
  if ((type >= 5109 && type <= 5112) || (type >= 5117 && type <= 5120) || (type >= 5175 && type <= 5190))
    return true;
  return std::find(std::begin(kSingles), std::end(kSingles), type) != std::end(kSingles);
}

// Kinds whose chunk type is their own id when they have no payload.
Bool ListsUnderOwnType(Int32 type) {
  return type == OBJECT_PLAIN || type == OBJECT_POLYGONCHUNK || type == 440000200;
}

ObjectClassMaker g_polygonClass = nullptr;
ObjectClassMaker g_splineClass = nullptr;
NewObjectHook g_newObjectHook = nullptr;

BaseObject* MakeNode(Int32 type) {
  if (type == OBJECT_POLYGON && g_polygonClass) return g_polygonClass(type);
  if (type == OBJECT_SPLINE && g_splineClass) return g_splineClass(type);
  return NewObj<BaseObject>(type);
}

}  // namespace

Bool SetObjectClassMaker(Int32 type, ObjectClassMaker maker) {
  if (type == OBJECT_POLYGON) {
    g_polygonClass = maker;
    return true;
  }
  if (type == OBJECT_SPLINE) {
    g_splineClass = maker;
    return true;
  }
  return false;
}

void SetNewObjectHook(NewObjectHook hook) { g_newObjectHook = hook; }

TakeFolderData* TakeFolderData::Alloc() { return NewObj<TakeFolderData>(); }

NodeData* BaseObject::AllocPayload(Int32 type, Bool& known) {
  known = false;
  switch (type) {
    case OBJECT_SPLINE:
    case NODETYPE_SPLINE_OLD:
      // Splines carry the point payload, which files list under the point object's type.
      return AllocObjectData(OBJECT_POINT, known);
    case OBJECT_TAKEFOLDER: known = true; return TakeFolderData::Alloc();
    case OBJECT_OVERRIDEGROUP: known = true; return OverrideGroupData::Alloc();
    default: break;
  }
  if (IsLibraryOnlyPlainPayload(type)) {
    known = true;
    return NewObj<NodeData>();
  }
  return AllocObjectData(type, known);
}

BaseObject* BaseObject::Alloc(Int32 type) {
  BaseObject* object = AllocUnnamed(type);
  if (object && g_newObjectHook) g_newObjectHook(object);
  return object;
}

BaseObject* BaseObject::AllocUnnamed(Int32 type) {
  // Polygon and spline classes come from their own modules; until one is installed they are
  // plain objects of their type.
  if (type == NODETYPE_SPLINE_OLD) type = OBJECT_SPLINE;
  BaseObject* object = MakeNode(type);
  if (!object) return nullptr;
  // An object without its child list would drop (and leak) whatever is inserted under it.
  if (!object->GetChildList()) {
    Free(object);
    return nullptr;
  }
  if (ListsUnderOwnType(type)) object->SetDefaultChunkType(type);

  Bool known = false;
  NodeData* payload = AllocPayload(type, known);
  if (payload) {
    object->SetNodeData(payload);
    if (!payload->Init()) {
      Free(object);
      return nullptr;
    }
  } else if (known) {
    Free(object);
    return nullptr;
  }
  return object;
}

}  // namespace scenedoc
