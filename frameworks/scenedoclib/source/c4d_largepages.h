// Large pages for large blocks that are written once, front to back.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

// The size of a large page; smaller blocks hold none whole.
constexpr Int LARGE_PAGE_BYTES = Int(1) << 21;

// Asks the system for large pages over the whole large pages inside the block. Large arrays are
// written front to back once; with small pages their page faults cost more than the writing.
// Advice only: nothing changes where the system has no large pages.
void AdviseLargePages(void* block, Int bytes);

}  // namespace scenedoc
