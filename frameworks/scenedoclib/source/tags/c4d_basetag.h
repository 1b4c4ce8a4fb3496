// BaseTag: a node attached to an object, carrying data of the object or the behaviour of a
// plug-in. Plug-in tags name their kind by plug-in id, may carry a payload, and keep the node-data
// chunk of a kind the library does not know as raw bytes so it survives a read and a write.
// RootTag is the tag list an object embeds.
#pragma once

#include "c4d_baselist2d.h"
#include "c4d_rootlist2d.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseObject;

// Tag type ids the library refers to.
enum : Int32 {
  NODETYPE_TAGBASE = 5694,
  TAG_PLUGIN = 5691,
  TAG_POINT = 5600,
  TAG_POLYGON = 5604,
  TAG_PHONG = 5612,
  TAG_DISPLAY = 5613,
  TAG_TEXTURE = 5616,
  TAG_TANGENT = 5617,
  TAG_PROTECTION = 5629,  // locks the owner's transformation
  TAG_COMPOSITING = 5637,
  TAG_UVW = 5671,
  TAG_SEGMENT = 5672,
  TAG_POLYGONSELECTION = 5673,
  TAG_POINTSELECTION = 5674,
  TAG_TARGETLINKS = 5676,  // link 1001 (target), link 1002, Bool 1003
  TAG_VERTEXMAP = 5682,
  TAG_EDGESELECTION = 5701,
  TAG_NORMAL = 5711,
  TAG_VERTEXCOLOR = 431000045,
  TAG_EXPRESSION = 1001149,
  TAG_HNWEIGHT = 1007579,
  TAG_HAIRLIGHT = 1017874,
  TAG_WEIGHT = 1019365,
};

// Chunk ids of objects and tags.
enum : Int32 {
  CHUNK_NODEDATA = 110064,
  CHUNK_TAGLIST = 110108,
};

// Tag info flag: one object may carry several tags of the kind.
constexpr Int32 TAG_MULTIPLE = 0x2;

class BaseTag : public BaseList2D {
 public:
  // pluginId: -1 for tags that are not plug-in tags.
  BaseTag(Int32 type, Int32 pluginId = -1);
  ~BaseTag() override;

  // The tag of the type with its kind's class and payload; null when memory fails.
  static BaseTag* Alloc(Int32 type);
  // Destroys and frees the tag; the pointer becomes null.
  static void Free(BaseTag*& tag);

  // The tag's type, 5694, the node type, 110050 and 0.
  Bool IsInstanceOf(Int32 id) const override;
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // The plug-in id for plug-in tags, else the node type.
  Int32 GetType() const override;
  Int32 GetBaseType() const override { return NODETYPE_TAGBASE; }
  Bool Write(HyperFile* hf) const override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkLevel() const override { return 0; }
  BaseTag* GetClone(Int32 flags, LinkTranslation* translation) const override;
  // TAG_MULTIPLE when several tags of the kind may sit on one object.
  virtual Int32 GetKindFlags() const { return 0; }
  // The node type (5691 for every plug-in tag).
  Int32 GetChunkType() const override { return GetNodeType(); }
  // The kind's own data copy, run by CopyTo between tags of the same type.
  virtual Bool CopyData(BaseTag* dest, Int32 flags, LinkTranslation* translation) const;
  // The element array of a variable tag as held in memory (points, polygons) and its size in
  // bytes; null for kinds without one. The object's geometry checksum is taken over it.
  virtual const void* GetElementBytes(Int64& byteCount) const;

  Int32 GetNodeType() const { return BaseList2D::GetType(); }
  BaseTag* GetNext() const { return dynamic_cast<BaseTag*>(GeListNode::GetNext()); }
  BaseObject* GetObject() const { return _owner; }
  void SetObject(BaseObject* owner) { _owner = owner; }

 private:
  BaseObject* _owner = nullptr;
};

// Makes the node of a tag kind that lives in its own module (point, polygon, texture tags...).
using TagKindMaker = BaseTag* (*)(Int32 type);
// Installs (or with null removes) the maker BaseTag::Alloc uses for one type id. Ids that name no
// tag class of their own (plug-in tags, 5676, the plain kinds) are refused.
Bool SetTagKindMaker(Int32 type, TagKindMaker maker);

// The tag list of an object; its owner is the object.
class RootTag : public RootList2D {
 public:
  // Chunk 110100 through the list head; every other chunk id is a tag made with BaseTag::Alloc.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // Chunk 110100 with one chunk per tag (its chunk type), also for an empty list.
  Bool Write(HyperFile* hf) const override;
  // Clones the tags and makes the destination's owner their object.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  GeListNode* AllocNode(Int32 type) override;

  BaseTag* GetFirst() const { return dynamic_cast<BaseTag*>(RootList2D::GetFirst()); }
};

}  // namespace scenedoc
