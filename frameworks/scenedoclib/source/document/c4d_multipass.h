// MultipassObject: one extra render pass of a render-settings node; RootMultipass is the list
// head it stands in.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_baselist4d.h"
#include "c4d_rootlist2d.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  NODETYPE_MULTIPASS = 300001048,  // node type, list chunk and the node's own data chunk
};

class MultipassObject : public BaseList4D {
 public:
  // Stores 1002 = 1 in the data container.
  MultipassObject();
  ~MultipassObject() override = default;

  // Null when out of memory.
  static MultipassObject* Alloc();

  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  // Extra container, then the named-node part.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;

  MultipassObject* GetNext() const { return static_cast<MultipassObject*>(GeListNode::GetNext()); }
  BaseContainer* GetExtraContainer() { return &_extra; }
  const BaseContainer* GetExtraContainer() const { return &_extra; }

 private:
  BaseContainer _extra{-1};
};

class RootMultipass : public RootList2D {
 public:
  // Chunk 110100 with one chunk 300001048 per pass.
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // Chunk 110100 (also for an empty list), one chunk 300001048 per node, the chunk end.
  Bool Write(HyperFile* hf) const override;
  MultipassObject* GetFirst() const {
    return static_cast<MultipassObject*>(RootList2D::GetFirst());
  }
};

}  // namespace scenedoc
