// Room for the reader's large record arrays. They are filled once, front to back, so they are
// reserved from the section's (already checked) count instead of grown, are never zero-filled
// before their records are written, and have their pages made present at once.
#pragma once

#include <cstddef>
#include <vector>

#include "c4d_largepages.h"
#include "scenedoc_types.h"

// Lists of polygon or element indices that grow with the scene. Every element is written before it
// is read (they are filled by push_back, assign, or slot by slot up to a counted size), so a
// resize leaves new ones unset.
using IndexArray = std::vector<scenedoc::Int32, scenedoc::UninitialisedLargePageAllocator<scenedoc::Int32>>;

// The reader's own record arrays, filled by emplace_back or slot by slot after a resize.
template <typename Record>
using RecordArray = std::vector<Record, scenedoc::UninitialisedLargePageAllocator<Record>>;

template <typename Record, typename Allocator>
void ReserveRecords(std::vector<Record, Allocator>& records, scenedoc::Int64 count) {
  records.clear();
  records.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  if (records.capacity() > 0) {
    const scenedoc::Int bytes = static_cast<scenedoc::Int>(records.capacity() * sizeof(Record));
    scenedoc::AdviseLargePages(records.data(), bytes);
    scenedoc::PopulateBlock(records.data(), bytes);
  }
}
