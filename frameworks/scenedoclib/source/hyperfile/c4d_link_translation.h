// Translation of link keys. While a file is read or nodes are copied, goals and links meet under
// shared keys in any order; the table ties every key to the goal that answers for it.
#pragma once

#include <unordered_map>

#include "c4d_dynarray.h"
#include "c4d_link.h"
#include "c4d_link_goal.h"
#include "scenedoc_types.h"

namespace scenedoc {

// One key of a translation. The primary link always points at the goal that currently answers
// for the key (first the placeholder); the fallback link at the goal to use when none answers
// by the end.
struct TransEntry {
  TransEntry() = default;
  TransEntry(const TransEntry&) = delete;
  TransEntry& operator=(const TransEntry&) = delete;

  Int64 key = 0;
  GeAliasGoal placeholder;
  BaseLink primary;
  BaseLink fallback;
};

class TransArray {
 public:
  TransArray() = default;
  // Frees every entry; links still on a placeholder become empty.
  virtual ~TransArray();
  TransArray(const TransArray&) = delete;
  TransArray& operator=(const TransArray&) = delete;

  // -1, 0 or 1, comparing the keys as unsigned 64-bit numbers.
  static Int32 CompareKeys(Int64 a, Int64 b);

  // The entry of the key, or a new one inserted in key order (created set; the caller stores the
  // key). index receives the entry's position when given. Null when out of memory.
  TransEntry* SearchOrInsert(Int64 key, Bool& created, Int32* index);
  // As SearchOrInsert; a new entry gets the key and its primary link on its placeholder.
  TransEntry* GetEntry(Int64 key);
  // The entry's primary link is pointed at the goal without moving other links.
  Bool SetEntryGoal(Int64 key, GeAliasGoal* goal);
  // Registers the goal under the key: every link met under the key so far moves to it.
  void AddGoal(Int64 key, GeAliasGoal* goal);
  // Points the link at the goal answering for the key (the placeholder until one is
  // registered) and remembers the fallback goal for the end.
  void TranslateLink(Int64 key, BaseLink* link, GeAliasGoal* fallback);
  // Finishes: with fallBack, links of keys that no goal answered move to their fallback goal.
  // Then every entry is freed.
  void Translate(Bool fallBack);

  Int32 GetCount() const { return _entries.GetCount(); }

 protected:
  // Runs after each sort; nothing to do here.
  virtual void AfterSort() {}

 private:
  void FreeEntries();

  GeTempDynArray<TransEntry> _entries;
  Bool _sorted = false;
};

class LinkTranslation {
 public:
  LinkTranslation() = default;
  // Destroys the table: links whose goal never appeared become empty.
  ~LinkTranslation();
  LinkTranslation(const LinkTranslation&) = delete;
  LinkTranslation& operator=(const LinkTranslation&) = delete;

  // Makes an empty table; false when out of memory.
  Bool Init();
  void Translate(Bool fallBack);
  void AddGoal(Int64 key, GeAliasGoal* goal);
  void TranslateLink(Int64 key, BaseLink* link, GeAliasGoal* fallback);
  TransArray* GetArray() const { return _array; }

  // The key a goal (and every link to it) is written with: 1, 2, 3 ... in the order goals are
  // first met while writing, so a written file never depends on addresses. 0 for null.
  Int64 GetWriteKey(const GeAliasGoal* goal);

 private:
  TransArray* _array = nullptr;
  std::unordered_map<const GeAliasGoal*, Int64> _writeKeys;
  Int64 _nextWriteKey = 1;
};

}  // namespace scenedoc
