// BaseContainer: ordered entries, replace-or-append, typed access, equality and copying.
#include "c4d_basecontainer.h"

#include <new>

#include "c4d_debug.h"
#include "c4d_gedata_link.h"
#include "c4d_memory.h"
#include "c4d_system.h"

namespace scenedoc {

namespace {

constexpr const char* kContainerSource = "c4d_basecontainer";

// All negative ids fold into -1, so -5 and -1 name the same entry. Storing and searching both have
// to pass through here, or an entry could not be found again.
Int32 StoredId(Int32 id) { return id < 0 ? -1 : id; }

// Table sizes are this value doubled as often as needed. They must stay powers of two, because the
// probing wraps with a mask of size minus one.
constexpr UInt32 kMinSlots = 64;

}  // namespace

// --- Entry list ---

BaseContainer::Entry* BaseContainer::NewEntry(Int32 id) {
  // The entry is constructed by hand in a raw block, so it has to be released through DeleteEntry,
  // which runs the destructor and then frees the block.
  void* mem = MemAlloc(Int(sizeof(Entry)));
  if (!mem) return nullptr;
  Entry* entry = new (mem) Entry;
  entry->id = StoredId(id);
  entry->next = nullptr;
  return entry;
}

void BaseContainer::DeleteEntry(Entry* entry) {
  if (!entry) return;
  entry->~Entry();
  MemFreeBlock(entry);
}

// Builds a detached chain in source order, which the caller owns until it passes it to
// ReplaceEntries. An entry that cannot be allocated is left out; count tells how many were linked.
BaseContainer::Entry* BaseContainer::CopyEntries(const BaseContainer& source, LinkTranslation* translation,
                                                 Entry*& last, Int32& count) {
  Entry* first = nullptr;
  last = nullptr;
  count = 0;
  for (const Entry* e = source._first; e; e = e->next) {
    Entry* copy = NewEntry(e->id);
    if (!copy) continue;
    GeData::CopyData(e->value, copy->value, translation);
    if (last)
      last->next = copy;
    else
      first = copy;
    last = copy;
    ++count;
  }
  return first;
}

// Both ways give the first entry of the id in list order: the index keeps only that one, and the
// scan stops at it.
BaseContainer::Entry* BaseContainer::FindEntry(Int32 id) const {
  id = StoredId(id);
  if (_slots) {
    Entry** slot = IndexFind(id);
    return *slot;
  }
  for (Entry* e = _first; e; e = e->next)
    if (e->id == id) return e;
  return nullptr;
}

// Takes ownership of the entry. It is linked and counted before the index is touched, because
// BuildIndex walks the list and sizes the table by the count.
void BaseContainer::AppendEntry(Entry* entry) {
  entry->next = nullptr;
  if (_last)
    _last->next = entry;
  else
    _first = entry;
  _last = entry;
  ++_count;
  // Keeps the table at most half full. With 64 slots and 32 in use, the next append gives 33 * 2 =
  // 66 > 64 and rebuilds, even when its id is already indexed.
  if (_slots && (_slotUsed + 1) * 2 > _slotCount) {
    BuildIndex();  // grows; the new entry is already in the list
  } else if (_slots) {
    IndexAdd(entry);
  } else if (_count == kIndexThreshold || (_count > kIndexThreshold && (_count & (_count - 1)) == 0)) {
    // Retried only at powers of two when memory was short before.
    BuildIndex();
  }
}

// Removes the entry behind prev, or the first one when prev is null. The change counter is left to
// the callers.
void BaseContainer::RemoveAfter(Entry* prev) {
  Entry* victim = prev ? prev->next : _first;
  if (!victim) return;
  // Must come before the entry is deleted: IndexRemove reads its id and follows its next pointer.
  if (_slots) IndexRemove(victim);
  if (prev)
    prev->next = victim->next;
  else
    _first = victim->next;
  if (_last == victim) _last = prev;
  --_count;
  DeleteEntry(victim);
}

// The members are cleared before the first value is destroyed, so the container already reads as
// empty while its entries go.
void BaseContainer::FreeEntries() {
  DropIndex();
  Entry* e = _first;
  _first = _last = nullptr;
  _count = 0;
  while (e) {
    Entry* next = e->next;
    DeleteEntry(e);
    e = next;
  }
}

// Takes ownership of a finished chain. The own entries go first, so a chain copied from something
// inside this container must be complete before the call.
void BaseContainer::ReplaceEntries(Entry* first, Entry* last, Int32 count) {
  FreeEntries();
  _first = first;
  _last = last;
  _count = count;
  if (_count >= kIndexThreshold) BuildIndex();
}

// --- Index ---

UInt32 BaseContainer::IndexSlot(Int32 id) const {
  // Fibonacci hashing: neighbouring ids (the usual case) spread over the table.
  return (static_cast<UInt32>(id) * 2654435769u) & (_slotCount - 1);
}

// Gives the slot holding the id, or the empty slot where it would go. The loop ends only at one of
// these, so the table must exist and have a free slot; the half-full limit in AppendEntry provides
// it.
BaseContainer::Entry** BaseContainer::IndexFind(Int32 id) const {
  for (UInt32 i = IndexSlot(id);; i = (i + 1) & (_slotCount - 1)) {
    Entry** slot = &_slots[i];
    if (!*slot || (*slot)->id == id) return slot;
  }
}

void BaseContainer::IndexAdd(Entry* entry) {
  Entry** slot = IndexFind(entry->id);
  // The first entry of an id keeps the slot; later duplicates stay in the list only. _slotUsed
  // therefore counts distinct ids, not entries.
  if (*slot) return;
  *slot = entry;
  ++_slotUsed;
}

void BaseContainer::IndexRemove(Entry* entry) {
  Entry** slot = IndexFind(entry->id);
  if (*slot != entry) return;  // a later entry of an id listed earlier
  // The next entry with the same id takes over the slot, so a lookup now finds the former
  // duplicate. The number of used slots stays the same.
  for (Entry* e = entry->next; e; e = e->next) {
    if (e->id == entry->id) {
      *slot = e;
      return;
    }
  }
  // Backward-shift deletion keeps every probe chain unbroken.
  const UInt32 mask = _slotCount - 1;
  UInt32 hole = static_cast<UInt32>(slot - _slots);
  _slots[hole] = nullptr;
  --_slotUsed;
  // Say three entries with home 5 sit in slots 5, 6 and 7, and slot 5 is emptied. At i = 6 the
  // test is 1 >= 1, so the entry moves to 5 and the hole to 6; at i = 7 it is 2 >= 1 and the last
  // one moves to 6. An entry at 6 whose home is 6 would give 0 >= 1 and stay.
  for (UInt32 i = (hole + 1) & mask; _slots[i]; i = (i + 1) & mask) {
    const UInt32 home = IndexSlot(_slots[i]->id);
    // The entry may move into the hole when its home does not lie cyclically in (hole, i].
    if (((i - home) & mask) >= ((i - hole) & mask)) {
      _slots[hole] = _slots[i];
      _slots[i] = nullptr;
      hole = i;
    }
  }
}

// Leaves the table at most a quarter full: 100 entries ask for 400 slots and get 512. When memory
// is short the old index is dropped all the same, and FindEntry scans the list instead.
void BaseContainer::BuildIndex() {
  UInt32 slots = kMinSlots;
  while (slots < static_cast<UInt32>(_count) * 4) slots *= 2;
  Entry** table = static_cast<Entry**>(MemAllocClear(Int(sizeof(Entry*)) * Int(slots)));
  DropIndex();
  if (!table) return;
  _slots = table;
  _slotCount = slots;
  // Walking from the front lets the first entry of each id win its slot.
  for (Entry* e = _first; e; e = e->next) IndexAdd(e);
}

void BaseContainer::DropIndex() {
  if (_slots) MemFreeBlock(_slots);
  _slots = nullptr;
  _slotCount = 0;
  _slotUsed = 0;
}

// --- Construction and copying ---

BaseContainer::BaseContainer(const BaseContainer& other) : _id(other._id) {
  Int32 count = 0;
  Entry* last = nullptr;
  Entry* first = CopyEntries(other, nullptr, last, count);
  ReplaceEntries(first, last, count);
  // The counter has 16 bits, so a copy of 65537 entries starts at 1.
  _changeCount = UInt16(count);
}

BaseContainer& BaseContainer::operator=(const BaseContainer& other) {
  if (this == &other) return *this;
  // Copied before the own entries go: other may be a sub-container of this one.
  Int32 count = 0;
  Entry* last = nullptr;
  Entry* first = CopyEntries(other, nullptr, last, count);
  _id = other._id;
  ReplaceEntries(first, last, count);
  // The extra one registers the assignment even when the source is empty.
  _changeCount = UInt16(_changeCount + count + 1);
  return *this;
}

// Overwrites the pointers without freeing anything. Entries still held here would leak, so this is
// only for a container whose entries are gone or belong elsewhere.
void BaseContainer::Reinit(Int32 id) {
  _first = _last = nullptr;
  _slots = nullptr;
  _slotCount = _slotUsed = 0;
  _count = 0;
  _id = id;
  _changeCount = 0;
  _changeMark = 0;
}

// The clone is the caller's to release; null means that it could not be allocated.
BaseContainer* BaseContainer::GetClone(Int32 flags, LinkTranslation* translation) const {
  BaseContainer* clone = NewObj<BaseContainer>();
  if (!clone) return nullptr;
  CopyTo(clone, flags, translation);
  return clone;
}

// Unlike assignment, this passes the translation on to the copy of each value.
void BaseContainer::CopyTo(BaseContainer* dest, Int32 /*flags*/, LinkTranslation* translation) const {
  if (!dest || dest == this) return;
  // Built aside first: this container may live inside dest.
  Int32 count = 0;
  Entry* last = nullptr;
  Entry* first = CopyEntries(*this, translation, last, count);
  dest->_id = _id;
  dest->ReplaceEntries(first, last, count);
  dest->_changeCount = UInt16(dest->_changeCount + count + 1);
}

void BaseContainer::FlushAll() {
  DropIndex();  // every entry goes; keeping the index up to date on the way is wasted work
  // Taking the head each time needs no search for a predecessor. The change counter rises by one
  // per entry.
  while (_first) {
    RemoveAfter(nullptr);
    ++_changeCount;
  }
}

// Order counts: the same ids and values in another sequence are unequal. The change counters are
// not compared.
Bool BaseContainer::operator==(const BaseContainer& other) const {
  if (_id != other._id) return false;
  const Entry* a = _first;
  const Entry* b = other._first;
  for (; a && b; a = a->next, b = b->next) {
    if (a->id != b->id || a->value.GetType() != b->value.GetType() || a->value != b->value) return false;
  }
  // Both lists must end together; a longer list with an equal beginning is different.
  return !a && !b;
}

void BaseContainer::MergeContainer(const BaseContainer& other) {
  if (&other == this) return;  // every entry is already its own value
  // Known ids are replaced in place and new ones appended. If the other container lists an id
  // twice, both values land in one entry here and the later one stays. The container's own id is
  // kept.
  for (const Entry* e = other._first; e; e = e->next) SetData(e->id, e->value);
}

// --- Entries ---

GeData* BaseContainer::InsertData(Int32 id, const GeData& value) {
  // There is no search for the id, so a duplicate can arise; lookups then go on finding the
  // earlier entry. SetData is the way to replace.
  Entry* entry = NewEntry(id);
  if (!entry) return nullptr;
  entry->value = value;
  AppendEntry(entry);
  ++_changeCount;
  return &entry->value;
}

// The position is recognised by address, so it must point at a value stored in this container, not
// at an equal copy. Null or an unknown address puts the entry at the front.
GeData* BaseContainer::InsertDataAfter(Int32 id, const GeData& value, const GeData* position) {
  Entry* entry = NewEntry(id);
  if (!entry) return nullptr;
  entry->value = value;
  Entry* prev = nullptr;
  if (position)
    for (Entry* e = _first; e; e = e->next)
      if (&e->value == position) {
        prev = e;
        break;
      }
  if (prev) {
    entry->next = prev->next;
    prev->next = entry;
    if (_last == prev) _last = entry;
  } else {
    entry->next = _first;
    _first = entry;
    if (!_last) _last = entry;
  }
  ++_count;
  // The new entry may now be the first of its id: the index is made again.
  if (_slots || _count >= kIndexThreshold) BuildIndex();
  ++_changeCount;
  return &entry->value;
}

BaseContainer* BaseContainer::InsertContainer(Int32 id, const BaseContainer& value) {
  Entry* entry = NewEntry(id);
  if (!entry) return nullptr;
  entry->value.SetContainer(value);
  // A value that did not become a container shows that the copy failed. The entry is not linked
  // yet, so it can be deleted directly.
  if (entry->value.GetType() != GeDataType::Container) {
    DeleteEntry(entry);
    return nullptr;
  }
  AppendEntry(entry);
  ++_changeCount;
  return entry->value.GetContainer();
}

// Replaces the value of the first entry with this id and keeps its place in the list; an unknown
// id is appended.
GeData* BaseContainer::SetData(Int32 id, const GeData& value) {
  Entry* entry = FindEntry(id);
  if (!entry) return InsertData(id, value);
  GeData& stored = entry->value;
  const Int32 storedType = stored.GetType();
  const Int32 newType = value.GetType();
  if (storedType != newType) {
    // Differing types count as a change even when the number is the same, as with Int32 3 set on
    // an entry holding Float 3.0.
    ++_changeCount;
    // An entry keeps its number kind: Int32 into a Float entry stays Float and vice versa.
    if (storedType == GeDataType::Float && newType == GeDataType::Int32)
      stored.SetFloat(Float(value.GetInt32()));
    else if (storedType == GeDataType::Int32 && newType == GeDataType::Float)
      stored.SetInt32(value.GetInt32());
    else
      stored = value;
    return &stored;
  }
  switch (storedType) {
    case GeDataType::Float:
      // A tiny difference does not raise the counter, yet the new number is still stored below.
      if (!DoublesNearlyEqual(stored.GetFloat(), value.GetFloat())) ++_changeCount;
      break;
    case GeDataType::Vector: {
      const Vector& a = stored.GetVector();
      const Vector& b = value.GetVector();
      if (!DoublesNearlyEqual(a.x, b.x) || !DoublesNearlyEqual(a.y, b.y) || !DoublesNearlyEqual(a.z, b.z))
        ++_changeCount;
      break;
    }
    case GeDataType::Container:
      // Both sides refer to the same sub-container, so there is nothing to compare or copy and the
      // entry stays as it is.
      if (stored.GetContainer() == value.GetContainer()) {
        SCENEDOC_DEBUGSTOP(kContainerSource);
        return &stored;
      }
      if (stored != value) ++_changeCount;
      break;
    default:
      if (stored != value) ++_changeCount;
      break;
  }
  stored = value;
  return &stored;
}

// Walks the list even when an index exists, because unlinking needs the predecessor. Only the
// first entry of the id goes; a duplicate behind it becomes visible.
Bool BaseContainer::RemoveData(Int32 id) {
  id = StoredId(id);
  Entry* prev = nullptr;
  for (Entry* e = _first; e; prev = e, e = e->next) {
    if (e->id == id) {
      RemoveAfter(prev);
      ++_changeCount;
      return true;
    }
  }
  return false;
}

Bool BaseContainer::RemoveIndex(Int32 index) {
  if (index < 0) return false;
  Entry* prev = nullptr;
  Entry* e = _first;
  for (Int32 i = 0; e && i < index; ++i) {
    prev = e;
    e = e->next;
  }
  if (!e) return false;
  RemoveAfter(prev);
  ++_changeCount;
  return true;
}

Int32 BaseContainer::FindIndex(Int32 id) const {
  id = StoredId(id);
  Int32 i = 0;
  for (const Entry* e = _first; e; e = e->next, ++i)
    if (e->id == id) return i;
  return -1;
}

// The result -1 is ambiguous: it means no such position, but it is also the stored form of a
// negative id.
Int32 BaseContainer::GetIndexId(Int32 index) const {
  if (index < 0) return -1;
  const Entry* e = _first;
  for (Int32 i = 0; e && i < index; ++i) e = e->next;
  return e ? e->id : -1;
}

// The pointer leads to the stored value itself, and writing through it does not raise the change
// counter.
GeData* BaseContainer::GetIndexData(Int32 index) const {
  if (index < 0) return nullptr;
  Entry* e = _first;
  for (Int32 i = 0; e && i < index; ++i) e = e->next;
  return e ? &e->value : nullptr;
}

// The reference points into the entry and must not be used after the entry is removed. A missing
// id gives the shared nil value.
const GeData& BaseContainer::GetData(Int32 id) const {
  const Entry* e = FindEntry(id);
  return e ? e->value : GeData::NilValue();
}

// --- Typed setters ---

void BaseContainer::SetBool(Int32 id, Bool value) { SetData(id, GeData(Int32(value ? 1 : 0))); }
// Like the other setters this goes through SetData, so setting 2 on a Float entry stores 2.0 and
// the entry stays Float.
void BaseContainer::SetInt32(Int32 id, Int32 value) { SetData(id, GeData(value)); }
void BaseContainer::SetInt64(Int32 id, Int64 value) { SetData(id, GeData(value)); }
void BaseContainer::SetFloat(Int32 id, Float value) { SetData(id, GeData(value)); }
void BaseContainer::SetVoid(Int32 id, VoidPointer value) { SetData(id, GeData(value)); }
void BaseContainer::SetVector(Int32 id, const Vector& value) { SetData(id, GeData(value)); }
void BaseContainer::SetMatrix(Int32 id, const Matrix& value) { SetData(id, GeData(value)); }
void BaseContainer::SetString(Int32 id, const String& value) { SetData(id, GeData(value)); }
void BaseContainer::SetTime(Int32 id, const BaseTime& value) { SetData(id, GeData(value)); }
void BaseContainer::SetFilename(Int32 id, const Filename& value) { SetData(id, GeData(value)); }
void BaseContainer::SetContainer(Int32 id, const BaseContainer& value) { SetData(id, GeData(value)); }

// The link made here is a temporary owned by this method and is freed once SetData has stored the
// value. If it cannot be made, the entry is left untouched.
void BaseContainer::SetLink(Int32 id, BaseList2D* node) {
  BaseLink* link = GeDataLinkMake(node);
  if (!link) {
    SCENEDOC_DEBUGSTOP(kContainerSource);
    return;
  }
  SetData(id, GeData(*link));
  GeDataLinkFree(link);
}

// --- Typed getters ---

Bool BaseContainer::GetBool(Int32 id, Bool preset) const {
  // The preset answers only for a missing id. An entry of another type is still asked for its
  // value, here and in the getters below.
  const Entry* e = FindEntry(id);
  return e ? e->value.GetBool() : preset;
}

Int32 BaseContainer::GetInt32(Int32 id, Int32 preset) const {
  const Entry* e = FindEntry(id);
  return e ? e->value.GetInt32() : preset;
}

Int64 BaseContainer::GetInt64(Int32 id, Int64 preset) const {
  const Entry* e = FindEntry(id);
  return e ? e->value.GetInt64() : preset;
}

VoidPointer BaseContainer::GetVoid(Int32 id, VoidPointer preset) const {
  const Entry* e = FindEntry(id);
  return e ? e->value.GetVoid() : preset;
}

Float BaseContainer::GetFloat(Int32 id, Float preset) const {
  const Entry* e = FindEntry(id);
  return e ? e->value.GetFloat() : preset;
}

Vector BaseContainer::GetVector(Int32 id, const Vector& preset) const {
  const Entry* e = FindEntry(id);
  return e ? e->value.GetVector() : preset;
}

Matrix BaseContainer::GetMatrix(Int32 id, const Matrix& preset) const {
  const Entry* e = FindEntry(id);
  return e ? e->value.GetMatrix() : preset;
}

String BaseContainer::GetString(Int32 id, const String& preset) const {
  const Entry* e = FindEntry(id);
  return e ? e->value.GetString() : preset;
}

Filename BaseContainer::GetFilename(Int32 id, const Filename& preset) const {
  const Entry* e = FindEntry(id);
  return e ? e->value.GetFilename() : preset;
}

const BaseTime& BaseContainer::GetTime(Int32 id) const { return GetData(id).GetTime(); }

BaseList2D* BaseContainer::GetLink(Int32 id) const { return GetData(id).GetLink(); }

void* BaseContainer::GetValuePointer(Int32 id, Int32 type) const { return GetData(id).GetValuePointer(type); }

// Gives the stored sub-container, not a copy, so changes made through it show in this container. A
// missing id or another type gives null.
BaseContainer* BaseContainer::GetContainerInstance(Int32 id) const {
  const GeData& value = GetData(id);
  return value.GetType() == GeDataType::Container ? value.GetContainer() : nullptr;
}

// Returns an independent copy; without a sub-container it is an empty container.
BaseContainer BaseContainer::GetContainer(Int32 id) const {
  const BaseContainer* sub = GetContainerInstance(id);
  return sub ? BaseContainer(*sub) : BaseContainer();
}

// --- Paths ---

namespace {

// These level types steer the two path walks below; any other type ends a walk early with true.
constexpr Int32 kLevelPassOver = 1;
constexpr Int32 kLevelContainer = 5;
constexpr Int32 kLevelVector = 23;

// The vector component a level id names; null for another id.
Float* VectorComponent(Vector& v, Int32 componentId) {
  // The pointer leads into the caller's vector and is valid only as long as that vector.
  switch (componentId) {
    case 1000: return &v.x;
    case 1001: return &v.y;
    case 1002: return &v.z;
    default: return nullptr;
  }
}

Vector StoredVector(const BaseContainer& container, Int32 id) {
  const GeData& value = container.GetData(id);
  return value.GetType() == GeDataType::Vector ? value.GetVector() : Vector();
}

}  // namespace

// Vector levels address the container the walk has reached, so that a vector inside a
// sub-container is read and written where it lives.
Bool BaseContainer::GetParameterByPath(const ParameterPath& path, GeData& out) const {
  const Int32 depth = path.GetDepth();
  if (depth <= 1) {
    out = GetData(path.GetLevel(0).id);
    return true;
  }
  const BaseContainer* current = this;
  for (Int32 i = 0; i < depth - 1; ++i) {
    const ParameterLevel& level = path.GetLevel(i);
    switch (level.dataType) {
      case kLevelPassOver: break;
      case kLevelContainer:
        current = current->GetContainerInstance(level.id);
        // A missing sub-container empties out and still returns true, so the result does not tell
        // whether a value was found.
        if (!current) {
          out.Free();
          return true;
        }
        break;
      case kLevelVector: {
        // A vector level with id 10 followed by id 1001 gives the y component of entry 10 as a
        // Float. An unknown component id leaves out unchanged.
        Vector v = StoredVector(*current, level.id);
        if (const Float* component = VectorComponent(v, path.GetLevel(i + 1).id)) out.SetFloat(*component);
        return true;
      }
      default: return true;
    }
  }
  out = current->GetData(path.GetLevel(depth - 1).id);
  return true;
}

// A pass-over level is passed over here as well, so that a set addresses the entry a get reads.
Bool BaseContainer::SetParameterByPath(const ParameterPath& path, const GeData& value) {
  const Int32 depth = path.GetDepth();
  if (depth <= 1) {
    SetData(path.GetLevel(0).id, value);
    return true;
  }
  // Counted here because a deep set changes a sub-container without passing through this
  // container's SetData.
  ++_changeCount;
  BaseContainer* current = this;
  for (Int32 i = 0; i < depth - 1; ++i) {
    const ParameterLevel& level = path.GetLevel(i);
    switch (level.dataType) {
      case kLevelPassOver: break;
      case kLevelContainer: {
        BaseContainer* sub = current->GetContainerInstance(level.id);
        if (!sub) {
          // An entry of another type may hold this id. It has to go first, since lookups would
          // otherwise keep finding it ahead of the new container.
          current->RemoveData(level.id);
          sub = current->InsertContainer(level.id, BaseContainer());
          if (!sub) return false;
        }
        // Each container on the way is marked as changed, not just the one that receives the
        // value.
        ++sub->_changeCount;
        current = sub;
        break;
      }
      case kLevelVector: {
        // The whole vector is read, one component replaced and the vector stored again. If entry
        // 10 is missing, setting 1002 creates it with the other two components at their defaults.
        Vector v = StoredVector(*current, level.id);
        if (Float* component = VectorComponent(v, path.GetLevel(i + 1).id)) *component = value.GetFloat();
        current->SetData(level.id, GeData(v));
        return true;
      }
      default: return true;
    }
  }
  current->SetData(path.GetLevel(depth - 1).id, value);
  return true;
}

}  // namespace scenedoc
