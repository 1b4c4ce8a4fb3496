#include "VEMRO_import_c4d_LoaderPages.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <new>

bool cRecordPages::Start(const void* data, std::size_t count, std::size_t recordBytes) {
  Stop();
  if (data == nullptr || count == 0 || recordBytes == 0) return false;
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(data);
  const std::size_t bytes = count * recordBytes;
  const std::size_t first = at / kPage, last = (at + bytes - 1) / kPage;
  try {
    _left.assign(last - first + 1, 0);
    _consumed.assign((count + 63) / 64, 0);
    _done.reserve(_left.size());
  } catch (const std::bad_alloc&) {
    Stop();
    return false;
  }
  // Records on page p: those from the one holding its first byte to the one holding its last.
  for (std::size_t p = first; p <= last; ++p) {
    const std::size_t from = std::max<std::uintptr_t>(p * kPage, at) - at;
    const std::size_t to = std::min<std::uintptr_t>((p + 1) * kPage, at + bytes) - 1 - at;
    _left[p - first] = static_cast<scenedoc::UInt32>(to / recordBytes - from / recordBytes + 1);
  }
  _data = static_cast<const char*>(data);
  _count = count;
  _recordBytes = recordBytes;
  _firstPage = first;
  return true;
}

void cRecordPages::Take(std::size_t page, scenedoc::UInt32 records) {
  scenedoc::UInt32& left = _left[page];
  if (left == 0) return;
  left = left > records ? left - records : 0;
  if (left == 0) _done.push_back(page);
}

void cRecordPages::ConsumeOne(std::size_t i) {
  const std::uintptr_t record = reinterpret_cast<std::uintptr_t>(_data) + i * _recordBytes;
  const std::size_t first = record / kPage - _firstPage;
  const std::size_t last = (record + _recordBytes - 1) / kPage - _firstPage;
  for (std::size_t p = first; p <= last; ++p) Take(p, 1);
}

void cRecordPages::Consume(const scenedoc::Int32* numbers, scenedoc::Int32 count) {
  if (_data == nullptr) return;
  // Objects mostly name runs of neighbouring records: each run is taken at once.
  for (scenedoc::Int32 k = 0; k < count;) {
    const std::size_t i = static_cast<std::size_t>(static_cast<scenedoc::UInt32>(numbers[k]));
    scenedoc::Int32 j = k + 1;
    while (j < count && static_cast<std::size_t>(static_cast<scenedoc::UInt32>(numbers[j])) ==
                            i + static_cast<std::size_t>(j - k))
      ++j;
    ConsumeRange(i, static_cast<std::size_t>(j - k));
    k = j;
  }
}

void cRecordPages::ConsumeRange(std::size_t first, std::size_t count) {
  if (_data == nullptr || first >= _count) return;
  const std::size_t end = first + std::min(count, _count - first);
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(_data);
  // A word of the bits at a time: its records mostly lie on one page, which then loses as many
  // records as the word has newly consumed.
  for (std::size_t i = first; i < end;) {
    const std::size_t w = i / 64;
    const std::size_t stop = std::min(end, (w + 1) * 64);
    const std::size_t bits = stop - i;
    const scenedoc::UInt64 mask =
        (bits == 64 ? ~scenedoc::UInt64(0) : (scenedoc::UInt64(1) << bits) - 1) << (i % 64);
    const scenedoc::UInt64 fresh = mask & ~_consumed[w];
    _consumed[w] |= fresh;
    if (fresh != 0) {
      const std::size_t page = (at + i * _recordBytes) / kPage - _firstPage;
      if ((at + stop * _recordBytes - 1) / kPage - _firstPage == page) {
        Take(page, static_cast<scenedoc::UInt32>(std::bitset<64>(fresh).count()));
      } else {
        for (std::size_t k = i; k < stop; ++k)
          if ((fresh >> (k % 64)) & 1) ConsumeOne(k);
      }
    }
    i = stop;
  }
}

void cRecordPages::Flush() {
  if (_done.empty()) return;
  std::sort(_done.begin(), _done.end());
  // Runs of neighbouring pages in one call each. The first and last page of the array also hold
  // bytes of its neighbours in memory: ReleasePages gives back only the whole small pages inside
  // the array.
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(_data);
  const std::uintptr_t end = begin + _count * _recordBytes;
  for (std::size_t k = 0; k < _done.size();) {
    std::size_t run = k + 1;
    while (run < _done.size() && _done[run] == _done[run - 1] + 1) ++run;
    const std::uintptr_t from = std::max<std::uintptr_t>((_firstPage + _done[k]) * kPage, begin);
    const std::uintptr_t to = std::min<std::uintptr_t>((_firstPage + _done[run - 1] + 1) * kPage, end);
    scenedoc::ReleasePages(reinterpret_cast<void*>(from), static_cast<scenedoc::Int>(to - from));
    k = run;
  }
  _done.clear();
}

void cRecordPages::Stop() {
  _data = nullptr;
  _count = _recordBytes = _firstPage = 0;
  std::vector<scenedoc::UInt32>().swap(_left);
  std::vector<scenedoc::UInt64>().swap(_consumed);
  std::vector<std::size_t>().swap(_done);
}
