// The key storage of curves: searching, inserting, deleting, moving and flushing keys.
#include "c4d_ccurve.h"

#include "c4d_ckey.h"
#include "c4d_ctrack.h"
#include "c4d_debug.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// In seconds, both ends included. Adding, inserting and moving refuse a time outside the limit; a
// rebuild leaves such a key out of the array.
constexpr Float kKeyTimeLimit = 10000.0;

}  // namespace

BaseTime KeyTimeMin() { return BaseTime::FromSeconds(-kKeyTimeLimit); }
BaseTime KeyTimeMax() { return BaseTime::FromSeconds(kKeyTimeLimit); }
Bool IsKeyTimeInRange(const BaseTime& time) { return !(time < KeyTimeMin()) && !(time > KeyTimeMax()); }

CCurve::CCurve() : BaseList4D(0) { _list.SetOwner(nullptr); }

CCurve::~CCurve() { DeleteAllKeys(); }

CCurve* CCurve::Alloc() { return NewObj<CCurve>(); }

void CCurve::Free(CCurve*& curve) {
  if (!curve) return;
  GeListNode* node = curve;
  FreeListNode(node);
  curve = nullptr;
}

void CCurve::DeleteAllKeys() {
  // Indexed keys first; then whatever the file left in the list alone.
  _keys.DeleteAll();
  _list.FlushAll();
}

// An exact hit is returned in every mode; the mode only decides which neighbour, if any, stands in
// for a missing time. Without a result, index is -1.
CKey* CCurve::FindKey(const BaseTime& time, Int32* index, KeyMatchMode mode) const {
  if (index) *index = -1;
  const Int32 count = _keys.GetCount();
  if (count == 0) return nullptr;
  const auto result = [&](Int32 i) -> CKey* {
    if (index) *index = i;
    return _keys.GetIndex(i);
  };
  if (time == _keys.GetIndex(0)->GetTime()) return result(0);
  if (time == _keys.GetIndex(count - 1)->GetTime()) return result(count - 1);
  if (time < _keys.GetIndex(0)->GetTime()) return mode == KeyMatchMode::AtOrAfter ? result(0) : nullptr;
  if (time > _keys.GetIndex(count - 1)->GetTime())
    return mode == KeyMatchMode::AtOrBefore ? result(count - 1) : nullptr;
  // Both ends are handled above, so time now lies strictly between the first and last key, and a
  // neighbour exists on either side.
  Int32 lo = 0, hi = count - 1, mid = 0;
  while (lo <= hi) {
    mid = (lo + hi) / 2;
    const BaseTime& t = _keys.GetIndex(mid)->GetTime();
    if (time == t) return result(mid);
    if (time < t)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  // The search may stop on either neighbour; this settles on the earlier one. With keys at 0, 10,
  // 20 and 30, looking for 15 stops at index 2 and steps back to 1, so AtOrBefore gives 1 and
  // AtOrAfter gives 2.
  if (mid > 0 && time < _keys.GetIndex(mid)->GetTime()) --mid;
  Int32 found = -1;
  if (mode == KeyMatchMode::AtOrBefore)
    found = mid;
  else if (mode == KeyMatchMode::AtOrAfter)
    found = mid + 1;
  else
    return nullptr;
  if (found < 0 || found >= count) {
    SCENEDOC_DEBUGSTOP("c4d_ccurve");
    return nullptr;
  }
  return result(found);
}

// Keeps the array strictly rising in time and the list in step with it. When a key already has
// this time, that key is reset and returned instead, and the one passed in stays with the caller,
// as it does when null is returned.
CKey* CCurve::InsertKeySorted(CKey* key, Int32* index) {
  if (index) *index = -1;
  if (!key) return nullptr;
  key->SetCurve(this);
  const Int32 count = _keys.GetCount();
  const BaseTime& t = key->GetTime();
  Int32 p = 0;
  if (count == 0) {
    p = 0;
  } else if (t > _keys.GetIndex(count - 1)->GetTime()) {
    p = count;
  } else if (t < _keys.GetIndex(0)->GetTime()) {
    p = 0;
  } else {
    FindKey(t, &p, KeyMatchMode::AtOrAfter);
    if (p < 0) {
      SCENEDOC_DEBUGSTOP("c4d_ccurve");
      p = 0;
    }
    CKey* there = _keys.GetIndex(p);
    if (there && there->GetTime() == t) {
      there->Reset();
      if (index) *index = p;
      return there;
    }
  }
  // The array first: when it cannot grow, the list is left as it was.
  if (!_keys.Insert(key, p)) return nullptr;
  _list.InsertAfter(key, p > 0 ? _keys.GetIndex(p - 1) : nullptr);
  if (index) *index = p;
  return key;
}

CKey* CCurve::AddKey(const BaseTime& time, Int32* index) {
  if (index) *index = -1;
  if (!IsKeyTimeInRange(time)) return nullptr;
  CKey* key = CKey::Alloc();
  if (!key) return nullptr;
  key->SetTimeRaw(time);
  CKey* result = InsertKeySorted(key, index);
  // Covers both a failed insertion and a time already taken, where result is the existing key.
  if (result != key) CKey::Free(key);
  return result;
}

// True only when this very key went in. On false the caller still owns it, though a key already at
// that time has been reset.
Bool CCurve::InsertKey(CKey* key) {
  if (!key || !IsKeyTimeInRange(key->GetTime())) return false;
  return InsertKeySorted(key, nullptr) == key;
}

Bool CCurve::DeleteKey(Int32 index) {
  CKey* key = _keys.GetIndex(index);
  if (!key) return false;
  _keys.Remove(index);
  CKey::Free(key);
  return true;
}

// The key leaves its array and list before the search, so it can neither match itself nor shift
// the position found. With keys at 0, 10 and 20, moving the first to 15 searches 10 and 20, finds
// index 0 and inserts at 1.
Int32 CCurve::MoveKey(const BaseTime& time, Int32 index, CCurve* dest) {
  if (!IsKeyTimeInRange(time)) return -1;
  CKey* key = _keys.GetIndex(index);
  if (!key) return -1;
  CCurve* d = dest ? dest : this;
  _keys.Remove(index);
  _list.Remove(key);
  Int32 j = -1;
  CKey* f = d->FindKey(time, &j, KeyMatchMode::AtOrBefore);
  // The moved key wins: a key already at the target time is deleted, and the search repeated to
  // find the new predecessor.
  while (f && f->GetTime() == time) {
    SCENEDOC_DEBUGSTOP("c4d_ccurve");
    d->DeleteKey(j);
    f = d->FindKey(time, &j, KeyMatchMode::AtOrBefore);
  }
  if (!f) j = -1;
  if (!d->_keys.Insert(key, j + 1)) {
    // No room in the destination: the key is lost rather than left half-linked.
    CKey::Free(key);
    return -1;
  }
  d->_list.InsertAfter(key, f);
  key->SetTimeRaw(time);
  key->SetCurve(d);
  return j;
}

// With componentLinked and a flagged track, clears the curve of the same number in each component
// track found, so the components stay in step. If the lookup fails, no keys are deleted at all.
void CCurve::FlushKeys(Bool componentLinked) {
  CTrack* track = _track;
  if (componentLinked && track && track->GetComponentFlag()) {
    Int32 number = 0;
    BaseList2D* owner = track->GetOwner();
    CTrack* components[3] = {nullptr, nullptr, nullptr};
    if (!track->GetCurveIndex(this, number) || !owner ||
        !FindVectorComponentTracks(owner, *track->GetParameterPath(), components[0], components[1], components[2]))
      return;
    for (CTrack* component : components)
      if (CCurve* curve = component ? component->GetCurve(number, true) : nullptr) curve->DeleteAllKeys();
    return;
  }
  DeleteAllKeys();
}

BaseTime CCurve::GetFirstKeyTime() const {
  const CKey* key = GetKey(0);
  return key ? key->GetTime() : BaseTime();
}

// An empty curve asks for index -1 here and relies on GetKey giving null for it.
BaseTime CCurve::GetLastKeyTime() const {
  const CKey* key = GetKey(GetKeyCount() - 1);
  return key ? key->GetTime() : BaseTime();
}

// Walks from start in the direction of step, start itself included. When no unskipped key is left,
// stop receives the index just past the end, -1 or the key count.
CKey* CCurve::FindUnskippedKey(Int32 start, Int32 step, Int32* stop) const {
  Int32 i = start;
  for (; i >= 0 && i < GetKeyCount(); i += step) {
    CKey* key = GetKey(i);
    if (!key->GetNodeBit(KEYBIT_SKIP)) break;
  }
  if (stop) *stop = i;
  return GetKey(i);
}

CKey* CCurve::FindNextUnskippedKey(Int32 start, Int32* stop) const { return FindUnskippedKey(start, 1, stop); }

CKey* CCurve::FindPrevUnskippedKey(Int32 start, Int32* stop) const { return FindUnskippedKey(start, -1, stop); }

// Rebuilds the array from the list, whose keys stay where they are. List times of 0, 10, 10, 5 and
// 20 index only 0, the first 10, and 20. On false the array holds just the keys appended so far.
Bool CCurve::RebuildKeyArray() {
  _keys.FreeAll();
  for (GeListNode* node = _list.GetFirst(); node; node = node->GetNext()) {
    CKey* key = static_cast<CKey*>(node);
    if (!IsKeyTimeInRange(key->GetTime())) continue;
    // The search relies on strictly rising times: a key that does not follow the last indexed
    // one stays in the list only.
    const Int32 count = _keys.GetCount();
    if (count > 0 && !(key->GetTime() > _keys.GetIndex(count - 1)->GetTime())) continue;
    if (!_keys.Append(key)) return false;
    key->SetCurve(this);
  }
  return true;
}

}  // namespace scenedoc
