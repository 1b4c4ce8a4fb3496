// BaseSelect: the two stored forms. Reading checks every pair (not negative, ascending,
// disjoint) and stores the runs as they are, so a hostile count or range costs no more than the
// bytes it occupies.
#include "c4d_baseselect.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {
namespace {

// One Int32 item: tag byte and four bytes.
constexpr Int64 kInt32ItemSize = 5;

}  // namespace

Bool BaseSelect::WriteChunk(HyperFile* hf) const {
  if (!hf) return false;
  if (!hf->WriteChunkStart(BASESELECT_CHUNK_ID, 1)) return false;
  if (!hf->WriteInt32(_count)) return false;
  for (Int32 i = 0; i < _count; ++i) {
    if (!hf->WriteInt32(_segments[i].a) || !hf->WriteInt32(_segments[i].b)) return false;
  }
  if (!hf->WriteInt32(_lastElement)) return false;
  return hf->WriteChunkEnd();
}

Bool BaseSelect::Write(HyperFile* hf) const {
  if (!hf) return false;
  if (!hf->WriteInt32(0) || !hf->WriteInt32(_count)) return false;
  for (Int32 i = 0; i < _count; ++i) {
    if (!hf->WriteInt32(_segments[i].a) || !hf->WriteInt32(_segments[i].b)) return false;
  }
  return true;
}

Bool BaseSelect::ReadPairs(HyperFile* hf, Int32 count) {
  if (count < 0 || Int64(count) * 2 * kInt32ItemSize > hf->GetBytesLeft())
    return hf->Fail(HYPERFILE_ERROR_FORMAT);
  if (count == 0) return true;
  BaseSelectData* block =
      static_cast<BaseSelectData*>(MemAlloc(Int(count) * Int(sizeof(BaseSelectData))));
  if (!block) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  Int64 previous = -1;
  for (Int32 i = 0; i < count; ++i) {
    Int32 first = 0;
    Int32 last = 0;
    if (!hf->ReadInt32(first) || !hf->ReadInt32(last)) {
      MemFree(block);
      return false;
    }
    if (first < 0 || first > last || first <= previous) {
      MemFree(block);
      return hf->Fail(HYPERFILE_ERROR_FORMAT);
    }
    block[i] = BaseSelectData{first, last};
    previous = last;
  }
  _segments = block;
  _count = count;
  return true;
}

Bool BaseSelect::ReadChunk(HyperFile* hf, Int32 id, Int32 level) {
  if (!hf || id != BASESELECT_CHUNK_ID) return false;
  if (level >= 0) {
    Clear();
    ++_dirty;
    Int32 count = 0;
    if (!hf->ReadInt32(count)) return false;
    if (!ReadPairs(hf, count)) return false;
    if (level > 0 && !hf->ReadInt32(_lastElement)) {
      Clear();
      return false;
    }
  }
  return hf->SkipToChunkEnd();
}

Bool BaseSelect::Read(HyperFile* hf) {
  if (!hf) return false;
  Int32 version = 0;
  if (!hf->ReadInt32(version)) return false;
  if (version < 0) return true;
  DeselectAll();
  Int32 count = 0;
  if (!hf->ReadInt32(count) || !ReadPairs(hf, count)) return false;
  // The stored pairs are taken as if every element were selected in turn: runs that touch join,
  // and the element touched last is the end of the last run that grew.
  Int32 n = 0;
  for (Int32 i = 0; i < _count; ++i) {
    const BaseSelectData pair = _segments[i];
    if (n > 0 && Int64(_segments[n - 1].b) + 1 == pair.a) {
      _segments[n - 1].b = pair.b;
      _lastElement = pair.b;
    } else {
      _segments[n++] = pair;
      if (pair.b > pair.a) _lastElement = pair.b;
    }
  }
  _count = n;
  if (n == 0) MemFree(_segments);
  return true;
}

}  // namespace scenedoc
