// Point blocks kept by joint and skin payloads in their stored form: a vector array from file
// version 11600 on, an Int32 count and the early vector array before.
#pragma once

#include "c4d_podblock.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;

// Replaces the block by the points read; a failed read leaves it as it was.
Bool ReadPointBlock(HyperFile* hf, PodBlock<Vector>& points);

}  // namespace scenedoc
