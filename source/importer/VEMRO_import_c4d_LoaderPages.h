// The pages of one of the reader's record arrays, given back to the system as scene building
// consumes their records: a page goes once no record on it is left to be read.
#pragma once

#include <cstddef>
#include <vector>

#include "scenedoc_types.h"

class cRecordPages {
 public:
  // Follows count records of recordBytes each at data (the array must not move meanwhile);
  // false when the counters cannot be had (nothing is then given back).
  bool Start(const void* data, std::size_t count, std::size_t recordBytes);
  bool Started() const { return _data != nullptr; }
  // Record i will not be read again; a record consumed again changes nothing.
  void Consume(std::size_t i);
  // Gives back the pages whose every record has been consumed since the last call.
  void Flush();
  void Stop();

 private:
  static constexpr std::size_t kPage = 4096;
  static constexpr std::size_t kMinRun = 2;  // pages given back in one call at least
  const char* _data = nullptr;
  std::size_t _bytes = 0;
  std::size_t _recordBytes = 0;
  std::size_t _firstPage = 0;  // address / kPage of the first record's page
  std::vector<scenedoc::UInt32> _left;  // records on each page not yet consumed
  std::vector<scenedoc::UInt64> _consumed;  // a bit per record
  std::vector<std::size_t> _done;       // pages emptied since the last Flush
};
