// Layer lists in memory files, and the helpers the layer tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "c4d_blendlayer.h"
#include "c4d_blendlayer_effects.h"
#include "c4d_customdatatype.h"
#include "c4d_filename.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_layershader.h"
#include "c4d_memoryfile.h"
#include "hf_bytes.h"

namespace layertest {

using namespace scenedoc;
using hfbytes::Bytes;
using hfbytes::FromHex;

// Scene header of a file written by this build (version 13000, double precision).
constexpr const char* kHeader = "51 43 34 44 43 34 44 36 00 00 32 C8 00";

// The items a writer produces, without the header.
inline Bytes WriteItems(const std::function<void(HyperFile&)>& body) {
  MemoryFile memory;
  Filename name;
  name.SetMemoryWriteMode(&memory);
  {
    HyperFile hf;
    EXPECT_TRUE(hf.Open(HYPERFILE_IDENT_SCENE, name, HYPERFILE_MODE_WRITE));
    body(hf);
    EXPECT_EQ(hf.GetError(), 0);
    hf.Close();
  }
  void* p = nullptr;
  Int64 size = 0;
  memory.Join(p, size);
  const auto* b = static_cast<const std::uint8_t*>(p);
  Bytes all(b, b + size);
  return all.size() >= 13 ? Bytes(all.begin() + 13, all.end()) : Bytes();
}

// An open HyperFile over a scene header and the given items.
class Reader {
 public:
  explicit Reader(const Bytes& items) : _bytes(FromHex(kHeader)) {
    _bytes.insert(_bytes.end(), items.begin(), items.end());
    _name.SetMemoryReadMode(_bytes.data(), Int64(_bytes.size()));
    EXPECT_TRUE(hf.Open(HYPERFILE_IDENT_SCENE, _name, HYPERFILE_MODE_READ));
  }

 private:
  Bytes _bytes;
  Filename _name;

 public:
  // Declared last so it closes before the bytes go away.
  HyperFile hf;
};

// Big-endian items for hand-made records.
inline Bytes I32(Int32 v) {
  const UInt32 u = UInt32(v);
  return {0x0F, std::uint8_t(u >> 24), std::uint8_t(u >> 16), std::uint8_t(u >> 8), std::uint8_t(u)};
}
inline Bytes B(bool v) { return {0x15, std::uint8_t(v ? 1 : 0)}; }
inline Bytes Real(double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  Bytes out{0x13};
  for (int i = 7; i >= 0; --i) out.push_back(std::uint8_t(u >> (8 * i)));
  return out;
}
// An ASCII text as a String item.
inline Bytes Str(const char* text) {
  const Int32 n = Int32(std::strlen(text));
  Bytes out{0x82, 0, 0, std::uint8_t((2 * n) >> 8), std::uint8_t(2 * n)};
  for (Int32 i = 0; i < n; ++i) out.insert(out.end(), {0, std::uint8_t(text[i])});
  return out;
}
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The gradient value of colorize layers comes from the gradient type; without it in the build
// colorize layers cannot exist.
inline bool GradientAvailable() { return FindCustomDataTypeHandlers(CUSTOMDATATYPE_GRADIENT) != nullptr; }

// Layer data owned by the test, built and released through the type's handlers.
struct BlendValue {
  BlendValue() : layers(static_cast<CBlendLayers*>(BlendDataTypeClass::AllocData())) {}
  ~BlendValue() { BlendDataTypeClass::FreeData(layers); }
  BlendValue(const BlendValue&) = delete;
  BlendValue& operator=(const BlendValue&) = delete;
  CBlendLayers* operator->() const { return layers; }
  CBlendLayers* layers;
};

}  // namespace layertest
