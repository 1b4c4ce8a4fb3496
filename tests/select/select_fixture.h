// Memory files for the selection tests: write items through a HyperFile, read items back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "c4d_filename.h"
#include "c4d_hyperfile.h"
#include "c4d_memoryfile.h"
#include "hf_bytes.h"

namespace seltest {

using namespace scenedoc;
using hfbytes::Bytes;
using hfbytes::FromHex;
using hfbytes::ToHex;

constexpr size_t kHeaderSize = 13;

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
  if (size < Int64(kHeaderSize)) return Bytes();
  return Bytes(b + kHeaderSize, b + size);
}

// A HyperFile reading a scene header of the given version followed by the items.
class Reader {
 public:
  explicit Reader(const Bytes& items, Int32 version = 13000) {
    _bytes = FromHex("51 43 34 44 43 34 44 36");
    for (int i = 3; i >= 0; --i) _bytes.push_back(std::uint8_t(UInt32(version) >> (8 * i)));
    _bytes.push_back(0);
    _bytes.insert(_bytes.end(), items.begin(), items.end());
    _name.SetMemoryReadMode(_bytes.data(), Int64(_bytes.size()));
    EXPECT_TRUE(hf.Open(HYPERFILE_IDENT_SCENE, _name, HYPERFILE_MODE_READ));
  }

 private:
  Bytes _bytes;
  Filename _name;

 public:
  // Declared last so it closes before the bytes it reads go away.
  HyperFile hf;
};

// Item builders for hand-made (hostile) files.
inline void PutRaw32(Bytes& b, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back(std::uint8_t(v >> (8 * i)));
}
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
