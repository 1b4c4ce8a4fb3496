// Room for the reader's large record arrays. They are filled once, front to back, so they are
// reserved from the section's (already checked) count instead of grown, and are never zero-filled
// before their records are written.
#pragma once

#include <cstddef>
#include <vector>

#include "scenedoc_types.h"

// Asks the system for large pages over the block where it can; the reader writes every page of a
// large array exactly once, and with small pages the page faults cost more than the decoding.
void AdviseLargePages(void* data, std::size_t bytes);

template <typename Record>
void ReserveRecords(std::vector<Record>& records, scenedoc::Int64 count) {
  records.clear();
  records.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  if (records.capacity() > 0) AdviseLargePages(records.data(), records.capacity() * sizeof(Record));
}
