// Memory files for node round trips, and a walker that lists the chunks of written bytes so
// tests can pin the layout without spelling out every byte.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace takes_test {

using namespace scenedoc;

using memfile::Bytes;

// The scene file version new files carry; readers take it from the document header.
constexpr Int32 kCurrentVersion = 20021;
constexpr Int32 kOldVersion = 11000;

// Writes through the callback into memory; the body only (the file header is cut off), so
// tests compare what nodes wrote. Empty when the callback or the file fails.
inline Bytes WriteToMemory(const std::function<Bool(HyperFile&)>& write, BaseDocument* document = nullptr) {
  Bool ok = false;
  const memfile::Written w =
      memfile::WriteMemory([&](HyperFile& hf) { ok = write(hf); }, HYPERFILE_IDENT_SCENE, document);
  if (!w.opened || !ok || w.error != 0 || w.file.empty()) return {};
  return Bytes(w.file.begin() + w.headerSize, w.file.end());
}

// A complete file around a body written by WriteToMemory.
inline Bytes WithHeader(const Bytes& body) {
  const memfile::Written w = memfile::WriteMemory([](HyperFile&) {});
  if (!w.opened || w.file.empty()) return {};
  Bytes file = w.file;
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

// Reads a body through the callback as part of a file of the version; links read are resolved
// afterwards. The result is the callback's answer; error receives the file's error code.
inline Bool ReadFromMemory(const Bytes& body, const std::function<Bool(HyperFile&)>& read,
                           Int32 version = kCurrentVersion, BaseDocument* document = nullptr,
                           Int32* error = nullptr) {
  memfile::MemoryReader reader(WithHeader(body), document);
  HyperFile& hf = reader.hf;
  if (!reader.Open()) return false;
  hf.SetFileVersion(version);
  const Bool ok = read(hf);
  if (hf.GetLinkTranslation()) hf.GetLinkTranslation()->Translate(false);
  if (error) *error = hf.GetError();
  hf.Close();
  return ok;
}

// Where two byte streams part, with the items around it (for failure messages).
inline std::string DescribeDifference(const Bytes& a, const Bytes& b) {
  const ::testing::AssertionResult same = hfbytes::SameBytes(a, b);
  return same ? "equal" : same.message();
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

struct DocumentDeleter {
  void operator()(BaseDocument* document) const { FreeSceneDocument(document); }
};
using DocumentPtr = std::unique_ptr<BaseDocument, DocumentDeleter>;

}  // namespace takes_test
