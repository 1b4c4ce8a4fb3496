// CCurve: the keys of one animated value channel in time order, and their evaluation. The keys
// live twice: in an indexed array that searches and index access use, and in a node list that the
// file holds. Keys that a file lists out of time order or outside the key time range stay in the
// list only: they are written back but neither indexed, evaluated nor copied.
#pragma once

#include "c4d_baselist4d.h"
#include "c4d_basetime.h"
#include "c4d_dynarray.h"
#include "c4d_rootlist2d.h"

namespace scenedoc {

class BaseDocument;
class CKey;
class CTrack;

enum : Int32 {
  CHUNK_CURVE_KEYS = 110419,
};

enum class KeyMatchMode : Int32 {
  Exact = 0,
  AtOrBefore = 1,
  AtOrAfter = 2,
};

// The key list of a curve: chunks 5352, one per key.
class RootCKey : public RootList2D {
 public:
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
};

// Key times lie within -10000 s .. +10000 s, both ends included.
BaseTime KeyTimeMin();
BaseTime KeyTimeMax();
Bool IsKeyTimeInRange(const BaseTime& time);

// Tangents of a key as seconds and value offsets.
struct KeyTangents {
  Float valueLeft = 0.0;
  Float valueRight = 0.0;
  Float timeLeft = 0.0;
  Float timeRight = 0.0;
};

// Tangents of a key as stored (times as BaseTime).
struct StoredTangents {
  Float valueLeft = 0.0;
  Float valueRight = 0.0;
  BaseTime timeLeft;
  BaseTime timeRight;
};

// Evaluation cache of a curve: the indices of the last segment's keys; (-1, -1) is empty.
struct CurveEvalCache {
  Int32 first = -1;
  Int32 second = -1;
};

class CCurve : public BaseList4D {
 public:
  CCurve();
  ~CCurve() override;

  static CCurve* Alloc();
  static void Free(CCurve*& curve);

  // --- Virtual operations
  Bool Read(HyperFile* hf, Int32 id, Int32 level) override;
  Bool Write(HyperFile* hf) const override;
  // The destination's keys are replaced by clones of the indexed keys (not with 0x80).
  Bool CopyTo(PrivateChunk* dest, Int32 flags, LinkTranslation* translation) const override;
  // A curve stays with its track: the list removal does nothing.
  void Remove() override {}

  // --- Keys
  Int32 GetKeyCount() const { return _keys.GetCount(); }
  CKey* GetKey(Int32 index) const { return _keys.GetIndex(index); }
  // The key for the time by the mode; index (may be null) receives its index or -1.
  CKey* FindKey(const BaseTime& time, Int32* index, KeyMatchMode mode) const;
  // A new key at the time; a key already there is reset and returned instead. Null outside the
  // time range or when out of memory.
  CKey* AddKey(const BaseTime& time, Int32* index = nullptr);
  // True when the key itself went in; false for a key out of range, or when another key held its
  // time (that key is reset, the given one stays with the caller).
  Bool InsertKey(CKey* key);
  // Inserts in time order; a key already at the time is reset and returned instead.
  CKey* InsertKeySorted(CKey* key, Int32* index = nullptr);
  Bool DeleteKey(Int32 index);
  // Moves key index to the time, into dest (this curve when null); the index of the key now in
  // front of it, -1 when it is first or when nothing moved.
  Int32 MoveKey(const BaseTime& time, Int32 index, CCurve* dest = nullptr);
  // Deletes every key; with componentLinked and a component-linked track, the same curve of the
  // parameter's three component tracks is emptied instead.
  void FlushKeys(Bool componentLinked = false);
  BaseTime GetFirstKeyTime() const;
  BaseTime GetLastKeyTime() const;
  CKey* FindNextUnskippedKey(Int32 start, Int32* stop = nullptr) const;
  CKey* FindPrevUnskippedKey(Int32 start, Int32* stop = nullptr) const;
  // Indexes the list's keys that lie in range with strictly rising times; false out of memory.
  Bool RebuildKeyArray();
  RootCKey* GetKeyList() { return &_list; }
  const RootCKey* GetKeyList() const { return &_list; }

  CTrack* GetTrack() const { return _track; }
  void SetTrack(CTrack* track) { _track = track; }

  // --- Evaluation
  Float GetValue(const BaseTime& time, Float seconds, CurveEvalCache* cache) const;
  Float GetValue(const BaseTime& time) const { return GetValue(time, time.Get(), nullptr); }
  Float EvalSegment(const CKey* a, const CKey* b, Int32 ia, Int32 ib, Float x, Float ta, Float tb) const;
  static Float EvalSplineSegment(Float x, Float ta, Float tb, Float va, Float vb, Float a, Float b, Float r, Float s,
                                 Bool slope);
  // The tangents the evaluation uses for key index (stored ones changed by the key's bits).
  KeyTangents GetTangents(Int32 index) const;

  // --- Tangents
  // Key parameters know ComputeAutoTangents as CalcAutoTangents, LimitOvershoot as
  // ClampOvershootTangents and ApplyAutoLengthToKey as SetQuarterTangents; the evaluation's names stay.
  StoredTangents ComputeAutoTangents(Int32 index) const;
  void LimitOvershoot(Int32 index, StoredTangents& tangents) const;
  void ApplyAutoLength(Int32 index, StoredTangents& tangents) const;
  void ApplyAutoLengthToKey(Int32 index);
  static Float TangentWeight(Float a, Float b);
  // A key at the time that keeps the curve's shape; with an index pointer the segment it falls
  // into is split around it.
  CKey* AddKeyKeepShape(const BaseTime& time, Int32* index = nullptr);
  Bool SplitSegmentTangents(CKey* a, CKey* b, Float aTimeRight, Float aValueRight, Float bTimeLeft,
                            Float bValueLeft, CKey* k);
  // The document's default key settings on key index, with automatic tangents stored.
  void ApplyKeyDefaults(const BaseDocument* document, Int32 index);

 private:
  // Empties array and list.
  void DeleteAllKeys();
  // The first key from start on, stepping by step, without the skip bit; stop receives where the
  // walk ended.
  CKey* FindUnskippedKey(Int32 start, Int32 step, Int32* stop) const;
  // Key index and its neighbours' values for the tangent rules.
  struct Neighbours;
  Neighbours GetNeighbours(Int32 index) const;

  OwnedNodeArray<CKey> _keys{1, 0};
  RootCKey _list;
  CTrack* _track = nullptr;
};

}  // namespace scenedoc
