// Entry trees: entries and their recycling, tree editing, selection and flat lists.
#include "c4d_entrytree.h"

#include <cstring>

#include "c4d_baselist2d.h"
#include "c4d_guid.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "c4d_ownedarray.h"
#include "c4d_uuid.h"

namespace scenedoc {

namespace {

// Shell sort with the gaps 1, 4, 13, 40, ...; the first gap is the smallest one above n / 9.
template <typename T, typename Less>
void ShellSort(T* items, Int64 n, Less less) {
  // With n = 100, n / 9 is 11, so the gap grows 1, 4, 13 and stops; below nine items it stays 1
  // and this is a plain insertion sort.
  Int64 gap = 1;
  if (n >= 9) {
    while (gap <= n / 9) gap = gap * 3 + 1;
  }
  // Integer division walks the same gaps down: 13, 4, 1, then 0, which ends the loop. The last
  // pass with gap 1 is what guarantees full order. With larger gaps, items that compare equal may
  // change places.
  for (; gap >= 1; gap /= 3) {
    for (Int64 i = gap; i < n; ++i) {
      T item = items[i];
      Int64 j = i;
      for (; j >= gap && less(item, items[j - gap]); j -= gap) items[j] = items[j - gap];
      items[j] = item;
    }
  }
}

// A missing link, an empty link and a target that is no BaseList2D all give null, so comparisons
// through this helper treat them as the same.
BaseList2D* LinkTarget(const BaseLink* link) { return link ? dynamic_cast<BaseList2D*>(link->GetLink()) : nullptr; }

}  // namespace

// --- Entries

void EntryTreeEntry::Init() {
  // Id and value keep what a recycled entry last held; whoever takes the entry has to set both.
  name = String();
  data.Free();
  flags = 0;
  BaseLink::Free(link);
}

// May run twice on one entry: once when it is recycled and again from the destructor.
void EntryTreeEntry::Release() {
  BaseLink::Free(link);
  data.Free();
  name = String();
}

// The id is copied too, so a copied tree can be searched with the ids of its source. The tree
// pointers are left alone; the caller links the copy.
Bool EntryTreeEntry::CopyFrom(const EntryTreeEntry& source, LinkTranslation* translation) {
  id = source.id;
  value = source.value;
  flags = source.flags;
  name = source.name;
  GeData::CopyData(source.data, data, translation);
  // Without a source link the destination keeps its own. Entries fresh from TakeEntry have none,
  // so there the copy ends up without a link as well.
  if (!source.link) return true;
  if (!link) link = BaseLink::Alloc();
  return link && source.link->CopyTo(link, translation);
}

Bool EntryTreeEntry::Equals(const EntryTreeEntry& other) const {
  return id == other.id && value == other.value && flags == other.flags && name == other.name &&
         data.SameAs(other.data) && LinkTarget(link) == LinkTarget(other.link);
}

// The link is allocated first, so a failure leaves the id unchanged. The tree is not searched for
// an entry that already has the new id.
Bool EntryTreeEntry::NewId() {
  if (!link) link = BaseLink::Alloc();
  if (!link) return false;
  Uuid guid;
  CreateGuid(guid);
  Int32 size = 0;
  const UChar* bytes = guid.GetMemory(size);
  // Only the leading eight bytes of the GUID become the id, so it can be negative when seen as
  // signed.
  std::memcpy(&id, bytes, sizeof(id));
  return true;
}

// Field order has to match Read exactly.
Bool EntryTreeEntry::Write(HyperFile* hf) const {
  hf->WriteInt64(id);
  hf->WriteInt32(value);
  hf->WriteUInt32(flags);
  hf->WriteString(name);
  data.Write(hf);
  if (link) return link->Write(hf);
  // An empty link is written in place of a missing one, because Read expects link data after every
  // entry.
  return BaseLink().Write(hf);
}

// The link must exist before this call; ReadData allocates it. Reading stops at the first field
// that fails, leaving the later ones as they were.
Bool EntryTreeEntry::Read(HyperFile* hf) {
  return hf->ReadInt64(id) && hf->ReadInt32(value) && hf->ReadUInt32(flags) && hf->ReadString(name) &&
         data.Read(hf) && link && link->Read(hf);
}

// --- Tree

EntryTreeData::EntryTreeData() : _owner(BaseLink::Alloc()) { _root.root = true; }

// Clear only moves entries to the recycle list, so FreeRecycled has to come after it or they would
// leak.
EntryTreeData::~EntryTreeData() {
  Clear();
  FreeRecycled();
  BaseLink::Free(_owner);
}

EntryTreeData* EntryTreeData::Alloc() {
  EntryTreeData* tree = NewObj<EntryTreeData>();
  // The constructor cannot report a failed owner link, so it is tested here.
  if (tree && !tree->_owner) Free(tree);
  return tree;
}

void EntryTreeData::Free(EntryTreeData*& tree) { DeleteObj(tree); }

// The entry comes back unlinked; the caller attaches it or hands it to Recycle.
EntryTreeEntry* EntryTreeData::TakeEntry() {
  EntryTreeEntry* e = _recycle;
  if (e)
    _recycle = e->next;
  else
    e = NewObj<EntryTreeEntry>();
  if (!e) return nullptr;
  e->Init();
  e->next = e->prev = e->parent = e->down = nullptr;
  return e;
}

// The entry must already be out of the tree and without children: its down pointer is dropped
// here, not followed. The list is chained through next, last in first out.
void EntryTreeData::Recycle(EntryTreeEntry* e) {
  e->Release();
  e->prev = e->parent = e->down = nullptr;
  e->next = _recycle;
  _recycle = e;
}

void EntryTreeData::FreeRecycled() {
  while (_recycle) {
    EntryTreeEntry* e = _recycle;
    _recycle = e->next;
    DeleteObj(e);
  }
}

// For a root holding A with children B and C, then D, the order is A, B, C, D: C has no sibling,
// so the walk climbs to A and takes A's next.
EntryTreeEntry* EntryTreeData::NextInOrder(const EntryTreeEntry* e, const EntryTreeEntry* top) {
  if (e->down) return e->down;
  // Testing for top before looking at next keeps the walk inside the subtree. With top = A, the
  // climb from C stops at A and D is never reached.
  while (e && e != top) {
    if (e->next) return e->next;
    e = e->parent;
  }
  return nullptr;
}

// Sets only the entry's own links and those of its new neighbours, so the entry must be unlinked
// beforehand. Its down pointer is untouched, so children move along with it.
void EntryTreeData::Place(EntryTreeEntry* entry, EntryTreeEntry* parent, EntryTreeEntry* predecessor) {
  // A linked predecessor wins over the parent argument. The root or an unlinked predecessor is
  // ignored and the entry goes last under the parent.
  if (predecessor && predecessor != &_root && predecessor->parent) {
    entry->parent = predecessor->parent;
    entry->prev = predecessor;
    entry->next = predecessor->next;
    if (predecessor->next) predecessor->next->prev = entry;
    predecessor->next = entry;
    return;
  }
  if (!parent) parent = &_root;
  entry->parent = parent;
  entry->next = nullptr;
  EntryTreeEntry* last = parent->down;
  while (last && last->next) last = last->next;
  entry->prev = last;
  if (last)
    last->next = entry;
  else
    parent->down = entry;
}

EntryTreeEntry* EntryTreeData::InsertEntry(Int32 value, const String& name, BaseList2D* node, const GeData& data,
                                           UInt32 flags, EntryTreeEntry* parent, EntryTreeEntry* predecessor) {
  EntryTreeEntry* e = TakeEntry();
  if (!e) return nullptr;
  // Has to precede SetLink, since it allocates the link. A failure returns the entry to the
  // recycle list before the tree has been touched.
  if (!e->NewId()) {
    Recycle(e);
    return nullptr;
  }
  e->link->SetLink(node);
  e->value = value;
  e->name = name;
  e->data = data;
  e->flags = flags;
  Place(e, parent, predecessor);
  return e;
}

EntryTreeEntry* EntryTreeData::AppendEntry(Int32 value, const String& name, BaseList2D* node, const GeData& data,
                                           UInt32 flags) {
  return InsertEntry(value, name, node, data, flags, nullptr, nullptr);
}

EntryTreeEntry* EntryTreeData::GetParent(const EntryTreeEntry* e) const {
  return (e && e->parent != &_root) ? e->parent : nullptr;
}

// Children stay attached through down. A second call on the same entry does nothing, as its
// neighbours and parent are null by then.
void EntryTreeData::UnlinkEntry(EntryTreeEntry* e) {
  if (!e || e == &_root) return;
  if (e->prev)
    e->prev->next = e->next;
  else if (e->parent && e->parent->down == e)
    e->parent->down = e->next;
  if (e->next) e->next->prev = e->prev;
  e->next = e->prev = e->parent = nullptr;
}

void EntryTreeData::MoveEntry(EntryTreeEntry* entry, EntryTreeEntry* parent, EntryTreeEntry* predecessor) {
  if (!entry || entry == &_root) return;
  Place(entry, parent, predecessor);
}

void EntryTreeData::ReleaseSubtree(EntryTreeEntry* entry) {
  UnlinkEntry(entry);
  // Children before their parent, depth first, without recursion.
  EntryTreeEntry* n = entry;
  // For A with children B and C: descend to B, make C the first child of A, recycle B; recycle C,
  // leaving A childless; then recycle A and stop.
  while (n) {
    if (n->down) {
      n = n->down;
      continue;
    }
    // The parent and next sibling must be read before Recycle, which clears parent and reuses next
    // for its own list.
    EntryTreeEntry* up = n == entry ? nullptr : n->parent;
    if (up) {
      up->down = n->next;
      if (n->next) n->next->prev = nullptr;
    }
    Recycle(n);
    n = up ? (up->down ? up->down : up) : nullptr;
  }
}

void EntryTreeData::RemoveEntry(EntryTreeEntry** entry) {
  if (!entry || !*entry || *entry == &_root) return;
  ReleaseSubtree(*entry);
  *entry = nullptr;
}

// Each pass unlinks the first top-level entry, so the loop advances. The memory stays with the
// tree, and later insertions hand out the same addresses again.
void EntryTreeData::Clear() {
  while (_root.down) ReleaseSubtree(_root.down);
}

EntryTreeEntry* EntryTreeData::FindEntry(Int64 id, EntryTreeEntry* start) const {
  // The root serves only as the boundary. The search begins below it, so its default id 0 never
  // matches.
  const EntryTreeEntry* top = start ? start : &_root;
  for (EntryTreeEntry* e = start ? start : _root.down; e; e = NextInOrder(e, top))
    if (e->id == id) return e;
  return nullptr;
}

Bool EntryTreeData::SetOwnerLink(BaseList2D* node) { return _owner && _owner->SetLink(node); }

void EntryTreeData::DeselectAll() {
  for (EntryTreeEntry* e = _root.down; e; e = NextInOrder(e, &_root)) e->flags &= ~ENTRYTREE_SELECTED;
}

void EntryTreeData::SelectOnly(EntryTreeEntry* entry) {
  DeselectAll();
  if (entry) entry->flags |= ENTRYTREE_SELECTED;
}

// An unknown id leaves nothing selected.
void EntryTreeData::SelectOnlyId(Int64 id) { SelectOnly(FindEntry(id)); }

EntryTreeEntry* EntryTreeData::GetFirstSelected() const {
  for (EntryTreeEntry* e = _root.down; e; e = NextInOrder(e, &_root))
    if (e->flags & ENTRYTREE_SELECTED) return e;
  return nullptr;
}

// The out pointer is written only when the result is positive; for 0 or -1 it keeps its old value.
Int32 EntryTreeData::GetSelectedEntries(EntryTreeEntry*** out) const {
  PlainArray<EntryTreeEntry*> found;
  for (EntryTreeEntry* e = _root.down; e; e = NextInOrder(e, &_root)) {
    if ((e->flags & ENTRYTREE_SELECTED) && !found.Append(e)) return -1;
  }
  const Int32 count = Int32(found.GetCount());
  if (!out || count == 0) return count;
  ShellSort(found.GetData(), count, [](const EntryTreeEntry* a, const EntryTreeEntry* b) { return a < b; });
  EntryTreeEntry** block = static_cast<EntryTreeEntry**>(MemAlloc(Int(count) * Int(sizeof(EntryTreeEntry*))));
  if (!block) return -1;
  std::memcpy(block, found.GetData(), size_t(count) * sizeof(EntryTreeEntry*));
  *out = block;
  return count;
}

// One walk counts and a second fills, so the array is allocated once at its exact size. A count of
// 0 comes with every null result.
EntryTreeFlatRecord* EntryTreeData::GetFlatList(Int32& count, Bool sort) const {
  count = 0;
  for (EntryTreeEntry* e = _root.down; e; e = NextInOrder(e, &_root)) ++count;
  if (count == 0) return nullptr;
  EntryTreeFlatRecord* records =
      static_cast<EntryTreeFlatRecord*>(MemAlloc(Int(count) * Int(sizeof(EntryTreeFlatRecord))));
  if (!records) {
    count = 0;
    return nullptr;
  }
  Int32 i = 0;
  for (EntryTreeEntry* e = _root.down; e; e = NextInOrder(e, &_root), ++i) records[i] = {i, e->id, e, e};
  if (sort)
    ShellSort(records, count, [](const EntryTreeFlatRecord& a, const EntryTreeFlatRecord& b) {
      // Compared as unsigned, an id of -1 sorts after every positive one. The position field still
      // tells the depth-first place after sorting.
      return UInt64(a.id) < UInt64(b.id);
    });
  return records;
}

// --- Handlers

void* EntryTreeDataTypeClass::AllocData() { return EntryTreeData::Alloc(); }

void EntryTreeDataTypeClass::FreeData(void* data) {
  EntryTreeData* p = static_cast<EntryTreeData*>(data);
  EntryTreeData::Free(p);
}

Bool EntryTreeDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation* translation) {
  const EntryTreeData* s = static_cast<const EntryTreeData*>(source);
  EntryTreeData* d = static_cast<EntryTreeData*>(destination);
  if (!s || !d) return false;
  // Copying onto itself must leave here, because Clear below would wipe the source.
  if (s == d) return true;
  for (Int32 i = 0; i < 4; ++i) d->_values[i] = s->_values[i];
  s->_settings.CopyTo(&d->_settings, 0, translation);
  if (s->_owner && d->_owner) s->_owner->CopyTo(d->_owner, translation);
  d->Clear();
  // The same shape, walked in step: parent and previous sibling of the next copy.
  EntryTreeEntry* parent = &d->_root;
  EntryTreeEntry* prev = nullptr;
  for (const EntryTreeEntry* e = s->_root.down; e;) {
    EntryTreeEntry* copy = d->TakeEntry();
    if (!copy) return false;
    // The copy is attached before it is filled, so if CopyFrom fails the entry still belongs to
    // the destination tree and is released with it.
    copy->parent = parent;
    copy->prev = prev;
    if (prev)
      prev->next = copy;
    else
      parent->down = copy;
    if (!copy->CopyFrom(*e, translation)) return false;
    if (e->down) {
      parent = copy;
      prev = nullptr;
      e = e->down;
      continue;
    }
    prev = copy;
    // Climbs in both trees at once. For A with child B, followed by C: after B, e goes up to A,
    // prev becomes the copy of A and parent the destination root, so C is linked after A's copy.
    while (e && !e->next) {
      e = e->parent == &s->_root ? nullptr : e->parent;
      prev = parent;
      parent = parent->parent;
    }
    if (e) e = e->next;
  }
  return true;
}

// The result only says equal or different, not which is greater; two null pointers count as
// different.
Int32 EntryTreeDataTypeClass::CompareData(const void* pa, const void* pb) {
  const EntryTreeData* a = static_cast<const EntryTreeData*>(pa);
  const EntryTreeData* b = static_cast<const EntryTreeData*>(pb);
  if (!a || !b) return 1;
  if (a->_settings != b->_settings || LinkTarget(a->_owner) != LinkTarget(b->_owner)) return 1;
  for (Int32 i = 0; i < 4; ++i)
    if (a->_values[i] != b->_values[i]) return 1;
  const EntryTreeEntry* x = a->_root.down;
  const EntryTreeEntry* y = b->_root.down;
  while (x && y) {
    // Matching down and next at every step keeps both walks at the same place, so unequal shapes
    // are caught even when the entries themselves agree.
    if (!x->Equals(*y) || !x->down != !y->down || !x->next != !y->next) return 1;
    x = EntryTreeData::NextInOrder(x, &a->_root);
    y = EntryTreeData::NextInOrder(y, &b->_root);
  }
  // Reached with one side left only when one tree was empty from the start.
  return x || y ? 1 : 0;
}

Bool EntryTreeDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const EntryTreeData* p = static_cast<const EntryTreeData*>(data);
  if (!p || !hf || !p->_owner) return false;
  hf->WriteContainer(p->_settings);
  p->_owner->Write(hf);
  hf->WriteBool(p->_root.down != nullptr);
  for (const EntryTreeEntry* e = p->_root.down; e; e = EntryTreeData::NextInOrder(e, &p->_root)) {
    // Bit 1 says a sibling follows, bit 2 that children follow. A with child B, followed by C, is
    // stored as 3, 0, 0. No entry count is stored, so ReadData relies on these bits to find the
    // end.
    hf->WriteUInt8(UInt8((e->next ? 1 : 0) | (e->down ? 2 : 0)));
    e->Write(hf);
  }
  return true;
}

Bool EntryTreeDataTypeClass::ReadData(void* data, HyperFile* hf, Int32) {
  EntryTreeData* p = static_cast<EntryTreeData*>(data);
  if (!p || !hf) return false;
  if (!p->_owner) p->_owner = BaseLink::Alloc();
  if (!p->_owner) return false;
  Bool any = false;
  if (!hf->ReadContainer(p->_settings, true) || !p->_owner->Read(hf) || !hf->ReadBool(any) || !any) return true;
  // Depth first without recursion: the stack keeps, per open level, whether a sibling of its
  // parent follows.
  PlainArray<Bool> siblingFollows;
  EntryTreeEntry* parent = &p->_root;
  EntryTreeEntry* prev = nullptr;
  while (hf->GetError() == 0) {
    EntryTreeEntry* e = p->TakeEntry();
    if (!e) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    e->parent = parent;
    e->prev = prev;
    if (prev)
      prev->next = e;
    else
      parent->down = e;
    // TakeEntry returns entries without a link, and the entry's Read fails without one.
    e->link = BaseLink::Alloc();
    if (!e->link) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    UInt8 structure = 0;
    if (!hf->ReadUInt8(structure) || !e->Read(hf)) break;
    if (structure & 2) {
      // Whether this entry has a later sibling must wait until its children are read, so the bit
      // is kept here. The stack is as deep as parent lies below the root.
      if (!siblingFollows.Append((structure & 1) != 0)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
      parent = e;
      prev = nullptr;
      continue;
    }
    prev = e;
    Bool more = (structure & 1) != 0;
    // With bytes 3, 0, 0 for A, B, C: A pushes true, B has no sibling and pops it, so prev is A,
    // parent the root, and C follows A. Each pop climbs one level, so parent never goes above the
    // root.
    while (!more && siblingFollows.GetCount() > 0) {
      more = siblingFollows[siblingFollows.GetCount() - 1];
      siblingFollows.RemoveAt(siblingFollows.GetCount() - 1);
      prev = parent;
      parent = parent->parent;
    }
    if (!more) break;
  }
  return true;
}


}  // namespace scenedoc
