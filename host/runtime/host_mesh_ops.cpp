#include "host_mesh_ops.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "c4d_largepages.h"

namespace host {

namespace {

// Scratch arrays as long as the mesh, on large pages where the system has them: they are filled
// once, and with small pages their page faults cost more than the filling. Every array made
// without a value is written before it is read.
template <typename T>
using Scratch = std::vector<T, scenedoc::UninitialisedLargePageAllocator<T>>;

Int32 Corners(const MeshPoly& p) { return p.IsTriangle() ? 3 : 4; }

// Exact key of a coordinate: its bits, with -0 taken as 0.
UInt64 Bits(Float64 v) {
  if (v == 0.0) v = 0.0;
  UInt64 b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The same exact keys. Equal bits decide at once; only a difference can be -0 against 0.
inline Bool SameBits(const Vector& a, const Vector& b) {
  if (std::memcmp(&a, &b, sizeof(Vector)) == 0) return true;
  return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z);
}

Int64 Cell(Float64 v, Float64 size) {
  const Float64 c = v / size;
  // Far outside any model; clamped so the conversion stays defined.
  if (!(c > -9.0e15)) return -9000000000000000LL;
  if (c >= 9.0e15) return 9000000000000000LL;
  // The floor, without a call: below 2^53 every whole number is exact, so truncating and
  // stepping down where that went up is the floor.
  const Int64 t = static_cast<Int64>(c);
  return static_cast<Float64>(t) > c ? t - 1 : t;
}

struct CellKey {
  Int64 x, y, z;
  bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

CellKey CellOf(const Vector& p, Float64 size) {
  return CellKey{Cell(p.x, size), Cell(p.y, size), Cell(p.z, size)};
}

Float64 Dist2(const Vector& a, const Vector& b) {
  const Vector d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

UInt64 EdgeKey(Int32 a, Int32 b) {
  return (static_cast<UInt64>(static_cast<UInt32>(a)) << 32) | static_cast<UInt32>(b);
}

Vector Normal(const Vector* pts, const MeshPoly& p) {
  const Vector u = pts[p.b] - pts[p.a];
  const Vector v = pts[p.c] - pts[p.a];
  Vector n(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
  const Float64 len = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  return len > 0.0 ? Vector(n.x / len, n.y / len, n.z / len) : Vector();
}

// The finaliser of splitmix64: every input bit reaches the low bits the table's mask keeps (the
// bits of a coordinate like 4.0 are all in the high half).
inline UInt64 Mix(UInt64 h) {
  h ^= h >> 30;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  h *= 0x94D049BB133111EBull;
  return h ^ (h >> 31);
}
// Three keys in one step of the finaliser instead of one per key: with odd factors, keys that
// differ in one part always differ before it, and in more parts only by rare coincidence.
UInt64 HashOf(UInt64 x, UInt64 y, UInt64 z) {
  return Mix(x * 0x9E3779B97F4A7C15ull + y * 0xC2B2AE3D27D4EB4Full + z);
}

// HashOf over a position's exact keys where every equal hash costs a comparison of two points read
// from afar: the bits of a coordinate like 4.5 all lie in the high half, and products only carry
// bits upwards, so the points of a regular grid would share hashes often (one in nine on a grid
// of quads). Each key's high half is folded down first.
UInt64 SpreadHashOf(const Vector& p) {
  const auto fold = [](UInt64 b) { return b ^ (b >> 29); };
  return HashOf(fold(Bits(p.x)), fold(Bits(p.y)), fold(Bits(p.z)));
}

size_t SlotsFor(size_t expected) {
  size_t n = 16;
  while (n < expected * 2) n <<= 1;
  return n;
}

// Open addressing with linear probing over indices into the caller's arrays: the key of a slot
// is found from the index it holds, so a slot is small whatever the key. Each slot also keeps the
// high 32 bits of its key's hash, its tag: a probe passes other keys without reading them from
// the caller's arrays (a cache miss each), and the tag alone places a key, in proportion to the
// table's size. At most two thirds of the slots fill. The table starts with room for the keys
// the caller expects, one large page of slots at least, and doubles as more arrive: a table sized
// for the keys there are stays in the cache far longer than one sized for every possible key,
// and one sized too small is built again and again on the way to its size.
class IndexTable {
 public:
  struct Slot {
    Int32 index;
    UInt32 tag;
  };
  // most: keys there can be at most; expected: those there will likely be.
  IndexTable(size_t most, size_t expected)
      : _slots(std::max<size_t>(16, std::min(most + most / 2, std::max(kFirstSlots, expected + expected / 2))),
               Slot{-1, 0}) {}
  // The slot of the index that same() accepts, or the empty slot where it belongs (index -1).
  template <typename Same>
  Slot& Find(UInt64 hash, Same same) {
    const size_t n = _slots.size();
    const UInt32 tag = Tag(hash);
    size_t i = FirstSlot(tag);
    while (_slots[i].index != -1 && !(_slots[i].tag == tag && same(_slots[i].index)))
      i = i + 1 == n ? 0 : i + 1;
    return _slots[i];
  }
  // Brings the first slot of a hash into the cache ahead of its Find.
  void Prefetch(UInt64 hash) const { __builtin_prefetch(&_slots[FirstSlot(Tag(hash))]); }
  // The index in the first slot of a hash when its tag is the hash's, else -1 (a hint only).
  Int32 FirstIndex(UInt64 hash) const {
    const Slot& s = _slots[FirstSlot(Tag(hash))];
    return s.tag == Tag(hash) ? s.index : -1;
  }
  // Gives the empty slot that Find returned for hash its first index. Past two thirds the table
  // doubles; each key is held once, so where it lands changes no Find's answer. The slot is not
  // valid afterwards.
  void Add(Slot& slot, Int32 index, UInt64 hash) {
    slot = Slot{index, Tag(hash)};
    if (++_keys * 3 <= _slots.size() * 2) return;
    Scratch<Slot> old(_slots.size() * 2, Slot{-1, 0});
    old.swap(_slots);
    const size_t n = _slots.size();
    for (const Slot& s : old) {
      if (s.index == -1) continue;
      size_t i = FirstSlot(s.tag);
      while (_slots[i].index != -1) i = i + 1 == n ? 0 : i + 1;
      _slots[i] = s;
    }
  }

 private:
  // The fewest slots a table begins with, unless fewer keys are possible.
  static constexpr size_t kFirstSlots = static_cast<size_t>(scenedoc::LARGE_PAGE_BYTES) / sizeof(Slot);
  static UInt32 Tag(UInt64 hash) { return static_cast<UInt32>(hash >> 32); }
  size_t FirstSlot(UInt32 tag) const {
    return static_cast<size_t>((static_cast<UInt64>(tag) * _slots.size()) >> 32);
  }
  Scratch<Slot> _slots;
  size_t _keys = 0;
};

// Which grid cells may hold a kept point, one bit per cell: cells go in blocks of 2 x 2 x 2, a
// block to a byte, the byte found from the block's hash; about two bytes per point, 8 MB at most,
// so they stay in the cache where a table of the cells does not. Blocks share bytes, so a set bit
// may be another cell's; a clear bit proves the cell empty, and most cells a point searches are.
// A byte from the hash, not from the low bits of the coordinates: the points of a flat mesh (a
// wall, a floor) all have one coordinate alike and would crowd a small share of the bytes, every
// bit of them set.
class CellFilter {
 public:
  explicit CellFilter(size_t points) {
    Int32 bits = 6;
    while (bits < 23 && (size_t(1) << bits) < points * 2) ++bits;
    _shift = 64 - bits;
    Scratch<unsigned char>(size_t(1) << bits, 0).swap(_bytes);
  }
  // The byte of a cell's block. Arithmetic shifts: cells -2 and -1 form one block, as 0 and 1 do.
  size_t ByteOf(const CellKey& k) const {
    return static_cast<size_t>(
        HashOf(static_cast<UInt64>(k.x >> 1), static_cast<UInt64>(k.y >> 1), static_cast<UInt64>(k.z >> 1)) >>
        _shift);
  }
  Bool MayHold(size_t byte, const CellKey& k) const { return (_bytes[byte] & BitOf(k)) != 0; }
  void Add(size_t byte, const CellKey& k) { _bytes[byte] |= BitOf(k); }
  // Brings a byte into the cache ahead of the questions about it.
  void Prefetch(size_t byte) const { __builtin_prefetch(&_bytes[byte]); }

 private:
  static unsigned char BitOf(const CellKey& k) {
    return static_cast<unsigned char>(1u << ((k.x & 1) | ((k.y & 1) << 1) | ((k.z & 1) << 2)));
  }
  Int32 _shift = 58;
  Scratch<unsigned char> _bytes;
};

// Directed or undirected edges to a value, keys kept in the table (the value may be a marker).
class EdgeTable {
 public:
  explicit EdgeTable(size_t expected)
      : _keys(new UInt64[SlotsFor(expected)]), _values(SlotsFor(expected), -1),
        _mask(_values.size() - 1) {}
  // The value slot of key; a new key gets value (and inserted is set).
  Int32& FindOrInsert(UInt64 key, Int32 value, Bool& inserted) {
    size_t i = static_cast<size_t>(Mix(key)) & _mask;
    while (_values[i] != -1 && _keys[i] != key) i = (i + 1) & _mask;
    inserted = _values[i] == -1;
    if (inserted) {
      _keys[i] = key;
      _values[i] = value;
    }
    return _values[i];
  }
  // The value of key, or -1.
  Int32 Find(UInt64 key) const {
    size_t i = static_cast<size_t>(Mix(key)) & _mask;
    while (_values[i] != -1) {
      if (_keys[i] == key) return _values[i];
      i = (i + 1) & _mask;
    }
    return -1;
  }

 private:
  // Keys are only read where a value is set, so they need no clearing.
  std::unique_ptr<UInt64[]> _keys;
  Scratch<Int32> _values;
  size_t _mask;
};

// Writes polygon `to`'s corner records from the given polygons and corners (all read before
// anything is written, so a source may be `to` itself).
class CornerMover {
 public:
  explicit CornerMover(const CornerArrays& corners) : _corners(corners) {
    size_t widest = 0;
    for (const CornerData& c : corners) widest = std::max(widest, c.cornerBytes);
    _scratch.resize(widest * 4);
  }
  void Move(Int32 to, const Int32 polygon[4], const Int32 corner[4]) {
    for (const CornerData& c : _corners) {
      const size_t w = c.cornerBytes;
      for (Int32 k = 0; k < 4; ++k)
        std::memcpy(&_scratch[w * static_cast<size_t>(k)],
                    c.data + (static_cast<size_t>(polygon[k]) * 4 + static_cast<size_t>(corner[k] & 3)) * w, w);
      std::memcpy(c.data + static_cast<size_t>(to) * 4 * w, _scratch.data(), 4 * w);
    }
  }
  void Move(Int32 to, Int32 from, const Int32 corner[4]) {
    const Int32 polygon[4] = {from, from, from, from};
    Move(to, polygon, corner);
  }
  // A triangle's fourth corner record becomes a copy of its third, in place.
  void RepeatThird(Int32 polygon) {
    for (const CornerData& c : _corners) {
      unsigned char* record = c.data + static_cast<size_t>(polygon) * 4 * c.cornerBytes;
      std::memcpy(record + 3 * c.cornerBytes, record + 2 * c.cornerBytes, c.cornerBytes);
    }
  }

 private:
  const CornerArrays& _corners;
  std::vector<unsigned char> _scratch;
};

constexpr Int32 kIdentity[4] = {0, 1, 2, 3};

// Whether a polygon names its points in corner order from `first` on, each once (as the builder
// fills an object: the next polygon starts where this one ends).
Bool InCornerOrder(const MeshPoly& p, size_t first) {
  const Int32 f = static_cast<Int32>(first);
  return static_cast<size_t>(f) == first && p.a == f && p.b == f + 1 && p.c == f + 2 &&
         (p.d == f + 2 || p.d == f + 3);
}

}  // namespace

// Kept points written over the front of the points being welded: a kept point's number is never
// above the index of the point read, so no point is overwritten before it is read.
struct KeptInFront {
  Vector* points;
  size_t count = 0;
  Vector& operator[](size_t j) const { return points[j]; }
  size_t size() const { return count; }
  void push_back(const Vector& p) { points[count++] = p; }
};

// The exact weld: points with the same position (-0 taken as 0) become the first of them. Kept
// points are numbered in their order and their positions appended to `kept` (a Scratch<Vector>,
// or KeptInFront over `points`); give(i, number) receives every point's number in turn, with
// points[i] not yet overwritten. What it allocates (the tables, kept's growth) may throw
// std::bad_alloc midway.
template <typename Kept, typename Give>
void WeldExact(const Vector* points, size_t n, Kept& kept, Give give) {
  // The table holds kept points' numbers: a repeat far back is found with its number, and the
  // positions it compares lie close together in `kept`.
  // A mesh filled with a point per corner welds to about an eighth of its points.
  IndexTable first(n, n / 8);
  // The corners of a polygon and of its neighbours mostly repeat points met a few corners
  // before. A small table keyed by the hash keeps, per entry, the latest point met with it, its
  // hash and the number that point got: a repeat is then found among the points just read
  // instead of in the big table, and an entry of another hash is passed over without reading its
  // point. At 16384 entries (256 KB, within the core's own cache) the points of the row before,
  // in a large grid of quads, are mostly still there.
  struct Recent {
    UInt64 hash = 0;
    Int32 latest = -1, number = -1;
  };
  size_t recentSize = 16;  // a power of two up to 16384, no more entries than points
  while (recentSize < 16384 && recentSize < n) recentSize <<= 1;
  std::unique_ptr<Recent[]> recent(new Recent[recentSize]);
  // The big table and the kept points outgrow the cache. Each point's hash is made 32 points
  // ahead; when the small table will not know it, its first slot is fetched then and, 16 points
  // ahead, the kept point that slot names. Fetching for every point would spend the memory's
  // bandwidth on the repeats, most of the points.
  constexpr size_t kAhead = 32, kNear = 16;
  struct Ahead {
    UInt64 hash;
    Bool far;
  };
  Ahead ahead[kAhead];
  const auto look = [&](size_t i) {
    const Vector& p = points[i];
    const UInt64 hash = HashOf(Bits(p.x), Bits(p.y), Bits(p.z));
    const Recent& seen = recent[hash & (recentSize - 1)];
    const Bool far = !(seen.latest >= 0 && seen.hash == hash);
    if (far) first.Prefetch(hash);
    return Ahead{hash, far};
  };
  for (size_t k = 0; k < kAhead && k < n; ++k) ahead[k] = look(k);
  for (size_t i = 0; i < n; ++i) {
    const UInt64 hash = ahead[i % kAhead].hash;
    if (i + kAhead < n) ahead[i % kAhead] = look(i + kAhead);
    if (i + kNear < n && ahead[(i + kNear) % kAhead].far) {
      const Int32 j = first.FirstIndex(ahead[(i + kNear) % kAhead].hash);
      if (j >= 0) __builtin_prefetch(&kept[static_cast<size_t>(j)]);
    }
    const Vector& p = points[i];
    Recent& seen = recent[hash & (recentSize - 1)];
    if (seen.latest >= 0 && seen.hash == hash && SameBits(kept[static_cast<size_t>(seen.number)], p)) {
      seen.latest = static_cast<Int32>(i);
      give(i, seen.number);
      continue;
    }
    IndexTable::Slot& slot =
        first.Find(hash, [&](Int32 j) { return SameBits(kept[static_cast<size_t>(j)], p); });
    seen.latest = static_cast<Int32>(i);
    seen.hash = hash;
    if (slot.index < 0) {
      const Int32 number = static_cast<Int32>(kept.size());
      kept.push_back(p);
      first.Add(slot, number, hash);
      seen.number = number;
    } else {
      seen.number = slot.index;
    }
    give(i, seen.number);
  }
}

// The passes of a least-significant-digit radix sort of sorted[0 .. n): digit(e, d) is entry e's
// digit d, below `buckets`, and counts[d * buckets + digit] how many entries have it (counted as
// the entries were made). Stable; a pass where every entry has the same digit changes no order
// and is left out. `other` is room for as many entries; the sorted entries end in `sorted`.
template <typename Entry, typename Digit>
void SortByDigits(Scratch<Entry>& sorted, Scratch<Entry>& other, size_t n, Int32 passes, size_t buckets,
                  std::vector<size_t>& counts, Digit digit) {
  if (n == 0) return;
  for (Int32 d = 0; d < passes; ++d) {
    size_t* count = &counts[static_cast<size_t>(d) * buckets];
    if (count[digit(sorted[0], d)] == n) continue;
    size_t at = 0;
    for (size_t b = 0; b < buckets; ++b) {
      const size_t c = count[b];
      count[b] = at;
      at += c;
    }
    for (size_t i = 0; i < n; ++i) other[count[digit(sorted[i], d)]++] = sorted[i];
    sorted.swap(other);
  }
}

// Whether points repeat positions met shortly before often enough that WeldExact, whose table of
// recent points finds such repeats at once, welds them faster than WeldExactBySort, which reads
// both points of each repeat from afar. Judged on the first points: a mesh whose parts are
// filled alike repeats alike throughout.
Bool RepeatsNearby(const Vector* points, size_t n) {
  constexpr size_t kLooked = 65536, kRecent = 4096;
  const size_t looked = std::min(n, kLooked);
  std::unique_ptr<UInt64[]> recent(new UInt64[kRecent]());
  size_t repeats = 0;
  for (size_t i = 0; i < looked; ++i) {
    const Vector& p = points[i];
    const UInt64 hash = HashOf(Bits(p.x), Bits(p.y), Bits(p.z)) | 1;  // 0 marks an empty entry
    UInt64& seen = recent[hash & (kRecent - 1)];
    repeats += seen == hash ? 1 : 0;
    seen = hash;
  }
  // A repeat read from afar costs about as much as a new point in the table: past about three
  // repeats in eight, the table is faster.
  return repeats * 8 > looked * 3;
}

// The exact weld of points that mostly differ (a mesh whose polygons already share their points):
// the same kept points and numbers as WeldExact, found by sorting instead of a table. Each point
// goes into an array sorted by its hash as one word: the hash's top 33 bits over the point's index
// (below 2^31). The sort is a radix sort on the hash's bits, stable, so equal hashes stay in
// point order, and only points whose hashes meet are compared. Where nearly every point is new, a
// table is probed at a random place for each of them; a sort reads and writes its arrays in
// order. remap[i] gets point i's number among the kept points, which move to the front in order.
// Returns their count. Everything it allocates is taken before a point moves, so a
// std::bad_alloc leaves the points as they were.
Int32 WeldExactBySort(Vector* points, size_t n, Scratch<Int32>& remap) {
  constexpr Int32 kIndexBits = 31;
  constexpr UInt64 kIndex = (UInt64(1) << kIndexBits) - 1;
  const auto indexOf = [](UInt64 e) { return static_cast<size_t>(e & kIndex); };
  // Bits enough that entries equal in them are mostly alone: about four times as many numbers as
  // points, in passes of 11 bits.
  constexpr Int32 kDigit = 11;
  constexpr size_t kBuckets = size_t(1) << kDigit;
  Int32 bits = 0;
  while (bits < 64 - kIndexBits && (size_t(1) << bits) < n * 4) ++bits;
  const Int32 passes = (bits + kDigit - 1) / kDigit;
  const UInt64 sortedBits = ((UInt64(1) << (passes * kDigit)) - 1) << kIndexBits;
  Scratch<UInt64> sorted(n), other(n);
  std::vector<size_t> counts(static_cast<size_t>(passes) * kBuckets, 0);
  const auto digit = [](UInt64 e, Int32 d) { return static_cast<size_t>((e >> (kIndexBits + d * kDigit)) & (kBuckets - 1)); };
  // remap[i]: -1 where point i is the first of its position, else the index of that first one;
  // each first taken as the entries are made.
  for (size_t i = 0; i < n; ++i) {
    const Vector& p = points[i];
    const UInt64 e = (SpreadHashOf(p) & ~kIndex) | i;
    sorted[i] = e;
    remap[i] = -1;
    for (Int32 d = 0; d < passes; ++d) ++counts[static_cast<size_t>(d) * kBuckets + digit(e, d)];
  }
  SortByDigits(sorted, other, n, passes, kBuckets, counts, digit);
  Scratch<UInt64>().swap(other);
  const auto sameHash = [](UInt64 a, UInt64 b) { return ((a ^ b) & ~kIndex) == 0; };
  const auto same = [&](UInt64 a, UInt64 b) { return sameHash(a, b) && SameBits(points[indexOf(a)], points[indexOf(b)]); };
  // By hash, then position, then index (the entry as a whole).
  const auto less = [&](UInt64 a, UInt64 b) {
    if (!sameHash(a, b)) return a < b;
    const Vector& p = points[indexOf(a)];
    const Vector& q = points[indexOf(b)];
    const UInt64 pa[3] = {Bits(p.x), Bits(p.y), Bits(p.z)}, qa[3] = {Bits(q.x), Bits(q.y), Bits(q.z)};
    for (Int32 k = 0; k < 3; ++k)
      if (pa[k] != qa[k]) return pa[k] < qa[k];
    return a < b;
  };
  // Up to this many entries of equal sorted bits are compared pair by pair; more are sorted.
  constexpr size_t kFew = 8;
  for (size_t s = 0; s < n;) {
    size_t t = s + 1;
    while (t < n && ((sorted[t] ^ sorted[s]) & sortedBits) == 0) ++t;
    if (t - s > kFew) {
      // Equal positions come together, each run in point order: its first is the one kept.
      std::sort(sorted.begin() + static_cast<std::ptrdiff_t>(s), sorted.begin() + static_cast<std::ptrdiff_t>(t), less);
      for (size_t u = s + 1; u < t; ++u) {
        if (!same(sorted[u - 1], sorted[u])) continue;
        const size_t before = indexOf(sorted[u - 1]);
        remap[indexOf(sorted[u])] = remap[before] < 0 ? static_cast<Int32>(before) : remap[before];
      }
    } else {
      // A few entries, in point order: each is compared with the kept ones before it.
      for (size_t u = s + 1; u < t; ++u)
        for (size_t v = s; v < u; ++v)
          if (sameHash(sorted[v], sorted[u]) && remap[indexOf(sorted[v])] < 0 &&
              SameBits(points[indexOf(sorted[v])], points[indexOf(sorted[u])])) {
            remap[indexOf(sorted[u])] = static_cast<Int32>(indexOf(sorted[v]));
            break;
          }
    }
    s = t;
  }
  Scratch<UInt64>().swap(sorted);
  // Numbers in point order, and the kept points to the front in order.
  Int32 kept = 0;
  for (size_t i = 0; i < n; ++i) {
    const Int32 j = remap[i];
    if (j < 0) {
      if (static_cast<size_t>(kept) != i) points[kept] = points[i];
      remap[i] = kept++;
    } else {
      remap[i] = remap[static_cast<size_t>(j)];
    }
  }
  return kept;
}

// Sorted cells of points: a cell's number and its point's index. Where both fit in one word, the
// number goes above the index's bits: half the bytes for the sort to move.
struct WideCells {
  struct Entry {
    UInt64 cell;
    UInt32 index;
  };
  Entry Make(UInt64 cell, size_t index) const { return Entry{cell, static_cast<UInt32>(index)}; }
  UInt64 Cell(const Entry& e) const { return e.cell; }
  size_t Index(const Entry& e) const { return e.index; }
};
struct PackedCells {
  using Entry = UInt64;
  Int32 shift;  // the index's bits
  Entry Make(UInt64 cell, size_t index) const { return (cell << shift) | index; }
  UInt64 Cell(Entry e) const { return e >> shift; }
  size_t Index(Entry e) const { return static_cast<size_t>(e & ((UInt64(1) << shift) - 1)); }
};

// FindCrowded's grid over the box from lo to hi: cells 1 / inv wide from lo on, numbered on each
// axis from 1 (a spare cell at both ends, so a neighbour's number never reaches another row), in
// rows of sz and planes of sy sz. A multiplication where the weld's grid divides: these cells only
// sort the points, and the few bits a product may differ from a quotient cannot part two points
// within the tolerance by more than a cell (they lie half a cell apart at most).
struct CrowdGrid {
  Vector lo, hi;
  Float64 inv;
  UInt64 sy, sz;
  Bool Inside(const Vector& p) const {
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // For a point inside: (v - from) * inv is then neither negative nor above 2^40, and truncating
  // is the floor.
  UInt64 Number(const Vector& p) const {
    const auto axis = [this](Float64 v, Float64 from) { return static_cast<UInt64>(static_cast<Int64>((v - from) * inv)) + 1; };
    return (axis(p.x, lo.x) * sy + axis(p.y, lo.y)) * sz + axis(p.z, lo.z);
  }
};

// FindCrowded's sort and walk, every cell's number and its neighbours' below `above`. False, with
// nothing found, where a point lies outside the grid's box.
template <typename Cells>
Bool MarkCrowded(const Vector* points, size_t n, const CrowdGrid& grid, const Cells& cells, UInt64 above,
                 Scratch<Int32>& crowded) {
  using Entry = typename Cells::Entry;
  const UInt64 row = grid.sz, plane = grid.sy * grid.sz;
  // Sorted in as few passes of at most kDigit bits as the numbers need, counted as the entries
  // are made.
  constexpr Int32 kDigit = 11;
  Int32 bits = 1;
  while (bits < 64 && ((above - 1) >> bits) != 0) ++bits;
  const Int32 passes = (bits + kDigit - 1) / kDigit, width = (bits + passes - 1) / passes;
  const size_t buckets = size_t(1) << width;
  const auto digit = [&](const Entry& e, Int32 d) { return static_cast<size_t>((cells.Cell(e) >> (d * width)) & (buckets - 1)); };
  std::vector<size_t> counts(static_cast<size_t>(passes) * buckets, 0);
  // One more entry for a mark past the last cell, so the walks below need no bound.
  Scratch<Entry> sorted(n + 1), other(n + 1);
  for (size_t i = 0; i < n; ++i) {
    if (!grid.Inside(points[i])) return false;
    const Entry e = cells.Make(grid.Number(points[i]), i);
    sorted[i] = e;
    for (Int32 d = 0; d < passes; ++d) ++counts[static_cast<size_t>(d) * buckets + digit(e, d)];
  }
  SortByDigits(sorted, other, n, passes, buckets, counts, digit);
  Scratch<Entry>().swap(other);
  sorted[n] = cells.Make(above, 0);
  // A bit per point: an eighth of the bytes of a flag each, so the marks stay in the cache.
  std::vector<UInt64> near((n + 63) / 64, 0);
  size_t count = 0;
  const auto mark = [&](size_t index) {
    UInt64& word = near[index / 64];
    const UInt64 bit = UInt64(1) << (index % 64);
    count += (word & bit) == 0 ? 1 : 0;
    word |= bit;
  };
  // Of the 26 neighbours of a cell, the 13 with higher numbers lie in five runs of numbers: the
  // next cell of its row, three of the next row and three runs of three in the next plane. A pair
  // of neighbours is met from the lower one of the two. Most cells of a mesh whose points lie
  // apart meet none: the next entry lies past the runs of the row and the next row, and the first
  // entry from the next plane's runs on, which one cursor follows, past them too. Only otherwise
  // are the runs walked, each by a cursor of its own that starts no earlier than where those two
  // stand.
  const UInt64 from[5] = {1, row - 1, plane - row - 1, plane - 1, plane + row - 1};
  size_t at[5] = {0, 0, 0, 0, 0};
  size_t ahead = 0;
  for (size_t s = 0; s < n;) {
    const UInt64 cell = cells.Cell(sorted[s]);
    size_t t = s + 1;
    while (cells.Cell(sorted[t]) == cell) ++t;
    while (cells.Cell(sorted[ahead]) < cell + from[2]) ++ahead;
    if (t - s == 1 && cells.Cell(sorted[t]) > cell + row + 1 && cells.Cell(sorted[ahead]) > cell + plane + row + 1) {
      s = t;
      continue;
    }
    Bool met = t - s > 1;
    for (Int32 r = 0; r < 5; ++r) {
      size_t u = std::max(at[r], r < 2 ? t : ahead);
      const UInt64 low = cell + from[r], high = low + (r == 0 ? 0 : 2);
      while (cells.Cell(sorted[u]) < low) ++u;
      at[r] = u;
      for (; cells.Cell(sorted[u]) <= high; ++u) {
        mark(cells.Index(sorted[u]));
        met = true;
      }
    }
    if (met)
      for (size_t u = s; u < t; ++u) mark(cells.Index(sorted[u]));
    s = t;
  }
  Scratch<Entry>().swap(sorted);
  crowded.resize(count);
  size_t k = 0;
  for (size_t w = 0; w < near.size(); ++w)
    for (UInt64 word = near[w]; word != 0; word &= word - 1)
      crowded[k++] = static_cast<Int32>(w * 64 + static_cast<size_t>(__builtin_ctzll(word)));
  return true;
}

// The points that lie in one cell with another point or in cells next to another point's (cells
// as wide as the weld's, `size`): no other point can lie within the tolerance of the rest, so the
// weld neither joins them to a point nor a point to them. Their indices go to `crowded` in order.
// The cells are numbered in one integer and sorted (a radix sort, a few passes over the points),
// and a point's neighbours are then found by cursors that only move forward: no table is probed.
// False when the cells span more numbers than an integer holds, a coordinate is not a finite
// number, or the tolerance's square would leave the range of normal numbers (a distance's square
// could then pass it though the points lie further apart than the cells tell): then every point
// is to be searched.
Bool FindCrowded(const Vector* points, size_t n, Float64 size, Scratch<Int32>& crowded) {
  if (n < 2) return true;
  if (!(size > 1e-150 && size < 1e150)) return false;
  const Float64 inv = 1.0 / size;
  // The points' box, guessed from every 64th point and widened by a 64th each way: the points of
  // a mesh mostly lie inside, and then they are read once, as their cells are numbered, instead of
  // once more for the box. (A wider margin would number more cells, and now and then need one
  // more pass of the sort.) Should a point lie outside, the box is found in full and the cells
  // numbered again.
  constexpr size_t kSampled = 64;
  Bool guessed = n >= 16 * kSampled;
  Vector lo = points[0], hi = points[0];
  const auto widen = [&](size_t i) {
    const Vector& p = points[i];
    lo = Vector(p.x < lo.x ? p.x : lo.x, p.y < lo.y ? p.y : lo.y, p.z < lo.z ? p.z : lo.z);
    hi = Vector(p.x > hi.x ? p.x : hi.x, p.y > hi.y ? p.y : hi.y, p.z > hi.z ? p.z : hi.z);
  };
  if (guessed) {
    for (size_t i = 0; i < n; i += kSampled) widen(i);
    widen(n - 1);
    const Vector margin = (hi - lo) * 0.015625;
    lo -= margin;
    hi += margin;
  }
  for (;;) {
    if (!guessed) {
      Bool numbers = true;
      lo = hi = points[0];
      for (size_t i = 0; i < n; ++i) {
        const Vector& p = points[i];
        numbers &= (p.x == p.x) & (p.y == p.y) & (p.z == p.z);
        widen(i);
      }
      if (!numbers) return false;
    }
    // Spans of at most 2^40 cells: the products' rounding then moves a point by far less than
    // the half cell that separates two points within the tolerance from the next cell but one.
    const Float64 span[3] = {(hi.x - lo.x) * inv, (hi.y - lo.y) * inv, (hi.z - lo.z) * inv};
    Bool spans = true;
    for (const Float64 s : span) spans = spans && s <= 1099511627776.0;
    const auto cellsOf = [](Float64 s) { return static_cast<UInt64>(static_cast<Int64>(s)) + 3; };
    const UInt64 most = ~UInt64(0);
    const UInt64 sx = spans ? cellsOf(span[0]) : 0, sy = spans ? cellsOf(span[1]) : 0, sz = spans ? cellsOf(span[2]) : 0;
    if (!spans || sy > most / sz || sx > most / (sy * sz)) {
      if (!guessed) return false;
      guessed = false;
      continue;
    }
    const UInt64 total = sx * sy * sz;
    const CrowdGrid grid{lo, hi, inv, sy, sz};
    Int32 shift = 1;
    while (((n - 1) >> shift) != 0) ++shift;
    if (total <= (most >> shift) ? MarkCrowded(points, n, grid, PackedCells{shift}, total, crowded)
                                 : MarkCrowded(points, n, grid, WideCells{}, total, crowded))
      return true;
    guessed = false;
  }
}

// The weld at a tolerance: each point in turn joins a kept point closer than the tolerance, if
// there is one, and is kept otherwise. remap[i] gets point i's number among the kept points, which
// move to the front in order. Returns their count.
Int32 WeldWithin(Vector* points, size_t n, Float64 tolerance, Scratch<Int32>& remap) {
  const Float64 t2 = tolerance * tolerance;
  const Float64 size = tolerance * 2.0;
  // Only the crowded points are searched (all of them where the cells cannot be sorted); each
  // gets the index of the point it joins in remap, or -1 where it is kept.
  Scratch<Int32> crowded;
  const Bool all = !FindCrowded(points, n, size, crowded);
  const size_t m = all ? n : crowded.size();
  const auto pointAt = [&](size_t s) { return all ? s : static_cast<size_t>(crowded[s]); };
  if (m > 0) {
    // A grid of cells twice as wide as the tolerance: a point closer than the tolerance to
    // another lies in the same cell or, per axis, in the neighbour on the side of the nearer
    // border, so eight cells are searched. Each cell holds a chain of its kept points, the
    // latest first; the nearest kept point is not looked for, the first met joins.
    // Meshes welded with a tolerance have mostly had their equal points welded already: about as
    // many cells are taken as there are points.
    IndexTable grid(m, m);
    CellFilter filter(m);
    Scratch<Int32> next(n);  // written for each kept point before it is read
    const auto side = [size](Float64 v, Int64 cell) {
      return v - static_cast<Float64>(cell) * size < size * 0.5 ? -1 : 1;
    };
    const auto cellHash = [](const CellKey& k) {
      return HashOf(static_cast<UInt64>(k.x), static_cast<UInt64>(k.y), static_cast<UInt64>(k.z));
    };
    // A slot's cell is made again from the kept point it names: that point is read for the
    // distance next, and an array of kept cells would be one more far read per probe.
    const auto slotOf = [&](const CellKey& k, UInt64 hash) -> IndexTable::Slot& {
      return grid.Find(hash, [&](Int32 j) { return CellOf(points[j], size) == k; });
    };
    // 32 points before a point is welded, the cells it searches are found and the filter's bytes
    // of them fetched; 16 points before, the slots of the cells the filter does not rule out (and
    // of its own) are fetched; 8 points before, the kept point a slot names is fetched, with its
    // chain link. The filter only gains bits meanwhile, so it is asked again at the weld.
    constexpr size_t kCell = 32, kAhead = 16, kNear = 8;
    struct Pending {
      CellKey keys[8];
      size_t bytes[8];  // the filter's byte of each cell
      UInt64 hashes[8];
      UInt32 hashed;  // bit m: hashes[m] is made
    };
    Pending ring[kCell];
    const auto locate = [&](size_t i, Pending& q) {
      const Vector& p = points[i];
      const CellKey c = CellOf(p, size);
      const Int64 sx = side(p.x, c.x), sy = side(p.y, c.y), sz = side(p.z, c.z);
      // Bit a of apart: along axis a, the neighbour searched lies in another block.
      const UInt32 apart = (((c.x + sx) >> 1) != (c.x >> 1) ? 1u : 0u) |
                           (((c.y + sy) >> 1) != (c.y >> 1) ? 2u : 0u) |
                           (((c.z + sz) >> 1) != (c.z >> 1) ? 4u : 0u);
      for (UInt32 k = 0; k < 8; ++k) {
        q.keys[k] = CellKey{c.x + ((k & 1) ? sx : 0), c.y + ((k & 2) ? sy : 0), c.z + ((k & 4) ? sz : 0)};
        // A cell in the block of an earlier one shares its byte.
        if ((k & apart) != k) {
          q.bytes[k] = q.bytes[k & apart];
          continue;
        }
        q.bytes[k] = filter.ByteOf(q.keys[k]);
        filter.Prefetch(q.bytes[k]);
      }
    };
    const auto prepare = [&](Pending& q) {
      q.hashed = 0;
      for (Int32 k = 0; k < 8; ++k) {
        if (k == 0 || filter.MayHold(q.bytes[k], q.keys[k])) {
          q.hashes[k] = cellHash(q.keys[k]);
          q.hashed |= 1u << k;
          grid.Prefetch(q.hashes[k]);
        }
      }
    };
    const auto approach = [&](const Pending& q) {
      for (UInt32 bits = q.hashed; bits != 0; bits &= bits - 1) {
        const Int32 j = grid.FirstIndex(q.hashes[__builtin_ctz(bits)]);
        if (j < 0) continue;
        __builtin_prefetch(&points[j]);
        __builtin_prefetch(&next[static_cast<size_t>(j)]);
      }
    };
    for (size_t k = 0; k < kCell && k < m; ++k) locate(pointAt(k), ring[k]);
    for (size_t k = 0; k < kAhead && k < m; ++k) prepare(ring[k]);
    for (size_t k = 0; k < kNear && k < m; ++k) approach(ring[k]);
    for (size_t s = 0; s < m; ++s) {
      const size_t i = pointAt(s);
      Pending& q = ring[s % kCell];
      const Vector& p = points[i];
      Int32 found = -1;
      for (Int32 k = 0; k < 8 && found < 0; ++k) {
        if (!filter.MayHold(q.bytes[k], q.keys[k])) continue;
        if ((q.hashed & (1u << k)) == 0) q.hashes[k] = cellHash(q.keys[k]);
        for (Int32 j = slotOf(q.keys[k], q.hashes[k]).index; j >= 0; j = next[static_cast<size_t>(j)]) {
          if (Dist2(points[j], p) <= t2) {
            found = j;
            break;
          }
        }
      }
      remap[i] = found;
      if (found < 0) {
        filter.Add(q.bytes[0], q.keys[0]);
        IndexTable::Slot& head = slotOf(q.keys[0], q.hashes[0]);
        next[i] = head.index;
        if (head.index >= 0) {
          head.index = static_cast<Int32>(i);  // the same cell, so the same tag
        } else {
          grid.Add(head, static_cast<Int32>(i), q.hashes[0]);
        }
      }
      if (s + kCell < m) locate(pointAt(s + kCell), q);
      if (s + kAhead < m) prepare(ring[(s + kAhead) % kCell]);
      if (s + kNear < m) approach(ring[(s + kNear) % kCell]);
    }
  }
  // Numbers in point order: a kept point takes the next, a joined one its kept point's (an
  // earlier point, numbered already).
  Int32 kept = 0;
  for (size_t i = 0, s = 0; i < n; ++i) {
    if (!all && (s == m || static_cast<size_t>(crowded[s]) != i)) {
      remap[i] = kept++;
    } else {
      ++s;
      const Int32 j = remap[i];
      remap[i] = j < 0 ? kept++ : remap[static_cast<size_t>(j)];
    }
  }
  // Kept points move to the front in order: a point is kept where its number is the next one.
  // Every point is written to the next place, which only a kept point leaves behind: a store to
  // one place costs less than a branch that the pattern of kept points cannot predict.
  if (kept != static_cast<Int32>(n)) {
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
      const Vector p = points[i];
      const size_t keep = remap[i] == static_cast<Int32>(at) ? 1 : 0;
      points[at] = p;
      at += keep;
    }
  }
  return kept;
}

Int32 WeldPoints(Vector* points, Int32 pointCount, MeshPoly* polygons, Int32 polygonCount,
                 Float64 tolerance, Bool weld, Bool dropUnused) {
  const size_t n = static_cast<size_t>(std::max(pointCount, 0));
  const size_t polys = static_cast<size_t>(std::max(polygonCount, 0));
  const Bool exact = weld && !(tolerance > 0.0);
  // Polygons as the builder fills them name every point once, in corner order, and so use every
  // point. Which of them are triangles is noted for the exact weld, which renumbers them in place.
  Scratch<UInt64> triangles(exact ? (polys + 63) / 64 : 0, 0);
  size_t inOrder = 0, named = 0;
  while (inOrder < polys && InCornerOrder(polygons[inOrder], named)) {
    const Bool triangle = polygons[inOrder].IsTriangle();
    if (exact && triangle) triangles[inOrder / 64] |= UInt64(1) << (inOrder % 64);
    named += triangle ? 3 : 4;
    ++inOrder;
  }
  const Bool cornerOrder = inOrder == polys && named == n;
  if (exact && cornerOrder) {
    // Each polygon takes its corners' numbers once its last corner is welded: no array of numbers
    // as long as the points, and the kept points go to the front of the points. Should the weld
    // run out of memory, the points overwritten are made again from the kept points their
    // polygons name, and the polygons written so far from their corner counts. A point that
    // differs from its kept point only in the sign of a zero is noted as it is read, to be put
    // back then (rare: a note costs little).
    KeptInFront kept{points};
    std::vector<std::pair<size_t, Vector>> signedZeros;
    size_t v = 0;
    Int32 k = 0;
    Int32 got[4];
    try {
      WeldExact(points, n, kept, [&](size_t i, Int32 number) {
        if (std::memcmp(&points[i], &points[number], sizeof(Vector)) != 0)
          signedZeros.emplace_back(i, points[i]);
        got[k++] = number;
        if (k < Corners(polygons[v])) return;
        polygons[v++] = MeshPoly{got[0], got[1], got[2], got[k - 1]};
        k = 0;
      });
    } catch (...) {
      // Going down from the last corner read, each takes the kept point its number names: a
      // number is at most its corner's index, so that point is not yet put back. Nothing is
      // allocated here.
      Int32 f = 0;
      for (size_t u = 0; u < v; ++u) f += (triangles[u / 64] >> (u % 64)) & 1 ? 3 : 4;
      const size_t front = kept.size();
      const auto putBack = [&](size_t j, Int32 number) {
        if (j < front) points[j] = points[static_cast<size_t>(number)];
      };
      for (Int32 m = k; m-- > 0;) putBack(static_cast<size_t>(f + m), got[m]);
      for (size_t u = v; u-- > 0;) {
        const Int32 count = (triangles[u / 64] >> (u % 64)) & 1 ? 3 : 4;
        f -= count;
        for (Int32 m = count; m-- > 0;) putBack(static_cast<size_t>(f + m), polygons[u][m]);
      }
      for (const auto& [j, p] : signedZeros) points[j] = p;
      for (size_t u = 0; u < v; ++u) {
        const Bool triangle = (triangles[u / 64] >> (u % 64)) & 1;
        polygons[u] = MeshPoly{f, f + 1, f + 2, triangle ? f + 2 : f + 3};
        f += triangle ? 3 : 4;
      }
      throw;
    }
    return static_cast<Int32>(kept.size());
  }
  // remap[i]: the number of the kept point that point i becomes, kept points numbered in their
  // order (a kept point gets the next number).
  Scratch<Int32> remap(n);
  Int32 kept = 0;
  if (!weld) {
    for (size_t i = 0; i < n; ++i) remap[i] = static_cast<Int32>(i);
    kept = static_cast<Int32>(n);
  } else if (exact && RepeatsNearby(points, n)) {
    Scratch<Vector> keptPoints;
    keptPoints.reserve(std::min(n, std::max<size_t>(4096, n / 4)));
    WeldExact(points, n, keptPoints, [&](size_t i, Int32 number) { remap[i] = number; });
    std::copy(keptPoints.begin(), keptPoints.end(), points);
    kept = static_cast<Int32>(keptPoints.size());
  } else if (exact) {
    kept = WeldExactBySort(points, n, remap);
  } else {
    kept = WeldWithin(points, n, tolerance, remap);
  }
  if (cornerOrder) {
    size_t f = 0;
    for (size_t v = 0; v < polys; ++v) {
      MeshPoly& p = polygons[v];
      const Bool triangle = p.IsTriangle();
      p = MeshPoly{remap[f], remap[f + 1], remap[f + 2], remap[f + (triangle ? 2 : 3)]};
      f += triangle ? 3 : 4;
    }
    return kept;
  }
  // Otherwise the corners take their points' numbers, and with dropUnused a number that a corner
  // takes is marked in the top bit of remap's entry of that number (indices stay below it).
  constexpr UInt32 kUsed = 0x80000000u;
  for (size_t v = 0; v < polys; ++v)
    for (Int32 k = 0; k < 4; ++k) {
      Int32& corner = polygons[v][k];
      corner = static_cast<Int32>(static_cast<UInt32>(remap[static_cast<size_t>(corner)]) & ~kUsed);
      if (dropUnused) {
        Int32& mark = remap[static_cast<size_t>(corner)];
        mark = static_cast<Int32>(static_cast<UInt32>(mark) | kUsed);
      }
    }
  if (!dropUnused) return kept;
  // The used kept points move to the front in order, and the corners take their final numbers.
  Int32 used = 0;
  for (Int32 o = 0; o < kept; ++o) {
    Int32& r = remap[static_cast<size_t>(o)];
    if ((static_cast<UInt32>(r) & kUsed) == 0) {
      r = -1;
      continue;
    }
    if (used != o) points[used] = points[o];
    r = used++;
  }
  if (used == kept) return kept;
  for (size_t v = 0; v < polys; ++v)
    for (Int32 k = 0; k < 4; ++k) polygons[v][k] = remap[static_cast<size_t>(polygons[v][k])];
  return used;
}

Int32 RemoveDegenerate(MeshPoly* polygons, Int32 polygonCount, const CornerArrays& corners) {
  CornerMover mover(corners);
  Int32 out = 0;
  constexpr Int32 kTriangle[4] = {0, 1, 2, 2};
  for (Int32 i = 0; i < polygonCount; ++i) {
    const MeshPoly p = polygons[i];
    // Most polygons have distinct corners: they keep them, and a triangle's fourth corner record
    // repeats its third.
    const Bool triangle = p.IsTriangle();
    if (p.a != p.b && p.a != p.c && p.b != p.c && (triangle || (p.d != p.a && p.d != p.b))) {
      if (out != i) {
        polygons[out] = p;
        mover.Move(out, i, triangle ? kTriangle : kIdentity);
      } else if (triangle) {
        mover.RepeatThird(i);
      }
      ++out;
      continue;
    }
    // Distinct corners in order; a quadrangle with one repeated corner becomes a triangle.
    Int32 distinct[4];
    Int32 corner[4];
    Int32 count = 0;
    for (Int32 k = 0; k < Corners(p); ++k) {
      Bool seen = false;
      for (Int32 j = 0; j < count; ++j) seen = seen || distinct[j] == p[k];
      if (seen) continue;
      distinct[count] = p[k];
      corner[count++] = k;
    }
    if (count < 3) continue;
    if (count == 3) {
      distinct[3] = distinct[2];
      corner[3] = corner[2];
    }
    polygons[out] = MeshPoly{distinct[0], distinct[1], distinct[2], distinct[3]};
    if (out != i || !std::equal(corner, corner + 4, kIdentity)) mover.Move(out, i, corner);
    ++out;
  }
  return out;
}

Int32 Untriangulate(const Vector* points, MeshPoly* polygons, Int32 polygonCount,
                    Bool limitAngle, Float64 maxAngle, const CornerArrays& corners) {
  const size_t n = static_cast<size_t>(std::max(polygonCount, 0));
  size_t triangles = 0;
  for (size_t i = 0; i < n; ++i) triangles += polygons[i].IsTriangle() ? 1 : 0;
  if (triangles < 2) return polygonCount;
  // Directed edges of the triangles; -2 marks an edge used twice in one direction, which is not
  // joined.
  EdgeTable owner(triangles * 3);
  for (size_t i = 0; i < n; ++i) {
    const MeshPoly& p = polygons[i];
    if (!p.IsTriangle()) continue;
    for (Int32 k = 0; k < 3; ++k) {
      Bool inserted = false;
      Int32& v = owner.FindOrInsert(EdgeKey(p[k], p[(k + 1) % 3]), static_cast<Int32>(i), inserted);
      if (!inserted) v = -2;
    }
  }
  CornerMover mover(corners);
  const Float64 minCos = std::cos(maxAngle);
  // Set for every polygon already written: a triangle is joined with a later one only, so no
  // polygon is written twice and every source lies at or after the place it is written to.
  std::vector<char> done(n, 0);
  Int32 out = 0;
  for (size_t i = 0; i < n; ++i) {
    if (done[i]) continue;
    done[i] = 1;
    const MeshPoly t = polygons[i];
    const Int32 ti = static_cast<Int32>(i);
    Bool joined = false;
    for (Int32 k = 0; k < 3 && t.IsTriangle() && !joined; ++k) {
      const Int32 x = t[k], y = t[(k + 1) % 3], z = t[(k + 2) % 3];
      const Int32 u = owner.Find(EdgeKey(y, x));
      if (u < 0 || done[static_cast<size_t>(u)]) continue;
      const MeshPoly& o = polygons[u];
      Int32 w = -1;
      for (Int32 j = 0; j < 3; ++j)
        if (o[j] != x && o[j] != y) w = j;
      if (w < 0 || o[w] == z) continue;
      if (limitAngle) {
        const Vector a = Normal(points, t), b = Normal(points, o);
        if (a.x * b.x + a.y * b.y + a.z * b.z < minCos) continue;
      }
      done[static_cast<size_t>(u)] = 1;
      // The triangle x, y, z with x-y replaced by x-w-y: x, w, y, z.
      const MeshPoly quad{x, o[w], y, z};
      const Int32 from[4] = {ti, u, ti, ti};
      const Int32 corner[4] = {k, w, (k + 1) % 3, (k + 2) % 3};
      mover.Move(out, from, corner);
      polygons[out] = quad;
      joined = true;
    }
    if (!joined) {
      if (out != ti) mover.Move(out, ti, kIdentity);
      polygons[out] = t;
    }
    ++out;
  }
  return out;
}

void AlignNormals(MeshPoly* polygons, Int32 polygonCount, Int32 pointCount,
                  const CornerArrays& corners) {
  const size_t n = static_cast<size_t>(std::max(polygonCount, 0));
  // The polygons as the builder fills them name their points in corner order, each once: they
  // share no edge and are left as they are, without counting what serves each point.
  size_t inOrder = 0, named = 0;
  while (inOrder < n && InCornerOrder(polygons[inOrder], named)) named += Corners(polygons[inOrder++]);
  if (inOrder == n) return;
  // Only an edge whose two points both serve more than one corner can be shared.
  Scratch<unsigned char> uses(static_cast<size_t>(std::max(pointCount, 0)), 0);
  Bool shared = false;
  for (size_t i = 0; i < n; ++i)
    for (Int32 k = 0; k < Corners(polygons[i]); ++k) {
      unsigned char& u = uses[static_cast<size_t>(polygons[i][k])];
      if (u < 2 && ++u == 2) shared = true;
    }
  if (!shared) return;
  const auto candidate = [&](Int32 a, Int32 b) {
    return uses[static_cast<size_t>(a)] > 1 && uses[static_cast<size_t>(b)] > 1;
  };
  size_t edges = 0;
  for (size_t i = 0; i < n; ++i) {
    const MeshPoly& p = polygons[i];
    const Int32 c = Corners(p);
    for (Int32 k = 0; k < c; ++k) edges += candidate(p[k], p[(k + 1) % c]) ? 1 : 0;
  }
  if (edges == 0) return;
  // Undirected edges to the polygons that use them (at most two are followed).
  EdgeTable edgeIndex(edges);
  std::vector<std::pair<Int32, Int32>> users;
  users.reserve(edges);
  const auto edgeOf = [&](Int32 a, Int32 b) -> std::pair<Int32, Int32>& {
    Bool inserted = false;
    const Int32 slot = edgeIndex.FindOrInsert(EdgeKey(std::min(a, b), std::max(a, b)),
                                              static_cast<Int32>(users.size()), inserted);
    if (inserted) users.emplace_back(-1, -1);
    return users[static_cast<size_t>(slot)];
  };
  for (size_t i = 0; i < n; ++i) {
    const MeshPoly& p = polygons[i];
    const Int32 c = Corners(p);
    for (Int32 k = 0; k < c; ++k) {
      if (!candidate(p[k], p[(k + 1) % c])) continue;
      std::pair<Int32, Int32>& use = edgeOf(p[k], p[(k + 1) % c]);
      if (use.first < 0) use.first = static_cast<Int32>(i);
      else if (use.second < 0 && use.first != static_cast<Int32>(i)) use.second = static_cast<Int32>(i);
    }
  }
  // Whether polygon i runs from a to b along one of its edges.
  const auto runs = [&](Int32 i, Int32 a, Int32 b) {
    const MeshPoly& p = polygons[i];
    const Int32 c = Corners(p);
    for (Int32 k = 0; k < c; ++k)
      if (p[k] == a && p[(k + 1) % c] == b) return true;
    return false;
  };
  CornerMover mover(corners);
  constexpr Int32 kTurnTriangle[4] = {0, 2, 1, 1};
  constexpr Int32 kTurnQuad[4] = {0, 3, 2, 1};
  std::vector<char> done(n, 0);
  std::vector<Int32> queue;
  for (size_t start = 0; start < n; ++start) {
    if (done[start]) continue;
    done[start] = 1;
    queue.assign(1, static_cast<Int32>(start));
    for (size_t q = 0; q < queue.size(); ++q) {
      const Int32 i = queue[q];
      const MeshPoly p = polygons[i];
      const Int32 c = Corners(p);
      for (Int32 k = 0; k < c; ++k) {
        const Int32 a = p[k], b = p[(k + 1) % c];
        if (!candidate(a, b)) continue;
        const std::pair<Int32, Int32> use = edgeOf(a, b);
        const Int32 other = use.first == i ? use.second : use.first;
        if (other < 0 || done[static_cast<size_t>(other)]) continue;
        done[static_cast<size_t>(other)] = 1;
        if (runs(other, a, b)) {
          // Same direction along the shared edge: the neighbour faces the other way; reverse it.
          MeshPoly& o = polygons[other];
          if (o.IsTriangle()) {
            std::swap(o.b, o.c);
            o.d = o.c;
            mover.Move(other, other, kTurnTriangle);
          } else {
            std::swap(o.b, o.d);
            mover.Move(other, other, kTurnQuad);
          }
        }
        queue.push_back(other);
      }
    }
  }
}

}  // namespace host
