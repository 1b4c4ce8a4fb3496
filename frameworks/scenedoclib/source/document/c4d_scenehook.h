// Scene hooks: document-wide nodes identified by a plug-in id, kept in the document's hook list.
// The library knows two payloads (the settings hook and the take system); a hook of any other id
// keeps the body of its chunk and writes it back unchanged.
#pragma once

#include "c4d_baselist2d.h"
#include "c4d_rootlist2d.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseDocument;
class TakeSystemHook;

enum : Int32 {
  SCENEHOOK_TYPE = 110065,
  CHUNK_SCENEHOOK_DATA = 110064,
  ID_SCENEHOOK_SETTINGS = 100004808,
  ID_SCENEHOOK_TAKESYSTEM = 431000055,
};

class BaseSceneHook : public BaseList2D {
 public:
  explicit BaseSceneHook(Int32 pluginId = 0);
  ~BaseSceneHook() override = default;

  // A new hook through the memory hooks; null when out of memory.
  static BaseSceneHook* Alloc(Int32 pluginId);
  static void Free(BaseSceneHook*& hook);

  // The plug-in id, or 110065 while it is 0.
  Int32 GetType() const override;
  // GetType, 110065, 110050, the stored type and 0.
  Bool IsInstanceOf(Int32 type) const override;
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkType() const override { return SCENEHOOK_TYPE; }

  BaseSceneHook* GetNext() const { return static_cast<BaseSceneHook*>(GeListNode::GetNext()); }

 private:
  Bool ReadHookData(HyperFile* hf, Int32 level);
};

// A new payload for a hook id the library knows (null and known false for the others, null and
// known true when out of memory). Not attached, not initialised.
NodeData* AllocSceneHookData(Int32 pluginId, Bool& known);

// The list head of a document's scene hooks.
class RootSceneHook : public RootList2D {
 public:
  // Chunk 110065 makes a hook with plug-in id 0 and reads it.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // Chunk 110100 with one chunk 110065 per hook (also when empty).
  Bool Write(HyperFile* hf) const override;

  static RootSceneHook* Alloc();
  BaseSceneHook* GetFirst() const { return static_cast<BaseSceneHook*>(RootList2D::GetFirst()); }
};

// The take-system payload of the document's hook 431000055; null without document or hook.
TakeSystemHook* GetTakeSystemHook(const BaseDocument* document);

}  // namespace scenedoc
