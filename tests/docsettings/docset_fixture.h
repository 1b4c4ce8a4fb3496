// Writing nodes into memory HyperFiles and reading them back, for the document-settings tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "c4d_basecontainer.h"
#include "c4d_gelistnode.h"
#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace docset {

using namespace scenedoc;
using hfbytes::Bytes;
using hfbytes::FromHex;
using memfile::WriteItems;

// A node written as one chunk (start, its Write, end).
inline Bytes WriteNode(const GeListNode& node, Int32 chunkId) {
  return WriteItems([&](HyperFile& hf) { EXPECT_TRUE(node.WriteChunk(&hf, chunkId)); });
}

// A HyperFile over a scene header of the given version and the items.
class Reader : public memfile::ItemReader {
 public:
  using ItemReader::ItemReader;

  // Reads the leading chunk header, then the node's chunks up to that chunk's end.
  bool ReadNode(GeListNode& node) { return memfile::ReadNodeChunk(hf, node); }

  // Reads the leading chunk header and offers the chunk to the node's Read.
  bool OfferChunk(GeListNode& node) {
    Int32 id = 0, level = 0;
    return memfile::ReadChunkStart(hf, id, level) && node.Read(&hf, id, level);
  }

  // Reads the leading chunk header.
  bool ReadHeader(Int32& id, Int32& level) { return memfile::ReadChunkStart(hf, id, level); }

  bool AtEnd() { return hf.GetPosition() == Int64(bytes().size()); }
};

// Chunk-building helpers for hand-made inputs (big-endian, tagged as the file stores them).
using hfbytes::PutBE;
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

// Golden entries by value kind.
inline Golden B(Int32 id, bool v) { return {id, GeData(Int32(v ? 1 : 0))}; }
inline Golden I(Int32 id, Int32 v) { return {id, GeData(v)}; }
inline Golden F(Int32 id, double v) { return {id, GeData(Float(v))}; }
inline Golden V(Int32 id, double x, double y, double z) { return {id, GeData(Vector(x, y, z))}; }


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
