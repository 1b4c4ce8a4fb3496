#include "VEMRO_import_c4d_LoaderPages.h"

#include <algorithm>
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

void cRecordPages::ConsumeOne(std::size_t i) {
  scenedoc::UInt64& bits = _consumed[i / 64];
  const scenedoc::UInt64 bit = scenedoc::UInt64(1) << (i % 64);
  if (bits & bit) return;
  bits |= bit;
  const std::uintptr_t record = reinterpret_cast<std::uintptr_t>(_data) + i * _recordBytes;
  const std::size_t first = record / kPage - _firstPage;
  const std::size_t last = (record + _recordBytes - 1) / kPage - _firstPage;
  for (std::size_t p = first; p <= last; ++p)
    if (_left[p] > 0 && --_left[p] == 0) _done.push_back(p);
}

void cRecordPages::Consume(const scenedoc::Int32* numbers, scenedoc::Int32 count) {
  if (_data == nullptr) return;
  for (scenedoc::Int32 k = 0; k < count; ++k) {
    const std::size_t i = static_cast<std::size_t>(static_cast<scenedoc::UInt32>(numbers[k]));
    if (i < _count) ConsumeOne(i);
  }
}

void cRecordPages::ConsumeRange(std::size_t first, std::size_t count) {
  if (_data == nullptr || first >= _count) return;
  const std::size_t end = first + std::min(count, _count - first);
  for (std::size_t i = first; i < end; ++i) ConsumeOne(i);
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
