// BaseMaterial: the material node of a document (base type 5702). Plain BaseMaterial nodes stand
// for materials of plug-in kinds (node type 5705, the kind given by the plug-in id); the standard
// material (c4d_material.h) derives from it. Plug-in data the library cannot interpret is kept
// as read and written back.
#pragma once

#include "c4d_basebitmap.h"
#include "c4d_baselist4d.h"
#include "c4d_nodefactory.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;
class LinkTranslation;

// Chunk ids and levels of the material node.
enum : Int32 {
  CHUNK_MATERIAL_PLUGIN = 110064,  // plug-in id and kind name (plug-in materials only)
  CHUNK_MATERIAL_PLUGIN_LEVEL = 5,
  CHUNK_MATERIAL_BASE = 110012,    // name, preview images, plug-in data
  CHUNK_MATERIAL_BASE_LEVEL = 3,
};

// Flag word bit of a material saved without a preview.
constexpr Int32 MATERIAL_FLAG_NOPREVIEW = 0x20;
// Copy flag: the preview stays behind.
constexpr Int32 MATERIAL_COPY_NO_PREVIEW = 0x20;
// HyperFile error of a material whose preview cannot be decoded.
constexpr Int32 MATERIAL_ERROR_PREVIEW = -3;
// Saver and JPEG quality of the preview image.
constexpr Int32 MATERIAL_PREVIEW_SAVER = 1104;
constexpr Int32 MATERIAL_PREVIEW_QUALITY_ID = 10021;

// Common material parameters set by the constructor.
enum : Int32 {
  MATERIAL_PARAM_1100 = 1100,
  MATERIAL_PARAM_500 = 500,
  MATERIAL_PARAM_501 = 501,
};

class BaseMaterial : public BaseList4D {
 public:
  // nodeType 5703 or 5705; pluginId -1 for none.
  BaseMaterial(Int32 nodeType, Int32 pluginId);
  ~BaseMaterial() override;

  // 5703: a standard material; 5705: a plug-in material without id; any other id: a plug-in
  // material of that kind. Null when out of memory.
  static BaseMaterial* Alloc(Int32 type);
  // Destroys and frees the node; the pointer becomes null. Nothing for null.
  static void Free(BaseList2D*& node);

  // The kind's type, 5702, the node type, 110050 and 0.
  Bool IsInstanceOf(Int32 type) const override;
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  // The plug-in id for node type 5705, else the node type.
  Int32 GetType() const override;
  Int32 GetBaseType() const override { return 5702; }
  Bool Write(HyperFile* hf) const override;
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  Int32 GetChunkLevel() const override { return CHUNK_MATERIAL_BASE_LEVEL; }
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override;
  // The node type (5703 or 5705): the id the material list writes in front of the node.
  Int32 GetChunkType() const override { return GetNodeType(); }
  virtual Bool Visit() { return true; }
  using BaseList2D::GetParameter;
  using BaseList2D::SetParameter;

  Int32 GetNodeType() const { return BaseList2D::GetType(); }
  // The preview image, empty at first.
  BaseBitmap* GetPreview() { return &_preview; }
  const BaseBitmap* GetPreview() const { return &_preview; }
  Bool HasPluginData() const { return _hasPluginData; }
  // Plug-in data block and the raw rest of its chunk, as read (null when none).
  const void* GetPluginData(Int64& length) const;
  const void* GetRawChunk(Int64& length) const;

  // The kind name a plug-in material writes for its plug-in id ("Mat" for unknown ids).
  static const Char* GetKindName(Int32 pluginId);

 private:
  struct Block {
    Int64 length = 0;
    void* data = nullptr;
  };
  // Replaces dest by a copy of source; false (dest empty) when out of memory.
  static Bool CopyBlock(const Block& source, Block& dest);
  static void FreeBlock(Block& block);
  Bool ReadBaseChunk(HyperFile* hf, Int32 level);

  BaseBitmap _preview;
  Bool _hasPluginData = false;
  Block _pluginData;
  Block _rawChunk;
};

// Installs the material maker with the node core, so material lists read from files make
// materials. Done when this module is linked; callable again without harm.
void InstallMaterialNodeKind();

}  // namespace scenedoc
