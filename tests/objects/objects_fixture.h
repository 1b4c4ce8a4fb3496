// Writing objects and tags into memory HyperFiles and reading them back at a chosen file version.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_filename.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_memoryfile.h"
#include "hf_bytes.h"

namespace objtest {

using namespace scenedoc;
using hfbytes::Bytes;

constexpr std::size_t kHeaderSize = 13;

inline std::string Text(const String& s) {
  char buffer[256] = {};
  s.GetCString(buffer, sizeof(buffer));
  return buffer;
}

// The items a writer produces, without the file header (reals as Float64).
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

// A node written as one chunk under its chunk type.
inline Bytes WriteNode(const GeListNode& node) {
  return WriteItems([&](HyperFile& hf) { EXPECT_TRUE(node.WriteChunk(&hf, node.GetChunkType())); });
}

// A HyperFile over a scene header of the given version followed by the items.
class Reader {
 public:
  explicit Reader(const Bytes& items, Int32 version = 13000) {
    _bytes = hfbytes::FromHex("51 43 34 44 43 34 44 36");
    for (int i = 3; i >= 0; --i) _bytes.push_back(std::uint8_t(UInt32(version) >> (8 * i)));
    _bytes.push_back(0);
    _bytes.insert(_bytes.end(), items.begin(), items.end());
    _name.SetMemoryReadMode(_bytes.data(), Int64(_bytes.size()));
    EXPECT_TRUE(hf.Open(HYPERFILE_IDENT_SCENE, _name, HYPERFILE_MODE_READ));
  }

  // Reads the leading chunk header, then the node's chunks up to that chunk's end.
  bool ReadNode(GeListNode& node) {
    Int32 tag = 0, id = 0, level = 0;
    if (!hf.ReadTag(tag) || tag != HyperFileTag::ChunkStart || !hf.ReadChunkHeader(id, level)) return false;
    return node.ReadChunks(&hf, true);
  }

 private:
  Bytes _bytes;
  Filename _name;

 public:
  HyperFile hf;  // last, so it closes before the bytes go away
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

// An object of the class the list reader makes for the node chunk, read from the items.
inline Owned<BaseObject> ReadObject(const Bytes& items, Int32 version = 13000, Int32* error = nullptr) {
  Reader r(items, version);
  Int32 tag = 0, id = 0, level = 0;
  Owned<BaseObject> object;
  if (r.hf.ReadTag(tag) && tag == HyperFileTag::ChunkStart && r.hf.ReadChunkHeader(id, level)) {
    object.reset(BaseObject::Alloc(id));
    if (object) object->ReadChunks(&r.hf, true);
  }
  if (error) *error = r.hf.GetError();
  return object;
}

inline Owned<BaseTag> ReadTag(const Bytes& items, Int32 version = 13000, Int32* error = nullptr) {
  Reader r(items, version);
  Int32 tag = 0, id = 0, level = 0;
  Owned<BaseTag> result;
  if (r.hf.ReadTag(tag) && tag == HyperFileTag::ChunkStart && r.hf.ReadChunkHeader(id, level)) {
    result.reset(BaseTag::Alloc(id));
    if (result) result->ReadChunks(&r.hf, true);
  }
  if (error) *error = r.hf.GetError();
  return result;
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
  for (std::size_t i = 0; i < walked.size(); ++i) {
    if (walked[i].tag != 1 || walked[i].chunkId != id) continue;
    const std::size_t depth = walked[i].chunkPath.size();
    for (std::size_t j = i + 1; j < walked.size(); ++j)
      if (walked[j].tag == 2 && walked[j].chunkPath.size() == depth + 1)
        return Bytes(items.begin() + walked[i].offset, items.begin() + walked[j].offset + 1);
  }
  return Bytes();
}

// Puts the value maker back when a test that replaced it ends.
struct PayloadMakerGuard {
  Int32 family;
  Int32 type;
  ~PayloadMakerGuard() { SetPayloadMaker(family, type, nullptr); }
};

}  // namespace objtest
