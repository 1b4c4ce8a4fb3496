// NodeData: base of the payload that a named node carries for its concrete kind. The node owns
// its payload and destroys it through the virtual destructor.
#pragma once

#include "c4d_privatechunk.h"
#include "scenedoc_types.h"

namespace scenedoc {

class BaseList2D;
class GeListNode;

class NodeData : public PrivateChunk {
 public:
  NodeData() = default;
  ~NodeData() override = default;
  NodeData(const NodeData&) = delete;
  NodeData& operator=(const NodeData&) = delete;

  // Payloads copy nothing by default and succeed.
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;

  virtual Bool Init();
  // Called by the owner before the payload is destroyed.
  virtual void Free();
  // The payload's own chunk reader (the node-data chunk of objects, tags and shaders).
  virtual Bool ReadData(HyperFile* hf, Int32 id, Int32 level);
  virtual Bool QueryAux(Int32 a, void* b, void* c);
  // Chunk type an object asks its payload for.
  virtual Int32 GetChunkType() const;
  virtual Bool Message(GeListNode* node, Int32 id, void* data);

  BaseList2D* GetNode() const { return _node; }
  void SetNode(BaseList2D* node) { _node = node; }
  // When the owner is an object: its first tag of the type, or a new one made on it; else null.
  BaseList2D* GetTag(Int32 type) const;
  BaseList2D* MakeTag(Int32 type);

 private:
  BaseList2D* _node = nullptr;
};

}  // namespace scenedoc
