// tolvek_Map: a chained hash map keyed by a String or an Int32.
//
// The layout is deliberate and callers may rely on it: a key lands in bucket (hash % bucketCount),
// new entries are appended at the tail of their chain, the table grows (4, then x3/2) just before
// a new key would make count exceed bucketCount, and growth relinks entries by their stored hash
// in bucket order, so entries sharing a chain keep their relative order. Walking the map means
// buckets in index order, each chain head to tail; that is also the order of the iterator.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "tolvek_AllocFailure.h"
#include "tolvek_Hash.h"

// Hash and equality per key type. Int32 keys are handled here; String keys in tolvek_StringKey.h.
template <typename K>
struct tolvek_KeyTraits;

template <>
struct tolvek_KeyTraits<std::int32_t> {
  static std::uint64_t Hash(std::int32_t key) { return HashIntKey(key); }
  static bool Equal(std::int32_t a, std::int32_t b) { return a == b; }
};

template <typename K, typename V>
struct tolvek_MapEntry {
  K key;
  V value;
  std::uint64_t hash;  // kept so that growth never hashes a key again
  tolvek_MapEntry* next;
};

template <typename K, typename V, typename Traits = tolvek_KeyTraits<K>>
class tolvek_Map {
 public:
  using Entry = tolvek_MapEntry<K, V>;

  tolvek_Map() = default;
  tolvek_Map(const tolvek_Map& other) { *this = other; }
  tolvek_Map(tolvek_Map&& other) noexcept { Steal(other); }
  ~tolvek_Map() { Clear(); }

  // Copies the other map chain by chain into the same bucket indices, so the copy has the same
  // bucket count and the same chain order as its source.
  tolvek_Map& operator=(const tolvek_Map& other) {
    if (this == &other) return *this;
    Clear();
    if (other._bucketCount == 0) return *this;
    _buckets = tolvek_AllocationFails() ? nullptr : tolvek_Checked(new (std::nothrow) Entry*[other._bucketCount]());
    if (!_buckets) return *this;
    _bucketCount = other._bucketCount;
    for (std::uint32_t i = 0; i < other._bucketCount; ++i) {
      Entry** tail = &_buckets[i];
      for (const Entry* src = other._buckets[i]; src; src = src->next) {
        Entry* copy = tolvek_AllocationFails()
                          ? nullptr
                          : tolvek_Checked(new (std::nothrow) Entry{src->key, src->value, Traits::Hash(src->key), nullptr});
        if (!copy) continue;
        *tail = copy;
        tail = &copy->next;
        ++_count;
      }
    }
    return *this;
  }

  tolvek_Map& operator=(tolvek_Map&& other) noexcept {
    if (this != &other) {
      Clear();
      Steal(other);
    }
    return *this;
  }

  // The matching entry, or null. A map without buckets answers without hashing.
  Entry* Find(const K& key) const {
    if (!_buckets) return nullptr;
    const std::uint64_t hash = Traits::Hash(key);
    for (Entry* e = _buckets[hash % _bucketCount]; e; e = e->next) {
      if (Traits::Equal(e->key, key)) return e;
    }
    return nullptr;
  }

  // The matching entry, or a new one holding a copy of the key and a value-initialised value
  // (inserted is then true). Null only when memory runs out.
  Entry* FindOrInsert(const K& key, bool& inserted) {
    inserted = false;
    const std::uint64_t hash = Traits::Hash(key);
    if (_buckets) {
      for (Entry* e = _buckets[hash % _bucketCount]; e; e = e->next) {
        if (Traits::Equal(e->key, key)) return e;
      }
    }
    if (_count >= _bucketCount) {  // above it only after a growth that ran out of memory
      const std::uint32_t grown = _bucketCount == 0 ? 4u : _bucketCount * 3u / 2u;
      // A failed growth leaves the old table in use; without any table nothing can be stored.
      if (!Resize(grown) && !_buckets) return nullptr;
    }
    Entry* entry = tolvek_AllocationFails() ? nullptr : tolvek_Checked(new (std::nothrow) Entry{key, V(), hash, nullptr});
    if (!entry) return nullptr;
    Link(entry);
    ++_count;
    inserted = true;
    return entry;
  }

  // Destroys every entry and the bucket array; the map is as new afterwards.
  void Clear() {
    DestroyEntries();
    delete[] _buckets;
    _buckets = nullptr;
    _bucketCount = 0;
  }

  // Destroys every entry but keeps the bucket array and its size.
  void Reset() { DestroyEntries(); }

  std::uint32_t GetCount() const { return _count; }
  std::uint32_t GetBucketCount() const { return _bucketCount; }
  // Head of a bucket's chain; null for an empty bucket or an index outside the table.
  Entry* GetBucket(std::uint32_t index) const {
    return (_buckets && index < _bucketCount) ? _buckets[index] : nullptr;
  }

  // Walks the entries in bucket order, each chain from head to tail.
  template <typename E>
  class Iter {
   public:
    Iter(const tolvek_Map* map, std::uint32_t bucket, E* entry) : _map(map), _bucket(bucket), _entry(entry) {
      SkipEmpty();
    }
    E& operator*() const { return *_entry; }
    E* operator->() const { return _entry; }
    Iter& operator++() {
      _entry = _entry->next;
      if (!_entry) {
        ++_bucket;
        SkipEmpty();
      }
      return *this;
    }
    bool operator==(const Iter& o) const { return _entry == o._entry; }
    bool operator!=(const Iter& o) const { return _entry != o._entry; }

   private:
    void SkipEmpty() {
      while (!_entry && _bucket < _map->_bucketCount) {
        _entry = _map->_buckets[_bucket];
        if (!_entry) ++_bucket;
      }
    }
    const tolvek_Map* _map;
    std::uint32_t _bucket;
    E* _entry;
  };
  using iterator = Iter<Entry>;
  using const_iterator = Iter<const Entry>;

  iterator begin() { return iterator(this, 0, nullptr); }
  iterator end() { return iterator(this, _bucketCount, nullptr); }
  const_iterator begin() const { return const_iterator(this, 0, nullptr); }
  const_iterator end() const { return const_iterator(this, _bucketCount, nullptr); }

 private:
  void Steal(tolvek_Map& other) {
    _count = other._count;
    _bucketCount = other._bucketCount;
    _buckets = other._buckets;
    other._count = 0;
    other._bucketCount = 0;
    other._buckets = nullptr;
  }

  // Appends the entry at the tail of its bucket's chain.
  void Link(Entry* entry) {
    Entry** tail = &_buckets[entry->hash % _bucketCount];
    while (*tail) tail = &(*tail)->next;
    *tail = entry;
  }

  bool Resize(std::uint32_t newCount) {
    Entry** fresh = tolvek_AllocationFails() ? nullptr : tolvek_Checked(new (std::nothrow) Entry*[newCount]());
    if (!fresh) return false;
    Entry** old = _buckets;
    const std::uint32_t oldCount = _bucketCount;
    _buckets = fresh;
    _bucketCount = newCount;
    for (std::uint32_t i = 0; i < oldCount; ++i) {
      Entry* e = old[i];
      while (e) {
        Entry* next = e->next;
        e->next = nullptr;
        Link(e);
        e = next;
      }
    }
    delete[] old;
    return true;
  }

  void DestroyEntries() {
    for (std::uint32_t i = 0; i < _bucketCount; ++i) {
      Entry* e = _buckets[i];
      while (e) {
        Entry* next = e->next;
        delete e;
        e = next;
      }
      _buckets[i] = nullptr;
    }
    _count = 0;
  }

  std::uint32_t _count = 0;
  std::uint32_t _bucketCount = 0;
  Entry** _buckets = nullptr;
};
