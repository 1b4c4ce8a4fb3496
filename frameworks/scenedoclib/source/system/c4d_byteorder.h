// In-place byte-order conversion of arrays of 16-, 32- and 64-bit values. Counts <= 0 do nothing.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

// Reverse the bytes of every element on every host.
void ByteSwapInt16Array(void* data, Int64 count);
void ByteSwapInt32Array(void* data, Int64 count);
void ByteSwapInt64Array(void* data, Int64 count);

// Elements stored big-endian become host order (and back: the conversion is its own inverse).
void FromBigEndianInt16Array(void* data, Int64 count);
void FromBigEndianInt32Array(void* data, Int64 count);
void FromBigEndianInt64Array(void* data, Int64 count);

// Elements stored little-endian become host order.
void FromLittleEndianInt16Array(void* data, Int64 count);
void FromLittleEndianInt32Array(void* data, Int64 count);
void FromLittleEndianInt64Array(void* data, Int64 count);

}  // namespace scenedoc
