// Writing objects and tags into memory HyperFiles and reading them back at a chosen file version.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_compositingtag.h"
#include "c4d_datetime.h"
#include "c4d_guid.h"
#include "c4d_memory.h"
#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace objtest {

using namespace scenedoc;
using hfbytes::Bytes;

constexpr Float64 kPi = 3.14159265358979323846;

constexpr std::size_t kHeaderSize = memfile::kSceneHeaderSize;

inline std::string Text(const String& s) {
  char buffer[256] = {};
  s.GetCString(buffer, sizeof(buffer));
  return buffer;
}

// The items a writer produces, without the file header (reals as Float64).
using memfile::WriteItems;

// A node written as one chunk under its chunk type.
inline Bytes WriteNode(const GeListNode& node) {
  return WriteItems([&](HyperFile& hf) { EXPECT_TRUE(node.WriteChunk(&hf, node.GetChunkType())); });
}

// A HyperFile over a scene header of the given version followed by the items.
class Reader : public memfile::ItemReader {
 public:
  using ItemReader::ItemReader;

  // Reads the leading chunk header, then the node's chunks up to that chunk's end.
  bool ReadNode(GeListNode& node) { return memfile::ReadNodeChunk(hf, node); }
};

// Objects and tags held for the length of a test.
struct ObjectDeleter {
  void operator()(GeListNode* node) const {
    GeListNode* n = node;
    FreeListNode(n);
  }
};
template <typename T>
using Owned = std::unique_ptr<T, ObjectDeleter>;

inline Owned<BaseObject> MakeObject(Int32 type) { return Owned<BaseObject>(BaseObject::Alloc(type)); }

// A node of the class the list reader makes for the node chunk (T::Alloc of the chunk id), read
// from the items.
template <typename T>
Owned<T> ReadChunkNode(const Bytes& items, Int32 version, Int32* error) {
  Reader r(items, version);
  Int32 id = 0, level = 0;
  Owned<T> node;
  if (memfile::ReadChunkStart(r.hf, id, level)) {
    node.reset(T::Alloc(id));
    if (node) node->ReadChunks(&r.hf, true);
  }
  if (error) *error = r.hf.GetError();
  return node;
}

inline Owned<BaseObject> ReadObject(const Bytes& items, Int32 version = 13000, Int32* error = nullptr) {
  return ReadChunkNode<BaseObject>(items, version, error);
}

inline Owned<BaseTag> ReadTag(const Bytes& items, Int32 version = 13000, Int32* error = nullptr) {
  return ReadChunkNode<BaseTag>(items, version, error);
}

// The ids of the chunks directly inside the outermost chunk of the items.
inline std::vector<Int32> TopChunks(const Bytes& items) {
  std::vector<Int32> ids;
  for (const hfbytes::Item& item : hfbytes::Walk(items, 0, false))
    if (item.tag == 1 && item.chunkPath.size() == 1) ids.push_back(item.chunkId);
  return ids;
}

// The value tags inside the first chunk of the id (nested chunks' items excluded).
inline std::vector<int> ValuesOfChunk(const Bytes& items, Int32 id) {
  std::vector<int> tags;
  for (const hfbytes::Item& item : hfbytes::Walk(items, 0, false))
    if (!item.chunkPath.empty() && item.chunkPath.back() == id && item.tag != 1 && item.tag != 2)
      tags.push_back(item.tag);
  return tags;
}

// The bytes of the first chunk of the id, from its start to its end.
inline Bytes ChunkBytes(const Bytes& items, Int32 id) {
  const std::vector<hfbytes::Item> walked = hfbytes::Walk(items, 0, false);
  for (int i = 0; i < int(walked.size()); ++i) {
    if (walked[i].tag != 1 || walked[i].chunkId != id) continue;
    const int end = hfbytes::ChunkEnd(walked, i);
    if (end >= 0) return Bytes(items.begin() + walked[i].offset, items.begin() + walked[end].offset + 1);
  }
  return Bytes();
}

// Documents written in a test carry a fixed clock, fixed GUIDs and a fixed compositing-tag seed,
// so two writes of the same scene give the same bytes.
class DeterministicDocument : public ::testing::Test {
 protected:
  static Int64 FixedClock(void*) { return 1614834367; }
  static Bool FixedGuid(void*, UChar (&bytes)[16]) {
    for (int i = 0; i < 16; ++i) bytes[i] = UChar(0xB0 + i);
    return true;
  }
  static Int32 FixedMilliseconds() { return 4242; }
  void SetUp() override {
    SetTimeSource(&FixedClock, nullptr);
    SetGuidSource(&FixedGuid, nullptr);
    SetCompositingClock(&FixedMilliseconds);
  }
  void TearDown() override {
    ResetTimeSource();
    ResetGuidSource();
    SetCompositingClock(nullptr);
  }
};

// Puts the library's own makers back when a test that replaced one ends.
struct PayloadMakerGuard {
  Int32 family;
  Int32 type;
  ~PayloadMakerGuard() {
    SetPayloadMaker(family, type, nullptr);
    InstallObjectKinds();
  }
};

}  // namespace objtest
