// Memory files for the selection tests: write items through a HyperFile, read items back.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace seltest {

using namespace scenedoc;
using hfbytes::Bytes;
using hfbytes::FromHex;
using hfbytes::ToHex;
using memfile::WriteItems;

// A HyperFile reading a scene header of the given version followed by the items.
using Reader = memfile::ItemReader;

// Item builders for hand-made (hostile) files.
inline void PutRaw32(Bytes& b, std::uint32_t v) { hfbytes::PutBE(b, v, 4); }
inline void PutInt32(Bytes& b, std::int32_t v) {
  b.push_back(15);
  PutRaw32(b, std::uint32_t(v));
}
inline void PutUInt32(Bytes& b, std::uint32_t v) {
  b.push_back(16);
  PutRaw32(b, v);
}
// Count item, then a typed Int32 array of the values.
inline void PutInt32Array(Bytes& b, const std::vector<std::int32_t>& values) {
  PutInt32(b, std::int32_t(values.size()));
  if (values.empty()) return;
  b.push_back(140);
  PutRaw32(b, std::uint32_t(values.size() * 4 + 1));
  b.push_back(3);
  for (std::int32_t v : values) PutRaw32(b, std::uint32_t(v));
}
// Memory block of little-endian words (the form before file version 11600).
inline void PutMemoryWords(Bytes& b, const std::vector<std::uint32_t>& words) {
  b.push_back(128);
  PutRaw32(b, std::uint32_t(words.size() * 4));
  for (std::uint32_t w : words)
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(w >> (8 * i)));
}

}  // namespace seltest
