// Helpers of the custom data type tests: values written into memory, read back from items, and
// the round trip that must give the same bytes twice.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "gedata_items.h"
#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace cdt {

using hfbytes::Bytes;
using namespace scenedoc;

using gedataitems::ReadValue;
using gedataitems::ValueItems;
using gedataitems::WriteValue;

// The payload of a value of the type. A value without one throws, which fails the test that asks
// where using it would end the whole program.
template <typename T>
T* Payload(const GeData& value, Int32 type) {
  T* payload = static_cast<T*>(value.GetValuePointer(type));
  if (payload == nullptr) throw std::runtime_error("the value holds no payload of type " + std::to_string(type));
  return payload;
}

// The registered handlers of a custom data type; a type without them throws, as above.
inline const CustomDataTypeHandlers* HandlersOf(Int32 type) {
  const CustomDataTypeHandlers* handlers = FindCustomDataTypeHandlers(type);
  if (handlers == nullptr) throw std::runtime_error("no handlers registered for type " + std::to_string(type));
  return handlers;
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
