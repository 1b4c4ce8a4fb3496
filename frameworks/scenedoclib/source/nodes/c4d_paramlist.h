// ParameterValueList: values keyed by ParameterPath (per-parameter flags and values used by takes
// and overrides).
#pragma once

#include "c4d_gedata.h"
#include "c4d_parameterpath.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;
class LinkTranslation;

struct ParameterValuePair {
  ParameterPath path;
  GeData value;
};

class ParameterValueList {
 public:
  ParameterValueList() = default;
  ~ParameterValueList();
  ParameterValueList(const ParameterValueList&) = delete;
  ParameterValueList& operator=(const ParameterValueList&) = delete;

  // New empty list from the memory hooks; null when out of memory.
  static ParameterValueList* Alloc();
  static void Free(ParameterValueList*& list);

  // The pair with an equal path; failing that and with prefix, the first pair whose path is a
  // prefix of the given one; null otherwise.
  ParameterValuePair* Find(const ParameterPath& path, Bool prefix) const;
  // Its value, or the nil value.
  const GeData& GetValue(const ParameterPath& path, Bool prefix) const;
  // Replaces the value of an equal path or appends a pair; false when growing fails.
  Bool Set(const ParameterPath& path, const GeData& value);
  // Removes the first pair with an equal path; false when none.
  Bool Remove(const ParameterPath& path);
  // dest is emptied and receives copies (values through the translation); false when growing fails.
  Bool CopyTo(ParameterValueList* dest, LinkTranslation* translation) const;
  void Clear();
  Int64 GetCount() const { return _count; }
  // Pair at the index; null outside.
  ParameterValuePair* GetElement(Int64 index) const;

  // Version 1, count, per pair path and value. Without values only pairs whose Int32 value is not
  // 0 are written, paths only. A null list writes version 1 and count 0.
  static Bool Write(const ParameterValueList* list, HyperFile* hf, Bool withValues);
  // Deletes the list, then reads it (created on first pair). Without values each value is Int32 1.
  static Bool Read(ParameterValueList*& list, HyperFile* hf, Bool withValues);

 private:
  Bool Grow(Int64 n);

  ParameterValuePair* _pairs = nullptr;  // MemAlloc, constructed in place
  Int64 _count = 0;
  Int64 _capacity = 0;
};

}  // namespace scenedoc
