// Tracks, curves and keys for the tests of this folder: curves built from (time, value) pairs,
// nodes written as one chunk into memory and read back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "c4d_ccurve.h"
#include "c4d_ckey.h"
#include "c4d_ctrack.h"
#include "c4d_datetime.h"
#include "c4d_guid.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace animtest {

using namespace scenedoc;
using hfbytes::Bytes;

inline BaseTime Sec(Float seconds) { return BaseTime::FromSeconds(seconds); }

struct NodeDeleter {
  void operator()(GeListNode* node) const {
    GeListNode* n = node;
    FreeListNode(n);
  }
};
template <typename T>
using Owned = std::unique_ptr<T, NodeDeleter>;

struct KeyAt {
  Float time;
  Float value;
  Int32 interpolation = KEY_INTERPOLATION_SPLINE;
};

// Keys added in the order given, each with its value and interpolation.
inline void AddKeys(CCurve& curve, std::initializer_list<KeyAt> keys) {
  for (const KeyAt& k : keys) {
    CKey* key = curve.AddKey(Sec(k.time));
    ASSERT_NE(key, nullptr);
    key->SetValue(&curve, k.value);
    key->SetInterpolation(&curve, k.interpolation);
  }
}

inline std::vector<Float> KeyTimes(const CCurve& curve) {
  std::vector<Float> times;
  for (Int32 i = 0; i < curve.GetKeyCount(); ++i) times.push_back(curve.GetKey(i)->GetTime().Get());
  return times;
}

// The times of every key in the curve's list, indexed or not.
inline std::vector<Float> ListTimes(const CCurve& curve) {
  std::vector<Float> times;
  for (GeListNode* n = curve.GetKeyList()->GetFirst(); n; n = n->GetNext())
    times.push_back(static_cast<CKey*>(n)->GetTime().Get());
  return times;
}

// The node written as one chunk of the given id (its chunk type when 0), without the file header.
inline Bytes WriteNode(const GeListNode& node, Int32 id = 0) {
  return memfile::WriteItems(
      [&](HyperFile& hf) { EXPECT_TRUE(node.WriteChunk(&hf, id != 0 ? id : node.GetChunkType())); });
}

// Reads the leading chunk and the node's chunks; the HyperFile's error.
inline Int32 ReadNode(GeListNode& node, const Bytes& items) {
  memfile::ItemReader reader(items);
  memfile::ReadNodeChunk(reader.hf, node);
  return reader.hf.GetError();
}

// A track as the track list reader makes it: a plain track of the chunk's raw type, then read.
// ok receives whether the whole chunk was read without error.
inline Owned<CTrack> ReadTrack(const Bytes& items, Int32* error = nullptr, bool* ok = nullptr) {
  memfile::ItemReader reader(items);
  Int32 id = 0, level = 0;
  Owned<CTrack> track(NewObj<CTrack>());
  bool read = false;
  if (memfile::ReadChunkStart(reader.hf, id, level)) {
    track->SetType(id);
    read = track->ReadChunks(&reader.hf, true);
  }
  if (error) *error = reader.hf.GetError();
  if (ok) *ok = read && reader.hf.GetError() == 0;
  return track;
}

// Fixed GUIDs and clock, so that two writes of the same nodes give the same bytes.
class Deterministic : public ::testing::Test {
 protected:
  static Int64 FixedClock(void*) { return 1614834367; }
  static Bool FixedGuid(void*, UChar (&bytes)[16]) {
    for (int i = 0; i < 16; ++i) bytes[i] = UChar(0xC0 + i);
    return true;
  }
  void SetUp() override {
    SetTimeSource(&FixedClock, nullptr);
    SetGuidSource(&FixedGuid, nullptr);
  }
  void TearDown() override {
    ResetTimeSource();
    ResetGuidSource();
  }
};

}  // namespace animtest
