// Memory HyperFiles for the curve data tests: the items a writer produces, and a reader over a
// scene header of a chosen file version followed by given items.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "c4d_filename.h"
#include "c4d_hyperfile.h"
#include "c4d_memoryfile.h"
#include "hf_bytes.h"

namespace curvestest {

using namespace scenedoc;
using hfbytes::Bytes;
using hfbytes::FromHex;

constexpr std::size_t kHeaderSize = 13;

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
  return all.size() >= kHeaderSize ? Bytes(all.begin() + kHeaderSize, all.end()) : Bytes();
}

// A HyperFile over a double-precision scene header of the given version and the items.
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

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace curvestest
