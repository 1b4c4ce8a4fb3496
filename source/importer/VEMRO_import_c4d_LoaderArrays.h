// Room for the reader's large record arrays. They are filled once, front to back, so they are
// reserved from the section's (already checked) count instead of grown, are never zero-filled
// before their records are written, and have their pages made present in large steps instead of
// a fault per page.
#pragma once

#include <algorithm>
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

// present: the pages are made present at once, for arrays whose every reserved record will be
// written (one per item read); the others are made present as they fill (PresentAhead).
template <typename Record, typename Allocator>
void ReserveRecords(std::vector<Record, Allocator>& records, scenedoc::Int64 count,
                    bool present = true) {
  records.clear();
  records.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
  if (records.capacity() > 0) {
    const scenedoc::Int bytes = static_cast<scenedoc::Int>(records.capacity() * sizeof(Record));
    scenedoc::AdviseLargePages(records.data(), bytes);
    if (present) scenedoc::PopulateBlock(records.data(), bytes);
  }
}

// How much of a reserved array's room has been made present.
struct PresentRoom {
  const void* data = nullptr;
  std::size_t bytes = 0;
};

// Room reserved for as many records as a section's bytes could hold is made present a stretch at
// a time, ahead of the records written: records a file only promises (polygons without corners
// make none) cost no memory.
template <typename Record, typename Allocator>
void PresentAhead(std::vector<Record, Allocator>& records, PresentRoom& room) {
  constexpr std::size_t kStretch = std::size_t(8) << 20;
  if (records.data() != room.data) room = PresentRoom{records.data(), 0};
  const std::size_t used = records.size() * sizeof(Record);
  const std::size_t whole = records.capacity() * sizeof(Record);
  if (room.bytes >= whole || used + kStretch / 2 < room.bytes) return;
  const std::size_t end = std::min(whole, std::max(used, room.bytes) + kStretch);
  scenedoc::PopulateBlock(reinterpret_cast<char*>(records.data()) + room.bytes,
                          static_cast<scenedoc::Int>(end - room.bytes));
  room.bytes = end;
}

// The room made present ahead of the last record written, given back once a section is read.
template <typename Record, typename Allocator>
void ReleaseRoomAhead(std::vector<Record, Allocator>& records, const PresentRoom& room) {
  const std::size_t used = records.size() * sizeof(Record);
  if (records.data() != room.data || room.bytes <= used) return;
  scenedoc::ReleasePages(reinterpret_cast<char*>(records.data()) + used,
                         static_cast<scenedoc::Int>(room.bytes - used));
}
