// Element groups: groups, items and their spans, flags, slots, selections and settings.
#include "c4d_elementgroup.h"

#include "c4d_baseselect.h"
#include "c4d_link.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Manages a list of groups, each holding a list of items, where an item covers a run of elements
// as long as its span. An element's number is its position when the spans of a group are laid end
// to end from 0, and counting, finding and range tables all derive from that layout. Lookups by
// index go through Group and Item and give a neutral result when nothing is found. Setters raise
// _counter once their target is found. Spans are summed in 64 bits and cut to Int32 when handed
// out.
constexpr Int32 kSpanId = 1002;

// Limits to plus or minus 0x7FFFFFFF, so the lowest Int32 is not produced: -0x80000000 becomes
// -0x7FFFFFFF.
Int32 Saturate(Int64 v) { return v > 0x7FFFFFFF ? 0x7FFFFFFF : (v < -0x7FFFFFFF ? -0x7FFFFFFF : Int32(v)); }

// Mode 1 sets the bits, 2 clears them, 3 replaces all flags, and other modes change nothing. The
// flags from before are returned: clearing 2 in 6 leaves 4 and returns 6.
Int32 ChangeBits(Int32& flags, Int32 bits, Int32 mode) {
  const Int32 old = flags;
  if (mode == 1)
    flags |= bits;
  else if (mode == 2)
    flags &= ~bits;
  else if (mode == 3)
    flags = bits;
  return old;
}

// A null slot or one with key -2 means "leave as it is", so a caller can set one of two slots
// alone.
void CopySlot(ElementGroupSlot& to, const ElementGroupSlot* from) {
  if (from && from->key != -2) to = *from;
}

void ReadSlot(const ElementGroupSlot& from, ElementGroupSlot* to) {
  if (to) *to = from;
}

}  // namespace

// Number of elements the item covers. The Int32 flag is tested first and wins if both are set. A
// value of the wrong type gives 0 under the Int32 flag but 1 under the container flag; an item
// with neither flag covers one element.
Int64 ElementGroupItem::GetSpan() const {
  if (flags & ELEMENTITEM_SPAN_INT32) return value.GetType() == GeDataType::Int32 ? value.GetInt32() : 0;
  if (flags & ELEMENTITEM_SPAN_CONTAINER) {
    const BaseContainer* bc = value.GetType() == GeDataType::Container ? value.GetContainer() : nullptr;
    // A container without the span entry covers no elements.
    return bc ? bc->GetInt32(kSpanId, 0) : 1;
  }
  return 1;
}

// Index of the range holding e, or -1. A table without ranges maps each element to its own number.
Int32 ElementRangeTable::Find(Int32 e) const {
  if (!ranges) return e;
  const Int32 n = count;
  if (n == 0 || e < ranges[0].first || e > ranges[n - 1].last) return -1;
  Int32 lo = 0, hi = n - 1;
  // The loop does not stop on a hit but steps past each range that starts at or before e. It
  // therefore ends on the wanted range or one after it, which is why both are tested below. With
  // ranges 0-2, 3-3 and 4-9, element 3 ends at index 2 and is found at index 1.
  while (lo < hi) {
    const Int32 mid = lo + (hi - lo) / 2;
    if (e < ranges[mid].first)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  auto holds = [&](Int32 i) { return ranges[i].first <= e && e <= ranges[i].last; };
  if (holds(lo)) return lo;
  if (lo > 0 && holds(lo - 1)) return lo - 1;
  return -1;
}

// The ranges are a separate block and must go first, while the table still points to them.
void ElementRangeTable::Free(ElementRangeTable*& table) {
  if (table) MemFree(table->ranges);
  DeleteObj(table);
}

ElementGroupData::ElementGroupData() : _link(BaseLink::Alloc()) {}

ElementGroupData::~ElementGroupData() { BaseLink::Free(_link); }

ElementGroupData* ElementGroupData::Alloc() {
  ElementGroupData* data = NewObj<ElementGroupData>();
  // The constructor cannot report failure, so the link is checked here and an object without one
  // is freed at once.
  if (data && !data->_link) Free(data);
  return data;
}

void ElementGroupData::Free(ElementGroupData*& data) { DeleteObj(data); }

ElementGroupItem* ElementGroupData::Item(Int32 group, Int32 item) const {
  const ElementGroup* g = Group(group);
  return g ? g->items.Get(item) : nullptr;
}

// Needs at least one group. With capacity 16, going from 9 groups to 8 shrinks the block to 8; a
// capacity of 8 or less is kept.
void ElementGroupData::RemoveLastGroup() {
  const Int64 last = _groups.GetCount() - 1;
  _groups.RemoveAt(last);
  // A block at most half used gives back half of its room.
  if (_groups.GetCount() <= _groups.GetCapacity() / 2 && _groups.GetCapacity() > 8)
    _groups.Shrink(_groups.GetCapacity() / 2);
}

// Adds a group with itemCount default items and returns its index. The counter rises before
// anything can fail, so it also changes when -1 is returned.
Int32 ElementGroupData::AddGroup(Int32 id, const GeData& value, Int32 itemCount, Int32 flags) {
  ++_counter;
  ElementGroup* g = _groups.Append();
  if (!g) return -1;
  g->id = id;
  g->value = value;
  g->flags = flags;
  for (Int32 i = 0; i < itemCount; ++i) {
    if (!g->items.Append()) {
      // Takes the half-filled group out again, so a failure leaves the list with its former
      // groups.
      RemoveLastGroup();
      return -1;
    }
  }
  return Int32(_groups.GetCount() - 1);
}

Bool ElementGroupData::SetGroup(Int32 group, Int32 id, const GeData& value) {
  ElementGroup* g = Group(group);
  if (!g) return false;
  g->id = id;
  g->value = value;
  ++_counter;
  return true;
}

Bool ElementGroupData::GetGroup(Int32 group, Int32* id, GeData* value) const {
  const ElementGroup* g = Group(group);
  if (!g) return false;
  if (id) *id = g->id;
  if (value) *value = g->value;
  return true;
}

// An unknown group is ignored without raising the counter; a known one raises it even if both
// slots are left alone.
void ElementGroupData::SetGroupSlots(Int32 group, const ElementGroupSlot* a, const ElementGroupSlot* b) {
  ElementGroup* g = Group(group);
  if (!g) return;
  CopySlot(g->a, a);
  CopySlot(g->b, b);
  ++_counter;
}

void ElementGroupData::SetItemSlots(Int32 group, Int32 item, const ElementGroupSlot* a, const ElementGroupSlot* b) {
  ElementGroupItem* it = Item(group, item);
  if (!it) return;
  CopySlot(it->a, a);
  CopySlot(it->b, b);
  ++_counter;
}

void ElementGroupData::GetGroupSlots(Int32 group, ElementGroupSlot* a, ElementGroupSlot* b) const {
  if (const ElementGroup* g = Group(group)) {
    ReadSlot(g->a, a);
    ReadSlot(g->b, b);
  }
}

void ElementGroupData::GetItemSlots(Int32 group, Int32 item, ElementGroupSlot* a, ElementGroupSlot* b) const {
  if (const ElementGroupItem* it = Item(group, item)) {
    ReadSlot(it->a, a);
    ReadSlot(it->b, b);
  }
}

Int32 ElementGroupData::GetGroupFlags(Int32 group) const {
  const ElementGroup* g = Group(group);
  return g ? g->flags : 0;
}

Int32 ElementGroupData::GetItemFlags(Int32 group, Int32 item) const {
  const ElementGroupItem* it = Item(group, item);
  return it ? it->flags : 0;
}

// The counter rises even for a mode that just reads the flags; GetGroupFlags reads them without
// that.
Int32 ElementGroupData::ChangeGroupFlags(Int32 group, Int32 bits, Int32 mode) {
  ElementGroup* g = Group(group);
  if (!g) return 0;
  ++_counter;
  return ChangeBits(g->flags, bits, mode);
}

Int32 ElementGroupData::ChangeItemFlags(Int32 group, Int32 item, Int32 bits, Int32 mode) {
  ElementGroupItem* it = Item(group, item);
  if (!it) return 0;
  ++_counter;
  return ChangeBits(it->flags, bits, mode);
}

Int32 ElementGroupData::ChangeFlags(Int32 bits, Int32 mode) {
  ++_counter;
  return ChangeBits(_flags, bits, mode);
}

// With duplicate ids the first group wins.
Int32 ElementGroupData::FindGroup(Int32 id) const {
  for (Int64 i = 0; i < _groups.GetCount(); ++i)
    if (_groups[i].id == id) return Int32(i);
  return -1;
}

Int32 ElementGroupData::AddItem(Int32 group, Int32 id, const GeData& value, Int32 flags) {
  ElementGroup* g = Group(group);
  if (!g) return -1;
  // Raised before the append, so a failed append counts as a change too.
  ++_counter;
  ElementGroupItem* it = g->items.Append();
  if (!it) return -1;
  it->id = id;
  it->value = value;
  it->flags = flags;
  return Int32(g->items.GetCount() - 1);
}

Bool ElementGroupData::SetItem(Int32 group, Int32 item, Int32 id, const GeData& value) {
  ElementGroupItem* it = Item(group, item);
  if (!it) return false;
  it->id = id;
  it->value = value;
  ++_counter;
  return true;
}

Bool ElementGroupData::GetItem(Int32 group, Int32 item, Int32* id, GeData* value) const {
  const ElementGroupItem* it = Item(group, item);
  if (!it) return false;
  // Either output may be null when the caller does not need it.
  if (id) *id = it->id;
  if (value) *value = it->value;
  return true;
}

Int32 ElementGroupData::GetItemCount(Int32 group) const {
  const ElementGroup* g = Group(group);
  return g ? Int32(g->items.GetCount()) : 0;
}

// Group -1 searches all groups in order. The result is the index within the group where the id was
// found, and which group that was is not reported.
Int32 ElementGroupData::FindItem(Int32 group, Int32 id) const {
  const Int64 from = group == -1 ? 0 : group;
  const Int64 to = group == -1 ? _groups.GetCount() : group + 1;
  if (group != -1 && !Group(group)) return -1;
  for (Int64 g = from; g < to; ++g) {
    const ElementGroup& grp = _groups[g];
    for (Int64 i = 0; i < grp.items.GetCount(); ++i)
      if (grp.items[i].id == id) return Int32(i);
  }
  return -1;
}

// Group -1 gives the largest count of a single group, not the total: groups of 3 and 5 elements
// give 5.
Int32 ElementGroupData::GetElementCount(Int32 group) const {
  auto sum = [](const ElementGroup& g) {
    Int64 total = 0;
    for (Int64 i = 0; i < g.items.GetCount(); ++i) total += g.items[i].GetSpan();
    return total;
  };
  if (group != -1) {
    const ElementGroup* g = Group(group);
    return g ? Saturate(sum(*g)) : 0;
  }
  Int64 best = 0;
  for (Int64 i = 0; i < _groups.GetCount(); ++i) {
    const Int64 s = sum(_groups[i]);
    // The first group sets the starting value, so the result is a real group's count and not the
    // initial 0.
    if (i == 0 || s > best) best = s;
  }
  return Saturate(best);
}

// Walks the items, adding up spans. With spans 2, 0 and 3, element 2 belongs to item 2, whose
// first element is 2. When nothing matches, first is left untouched.
Int32 ElementGroupData::FindItemOfElement(Int32 group, Int32 element, Int32* first) const {
  const ElementGroup* g = Group(group);
  if (!g) return -1;
  Int64 start = 0;
  for (Int64 i = 0; i < g->items.GetCount(); ++i) {
    const Int64 span = g->items[i].GetSpan();
    // An item of span 0 ends one before its start, so no element can match it.
    if (element >= start && element <= start + span - 1) {
      if (first) *first = Saturate(start);
      return Int32(i);
    }
    start += span;
  }
  return -1;
}

// Lays out the items once so that many elements can be looked up by binary search instead of a
// walk. The caller owns the table and releases it with ElementRangeTable::Free. It is a snapshot:
// later changes to items do not reach it.
ElementRangeTable* ElementGroupData::GetRangeTable(Int32 group) const {
  const ElementGroup* g = Group(group);
  if (!g) return nullptr;
  ElementRangeTable* table = NewObj<ElementRangeTable>();
  if (!table) return nullptr;
  const Int64 n = g->items.GetCount();
  if (n > 0) {
    table->ranges = static_cast<ElementRangeTable::Range*>(MemAlloc(Int(n) * Int(sizeof(ElementRangeTable::Range))));
    if (!table->ranges) {
      ElementRangeTable::Free(table);
      return nullptr;
    }
  }
  Int64 start = 0;
  for (Int64 i = 0; i < n; ++i) {
    const Int64 span = g->items[i].GetSpan();
    // An empty item gets a last element below its first: spans 2, 0 and 3 give 0-1, 2-1 and 2-4.
    // The entry is kept so that a range's index stays the item's index.
    table->ranges[i] = {Saturate(start), Saturate(start + span - 1)};
    start += span;
  }
  table->count = Int32(n);
  return table;
}

void ElementGroupData::GetSelection(const SegmentedSelect& sel, BaseSelect* out) const {
  if (out) sel.ToBaseSelect(*out);
}

// A null input clears the selection instead of leaving it alone.
void ElementGroupData::SetSelection(SegmentedSelect& sel, const BaseSelect* in) {
  if (in)
    sel.FromBaseSelect(*in);
  else
    sel.DeselectAll();
  ++_counter;
}

// The two values sit in reverse order, b before a; SetPair uses the same places.
void ElementGroupData::GetPair(Int32* a, Int32* b) const {
  if (a) *a = _settings[4];
  if (b) *b = _settings[3];
}

void ElementGroupData::SetPair(Int32 a, Int32 b) {
  _settings[4] = a;
  _settings[3] = b;
  // Both values are stored a second time, now with a first. SetPair(10, 20) makes GetSetting
  // return 20, 10, 10, 20 for the numbers 4 to 7.
  _settings[5] = a;
  _settings[6] = b;
  ++_counter;
}

Int32 ElementGroupData::InsertGroup(Int32, Int32, const GeData&) {
  ++_counter;
  return -1;
}

Bool ElementGroupData::RemoveGroup(Int32) {
  ++_counter;
  return false;
}

Int32 ElementGroupData::InsertItem(Int32, Int32, Int32, const GeData&) {
  ++_counter;
  return -1;
}

Bool ElementGroupData::RemoveItem(Int32, Int32) {
  ++_counter;
  return false;
}

GeData ElementGroupData::TakeItemValue(Int32, Int32) {
  ++_counter;
  return GeData();
}

GeData ElementGroupData::GetElementValue(Int32, Int32) const { return GeData(); }

// Settings are numbered from 1 and run on across two arrays: 7 is the last of _settings, 8 the
// first of _tail. Numbers outside 1 to 11 give 0, which cannot be told from a stored 0.
Int32 ElementGroupData::GetSetting(Int32 n) const {
  if (n >= 1 && n <= 7) return _settings[n - 1];
  if (n >= 8 && n <= 11) return _tail[n - 8];
  return 0;
}

}  // namespace scenedoc
