// The kinds of list heads. They add no fields: each knows which node chunks it accepts when it
// reads, how it makes a node for one, and whether it writes an empty list. The nodes themselves
// come from the makers that node kinds install (c4d_nodefactory.h); a node chunk whose kind has
// no maker installed is skipped.
#pragma once

#include "c4d_rootlist2d.h"

namespace scenedoc {

class RootMaterial : public RootList2D {
 public:
  // Chunks 5703 and 5705.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;  // nothing when empty
  GeListNode* AllocNode(Int32 type) override;
};

class RootObject : public RootList2D {
 public:
  // Any chunk id is an object; 110063 holds a nested body, 110069 is skipped.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;  // nothing when empty
  // Ids 5101 and 5137 both give 5101.
  GeListNode* AllocNode(Int32 type) override;
};

class RootLayer : public RootList2D {
 public:
  // Chunk 100004801; 110069 is skipped.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;  // nothing when empty
  // A layer whatever the id.
  GeListNode* AllocNode(Int32 type) override;
};

class RootRenderData : public RootList2D {
 public:
  // Chunk 110304.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;  // nothing when empty
  GeListNode* AllocNode(Int32 type) override;
};

class RootViewPanel : public RootList2D {
 public:
  // Chunk 110306.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;  // an empty list is written too
};

class RootCTrack : public RootList2D {
 public:
  // Chunks 5350 and 5353; the track's type becomes the chunk id, its owner the list's owner.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;  // an empty list is written too
};

class RootPluginNode : public RootList2D {
 public:
  // Chunk 110062; no error code of its own on failure.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;  // chunk 110062 per node; empty list written too
  // A new list head filled by CopyNode; null on failure.
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;
};

class RootShader : public RootList2D {
 public:
  // Chunk 5707.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;  // chunk 5707 per node; empty list written too
};

}  // namespace scenedoc
