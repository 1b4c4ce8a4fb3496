// Node link lists: entries, the object set built from them, the handler set and the file form
// (level 2).
#include "c4d_nodelinklist.h"

#include "c4d_baselist2d.h"
#include "c4d_baseobject.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Null when the link no longer leads to a node or leads to something other than a BaseList2D;
// callers treat both as a dead entry.
BaseList2D* Resolve(const BaseLink& link) { return dynamic_cast<BaseList2D*>(link.GetLink()); }

// Every entry is at least a flags item and a link block.
constexpr Int64 kLeastLinkBytes = 5 + 5;

}  // namespace

// --- Object set

Int64 ObjectSet::LowerBound(const BaseList2D* node) const {
  // Binary search over the half-open range from lo to hi. The result equals the pair count when
  // all nodes lie below the address, so callers compare it with the count before indexing.
  Int64 lo = 0, hi = _pairs.GetCount();
  while (lo < hi) {
    const Int64 mid = lo + (hi - lo) / 2;
    if (_pairs[mid].node < node)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

Bool ObjectSet::Add(BaseList2D* node, Int32 flags) {
  const Int64 at = LowerBound(node);
  if (at < _pairs.GetCount() && _pairs[at].node == node) return true;
  // Inserting at the lower bound keeps the pairs sorted, which the binary search relies on.
  return _pairs.Insert(at, Pair{node, flags});
}

Bool ObjectSet::Find(const BaseList2D* node) const {
  Int32 flags = 0;
  return FindFlags(node, flags);
}

Bool ObjectSet::FindFlags(const BaseList2D* node, Int32& flags) const {
  const Int64 at = LowerBound(node);
  if (at >= _pairs.GetCount() || _pairs[at].node != node) return false;
  flags = _pairs[at].flags;
  return true;
}

BaseList2D* ObjectSet::GetNode(Int32 i) const {
  return (i >= 0 && i < _pairs.GetCount()) ? _pairs[i].node : nullptr;
}

// --- Entries

Bool NodeLinkListData::AddEntry(BaseList2D* node, Int32 flags) {
  NodeLinkEntry* entry = _entries.Append();
  if (!entry) return false;
  entry->link.SetLink(node);
  entry->flags = flags;
  return true;
}

Bool NodeLinkListData::RemoveEntry(Int32 i) {
  _entries.RemoveAt(i);
  return true;
}

Int32 NodeLinkListData::FindEntry(const BaseList2D* node) const {
  // Dead entries resolve to null, so a null node would otherwise match the first of them.
  if (!node) return -1;
  for (Int64 i = 0; i < _entries.GetCount(); ++i)
    if (Resolve(_entries[i].link) == node) return Int32(i);
  return -1;
}

BaseList2D* NodeLinkListData::GetEntryNode(Int32 i) const {
  const NodeLinkEntry* e = _entries.Get(i);
  return e ? Resolve(e->link) : nullptr;
}

Int32 NodeLinkListData::GetEntryFlags(Int32 i) const {
  const NodeLinkEntry* e = _entries.Get(i);
  return e ? e->flags : 0;
}

void NodeLinkListData::SetEntryFlags(Int32 i, Int32 value) {
  if (NodeLinkEntry* e = _entries.Get(i)) e->flags = value;
}

// Points into the entry itself, so edits change the list directly; the pointer is not to be kept
// across changes to the list.
BaseContainer* NodeLinkListData::GetEntryContainer(Int32 i) const {
  NodeLinkEntry* e = _entries.Get(i);
  return e ? &e->settings : nullptr;
}

Bool NodeLinkListData::GetEntryMark(Int32 i) const {
  const NodeLinkEntry* e = _entries.Get(i);
  return e ? e->mark : false;
}

// The caller owns the set and releases it with ObjectSet::Free. If there are entries but none
// resolves, the set is empty rather than null. The first pair added for a node wins: a child
// reached through its parent's entry keeps the parent's flags even when it has an entry of its own
// further down the list.
ObjectSet* NodeLinkListData::CollectNodes(Int32 b) const {
  if (_entries.GetCount() == 0) return nullptr;
  ObjectSet* set = ObjectSet::Alloc();
  if (!set) return nullptr;
  for (Int64 i = 0; i < _entries.GetCount(); ++i) {
    const NodeLinkEntry& e = _entries[i];
    BaseList2D* node = Resolve(e.link);
    if (!node) continue;
    if (b == -1) {
      set->Add(node, e.flags);
      continue;
    }
    if (!node->IsInstanceOf(NODETYPE_OBJECTBASE)) continue;
    set->Add(node, e.flags);
    // The range test comes before the shift, which is undefined for counts outside 0 to 31. With b
    // = 3, an entry with flags 8 brings in its descendants and one with flags 4 adds just its own
    // object.
    if (b < 0 || b > 31 || !(UInt32(e.flags) & (1u << b))) continue;
    // Descendants in depth-first order, without recursion.
    GeListNode* n = node->GetDown();
    while (n) {
      // Nodes that are not a BaseList2D are left out of the set, but the walk still goes on
      // through their children.
      if (BaseList2D* d = dynamic_cast<BaseList2D*>(n)) set->Add(d, e.flags);
      if (GeListNode* down = n->GetDown()) {
        n = down;
        continue;
      }
      while (n && n != node && !n->GetNext()) n = n->GetUp();
      n = (n && n != node) ? n->GetNext() : nullptr;
    }
  }
  return set;
}

// --- Handlers

void* NodeLinkListDataTypeClass::AllocData() { return NewObj<NodeLinkListData>(); }

// The cast back to the concrete type is needed for the right destructor to run and release the
// entries.
void NodeLinkListDataTypeClass::FreeData(void* data) {
  NodeLinkListData* p = static_cast<NodeLinkListData*>(data);
  DeleteObj(p);
}

// Entries are copied by position, dead links included, unlike WriteData, which drops them. A
// failure part way leaves the destination partly filled.
Bool NodeLinkListDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation* translation) {
  const NodeLinkListData* s = static_cast<const NodeLinkListData*>(source);
  NodeLinkListData* d = static_cast<NodeLinkListData*>(destination);
  if (!s || !d) return false;
  // Has to come before the reset, which would otherwise discard the entries to be copied.
  if (s == d) return true;
  const Int64 n = s->_entries.GetCount();
  if (!d->_entries.ResetExact(n)) return false;
  for (Int64 i = 0; i < n; ++i) {
    const NodeLinkEntry& from = s->_entries[i];
    NodeLinkEntry& to = d->_entries[i];
    to.flags = from.flags;
    if (!from.link.CopyTo(&to.link, translation)) return false;
    from.settings.CopyTo(&to.settings, 0, translation);
    to.mark = from.mark;
  }
  return true;
}

// Order counts: the same entries in another sequence are different. Links are compared by the node
// they resolve to, so two dead links match each other. The result only tells equal from different
// and gives no ordering.
Int32 NodeLinkListDataTypeClass::CompareData(const void* pa, const void* pb) {
  const NodeLinkListData* a = static_cast<const NodeLinkListData*>(pa);
  const NodeLinkListData* b = static_cast<const NodeLinkListData*>(pb);
  if (!a || !b || a->_entries.GetCount() != b->_entries.GetCount()) return 1;
  for (Int64 i = 0; i < a->_entries.GetCount(); ++i) {
    const NodeLinkEntry& x = a->_entries[i];
    const NodeLinkEntry& y = b->_entries[i];
    if (x.flags != y.flags || Resolve(x.link) != Resolve(y.link) || x.settings != y.settings || x.mark != y.mark)
      return 1;
  }
  return 0;
}

Bool NodeLinkListDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const NodeLinkListData* p = static_cast<const NodeLinkListData*>(data);
  if (!p || !hf) return false;
  Int32 k = 0;
  // The count goes in front of the entries, so the live ones are counted beforehand. The three
  // loops must apply the same Resolve test, or the count, links and containers would no longer
  // line up. With 5 entries and the second one dead, 4 are written and the later ones move up one
  // position on reading.
  for (Int64 i = 0; i < p->_entries.GetCount(); ++i)
    if (Resolve(p->_entries[i].link)) ++k;
  if (!hf->WriteInt32(k)) return false;
  for (Int64 i = 0; i < p->_entries.GetCount(); ++i) {
    const NodeLinkEntry& e = p->_entries[i];
    if (!Resolve(e.link)) continue;
    if (!hf->WriteInt32(e.flags) || !e.link.Write(hf) || hf->GetError() != 0) return false;
  }
  for (Int64 i = 0; i < p->_entries.GetCount(); ++i) {
    const NodeLinkEntry& e = p->_entries[i];
    if (Resolve(e.link) && !hf->WriteContainer(e.settings)) return false;
  }
  return true;
}

Bool NodeLinkListDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 level) {
  NodeLinkListData* p = static_cast<NodeLinkListData*>(data);
  if (!p || !hf) return false;
  Int32 n = 0;
  if (!hf->ReadInt32(n)) return false;
  // A count of 3 needs at least 3 * 10 = 30 bytes left, and this is tested before the entries are
  // allocated.
  if (n < 0 || n * kLeastLinkBytes > hf->GetBytesLeft()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  if (!p->_entries.ResetExact(n)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  for (Int32 i = 0; i < n; ++i) {
    NodeLinkEntry& e = p->_entries[i];
    if (!hf->ReadInt32(e.flags) || !e.link.Read(hf) || hf->GetError() != 0) return false;
  }
  // The containers follow as a separate run after all the links, so they are matched to entries by
  // index. Data below level 2 ends with the links and nothing more is read for it.
  if (level >= 2) {
    for (Int32 i = 0; i < n; ++i)
      if (!hf->ReadContainer(p->_entries[i].settings, true)) return false;
  }
  return true;
}


}  // namespace scenedoc
