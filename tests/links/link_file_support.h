// Writing and reading links through a HyperFile held in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "c4d_filename.h"
#include "c4d_hyperfile.h"
#include "c4d_memoryfile.h"
#include "fake_nodes.h"

namespace linktest {

using Bytes = std::vector<UChar>;
// The file header every scene file starts with ("QC4D", ident, version, precision byte).
constexpr size_t kHeaderBytes = 13;

inline Bytes WriteFile(const std::function<void(HyperFile&)>& body) {
  MemoryFile mf;
  Filename out;
  out.SetMemoryWriteMode(&mf);
  {
    HyperFile hf;
    EXPECT_TRUE(hf.Open(HYPERFILE_IDENT_SCENE, out, HYPERFILE_MODE_WRITE));
    body(hf);
    EXPECT_EQ(hf.GetError(), 0);
    EXPECT_TRUE(hf.Close());
  }
  void* p = nullptr;
  Int64 size = 0;
  EXPECT_TRUE(mf.Join(p, size));
  const UChar* b = static_cast<const UChar*>(p);
  return Bytes(b, b + size);
}

inline void ReadFile(Bytes bytes, const std::function<void(HyperFile&)>& body) {
  Filename in;
  in.SetMemoryReadMode(bytes.data(), static_cast<Int64>(bytes.size()));
  HyperFile hf;
  ASSERT_TRUE(hf.Open(HYPERFILE_IDENT_SCENE, in, HYPERFILE_MODE_READ));
  body(hf);
}

// A raw memory block: magic, little-endian key, optional extra bytes.
inline Bytes Block(const char* magic, UInt64 key, const Bytes& extra = {}) {
  Bytes b(magic, magic + std::strlen(magic));
  for (int i = 0; i < 8; ++i) b.push_back(UChar(key >> (8 * i)));
  b.insert(b.end(), extra.begin(), extra.end());
  return b;
}

// Gives a link a path text the only way there is: reading a link record that carries one.
inline void GivePath(BaseLink& link, const char* path) {
  const UInt32 n = static_cast<UInt32>(std::strlen(path));
  Bytes extra = {UChar(n >> 24), UChar(n >> 16), UChar(n >> 8), UChar(n)};
  extra.insert(extra.end(), path, path + n);
  const Bytes block = Block("alias2", 0, extra);
  const Bytes file = WriteFile([&](HyperFile& hf) { hf.WriteMemory(block.data(), Int64(block.size())); });
  ReadFile(file, [&](HyperFile& hf) { ASSERT_TRUE(link.Read(&hf)); });
}

}  // namespace linktest
