// A small node kind for the node-core tests, a shader-like kind for embedded lists, and helpers
// that write and read through a HyperFile held in memory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "c4d_baselist4d.h"
#include "c4d_guid.h"
#include "c4d_memory.h"
#include "c4d_nodefactory.h"
#include "memfile_roundtrip.h"

namespace nodetest {

using namespace scenedoc;
using memfile::Bytes;

constexpr Int32 kTestType = 1000001;

// A named node kind with a child list, as object-like kinds have.
class TestNode : public BaseList4D {
 public:
  explicit TestNode(Int32 type = kTestType, Bool withChildren = true) : BaseList4D(type) {
    if (withChildren) SetChildList(NewObj<RootObject>());
  }
  GeListNode* GetClone(Int32 flags, LinkTranslation* translation) const override {
    TestNode* clone = NewObj<TestNode>(GetType(), GetChildList() != nullptr);
    if (clone && CopyNode(clone, flags, translation)) return clone;
    GeListNode* node = clone;
    FreeListNode(node);
    return nullptr;
  }
};

inline std::string Text(const String& s) {
  char buffer[256] = {};
  s.GetCString(buffer, sizeof(buffer));
  return buffer;
}

inline TestNode* NewNode(const char* name = "", Int32 type = kTestType) {
  TestNode* node = NewObj<TestNode>(type);
  node->SetName(String(name));
  return node;
}

inline void Free(TestNode*& node) {
  GeListNode* n = node;
  FreeListNode(n);
  node = nullptr;
}

// Installs makers for shaders (type 5707 nodes) and for test objects while a test runs.
class TestMakers {
 public:
  TestMakers() {
    for (Int32 k = 0; k < NODEKIND_COUNT; ++k) _saved[k] = GetNodeKindMaker(k);
    SetNodeKindMaker(NODEKIND_SHADER, [](Int32 type) -> BaseList2D* { return NewObj<TestNode>(type, false); });
    SetNodeKindMaker(NODEKIND_OBJECT, [](Int32 type) -> BaseList2D* { return NewObj<TestNode>(type); });
  }
  ~TestMakers() {
    for (Int32 k = 0; k < NODEKIND_COUNT; ++k) SetNodeKindMaker(k, _saved[k]);
  }

 private:
  NodeKindMaker _saved[NODEKIND_COUNT];
};

// Counting GUIDs, so written files do not depend on the machine.
class FixedGuids {
 public:
  FixedGuids() {
    SetGuidSource(
        [](void* data, UChar(&bytes)[16]) {
          Int32& n = *static_cast<Int32*>(data);
          ++n;
          for (Int32 i = 0; i < 16; ++i) bytes[i] = UChar(n + i);
          return true;
        },
        &_counter);
  }
  ~FixedGuids() { ResetGuidSource(); }

 private:
  Int32 _counter = 0;
};

// The whole file the body writes; expects no error and a clean close.
inline Bytes WriteFile(const std::function<void(HyperFile&)>& body) { return memfile::WriteCheckedFile(body); }

// Runs body over the bytes; answers the HyperFile's error afterwards.
inline Int32 ReadFile(Bytes bytes, const std::function<void(HyperFile&)>& body) {
  memfile::MemoryReader reader(std::move(bytes));
  HyperFile& hf = reader.hf;
  if (!reader.Open()) return hf.GetError() != 0 ? hf.GetError() : -1;
  body(hf);
  return hf.GetError();
}

// A node as a chunk of its type (how list heads write their nodes).
inline Bytes WriteNode(const GeListNode& node) {
  return WriteFile([&](HyperFile& hf) { EXPECT_TRUE(node.WriteChunk(&hf, node.GetChunkType())); });
}

// Reads such a chunk into node; answers ReadChunks' result.
inline Bool ReadNodeInto(HyperFile& hf, GeListNode& node) { return memfile::ReadNodeChunk(hf, node); }

// The ids of the chunks directly inside the first chunk of the file (or at the top level).
inline std::vector<Int32> ChunkIds(const Bytes& bytes, Bool insideFirst) {
  std::vector<Int32> ids;
  ReadFile(bytes, [&](HyperFile& hf) {
    Int32 tag = 0;
    Int32 id = 0;
    Int32 level = 0;
    if (insideFirst && (!hf.ReadTag(tag) || !hf.ReadChunkHeader(id, level))) return;
    while (hf.GetPosition() < hf.GetFileLength() && hf.ReadTag(tag) && tag == HyperFileTag::ChunkStart) {
      if (!hf.ReadChunkHeader(id, level) || !hf.SkipToChunkEnd()) break;
      ids.push_back(id);
    }
  });
  return ids;
}

}  // namespace nodetest
