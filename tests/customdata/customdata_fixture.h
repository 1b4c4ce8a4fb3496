// Helpers of the custom data type tests: values written into memory, read back from items, and
// the round trip that must give the same bytes twice.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace cdt {

using hfbytes::Bytes;
using namespace scenedoc;

// The items of one value.
inline Bytes WriteValue(const GeData& value) {
  return memfile::WriteItems([&](HyperFile& hf) { EXPECT_TRUE(value.Write(&hf)); });
}

// The items of a value of the type whose chunk (id 0, level) holds what body writes.
inline Bytes ValueItems(Int32 type, Int32 level, const std::function<void(HyperFile&)>& body) {
  return memfile::WriteItems([&](HyperFile& hf) {
    hf.WriteInt32(type);
    hf.WriteChunkStart(0, level);
    body(hf);
    hf.WriteChunkEnd();
  });
}

// Reads one value from the items; error receives the file's error afterwards.
inline GeData ReadValue(const Bytes& items, Int32* error = nullptr) {
  memfile::ItemReader reader(items);
  GeData value;
  value.Read(&reader.hf);
  if (error) *error = reader.hf.GetError();
  return value;
}

// The payload of a value of the type, or null.
template <typename T>
T* Payload(const GeData& value, Int32 type) {
  return static_cast<T*>(value.GetValuePointer(type));
}

// Write, read, write: both writes give the same bytes and the value read equals the original.
inline ::testing::AssertionResult RoundTripsExactly(const GeData& value) {
  const Bytes first = WriteValue(value);
  Int32 error = 0;
  const GeData back = ReadValue(first, &error);
  if (error != 0) return ::testing::AssertionFailure() << "read error " << error;
  if (back.GetType() != value.GetType()) return ::testing::AssertionFailure() << "type " << back.GetType();
  const Bytes second = WriteValue(back);
  if (first != second) return hfbytes::SameBytes(first, second);
  if (!(back == value)) return ::testing::AssertionFailure() << "value read differs";
  return ::testing::AssertionSuccess();
}

}  // namespace cdt
