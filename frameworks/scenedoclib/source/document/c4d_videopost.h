// BaseVideoPost: one render effect of a render-settings node, identified by its plug-in id. Its
// settings live in the data container; two kinds carry a payload that couples their settings
// (c4d_videopost_gi.h, c4d_videopost_mb.h). RootVideoPost is the list head a render-settings
// node keeps them in.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_baselist2d.h"
#include "c4d_rootlist2d.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  NODETYPE_VIDEOPOST = 110066,  // node type and the chunk a list writes per video post
  NODETYPE_VIDEOPOST_BASE = 5709,
  CHUNK_VIDEOPOST_DATA = 110064,
  CHUNK_VIDEOPOST_EXTRA = 300001060,
  // Flag-word bits of a video post.
  VIDEOPOST_FLAG_DISABLED = 4,
  VIDEOPOST_FLAG_DISABLED_OLD = 16,  // the same meaning in files before version 8010
};

class BaseVideoPost : public BaseList2D {
 public:
  explicit BaseVideoPost(Int32 pluginId);
  ~BaseVideoPost() override = default;

  // A new video post of the plug-in id; kinds 1021096 and 1023342 get their payload, made,
  // attached and initialised (a payload that cannot be made is left out). Null when out of
  // memory.
  static BaseVideoPost* Alloc(Int32 pluginId);

  // The plug-in id, 5709, 110066, 110050 and 0.
  Bool IsInstanceOf(Int32 type) const override;
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Int32 GetType() const override { return GetPluginId(); }
  Int32 GetBaseType() const override { return NODETYPE_VIDEOPOST_BASE; }
  Int32 GetChunkType() const override { return NODETYPE_VIDEOPOST; }
  Bool Write(HyperFile* hf) const override;
  // Plug-in id and extra container, then the named-node part.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;

  BaseVideoPost* GetNext() const { return static_cast<BaseVideoPost*>(GeListNode::GetNext()); }
  BaseContainer* GetExtraContainer() { return &_extra; }
  const BaseContainer* GetExtraContainer() const { return &_extra; }

 private:
  Bool ReadVideoPostData(HyperFile* hf, Int32 level);

  BaseContainer _extra{-1};
};

class RootVideoPost : public RootList2D {
 public:
  // Chunk 110100 with one chunk 110066 per video post.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // Chunk 110100 (also for an empty list), one chunk 110066 per node, the chunk end.
  Bool Write(HyperFile* hf) const override;
  BaseVideoPost* GetFirst() const { return static_cast<BaseVideoPost*>(RootList2D::GetFirst()); }
};

}  // namespace scenedoc
