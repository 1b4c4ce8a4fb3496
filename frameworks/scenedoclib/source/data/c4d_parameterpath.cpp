// ParameterPath levels and matching. The file form (Read/Write) lives with the file layer.
#include "c4d_parameterpath.h"

#include <cstring>
#include <limits>

#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Stands in for levels outside the stored range. Its id 0 lets the matching loops step past the
// last stored level and stop there.
constexpr ParameterLevel kEmptyLevel{};

ParameterLevel* AllocLevels(Int32 count) {
  return static_cast<ParameterLevel*>(MemAllocClear(Int(count) * Int(sizeof(ParameterLevel))));
}

}  // namespace

Bool ParameterLevel::operator==(const ParameterLevel& other) const {
  // The wildcard makes this non-transitive: with equal ids, type 19 matches 0 and 0 matches 23,
  // but 19 does not match 23.
  return id == other.id && (dataType == other.dataType || dataType == 0 || other.dataType == 0) &&
         (creator == other.creator || creator == 0 || other.creator == 0);
}

ParameterPath::ParameterPath(Int32 id) { PushLevel(ParameterLevel(id)); }

ParameterPath::ParameterPath(const ParameterLevel& level) { PushLevel(level); }

ParameterPath::ParameterPath(const ParameterLevel& level1, const ParameterLevel& level2) {
  PushLevel(level1);
  PushLevel(level2);
}

ParameterPath::ParameterPath(const ParameterLevel& level1, const ParameterLevel& level2,
                             const ParameterLevel& level3) {
  PushLevel(level1);
  PushLevel(level2);
  PushLevel(level3);
}

ParameterPath::ParameterPath(const ParameterPath& first, const ParameterPath& second) : ParameterPath(first) {
  AppendPath(second);
}

ParameterPath::ParameterPath(const ParameterPath& other) { *this = other; }

ParameterPath& ParameterPath::operator=(const ParameterPath& other) {
  if (this == &other) return *this;
  Free();
  if (other._count > 0) {
    _levels = AllocLevels(other._count);
    // When the allocation fails the path stays empty, as the old levels are already gone.
    if (_levels) {
      std::memcpy(_levels, other._levels, size_t(other._count) * sizeof(ParameterLevel));
      _count = other._count;
    }
  }
  return *this;
}

ParameterPath::~ParameterPath() { Free(); }

void ParameterPath::Free() {
  MemFree(_levels);
  _count = 0;
}

void ParameterPath::Clear() {
  _levels = nullptr;
  _count = 0;
}

void ParameterPath::PushLevel(const ParameterLevel& level) {
  if (_count == std::numeric_limits<Int32>::max()) return;
  // The new block is complete before the old one is freed, so a failed allocation leaves the path
  // unchanged and level may refer to one of this path's own levels.
  ParameterLevel* block = AllocLevels(_count + 1);
  if (!block) return;
  if (_count > 0) std::memcpy(block, _levels, size_t(_count) * sizeof(ParameterLevel));
  block[_count] = level;
  MemFree(_levels);
  _levels = block;
  ++_count;
}

void ParameterPath::AppendPath(const ParameterPath& other) {
  // The depth is taken first: other may be this path.
  const Int32 depth = other.GetDepth();
  for (Int32 i = 0; i < depth; ++i) {
    // Reads through other again each round: if it is this path, PushLevel has just replaced the
    // block. Ids 5, 7 appended to themselves give 5, 7, 5, 7.
    const ParameterLevel level = other._levels[i];
    PushLevel(level);
  }
}

ParameterPath& ParameterPath::AppendLevel(const ParameterLevel& level) {
  PushLevel(level);
  return *this;
}

void ParameterPath::SetLastLevel(const ParameterLevel& level) {
  if (_count == 0 || !_levels)
    PushLevel(level);
  else
    _levels[_count - 1] = level;
}

Int32 ParameterPath::PopLevel() {
  if (_count > 0) --_count;
  return _count;
}

const ParameterLevel& ParameterPath::GetLevel(Int32 index) const {
  if (index == -1) {
    // Skips end levels at the back: ids 5, 7, 0 give the level with 7. Index 0 is not tested, so a
    // path of end levels alone returns its first one.
    for (Int32 i = _count - 1; i > 0; --i)
      if (_levels[i].id != 0) return _levels[i];
    return _count > 0 ? _levels[0] : kEmptyLevel;
  }
  if (index < 0 || index >= _count) return kEmptyLevel;
  return _levels[index];
}

Int32 ParameterPath::GetDepth() const {
  Int32 depth = 0;
  while (depth < _count && _levels[depth].id != 0) ++depth;
  return depth;
}

Bool ParameterPath::operator==(const ParameterPath& other) const {
  // Levels after an end level do not count: 5, 7 equals 5, 7, 0, 9, since both sides show id 0 at
  // index 2.
  Int32 i = 0;
  while (GetLevel(i) == other.GetLevel(i) && other.GetLevel(i).id != 0) ++i;
  return GetLevel(i) == other.GetLevel(i);
}

Bool ParameterPath::IsPartOf(const ParameterPath& other, Int32* matched) const {
  Int32 i = 0;
  while (GetLevel(i).id != 0 && GetLevel(i) == other.GetLevel(i)) ++i;
  if (matched) *matched = i;
  // Ids 5, 7 against 5, 7, 9 stop at 2, where this path ends: true. Against 5, 8 they stop at 1
  // with id 7 unmatched: false. Requiring i > 0 keeps an empty path from being part of every
  // other.
  return i > 0 && GetLevel(i).id == 0;
}

ParameterPath ParameterPath::SubPathFrom(Int32 start) const {
  ParameterPath sub;
  if (start < 0) return sub;
  for (Int32 i = start; i < _count && _levels[i].id != 0; ++i) sub.PushLevel(_levels[i]);
  return sub;
}

}  // namespace scenedoc
