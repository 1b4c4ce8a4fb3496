// Materials for the tests of this folder: owning pointers, writing a node into memory and reading
// it back, and a look at a material's reflectance layers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_basematerial.h"
#include "c4d_material.h"
#include "c4d_reflayer_datatype.h"
#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace mattest {

using namespace scenedoc;
using hfbytes::Bytes;

struct NodeDeleter {
  void operator()(BaseList2D* node) const {
    BaseList2D* p = node;
    BaseMaterial::Free(p);
  }
};
using MaterialPtr = std::unique_ptr<Material, NodeDeleter>;
using BaseMaterialPtr = std::unique_ptr<BaseMaterial, NodeDeleter>;

struct DocumentDeleter {
  void operator()(BaseDocument* doc) const { FreeSceneDocument(doc); }
};
using DocumentPtr = std::unique_ptr<BaseDocument, DocumentDeleter>;

inline MaterialPtr NewMaterial() { return MaterialPtr(static_cast<Material*>(Material::Alloc())); }

inline std::string Text(const String& s) {
  Char buffer[256] = {};
  s.GetCString(buffer, sizeof(buffer), STRING_ENCODING_UTF8);
  return buffer;
}

// The whole file the body writes (scene header included).
template <typename Body>
Bytes WriteFile(Body body, Int32 saveTarget = 0) {
  return memfile::WriteFile([&](HyperFile& hf) {
    hf.SetSaveTarget(saveTarget);
    body(hf);
  });
}

// The node written as one chunk of its chunk type.
inline Bytes WriteNode(const BaseList2D& node, Int32 saveTarget = 0) {
  return WriteFile([&](HyperFile& hf) { EXPECT_TRUE(node.WriteChunk(&hf, node.GetChunkType())); }, saveTarget);
}

// Reads a file written by WriteNode into the node; the header's version can be replaced.
inline bool ReadNode(BaseList2D& node, Bytes bytes, Int32 version = 0) {
  if (version > 0 && bytes.size() > 12) {
    for (int i = 0; i < 4; ++i) bytes[8 + i] = std::uint8_t(UInt32(version) >> (8 * (3 - i)));
  }
  memfile::MemoryReader reader(std::move(bytes));
  HyperFile& hf = reader.hf;
  if (!reader.Open()) return false;
  const bool ok = node.ReadChunk(&hf, true) && hf.GetError() == 0;
  hf.Close();
  return ok;
}

// Names of the material's layers in list order.
inline std::vector<std::string> LayerNames(const Material& m) {
  std::vector<std::string> names;
  const XReflectionLayers* layers = m.GetReflections()->GetLayers();
  for (Int32 i = 0; layers && i < layers->GetLayerCount(); ++i) names.push_back(Text(layers->GetLayer(i)->GetName()));
  return names;
}

inline Int32 Setting(Int32 layerId, Int32 offset) { return ReflectionLayerBase(layerId) + offset; }

}  // namespace mattest
