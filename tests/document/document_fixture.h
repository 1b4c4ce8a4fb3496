// Deterministic documents for the tests of this folder: a fixed clock and a fixed identifier
// source, saving into memory and loading from bytes, and lookups in walked files.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_datetime.h"
#include "c4d_docsave.h"
#include "c4d_filename.h"
#include "c4d_guid.h"
#include "c4d_memoryfile.h"
#include "fixed_sources.h"
#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace doctest {

using namespace scenedoc;
using hfbytes::Bytes;
using hfbytes::Item;

using fixedsources::kFixedSeconds;

// Owns a document and frees it.
struct DocPtr {
  BaseDocument* doc = nullptr;
  explicit DocPtr(BaseDocument* d = nullptr) : doc(d) {}
  ~DocPtr() { FreeSceneDocument(doc); }
  DocPtr(const DocPtr&) = delete;
  DocPtr& operator=(const DocPtr&) = delete;
  BaseDocument* operator->() const { return doc; }
  BaseDocument* get() const { return doc; }
};

using DocumentTest = fixedsources::FixedSourcesTest;

// The whole scene file WriteSceneFile produces for the node, in memory.
inline Bytes Save(BaseList2D* node, bool* ok = nullptr) { return memfile::SaveScene(node, ok); }

// LoadDocument over bytes in memory.
inline BaseDocument* Load(Bytes bytes, Int32 flags = SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS) {
  return memfile::LoadScene(std::move(bytes), flags);
}

inline std::vector<Item> Items(const Bytes& file) { return hfbytes::WalkFile(file); }

// The chunk starts lying directly inside the chunks of path, in file order.
inline std::vector<Int32> ChunkIdsIn(const Bytes& file, const std::vector<Int32>& path) {
  std::vector<Int32> ids;
  for (const Item& item : Items(file)) {
    if (item.tag == 1 && item.chunkPath == path) ids.push_back(item.chunkId);
  }
  return ids;
}

// Index (in Items) of the first chunk start with the id directly inside path; -1 when none.
inline int FindChunk(const std::vector<Item>& items, Int32 id, const std::vector<Int32>& path,
                     int from = 0) {
  for (int i = from; i < int(items.size()); ++i) {
    if (items[i].tag == 1 && items[i].chunkId == id && items[i].chunkPath == path) return i;
  }
  return -1;
}

// Index of the chunk end that closes the chunk started at items[start].
using hfbytes::ChunkEnd;

inline Int32 Int32At(const Bytes& file, const Item& item) {
  return Int32(hfbytes::LoadBE(file, item.offset + 1, 4));
}

inline Float64 Float64At(const Bytes& file, const Item& item) {
  const std::uint64_t bits = std::uint64_t(hfbytes::LoadBE(file, item.offset + 1, 8));
  Float64 v = 0.0;
  std::memcpy(&v, &bits, sizeof(v));
  return v;
}

// The bytes with extra inserted at offset.
inline Bytes Inserted(const Bytes& file, std::size_t offset, const Bytes& extra) {
  Bytes out(file.begin(), file.begin() + std::ptrdiff_t(offset));
  out.insert(out.end(), extra.begin(), extra.end());
  out.insert(out.end(), file.begin() + std::ptrdiff_t(offset), file.end());
  return out;
}

inline std::string Text(const String& s) {
  Char buffer[512] = {};
  s.GetCString(buffer, sizeof(buffer), STRING_ENCODING_UTF8);
  return buffer;
}

// Chunk paths of the document chunk and of its settings chunk.
inline const std::vector<Int32> kInDocument = {CHUNK_DOCUMENT};
inline const std::vector<Int32> kInSettings = {CHUNK_DOCUMENT, CHUNK_DOCUMENT};

}  // namespace doctest
