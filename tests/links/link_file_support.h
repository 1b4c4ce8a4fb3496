// Writing and reading links through a HyperFile held in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "fake_nodes.h"
#include "memfile_roundtrip.h"

namespace linktest {

using memfile::Bytes;
// The file header every scene file starts with ("QC4D", ident, version, precision byte).
constexpr size_t kHeaderBytes = memfile::kSceneHeaderSize;

// The whole file the body writes; expects no error and a clean close.
inline Bytes WriteFile(const std::function<void(HyperFile&)>& body) { return memfile::WriteCheckedFile(body); }

inline void ReadFile(Bytes bytes, const std::function<void(HyperFile&)>& body) {
  memfile::MemoryReader reader(std::move(bytes));
  ASSERT_TRUE(reader.Open());
  body(reader.hf);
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
