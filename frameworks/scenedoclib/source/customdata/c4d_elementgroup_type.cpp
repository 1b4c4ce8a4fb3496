// Element groups as a custom data type: the handler set and the file form (level 3).
#include "c4d_elementgroup.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Least bytes a stored group, item and pair take.
constexpr Int64 kLeastGroupBytes = 61;
constexpr Int64 kLeastItemBytes = 51;
constexpr Int64 kLeastPairBytes = 10;

// Checks a count read from the file before anything is allocated for it: with 100 bytes left and a
// least size of 10, a count of 10 passes and 11 fails. A negative count is refused as well, and
// the refusal is recorded in the file as a format error.
Bool ItemsFit(HyperFile* hf, Int32 count, Int64 least) {
  if (count >= 0 && count <= hf->GetBytesLeft() / least) return true;
  return hf->Fail(HYPERFILE_ERROR_FORMAT);
}

// Both vectors come before both keys, and ReadSlots relies on this order.
Bool WriteSlots(HyperFile* hf, const ElementGroupSlot& a, const ElementGroupSlot& b) {
  return hf->WriteVector(a.vector) && hf->WriteVector(b.vector) && hf->WriteInt32(a.key) && hf->WriteInt32(b.key);
}

Bool ReadSlots(HyperFile* hf, ElementGroupSlot& a, ElementGroupSlot& b) {
  return hf->ReadVector(a.vector) && hf->ReadVector(b.vector) && hf->ReadInt32(a.key) && hf->ReadInt32(b.key);
}

Bool WritePairs(HyperFile* hf, const PlainArray<Int32Pair>& pairs) {
  if (!hf->WriteInt32(Int32(pairs.GetCount()))) return false;
  for (Int64 i = 0; i < pairs.GetCount(); ++i)
    if (!hf->WriteInt32(pairs[i].first) || !hf->WriteInt32(pairs[i].second)) return false;
  return true;
}

// Replaces the pairs in the array. The old ones stay until the count has been read and accepted; a
// failure after that leaves only the pairs read so far.
Bool ReadPairs(HyperFile* hf, PlainArray<Int32Pair>& pairs) {
  Int32 n = 0;
  if (!hf->ReadInt32(n) || !ItemsFit(hf, n, kLeastPairBytes)) return false;
  pairs.SetEmpty();
  for (Int32 i = 0; i < n; ++i) {
    Int32Pair p{0, 0};
    if (!hf->ReadInt32(p.first) || !hf->ReadInt32(p.second)) return false;
    if (!pairs.Append(p)) return hf->Fail(HYPERFILE_ERROR_MEMORY);
  }
  return true;
}

// Equal element and range counts come first, so the walk over the ranges of a also covers those of
// b. Selections 0-2, 5 and 0-1, 4-5 both have four elements in two ranges and part at the first
// range, where the last elements are 2 and 1.
Bool SameSelection(const SegmentedSelect& a, const SegmentedSelect& b) {
  if (a.GetCount() != b.GetCount() || a.GetRangeCount() != b.GetRangeCount()) return false;
  // pa and pb hold the place of each walk between calls, so both start at 0 and move in step.
  Int32 pa = 0, pb = 0, fa = 0, la = 0, fb = 0, lb = 0;
  while (a.GetNextRange(pa, fa, la)) {
    if (!b.GetNextRange(pb, fb, lb) || fa != fb || la != lb) return false;
  }
  return true;
}

// Pairs are compared by position, so the same pairs in another order count as different.
Bool SamePairs(const PlainArray<Int32Pair>& a, const PlainArray<Int32Pair>& b) {
  if (a.GetCount() != b.GetCount()) return false;
  for (Int64 i = 0; i < a.GetCount(); ++i)
    if (a[i].first != b[i].first || a[i].second != b[i].second) return false;
  return true;
}

Bool SameSlot(const ElementGroupSlot& a, const ElementGroupSlot& b) { return a.key == b.key && a.vector == b.vector; }

}  // namespace

void* ElementGroupDataTypeClass::AllocData() { return ElementGroupData::Alloc(); }

// Free clears only the local pointer; the caller's own pointer still holds the old address
// afterwards.
void ElementGroupDataTypeClass::FreeData(void* data) {
  ElementGroupData* p = static_cast<ElementGroupData*>(data);
  ElementGroupData::Free(p);
}

// Makes destination a deep copy of source. Values, container and link go through the translation,
// the rest is copied plainly. A false return can leave the destination partly copied, as nothing
// is rolled back.
Bool ElementGroupDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation* translation) {
  const ElementGroupData* s = static_cast<const ElementGroupData*>(source);
  ElementGroupData* d = static_cast<ElementGroupData*>(destination);
  if (!s || !d) return false;
  // Has to come before ResetExact, which would discard the very groups the loop is about to read.
  if (s == d) return true;
  // Makes all groups at once, so the loop can assign by index; the items of each group are handled
  // the same way below.
  if (!d->_groups.ResetExact(s->_groups.GetCount())) return false;
  for (Int64 g = 0; g < s->_groups.GetCount(); ++g) {
    const ElementGroup& from = s->_groups[g];
    ElementGroup& to = d->_groups[g];
    to.id = from.id;
    GeData::CopyData(from.value, to.value, translation);
    to.flags = from.flags;
    to.a = from.a;
    to.b = from.b;
    if (!to.items.ResetExact(from.items.GetCount())) return false;
    for (Int64 i = 0; i < from.items.GetCount(); ++i) {
      const ElementGroupItem& fi = from.items[i];
      ElementGroupItem& ti = to.items[i];
      ti.id = fi.id;
      GeData::CopyData(fi.value, ti.value, translation);
      ti.flags = fi.flags;
      ti.a = fi.a;
      ti.b = fi.b;
    }
  }
  for (Int32 i = 0; i < 4; ++i) d->_tail[i] = s->_tail[i];
  d->_flags = s->_flags;
  for (Int32 i = 0; i < 3; ++i) d->_vectors[i] = s->_vectors[i];
  for (Int32 i = 0; i < 7; ++i) d->_settings[i] = s->_settings[i];
  // The change counter is copied too, because CompareData looks at it and would otherwise report a
  // copy as different.
  d->_counter = s->_counter;
  s->_container.CopyTo(&d->_container, 0, translation);
  // Copies into the destination's own link object instead of sharing the pointer, so each data
  // keeps a link of its own.
  if (s->_link && d->_link) s->_link->CopyTo(d->_link, translation);
  // The chain stops at the first failure, so the parts after it keep their former content.
  return s->_selection1.CopyTo(&d->_selection1) && s->_selection2.CopyTo(&d->_selection2) &&
         d->_pairsA.CopyFrom(s->_pairsA) && d->_pairsB.CopyFrom(s->_pairsB);
}

// The result only tells equal (0) from different (1) and gives no order for sorting. Cheap number
// tests run first, the walk through groups and items late.
Int32 ElementGroupDataTypeClass::CompareData(const void* pa, const void* pb) {
  const ElementGroupData* a = static_cast<const ElementGroupData*>(pa);
  const ElementGroupData* b = static_cast<const ElementGroupData*>(pb);
  if (!a || !b) return 0;
  for (Int32 i = 0; i < 4; ++i)
    if (a->_tail[i] != b->_tail[i]) return 1;
  // The equal group count checked here is what lets the loop below use one index for both sides.
  if (a->_counter != b->_counter || a->_groups.GetCount() != b->_groups.GetCount() || a->_flags != b->_flags) return 1;
  for (Int32 i = 0; i < 3; ++i)
    if (a->_vectors[i] != b->_vectors[i]) return 1;
  for (Int32 i = 0; i < 7; ++i)
    if (a->_settings[i] != b->_settings[i]) return 1;
  if (a->_container != b->_container) return 1;
  // Links are compared by the object they lead to, not by the link objects, which differ between
  // two data. A missing link equals one that leads nowhere.
  const GeListNode* la = a->_link ? a->_link->GetLink() : nullptr;
  const GeListNode* lb = b->_link ? b->_link->GetLink() : nullptr;
  if (la != lb || !SameSelection(a->_selection1, b->_selection1) || !SameSelection(a->_selection2, b->_selection2))
    return 1;
  for (Int64 g = 0; g < a->_groups.GetCount(); ++g) {
    const ElementGroup& x = a->_groups[g];
    const ElementGroup& y = b->_groups[g];
    // The item counts are tested before the inner loop, which indexes y.items with positions taken
    // from x.items.
    if (x.items.GetCount() != y.items.GetCount() || x.id != y.id || x.flags != y.flags || !SameSlot(x.a, y.a) ||
        !SameSlot(x.b, y.b) || !x.value.SameAs(y.value))
      return 1;
    for (Int64 i = 0; i < x.items.GetCount(); ++i) {
      const ElementGroupItem& p = x.items[i];
      const ElementGroupItem& q = y.items[i];
      if (p.id != q.id || p.flags != q.flags || !SameSlot(p.a, q.a) || !SameSlot(p.b, q.b) || !p.value.SameAs(q.value))
        return 1;
    }
  }
  return SamePairs(a->_pairsA, b->_pairsA) && SamePairs(a->_pairsB, b->_pairsB) ? 0 : 1;
}

// Writes the level 3 form in the order ReadData expects: header, groups, then the tail (level 1),
// the pairs (level 2), and the link and container (level 3). A new field belongs at the end under
// a higher level, or data already stored can't be read.
Bool ElementGroupDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const ElementGroupData* p = static_cast<const ElementGroupData*>(data);
  // The form has no mark for an absent link, so data without one can't be written.
  if (!p || !hf || !p->_link) return false;
  const Int32* s = p->_settings;
  if (!hf->WriteInt32(Int32(p->_groups.GetCount())) || !hf->WriteInt32(p->_flags) || !hf->WriteInt32(s[0]) ||
      !hf->WriteInt32(s[1]) || !hf->WriteInt32(s[2]))
    return false;
  for (const Vector& v : p->_vectors)
    if (!hf->WriteVector(v)) return false;
  // Setting 7 (s[6]) goes out before setting 6 (s[5]); ReadData swaps them in the same way, so
  // change both or neither.
  if (!hf->WriteInt32(s[3]) || !hf->WriteInt32(s[4]) || !hf->WriteInt32(s[6]) || !hf->WriteInt32(s[5])) return false;
  if (!hf->WriteSegmentedSelect(p->_selection1) || !hf->WriteSegmentedSelect(p->_selection2)) return false;
  for (Int64 g = 0; g < p->_groups.GetCount(); ++g) {
    const ElementGroup& grp = p->_groups[g];
    // The 0.0 carries no data. It holds a place in the form that ReadData reads and drops, and
    // leaving it out would shift everything after it.
    if (!hf->WriteInt32(grp.id) || !hf->WriteInt32(grp.flags) || !WriteSlots(hf, grp.a, grp.b) ||
        !hf->WriteReal(0.0) || !grp.value.Write(hf) || !hf->WriteInt32(Int32(grp.items.GetCount())))
      return false;
    for (Int64 i = 0; i < grp.items.GetCount(); ++i) {
      const ElementGroupItem& it = grp.items[i];
      if (!hf->WriteInt32(it.id) || !hf->WriteInt32(it.flags) || !WriteSlots(hf, it.a, it.b) || !it.value.Write(hf))
        return false;
    }
  }
  for (Int32 v : p->_tail)
    if (!hf->WriteInt32(v)) return false;
  // The closing error test turns an error noted in the file into a failure even if each write call
  // reported success.
  return WritePairs(hf, p->_pairsA) && WritePairs(hf, p->_pairsB) && p->_link->Write(hf) &&
         hf->WriteContainer(p->_container) && hf->GetError() == 0;
}

// Reads what WriteData stores, as far as the level reaches. Fields go straight into the data, so a
// false return leaves it partly filled.
Bool ElementGroupDataTypeClass::ReadData(void* data, HyperFile* hf, Int32 level) {
  ElementGroupData* p = static_cast<ElementGroupData*>(data);
  if (!p || !hf) return false;
  Int32 groups = 0;
  Int32* s = p->_settings;
  if (!hf->ReadInt32(groups) || !hf->ReadInt32(p->_flags) || !hf->ReadInt32(s[0]) || !hf->ReadInt32(s[1]) ||
      !hf->ReadInt32(s[2]))
    return false;
  for (Vector& v : p->_vectors)
    if (!hf->ReadVector(v)) return false;
  if (!hf->ReadInt32(s[3]) || !hf->ReadInt32(s[4]) || !hf->ReadInt32(s[6]) || !hf->ReadInt32(s[5])) return false;
  if (!hf->ReadSegmentedSelect(p->_selection1) || !hf->ReadSegmentedSelect(p->_selection2)) return false;
  // Groups are appended below, so the old ones must go first.
  p->_groups.Free();
  // The count was the first value read but is checked only here, where the bytes left no longer
  // include the header. With 610 bytes left, at most 10 groups of 61 bytes pass.
  if (!ItemsFit(hf, groups, kLeastGroupBytes)) return false;
  for (Int32 g = 0; g < groups; ++g) {
    ElementGroup* grp = p->_groups.Append();
    if (!grp) return hf->Fail(HYPERFILE_ERROR_MEMORY);
    Float dropped = 0.0;
    Int32 items = 0;
    if (!hf->ReadInt32(grp->id) || !hf->ReadInt32(grp->flags) || !ReadSlots(hf, grp->a, grp->b) ||
        !hf->ReadReal(dropped) || !grp->value.Read(hf) || !hf->ReadInt32(items) ||
        !ItemsFit(hf, items, kLeastItemBytes))
      return false;
    for (Int32 i = 0; i < items; ++i) {
      ElementGroupItem* it = grp->items.Append();
      if (!it) return hf->Fail(HYPERFILE_ERROR_MEMORY);
      if (!hf->ReadInt32(it->id) || !hf->ReadInt32(it->flags) || !ReadSlots(hf, it->a, it->b) || !it->value.Read(hf))
        return false;
    }
  }
  // Parts above the stored level are not in the file; their fields keep what the data held before
  // the call.
  if (level >= 1) {
    for (Int32& v : p->_tail)
      if (!hf->ReadInt32(v)) return false;
  }
  if (level >= 2 && (!ReadPairs(hf, p->_pairsA) || !ReadPairs(hf, p->_pairsB))) return false;
  if (level >= 3) {
    // A link is made only if the data has none, since Read needs an object to fill.
    if (!p->_link) p->_link = BaseLink::Alloc();
    if (!p->_link || !p->_link->Read(hf) || !hf->ReadContainer(p->_container, true)) return false;
  }
  return true;
}


}  // namespace scenedoc
