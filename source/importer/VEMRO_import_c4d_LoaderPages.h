// The pages of one of the reader's record arrays, given back to the system as scene building
// consumes their records: a large page goes once no record on it is left to be read.
#pragma once

#include <cstddef>
#include <vector>

#include "c4d_largepages.h"
#include "scenedoc_types.h"

class cRecordPages {
 public:
  // Follows count records of recordBytes each at data (the array must not move meanwhile);
  // false when the counters cannot be had (nothing is then given back).
  bool Start(const void* data, std::size_t count, std::size_t recordBytes);
  bool Started() const { return _data != nullptr; }
  // Records numbers[0 .. count) will not be read again; a record consumed again changes nothing,
  // and numbers outside the array are passed over.
  void Consume(const scenedoc::Int32* numbers, scenedoc::Int32 count);
  // The same for records first .. first + count - 1.
  void ConsumeRange(std::size_t first, std::size_t count);
  // Gives back the pages whose every record has been consumed since the last call.
  void Flush();
  void Stop();

 private:
  // The arrays lie on large pages. Giving back part of one splits it into small pages, and on a
  // virtual machine each of those then costs several microseconds when it is first read again
  // (about 3 ms for the rest of a large page, many times the reading): a page here is a whole
  // large page, never split while a record on it is left to be read.
  static constexpr std::size_t kPage = static_cast<std::size_t>(scenedoc::LARGE_PAGE_BYTES);
  // Record i, not consumed before, leaves the pages it lies on.
  void ConsumeOne(std::size_t i);
  // records consumed on page (an index into _left).
  void Take(std::size_t page, scenedoc::UInt32 records);
  const char* _data = nullptr;
  std::size_t _count = 0;
  std::size_t _recordBytes = 0;
  std::size_t _firstPage = 0;  // address / kPage of the first record's page
  std::vector<scenedoc::UInt32> _left;  // records on each page not yet consumed
  std::vector<scenedoc::UInt64> _consumed;  // a bit per record
  std::vector<std::size_t> _done;       // pages emptied since the last Flush
};
