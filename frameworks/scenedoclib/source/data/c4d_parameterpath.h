// ParameterPath: the multi-level key of node parameters, animation tracks, user data and
// per-parameter value lists. Each level names an id and optionally the value type and the
// creator of that level; 0 in the type or the creator matches anything.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;

// One level of a path; a plain value, copied bitwise.
struct ParameterLevel {
  Int32 id = 0;        // 0 ends the path
  Int32 dataType = 0;  // 0: unspecified
  Int32 creator = 0;   // 0: unspecified

  constexpr ParameterLevel() = default;
  constexpr ParameterLevel(Int32 levelId, Int32 levelDataType = 0, Int32 levelCreator = 0)
      : id(levelId), dataType(levelDataType), creator(levelCreator) {}

  // Ids equal; data types equal or either 0; creators equal or either 0.
  Bool operator==(const ParameterLevel& other) const;
  Bool operator!=(const ParameterLevel& other) const { return !(*this == other); }
};

class ParameterPath {
 public:
  ParameterPath() = default;
  ParameterPath(Int32 id);
  ParameterPath(const ParameterLevel& level);
  ParameterPath(const ParameterLevel& level1, const ParameterLevel& level2);
  ParameterPath(const ParameterLevel& level1, const ParameterLevel& level2, const ParameterLevel& level3);
  // The first path followed by the levels of the second up to its depth.
  ParameterPath(const ParameterPath& first, const ParameterPath& second);
  ParameterPath(const ParameterPath& other);
  ParameterPath& operator=(const ParameterPath& other);
  ~ParameterPath();

  // Frees the levels; count 0.
  void Free();
  // Forgets the levels without freeing them: only for a path living on fresh memory.
  void Clear();

  // Appends a level; nothing happens when memory runs out.
  void PushLevel(const ParameterLevel& level);
  // Pushes the levels of another path up to its depth.
  void AppendPath(const ParameterPath& other);
  ParameterPath& AppendLevel(const ParameterLevel& level);
  // Replaces the last stored level (pushes it onto an empty path).
  void SetLastLevel(const ParameterLevel& level);
  // Drops the last stored level (the block stays); returns the new count.
  Int32 PopLevel();

  // Level at the index; -1 is the last stored level with a non-zero id. Outside: the empty level.
  const ParameterLevel& GetLevel(Int32 index) const;
  // Stored levels, also those after an end level.
  Int32 GetCount() const { return _count; }
  // Levels before the first level with id 0.
  Int32 GetDepth() const;

  Bool operator==(const ParameterPath& other) const;
  Bool operator!=(const ParameterPath& other) const { return !(*this == other); }

  // True when every level of this path matches the start of the other; matched (may be null)
  // receives the number of matching levels.
  Bool IsPartOf(const ParameterPath& other, Int32* matched) const;
  // The levels from start up to the first level with id 0.
  ParameterPath SubPathFrom(Int32 start) const;

  // File form: chunk 1 of level 2 with the depth and per level id, data type and creator.
  Bool Write(HyperFile* hf) const;
  Bool Read(HyperFile* hf);

 private:
  Int32 _count = 0;
  ParameterLevel* _levels = nullptr;  // _count levels from MemAllocClear, owned
};

}  // namespace scenedoc
