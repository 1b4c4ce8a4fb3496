// Single values (GeData) as file items: written into memory, laid out by hand, read back.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace gedataitems {

using hfbytes::Bytes;

// The items of one value.
inline Bytes WriteValue(const scenedoc::GeData& value) {
  return memfile::WriteItems([&](scenedoc::HyperFile& hf) { EXPECT_TRUE(value.Write(&hf)); });
}

// The items of a custom value of the type whose chunk (id 0, level) holds what body writes.
inline Bytes ValueItems(scenedoc::Int32 type, scenedoc::Int32 level,
                        const std::function<void(scenedoc::HyperFile&)>& body) {
  return memfile::WriteItems([&](scenedoc::HyperFile& hf) {
    hf.WriteInt32(type);
    hf.WriteChunkStart(0, level);
    body(hf);
    hf.WriteChunkEnd();
  });
}

// Reads one value from the items; error receives the file's error afterwards.
inline scenedoc::GeData ReadValue(const Bytes& items, scenedoc::Int32* error = nullptr) {
  memfile::ItemReader reader(items);
  scenedoc::GeData value;
  value.Read(&reader.hf);
  if (error) *error = reader.hf.GetError();
  return value;
}

}  // namespace gedataitems
