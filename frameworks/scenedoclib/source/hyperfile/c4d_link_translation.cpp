/*
 * Ties links to goals by key, whichever of the two is met first. An entry's primary link marks the
 * current goal of its key; GetEntry starts it on the entry's own placeholder, which collects links
 * until a goal is registered. AddGoal then moves everything collected to the real goal, the
 * primary link included, so later links go there directly. Translate comes last, because it frees
 * the entries after settling unanswered keys through their fallbacks if asked. LinkTranslation
 * wraps the table and also hands out the keys for writing.
 */
#include "c4d_link_translation.h"

#include <new>

#include "c4d_debug.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {
Int32 CompareEntrySlots(const void* a, const void* b) {
  const TransEntry* ea = *static_cast<TransEntry* const*>(a);
  const TransEntry* eb = *static_cast<TransEntry* const*>(b);
  return TransArray::CompareKeys(ea->key, eb->key);
}
}  // namespace

// --- TransArray

TransArray::~TransArray() { FreeEntries(); }

// Keys compare as unsigned numbers: -1 becomes the largest value, so CompareKeys(-1, 1) gives 1.
Int32 TransArray::CompareKeys(Int64 a, Int64 b) {
  const UInt64 ua = static_cast<UInt64>(a);
  const UInt64 ub = static_cast<UInt64>(b);
  if (ua < ub) return -1;
  if (ua > ub) return 1;
  return 0;
}

// A created entry comes back without its key; the caller must set it before the next search, or
// the order breaks.
TransEntry* TransArray::SearchOrInsert(Int64 key, Bool& created, Int32* index) {
  created = false;
  if (!_sorted) {
    _entries.Sort(CompareEntrySlots);
    AfterSort();
    _sorted = true;
  }
  // Halving search for the first entry whose key is not below the key.
  Int32 lo = 0;
  Int32 hi = _entries.GetCount();
  // With keys 3, 5 and 9 and a search for 7, mid 1 moves lo to 2, mid 2 moves hi to 2, and the new
  // entry goes in at 2, which keeps the table sorted.
  while (lo < hi) {
    const Int32 mid = lo + (hi - lo) / 2;
    if (CompareKeys(_entries.GetIndex(mid)->key, key) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (index) *index = lo;
  TransEntry* found = _entries.GetIndex(lo);
  if (found && found->key == key) return found;

  TransEntry* entry = NewObj<TransEntry>();
  if (!entry) return nullptr;
  if (!_entries.Insert(entry, lo)) {
    DeleteObj(entry);
    return nullptr;
  }
  created = true;
  return entry;
}

TransEntry* TransArray::GetEntry(Int64 key) {
  Bool created = false;
  Int32 index = -1;
  TransEntry* entry = SearchOrInsert(key, created, &index);
  if (!entry || !created) return entry;
  entry->key = key;
  if (!entry->primary.AttachToGoal(&entry->placeholder)) {
    // An entry whose primary link points nowhere would answer for its key with nothing.
    _entries.Remove(index);
    DeleteObj(entry);
    return nullptr;
  }
  return entry;
}

// Unlike GetEntry this uses no placeholder and moves no links: it only repoints the primary link,
// and a null goal leaves that link empty.
Bool TransArray::SetEntryGoal(Int64 key, GeAliasGoal* goal) {
  Bool created = false;
  TransEntry* entry = SearchOrInsert(key, created, nullptr);
  if (!entry) return false;
  if (created) entry->key = key;
  return entry->primary.AttachToGoal(goal);
}

void TransArray::AddGoal(Int64 key, GeAliasGoal* goal) {
  if (!goal) return;
  if (key == 0) {
    goal->FreeLinks();
    return;
  }
  TransEntry* entry = GetEntry(key);
  GeAliasGoal* current = entry ? entry->primary.GetAliasGoal() : nullptr;
  // Registering a goal again under its own key would first drop every link it has won.
  if (current == goal) return;
  goal->FreeLinks();
  if (!entry) return;
  if (!current) {
    SCENEDOC_DEBUGSTOP("c4d_aliastrans");
    return;
  }
  // The current goal is the placeholder or a goal registered earlier under this key, so the goal
  // registered last takes the links.
  current->TransferLinksTo(goal);
}

void TransArray::TranslateLink(Int64 key, BaseLink* link, GeAliasGoal* fallback) {
  if (!link) return;
  link->Clear();
  if (key == 0) return;
  TransEntry* entry = GetEntry(key);
  if (!entry) return;
  GeAliasGoal* current = entry->primary.GetAliasGoal();
  if (!current) {
    SCENEDOC_DEBUGSTOP("c4d_aliastrans");
    return;
  }
  link->AttachToGoal(current);
  // The fallback belongs to the entry, not to the link, so the last call for a key decides it, and
  // null drops an earlier one.
  if (fallback)
    entry->fallback.AttachToGoal(fallback);
  else
    entry->fallback.Clear();
}

void TransArray::Translate(Bool fallBack) {
  if (fallBack) {
    for (Int32 i = 0; i < _entries.GetCount(); ++i) {
      TransEntry* entry = _entries.GetIndex(i);
      GeAliasGoal* current = entry->primary.GetAliasGoal();
      const GeAliasLinkList* currentList = current ? current->GetLinkList() : nullptr;
      const Bool answered = current && current != &entry->placeholder && currentList && !currentList->IsEmpty();
      if (answered || !current) continue;
      GeAliasGoal* target = entry->fallback.GetAliasGoal();
      const GeAliasLinkList* targetList = target ? target->GetLinkList() : nullptr;
      // Links still on the placeholder go to the fallback goal. Without this step they turn empty
      // when FreeEntries destroys the placeholder.
      if (targetList && !targetList->IsEmpty()) current->TransferLinksTo(target);
    }
  }
  FreeEntries();
}

void TransArray::FreeEntries() {
  for (Int32 i = 0; i < _entries.GetCount(); ++i) {
    TransEntry* entry = _entries.GetIndex(i);
    DeleteObj(entry);
  }
  _entries.ResetCount();
  _sorted = false;
}

// --- LinkTranslation

LinkTranslation::~LinkTranslation() { DeleteObj(_array); }

Bool LinkTranslation::Init() {
  // A new start: the table and the keys of an earlier file or copy go.
  DeleteObj(_array);
  _writeKeys.clear();
  _nextWriteKey = 1;
  _array = NewObj<TransArray>();
  return _array != nullptr;
}

void LinkTranslation::Translate(Bool fallBack) {
  if (_array) _array->Translate(fallBack);
}

void LinkTranslation::AddGoal(Int64 key, GeAliasGoal* goal) {
  if (_array) _array->AddGoal(key, goal);
}

void LinkTranslation::TranslateLink(Int64 key, BaseLink* link, GeAliasGoal* fallback) {
  if (_array) _array->TranslateLink(key, link, fallback);
}

Int64 LinkTranslation::GetWriteKey(const GeAliasGoal* goal) {
  if (!goal) return 0;
  auto found = _writeKeys.find(goal);
  if (found != _writeKeys.end()) return found->second;
  try {
    _writeKeys.emplace(goal, _nextWriteKey);
  } catch (const std::bad_alloc&) {
    // Without a remembered key the goal and its links could not meet again.
    NoteFailedAllocation();
    return 0;
  }
  // The number advances only after the goal is stored: the first goal gets 1, the second 2, and
  // the first asked again still 1.
  return _nextWriteKey++;
}

}  // namespace scenedoc
