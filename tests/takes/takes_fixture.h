// Memory files for node round trips, and a walker that lists the chunks of written bytes so
// tests can pin the layout without spelling out every byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "c4d_filename.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "c4d_memoryfile.h"

namespace takes_test {

using namespace scenedoc;

using Bytes = std::vector<unsigned char>;

// The scene file version new files carry; readers take it from the document header.
constexpr Int32 kCurrentVersion = 20021;
constexpr Int32 kOldVersion = 11000;

// Writes through the callback into memory; the body only (the file header is cut off), so
// tests compare what nodes wrote. Empty when the callback or the file fails.
inline Bytes WriteToMemory(const std::function<Bool(HyperFile&)>& write, BaseDocument* document = nullptr) {
  MemoryFile memory;
  Filename name;
  name.SetMemoryWriteMode(&memory);
  HyperFile hf(document);
  if (!hf.Open(HYPERFILE_IDENT_SCENE, name, HYPERFILE_MODE_WRITE)) return {};
  const Int64 headerSize = hf.GetPosition();
  const Bool ok = write(hf) && hf.GetError() == 0;
  hf.Close();
  if (!ok) return {};
  void* data = nullptr;
  Int64 size = 0;
  if (!memory.Join(data, size) || !data) return {};
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  return Bytes(bytes + headerSize, bytes + size);
}

// A complete file around a body written by WriteToMemory.
inline Bytes WithHeader(const Bytes& body) {
  MemoryFile memory;
  Filename name;
  name.SetMemoryWriteMode(&memory);
  HyperFile hf;
  if (!hf.Open(HYPERFILE_IDENT_SCENE, name, HYPERFILE_MODE_WRITE)) return {};
  hf.Close();
  void* data = nullptr;
  Int64 size = 0;
  if (!memory.Join(data, size) || !data) return {};
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  Bytes file(bytes, bytes + size);
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// Reads a body through the callback as part of a file of the version; links read are resolved
// afterwards. The result is the callback's answer; error receives the file's error code.
inline Bool ReadFromMemory(const Bytes& body, const std::function<Bool(HyperFile&)>& read,
                           Int32 version = kCurrentVersion, BaseDocument* document = nullptr,
                           Int32* error = nullptr) {
  Bytes file = WithHeader(body);
  Filename name;
  name.SetMemoryReadMode(file.data(), static_cast<Int64>(file.size()));
  HyperFile hf(document);
  if (!hf.Open(HYPERFILE_IDENT_SCENE, name, HYPERFILE_MODE_READ)) return false;
  hf.SetFileVersion(version);
  const Bool ok = read(hf);
  if (hf.GetLinkTranslation()) hf.GetLinkTranslation()->Translate(false);
  if (error) *error = hf.GetError();
  hf.Close();
  return ok;
}

// Where two byte streams part, with a few bytes of each from there (for failure messages).
inline std::string DescribeDifference(const Bytes& a, const Bytes& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() && at == b.size()) return "equal";
  std::string text = "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first difference at " +
                     std::to_string(at) + ":";
  for (const Bytes* bytes : {&a, &b}) {
    text += "\n ";
    const size_t from = at >= 8 ? at - 8 : 0;
    for (size_t i = from; i < bytes->size() && i < at + 24; ++i) {
      char hex[4];
      std::snprintf(hex, sizeof(hex), " %02x", (*bytes)[i]);
      text += (i == at ? "|" : "") + std::string(hex + (i == at ? 1 : 0));
    }
  }
  return text;
}

// One chunk of a written stream: its id, level, the number of plain values directly inside and
// its nested chunks.
struct Chunk {
  Int32 id = 0;
  Int32 level = 0;
  Int32 values = 0;
  std::vector<Chunk> children;

  // The direct children with the id, in order.
  std::vector<const Chunk*> All(Int32 childId) const {
    std::vector<const Chunk*> found;
    for (const Chunk& c : children)
      if (c.id == childId) found.push_back(&c);
    return found;
  }
  Bool operator==(const Chunk& o) const {
    return id == o.id && level == o.level && values == o.values && children == o.children;
  }
  const Chunk* First(Int32 childId) const {
    for (const Chunk& c : children)
      if (c.id == childId) return &c;
    return nullptr;
  }
};

inline Bool WalkChunks(HyperFile& hf, Chunk& into, Int32 depth) {
  if (depth > 64) return false;
  for (;;) {
    if (hf.GetBytesLeft() <= 0) return depth == 0;
    Int32 tag = 0;
    if (!hf.ReadTag(tag)) return false;
    if (tag == HyperFileTag::ChunkEnd) return depth > 0;
    if (tag == HyperFileTag::ChunkStart) {
      Chunk child;
      if (!hf.ReadChunkHeader(child.id, child.level) || !WalkChunks(hf, child, depth + 1)) return false;
      into.children.push_back(child);
      continue;
    }
    if (!hf.SkipValue(tag)) return false;
    ++into.values;
  }
}

// The chunk tree of a body; the top chunks are the children of the result.
inline Chunk ParseChunks(const Bytes& body) {
  Chunk root;
  ReadFromMemory(body, [&](HyperFile& hf) { return WalkChunks(hf, root, 0); });
  return root;
}

}  // namespace takes_test
