// Memory HyperFiles for the curve data tests: the items a writer produces, and a reader over a
// scene header of a chosen file version followed by given items.
#pragma once

#include <gtest/gtest.h>

#include "hf_bytes.h"
#include "memfile_roundtrip.h"

namespace curvestest {

using namespace scenedoc;
using hfbytes::Bytes;
using hfbytes::Concat;
using hfbytes::FromHex;
using memfile::WriteItems;

// A HyperFile over a double-precision scene header of the given version and the items.
using Reader = memfile::ItemReader;

}  // namespace curvestest
