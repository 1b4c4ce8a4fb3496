// Construction, hierarchy, tags and the simple queries of objects; the installation of the object
// kind into the node core.
#include "c4d_baseobject.h"

#include "c4d_camera.h"
#include "c4d_geometry_kinds.h"
#include "c4d_payloadkinds.h"
#include "c4d_memory.h"
#include "c4d_rootlists.h"
#include "c4d_texturetag.h"

namespace scenedoc {

namespace {

// Nodes made here are read from files, which give their names.
BaseList2D* MakeObjectNode(Int32 type) { return BaseObject::AllocUnnamed(type); }
NodeData* MakeCameraPayload(Int32) { return CameraObjectData::Alloc(); }

// A node that is null or not a BaseObject fails the cast and gets null, so the node core may ask
// this of any kind of node.
BaseList2D* FindObjectTag(BaseList2D* node, Int32 type) {
  BaseObject* object = dynamic_cast<BaseObject*>(node);
  return object ? object->GetTag(type) : nullptr;
}

// MakeTag runs only when GetTag finds no tag of the type, so asking through this service never
// replaces an existing tag.
BaseList2D* FindOrMakeObjectTag(BaseList2D* node, Int32 type) {
  BaseObject* object = dynamic_cast<BaseObject*>(node);
  if (!object) return nullptr;
  if (BaseTag* tag = object->GetTag(type)) return tag;
  return object->MakeTag(type);
}

// Objects can be read as soon as this module is part of the program.
const Bool g_objectKindsInstalled = (InstallObjectKinds(), true);

}  // namespace

void InstallObjectKinds() {
  SetNodeKindMaker(NODEKIND_OBJECT, &MakeObjectNode);
  SetPayloadMaker(PAYLOAD_OBJECT, OBJECT_CAMERA, &MakeCameraPayload);
  InstallPayloadKinds();
  NodeKindServices services;
  services.getTag = &FindObjectTag;
  services.makeTag = &FindOrMakeObjectTag;
  SetNodeKindServices(services);
  InstallGeometryKinds();
}

// --- Construction

BaseObject::BaseObject() : BaseObject(OBJECT_PLAIN) {}

// The tag list is a member and only needs its owner set, while the child list is allocated
// separately. Code that needs the child list checks it for null, as Read and Write do.
BaseObject::BaseObject(Int32 type) : BaseList4D(type) {
  _tags.SetOwner(this);
  SetChildList(AllocRootObject());
}

// Both generated lists are released and their members cleared before the object leaves its own
// list and drops its tags. FreeRootList gets a local copy of each pointer, so the member has to be
// nulled by hand.
BaseObject::~BaseObject() {
  RootList2D* cache = _cache;
  FreeRootList(cache);
  _cache = nullptr;
  RootList2D* deformCache = _deformCache;
  FreeRootList(deformCache);
  _deformCache = nullptr;
  GeListNode::Remove();
  _tags.FlushAll();
}

void BaseObject::Free(BaseObject*& object) {
  GeListNode* node = object;
  FreeListNode(node);
  object = nullptr;
}

Bool BaseObject::IsInstanceOf(Int32 id) const {
  if (id == GetType() || id == NODETYPE_OBJECTBASE) return true;
  return BaseList4D::IsInstanceOf(id);
}

Int32 BaseObject::GetChunkType() const {
  if (const NodeData* payload = GetNodeData()) return payload->GetChunkType();
  return _defaultChunkType;
}

Bool BaseObject::QueryPayloadFlag() const {
  NodeData* payload = GetNodeData();
  return payload ? payload->QueryAux(0, nullptr, nullptr) : false;
}

// Clearing the node's pointer after Free keeps it from referring to a destroyed payload. Calling
// this without a payload is harmless, so CopyTo and ReadNodeDataChunk need no check.
void BaseObject::DestroyPayload() {
  if (NodeData* payload = GetNodeData()) payload->Free();
  SetNodeData(nullptr);
}

// --- Hierarchy

BaseObject* BaseObject::GetCache() const {
  return _cache ? dynamic_cast<BaseObject*>(_cache->GetFirst()) : nullptr;
}

BaseObject* BaseObject::GetDeformCache() const {
  return _deformCache ? dynamic_cast<BaseObject*>(_deformCache->GetFirst()) : nullptr;
}

// --- Tags

BaseTag* BaseObject::GetTag(Int32 type, Int32 nr) const {
  // Only tags of the wanted type count down nr. With types A, B, A and nr 1, the first A lowers nr
  // to 0, B is skipped and the second A is returned.
  for (BaseTag* tag = _tags.GetFirst(); tag; tag = tag->GetNext()) {
    if (tag->GetType() != type) continue;
    if (nr-- == 0) return tag;
  }
  return nullptr;
}

void BaseObject::RemoveTagsOfType(const BaseTag* like) {
  if (!like) return;
  const Int32 type = like->GetType();
  BaseTag* tag = _tags.GetFirst();
  while (tag) {
    // The successor is fetched first because the tag may be destroyed in this step.
    BaseTag* next = tag->GetNext();
    // The given tag itself is left alone: the caller still holds it.
    if (tag != like && tag->GetType() == type) BaseTag::Free(tag);
    tag = next;
  }
}

void BaseObject::InsertTag(BaseTag* tag, BaseTag* pred) {
  if (!tag || tag == pred) return;
  // The tag leaves its present list first, even if that is this object's own, since a node can be
  // linked in one list only.
  if (tag->GetListHead()) tag->GeListNode::Remove();
  // A predecessor from another object's list is no valid position here, so the tag goes first
  // instead.
  if (pred && pred->GetListHead() != &_tags) pred = nullptr;
  if (!(tag->GetKindFlags() & TAG_MULTIPLE)) {
    if (pred && pred->GetType() == tag->GetType()) {
      BaseTag::Free(pred);
    } else {
      // Here pred is null or of another type, so this removal cannot destroy the node that
      // InsertAfter needs below.
      RemoveTagsOfType(tag);
    }
  }
  if (pred)
    _tags.InsertAfter(tag, pred);
  else
    _tags.InsertFirst(tag);
  tag->SetObject(this);
}

BaseTag* BaseObject::MakeTag(Int32 type, BaseTag* pred) {
  BaseTag* tag = BaseTag::Alloc(type);
  if (!tag) return nullptr;
  if (TextureTag* texture = type == TAG_TEXTURE ? dynamic_cast<TextureTag*>(tag) : nullptr) {
    // Projection defaults by the kind of object the texture sits on; placement goes through the
    // tag's setters so its cached matrix follows.
    constexpr Float64 kHalfPi = 1.5707963267948966;
    BaseContainer* data = texture->GetDataInstance();
    // The switch is on the type of this object, not of the tag. All defaults are set before
    // InsertTag links the tag.
    switch (GetType()) {
      case 5104:
        data->SetInt32(1004, 2);
        texture->SetOffset(Vector(0.0, 0.0, 0.0));
        texture->SetRotation(Vector(0.0, -kHalfPi, 0.0));
        break;
      case 5105: texture->SetSize(Vector(500.0, 500.0, 500.0)); break;
      case 5121:
      case 5122:
        data->SetInt32(1004, 4);
        data->SetBool(1007, false);
        break;
      default:
        texture->SetOffset(Vector(0.0, 0.0, 0.0));
        texture->SetRotation(Vector(0.0, 0.0, 0.0));
        break;
    }
  }
  // For a kind without TAG_MULTIPLE this also removes the earlier tag of the type, so a direct
  // MakeTag call replaces it.
  InsertTag(tag, pred);
  tag->SetDocument(GetDocument());
  return tag;
}

// --- Queries

Bool BaseObject::IsTransformLocked() const { return GetTag(TAG_PROTECTION) != nullptr; }

// For the three types listed, a nonzero _disabled, for example one read from a file, has no
// effect.
Bool BaseObject::IsEnabled() const {
  const Int32 type = GetType();
  if (type == OBJECT_POLYGON || type == OBJECT_CAMERA || type == OBJECT_NULL) return true;
  return _disabled == 0;
}

Bool BaseObject::GetBoolParameter929() const {
  GeData value;
  if (!GetParameter(ParameterPath(ID_BASEOBJECT_929), value, 0)) return false;
  return value.GetBool();
}

}  // namespace scenedoc
