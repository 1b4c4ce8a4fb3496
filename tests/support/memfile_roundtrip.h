// Scene files held in memory for the tests: writing through a HyperFile into a memory file, the
// scene header put in front of hand-made items, HyperFiles reading bytes back, and whole
// documents saved into memory and loaded from bytes.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "c4d_docsave.h"
#include "c4d_filename.h"
#include "c4d_gelistnode.h"
#include "c4d_hyperfile.h"
#include "c4d_memoryfile.h"
#include "hf_bytes.h"

namespace memfile {

using hfbytes::Bytes;

// "QC4D", ident, file version, precision byte.
constexpr std::size_t kSceneHeaderSize = 13;
// The file version hand-made headers carry unless a test asks for another.
constexpr scenedoc::Int32 kSceneVersion = 13000;

// Everything the memory file holds, joined; ok receives Join's answer.
inline Bytes Joined(scenedoc::MemoryFile& memory, bool* ok = nullptr) {
  void* p = nullptr;
  scenedoc::Int64 size = 0;
  const bool joined = memory.Join(p, size);
  if (ok) *ok = joined;
  if (!joined || !p || size <= 0) return Bytes();
  const auto* b = static_cast<const std::uint8_t*>(p);
  return Bytes(b, b + size);
}

// One write into memory: how it went, and the whole file (header included).
struct Written {
  bool opened = false;
  bool closed = false;
  bool joined = false;
  scenedoc::Int32 error = 0;       // the file's error once the body ran
  scenedoc::Int64 headerSize = 0;  // where the body began
  Bytes file;
};

// Opens a HyperFile on a memory file, runs body on it when it opened and closes it. Checks
// nothing itself: the callers expect what their tests need.
inline Written WriteMemory(const std::function<void(scenedoc::HyperFile&)>& body,
                           scenedoc::Int32 ident = scenedoc::HYPERFILE_IDENT_SCENE,
                           scenedoc::BaseDocument* document = nullptr) {
  Written out;
  scenedoc::MemoryFile memory;
  scenedoc::Filename name;
  name.SetMemoryWriteMode(&memory);
  {
    scenedoc::HyperFile hf(document);
    out.opened = hf.Open(ident, name, scenedoc::HYPERFILE_MODE_WRITE);
    if (out.opened) {
      out.headerSize = hf.GetPosition();
      body(hf);
    }
    out.error = hf.GetError();
    out.closed = hf.Close();
  }
  out.file = Joined(memory, &out.joined);
  return out;
}

inline Bytes WithoutHeader(const Bytes& file) {
  return file.size() >= kSceneHeaderSize ? Bytes(file.begin() + kSceneHeaderSize, file.end()) : Bytes();
}

// The whole file the body writes; expects only that the file opens.
inline Bytes WriteFile(const std::function<void(scenedoc::HyperFile&)>& body,
                       scenedoc::Int32 ident = scenedoc::HYPERFILE_IDENT_SCENE) {
  const Written w = WriteMemory(body, ident);
  EXPECT_TRUE(w.opened);
  return w.file;
}

// The whole file the body writes; expects it to open, to end without error and to close and
// join cleanly.
inline Bytes WriteCheckedFile(const std::function<void(scenedoc::HyperFile&)>& body) {
  const Written w = WriteMemory(body);
  EXPECT_TRUE(w.opened);
  EXPECT_EQ(w.error, 0);
  EXPECT_TRUE(w.closed);
  EXPECT_TRUE(w.joined);
  return w.file;
}

// The items the body writes, without the scene header; expects the file to open and the body
// to leave no error.
inline Bytes WriteItems(const std::function<void(scenedoc::HyperFile&)>& body) {
  const Written w = WriteMemory(body);
  EXPECT_TRUE(w.opened);
  EXPECT_EQ(w.error, 0);
  return WithoutHeader(w.file);
}

// A scene header of the file version and precision, followed by the items.
inline Bytes SceneFile(const Bytes& items, scenedoc::Int32 version = kSceneVersion, bool single = false) {
  Bytes file = hfbytes::FromHex("51 43 34 44 43 34 44 36");
  hfbytes::PutBE(file, scenedoc::UInt32(version), 4);
  file.push_back(single ? 1 : 0);
  file.insert(file.end(), items.begin(), items.end());
  return file;
}

// A HyperFile reading bytes the reader holds itself.
class MemoryReader {
 public:
  explicit MemoryReader(Bytes bytes, scenedoc::BaseDocument* document = nullptr)
      : _bytes(std::move(bytes)), hf(document) {
    _name.SetMemoryReadMode(_bytes.data(), scenedoc::Int64(_bytes.size()));
  }
  bool Open(scenedoc::Int32 ident = scenedoc::HYPERFILE_IDENT_SCENE) {
    return hf.Open(ident, _name, scenedoc::HYPERFILE_MODE_READ);
  }
  const Bytes& bytes() const { return _bytes; }

 private:
  Bytes _bytes;
  scenedoc::Filename _name;

 public:
  // Declared last so it closes before the bytes it reads go away.
  scenedoc::HyperFile hf;
};

// An opened reader over a scene header of the version followed by the items.
class ItemReader : public MemoryReader {
 public:
  explicit ItemReader(const Bytes& items, scenedoc::Int32 version = kSceneVersion)
      : MemoryReader(SceneFile(items, version)) {
    EXPECT_TRUE(Open());
  }
};

// Reads the tag and the header of a chunk start; false for anything else.
inline bool ReadChunkStart(scenedoc::HyperFile& hf, scenedoc::Int32& id, scenedoc::Int32& level) {
  scenedoc::Int32 tag = 0;
  return hf.ReadTag(tag) && tag == scenedoc::HyperFileTag::ChunkStart && hf.ReadChunkHeader(id, level);
}

// Reads a leading chunk header, then the node's chunks up to that chunk's end.
inline bool ReadNodeChunk(scenedoc::HyperFile& hf, scenedoc::GeListNode& node) {
  scenedoc::Int32 id = 0, level = 0;
  return ReadChunkStart(hf, id, level) && node.ReadChunks(&hf, true);
}

// The whole scene file WriteSceneFile makes of the node, in memory; ok receives its answer.
inline Bytes SaveScene(scenedoc::BaseList2D* node, bool* ok = nullptr) {
  scenedoc::MemoryFile memory;
  scenedoc::Filename name;
  name.SetMemoryWriteMode(&memory);
  const bool written = scenedoc::WriteSceneFile(node, name);
  if (ok) *ok = written;
  return Joined(memory);
}

// SaveScene, expecting the save to succeed.
inline Bytes SaveCheckedScene(scenedoc::BaseList2D* node) {
  bool ok = false;
  Bytes file = SaveScene(node, &ok);
  EXPECT_TRUE(ok);
  return file;
}

// LoadDocument over bytes in memory.
inline scenedoc::BaseDocument* LoadScene(
    Bytes bytes, scenedoc::Int32 flags = scenedoc::SCENEFILTER_OBJECTS | scenedoc::SCENEFILTER_MATERIALS) {
  scenedoc::Filename name;
  name.SetMemoryReadMode(bytes.data(), scenedoc::Int64(bytes.size()));
  return scenedoc::LoadDocument(name, flags);
}

}  // namespace memfile
