// Layer lists in memory files, and the helpers the layer tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "c4d_blendlayer.h"
#include "c4d_blendlayer_effects.h"
#include "c4d_customdatatype.h"
#include "c4d_gedata.h"
#include "c4d_layershader.h"
#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace layertest {

using namespace scenedoc;
using hfbytes::Bytes;
using hfbytes::FromHex;
using memfile::WriteItems;

// An open HyperFile over a scene header (version 13000, double precision) and the given items.
using Reader = memfile::ItemReader;

// Big-endian items for hand-made records.
inline Bytes I32(Int32 v) {
  Bytes out{0x0F};
  hfbytes::PutBE(out, UInt32(v), 4);
  return out;
}
inline Bytes B(bool v) { return {0x15, std::uint8_t(v ? 1 : 0)}; }
inline Bytes Real(double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, 8);
  Bytes out{0x13};
  hfbytes::PutBE(out, u, 8);
  return out;
}
// An ASCII text as a String item.
inline Bytes Str(const char* text) {
  const Int32 n = Int32(std::strlen(text));
  Bytes out{0x82, 0, 0, std::uint8_t((2 * n) >> 8), std::uint8_t(2 * n)};
  for (Int32 i = 0; i < n; ++i) out.insert(out.end(), {0, std::uint8_t(text[i])});
  return out;
}
inline Bytes Cat(std::initializer_list<Bytes> parts) { return hfbytes::Concat(parts); }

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
