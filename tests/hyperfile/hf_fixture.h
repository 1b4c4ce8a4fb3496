// Writing and reading HyperFiles in memory for the tests of this folder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "c4d_filename.h"
#include "c4d_hyperfile.h"
#include "c4d_memoryfile.h"
#include "hf_bytes.h"

namespace hftest {

using namespace scenedoc;
using hfbytes::Bytes;
using hfbytes::FromHex;

constexpr const char* kSceneHeader = "51 43 34 44 43 34 44 36 00 00 32 C8 00";

// The whole file a writer produces (header included).
inline Bytes WriteFile(const std::function<void(HyperFile&)>& body, Int32 ident = HYPERFILE_IDENT_SCENE) {
  MemoryFile memory;
  Filename name;
  name.SetMemoryWriteMode(&memory);
  {
    HyperFile hf;
    EXPECT_TRUE(hf.Open(ident, name, HYPERFILE_MODE_WRITE));
    body(hf);
    hf.Close();
  }
  void* p = nullptr;
  Int64 size = 0;
  memory.Join(p, size);
  const auto* b = static_cast<const std::uint8_t*>(p);
  return Bytes(b, b + size);
}

// The items a writer produces, without the 13-byte header.
inline Bytes WriteItems(const std::function<void(HyperFile&)>& body) {
  Bytes all = WriteFile(body);
  return all.size() >= 13 ? Bytes(all.begin() + 13, all.end()) : Bytes();
}

// A scene header with the given file version followed by the items.
inline Bytes SceneFile(const Bytes& items, Int32 version = 13000, bool single = false) {
  Bytes file = FromHex("51 43 34 44 43 34 44 36");
  for (int i = 3; i >= 0; --i) file.push_back(std::uint8_t(UInt32(version) >> (8 * i)));
  file.push_back(single ? 1 : 0);
  file.insert(file.end(), items.begin(), items.end());
  return file;
}

// A HyperFile reading bytes held by the reader itself.
class Reader {
 public:
  explicit Reader(Bytes bytes) : _bytes(std::move(bytes)) {
    _name.SetMemoryReadMode(_bytes.data(), Int64(_bytes.size()));
  }
  bool Open(Int32 ident = HYPERFILE_IDENT_SCENE) { return hf.Open(ident, _name, HYPERFILE_MODE_READ); }
  const Bytes& bytes() const { return _bytes; }

 private:
  Bytes _bytes;
  Filename _name;

 public:
  // Declared last so it closes before the bytes it reads go away.
  HyperFile hf;
};

// Reader over a scene header (version given) and the items; opened.
inline std::unique_ptr<Reader> ReadItems(const Bytes& items, Int32 version = 13000, bool single = false) {
  auto r = std::make_unique<Reader>(SceneFile(items, version, single));
  EXPECT_TRUE(r->Open());
  return r;
}

}  // namespace hftest
