// Layers: named nodes of type 100004801 that group other nodes under ten shared flags and a
// colour. Unlike most kinds a layer keeps its settings in members, written in a chunk of their
// own; layers form a tree through their child lists.
#pragma once

#include "c4d_baselist4d.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

enum : Int32 {
  LAYER_TYPE = 100004801,
  CHUNK_LAYER_SETTINGS = 110313,
  LAYER_SETTINGS_LEVEL = 2,
  LAYER_ID_FIRST = 1000,
  LAYER_ID_COLOR = 1009,
  LAYER_ID_LAST = 1010,
  LAYER_FLAG_COUNT = 11,           // ids 1000 to 1010; 1009 (the colour) has no flag
  DOCUMENT_BIT_LAYER_FLAG0 = 32,   // document bit mirrored by parameter 1000
};

class LayerObject : public BaseList4D {
 public:
  LayerObject();
  ~LayerObject() override = default;

  // A new layer through the memory hooks; null when out of memory.
  static LayerObject* Alloc();

  Bool IsInstanceOf(Int32 type) const override;
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Bool GetParameter(const ParameterPath& path, GeData& out, Int32 flags) const override;
  Bool SetParameter(const ParameterPath& path, const GeData& value, Int32 flags) override;
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;
  using BaseList2D::GetParameter;
  using BaseList2D::SetParameter;

  // The document's per-node pass: nothing to do for a layer.
  Bool VisitDocument() { return true; }

  LayerObject* GetNext() const { return static_cast<LayerObject*>(GeListNode::GetNext()); }
  LayerObject* GetDown() const { return static_cast<LayerObject*>(GeListNode::GetDown()); }

  // Flag of parameter id 1000 to 1010 (not 1009); false outside.
  Bool GetFlag(Int32 id) const;
  const Vector& GetColor() const { return _color; }

 private:
  Bool ReadSettings(HyperFile* hf, Int32 level);
  Bool ReadChildren(HyperFile* hf);
  Bool* FlagOf(Int32 id);

  Bool _flags[LAYER_FLAG_COUNT];  // index id - 1000; index 9 unused
  Vector _color;
};

// Installs the layer maker with the node core (list heads then make layers when they read).
void InstallLayerNodeKind();

}  // namespace scenedoc
