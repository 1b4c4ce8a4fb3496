// Writing nodes into memory HyperFiles and reading them back, for the document-settings tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "c4d_basecontainer.h"
#include "c4d_filename.h"
#include "c4d_gelistnode.h"
#include "c4d_hyperfile.h"
#include "c4d_memoryfile.h"
#include "hf_bytes.h"

namespace docset {

using namespace scenedoc;
using hfbytes::Bytes;
using hfbytes::FromHex;

constexpr std::size_t kHeaderSize = 13;

// The items a writer produces, without the file header.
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

// A node written as one chunk (start, its Write, end).
inline Bytes WriteNode(const GeListNode& node, Int32 chunkId) {
  return WriteItems([&](HyperFile& hf) { EXPECT_TRUE(node.WriteChunk(&hf, chunkId)); });
}

// A HyperFile over a scene header of the given version and the items.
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

  // Reads the leading chunk header, then the node's chunks up to that chunk's end.
  bool ReadNode(GeListNode& node) {
    Int32 tag = 0, id = 0, level = 0;
    if (!hf.ReadTag(tag) || tag != HyperFileTag::ChunkStart || !hf.ReadChunkHeader(id, level))
      return false;
    return node.ReadChunks(&hf, true);
  }

  // Reads the leading chunk header and offers the chunk to the node's Read.
  bool OfferChunk(GeListNode& node) {
    Int32 tag = 0, id = 0, level = 0;
    if (!hf.ReadTag(tag) || tag != HyperFileTag::ChunkStart || !hf.ReadChunkHeader(id, level))
      return false;
    return node.Read(&hf, id, level);
  }

  // Reads the leading chunk header.
  bool ReadHeader(Int32& id, Int32& level) {
    Int32 tag = 0;
    return hf.ReadTag(tag) && tag == HyperFileTag::ChunkStart && hf.ReadChunkHeader(id, level);
  }

  bool AtEnd() { return hf.GetPosition() == Int64(_bytes.size()); }

 private:
  Bytes _bytes;
  Filename _name;

 public:
  HyperFile hf;  // last, so it closes before the bytes go away
};

// Chunk-building helpers for hand-made inputs (big-endian, tagged as the file stores them).
inline void PutBE(Bytes& b, std::uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(std::uint8_t(v >> (8 * i)));
}
inline void ChunkStart(Bytes& b, Int32 id, Int32 level) {
  b.push_back(1);
  PutBE(b, UInt32(id), 4);
  PutBE(b, UInt32(level), 4);
}
inline void ChunkEnd(Bytes& b) { b.push_back(2); }
inline void Int32Item(Bytes& b, Int32 v) {
  b.push_back(15);
  PutBE(b, UInt32(v), 4);
}
inline void BoolItem(Bytes& b, bool v) {
  b.push_back(21);
  b.push_back(v ? 1 : 0);
}
inline void RealItem(Bytes& b, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  b.push_back(19);
  PutBE(b, bits, 8);
}
inline void TimeItem(Bytes& b, double numerator, double denominator) {
  std::uint64_t n, d;
  std::memcpy(&n, &numerator, 8);
  std::memcpy(&d, &denominator, 8);
  b.push_back(22);
  PutBE(b, n, 8);
  PutBE(b, d, 8);
}

// One expected container entry: id and value.
struct Golden {
  Int32 id;
  GeData value;
};

// The container holds exactly these entries, in this order, with equal values.
inline ::testing::AssertionResult SameEntries(const BaseContainer& bc,
                                              const std::vector<Golden>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Int32 id = bc.GetIndexId(Int32(i));
    if (id != expected[i].id)
      return ::testing::AssertionFailure()
             << "entry " << i << ": id " << id << ", expected " << expected[i].id;
    const GeData* value = bc.GetIndexData(Int32(i));
    const bool bothNil = value && value->GetType() == GeDataType::Nil &&
                         expected[i].value.GetType() == GeDataType::Nil;
    if (!value || (!bothNil && !(*value == expected[i].value)))
      return ::testing::AssertionFailure() << "entry " << i << " (id " << id << "): value differs";
  }
  if (bc.GetIndexId(Int32(expected.size())) != -1)
    return ::testing::AssertionFailure() << "more than " << expected.size() << " entries";
  return ::testing::AssertionSuccess();
}

}  // namespace docset
