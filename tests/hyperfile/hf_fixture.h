// Writing and reading HyperFiles in memory for the tests of this folder.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace hftest {

using namespace scenedoc;
using hfbytes::Bytes;
using hfbytes::FromHex;

constexpr const char* kSceneHeader = "51 43 34 44 43 34 44 36 00 00 32 C8 00";

// The whole file a writer produces (header included).
using memfile::WriteFile;

// The items a writer produces, without the 13-byte header.
inline Bytes WriteItems(const std::function<void(HyperFile&)>& body) {
  return memfile::WithoutHeader(WriteFile(body));
}

// A scene header with the given file version followed by the items.
using memfile::SceneFile;

// A HyperFile reading bytes held by the reader itself.
using Reader = memfile::MemoryReader;

// Reader over a scene header (version given) and the items; opened.
inline std::unique_ptr<Reader> ReadItems(const Bytes& items, Int32 version = 13000, bool single = false) {
  auto r = std::make_unique<Reader>(SceneFile(items, version, single));
  EXPECT_TRUE(r->Open());
  return r;
}

}  // namespace hftest
