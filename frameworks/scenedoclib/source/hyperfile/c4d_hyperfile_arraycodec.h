// Whole blocks of typed-array elements between memory and their stored big-endian form.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

// count elements of the stored type (HYPERFILEARRAY_INT8 ... FLOAT64), read from src every stride
// bytes, written packed and big-endian to dst; NaN and infinities become +0.0.
void HyperFileEncodeElements(const UChar* src, Int64 stride, Int32 stored, Int64 count, UChar* dst);

// count packed big-endian elements of the stored type from src into dst every stride bytes as the
// wanted type: integers of the same type, floats of either width (widened or narrowed after NaN
// and infinities became +0.0). Other pairs are the caller's to refuse.
void HyperFileDecodeElements(const UChar* src, Int32 stored, Int32 wanted, Int64 count, UChar* dst, Int64 stride);

}  // namespace scenedoc
