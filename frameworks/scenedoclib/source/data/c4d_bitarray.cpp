// BitArray and FixedBitArray: the bit operations.
#include "c4d_bitarray.h"

#include <climits>
#include <cstring>

#include "c4d_debug.h"
#include "c4d_memory.h"

namespace scenedoc {
namespace {

// Implements two bit sets over 32-bit words that count their set bits on each change, so the
// number is known without a scan. BitArray resizes itself: Set and SetRange call Resize for a bit
// above _highestBit, and Clear calls it again once that bit is gone. FixedBitArray gets its size
// from Init and ignores bits outside it. Both depend on AllocWords returning zeroed words, since
// fresh words are taken as cleared bits.
constexpr Int32 kDefaultGrowthBlock = 64;

UInt32* AllocWords(Int64 n) {
  auto* words = static_cast<UInt32*>(MemAllocClear(n * Int64(sizeof(UInt32))));
  if (!words) SCENEDOC_DEBUGSTOP("c4d_bitarray");
  return words;
}

// A new copy of count words (null for none); false when memory runs out.
Bool CopyWords(const UInt32* words, Int32 count, UInt32*& copy) {
  copy = nullptr;
  if (count <= 0) return true;
  copy = AllocWords(count);
  if (!copy) return false;
  std::memcpy(copy, words, size_t(count) * sizeof(UInt32));
  return true;
}

}  // namespace

// --- BitArray

BitArray::BitArray() = default;

BitArray::~BitArray() { MemFree(_words); }

void BitArray::Reset() {
  MemFree(_words);
  _setCount = 0;
  _wordCount = 0;
  _highestWord = 0;
  // With -1 here the next Set of a valid bit counts as above the highest and goes through Resize,
  // so the missing words are not touched.
  _highestBit = -1;
}

void BitArray::FreeAll() {
  Reset();
  _growthBlock = kDefaultGrowthBlock;
}

// At least 1, because Resize divides by the block.
void BitArray::SetGrowthBlock(Int32 n) { _growthBlock = n <= 0 ? 1 : n; }

Bool BitArray::Resize(Int32 word) {
  // word + 1 raised to the next multiple of the growth block.
  const Int64 block = _growthBlock;
  // With a block of 64, word 63 gives 64 words and word 64 gives 128.
  const Int64 count = block * ((Int64(word) + block) / block);
  if (count > INT32_MAX) return false;
  if (count == _wordCount) return true;
  UInt32* words = AllocWords(count);
  if (!words) return false;
  // When shrinking, the words past the new count are dropped; when growing, the added ones stay
  // zero.
  const Int64 keep = count < _wordCount ? count : _wordCount;
  if (keep > 0) std::memcpy(words, _words, size_t(keep) * sizeof(UInt32));
  MemFree(_words);
  _words = words;
  _wordCount = Int32(count);
  return true;
}

Bool BitArray::Set(Int32 b) {
  if (b < 0) return false;
  const Int32 w = b / 32;
  const UInt32 mask = UInt32(1) << (b % 32);
  if (b > _highestBit) {
    // Resize comes before the fields change, so a failure leaves the array as it was. Bits above
    // _highestBit are zero, which is why the count rises without a test.
    if (!Resize(w)) return false;
    _highestBit = b;
    _highestWord = w;
    _words[w] |= mask;
    ++_setCount;
    return true;
  }
  if (_words[w] & mask) return true;
  _words[w] |= mask;
  ++_setCount;
  return true;
}

Bool BitArray::Clear(Int32 b) {
  if (b < 0 || b > _highestBit) return true;
  const Int32 w = b / 32;
  const UInt32 mask = UInt32(1) << (b % 32);
  if (!(_words[w] & mask)) return true;
  _words[w] &= ~mask;
  --_setCount;
  if (b != _highestBit) return true;
  // Looks downwards for the next set bit. With bits 5 and 70 set, clearing 70 passes the empty
  // words 2 and 1 and finds bit 5 in word 0.
  for (Int32 i = _highestWord; i >= 0; --i) {
    if (_words[i] == 0) continue;
    Int32 bit = 31;
    while (!(_words[i] & (UInt32(1) << bit))) --bit;
    _highestWord = i;
    _highestBit = i * 32 + bit;
    break;
  }
  // Shrinking needs a new block as well, so false here means the bit is already cleared but the
  // larger array was kept.
  return Resize(_highestWord);
}

Bool BitArray::SetRange(Int32 first, Int32 last) {
  if (first < 0) return false;
  if (first > last) return true;
  if (last > _highestBit) {
    if (!Resize(last / 32)) return false;
    _highestBit = last;
    _highestWord = last / 32;
  }
  for (Int32 w = first / 32; w <= last / 32; ++w) {
    const Int32 lo = w == first / 32 ? first % 32 : 0;
    const Int32 hi = w == last / 32 ? last % 32 : 31;
    // For bits 30 to 35 the masks are bits 30-31 of word 0 and bits 0-3 of word 1. A high end of
    // 31 is handled apart, since shifting a 32-bit value by 32 is undefined.
    const UInt32 mask = (hi == 31 ? ~UInt32(0) : ((UInt32(1) << (hi + 1)) - 1)) & ~((UInt32(1) << lo) - 1);
    // Counts just the bits that are still clear, so overlapping ranges do not count twice.
    _setCount += __builtin_popcount(mask & ~_words[w]);
    _words[w] |= mask;
  }
  return true;
}

Bool BitArray::SetAllUpTo(Int32 last) {
  // Also puts the growth block back to its default.
  FreeAll();
  if (last < 0) return true;
  return SetRange(0, last);
}

Bool BitArray::IsSet(Int32 b) const {
  if (b < 0 || b > _highestBit || b / 32 >= _wordCount) return false;
  return (_words[b / 32] >> (b % 32)) & 1;
}

Bool BitArray::CopyTo(BitArray* dest) const {
  if (!dest) return false;
  if (dest == this) return true;
  UInt32* words = nullptr;
  // Copied before dest is touched, so dest keeps its bits when memory runs out.
  if (!CopyWords(_words, _wordCount, words)) return false;
  MemFree(dest->_words);
  dest->_words = words;
  dest->_growthBlock = _growthBlock;
  dest->_setCount = _setCount;
  dest->_wordCount = _wordCount;
  dest->_highestWord = _highestWord;
  dest->_highestBit = _highestBit;
  return true;
}

// --- FixedBitArray

FixedBitArray::FixedBitArray() = default;

FixedBitArray::~FixedBitArray() { Free(); }

void FixedBitArray::Free() {
  MemFree(_words);
  _setCount = 0;
  _bitCount = 0;
  _wordCount = 0;
}

Bool FixedBitArray::Init(Int32 n) {
  Free();
  if (n < 0) return false;
  // Rounds up, so 33 bits take 2 words; the 64-bit sum cannot overflow for n near INT32_MAX.
  const Int32 words = Int32((Int64(n) + 31) / 32);
  if (words > 0) {
    _words = AllocWords(words);
    if (!_words) return false;
  }
  // Set only after the allocation, so a failed Init leaves an array of no bits.
  _bitCount = n;
  _wordCount = words;
  return true;
}

void FixedBitArray::Set(Int32 b) {
  // Outside the bits nothing happens rather than writing past the words.
  if (b < 0 || b >= _bitCount) return;
  const UInt32 mask = UInt32(1) << (b % 32);
  if (_words[b / 32] & mask) return;
  _words[b / 32] |= mask;
  ++_setCount;
}

void FixedBitArray::Clear(Int32 b) {
  if (b < 0 || b >= _bitCount) return;
  const UInt32 mask = UInt32(1) << (b % 32);
  if (!(_words[b / 32] & mask)) return;
  _words[b / 32] &= ~mask;
  --_setCount;
}

Bool FixedBitArray::IsSet(Int32 b) const {
  if (b < 0 || b >= _bitCount) return false;
  return (_words[b / 32] >> (b % 32)) & 1;
}

void FixedBitArray::SelectAll() {
  if (_setCount == _bitCount) return;
  // Also sets the spare bits of the last word, 31 of them for 33 bits. The accessors refuse
  // positions from _bitCount on, and the count is taken from _bitCount for the same reason.
  if (_wordCount > 0) std::memset(_words, 0xFF, size_t(_wordCount) * sizeof(UInt32));
  _setCount = _bitCount;
}

void FixedBitArray::DeselectAll() {
  if (_setCount == 0) return;
  if (_wordCount > 0) std::memset(_words, 0, size_t(_wordCount) * sizeof(UInt32));
  _setCount = 0;
}

Bool FixedBitArray::CopyTo(FixedBitArray* dest) const {
  if (!dest) return false;
  if (dest == this) return true;
  UInt32* words = nullptr;
  // An array of no bits copies to null words with success, so the result and not the pointer tells
  // a failure.
  if (!CopyWords(_words, _wordCount, words)) return false;
  MemFree(dest->_words);
  dest->_words = words;
  dest->_setCount = _setCount;
  dest->_bitCount = _bitCount;
  dest->_wordCount = _wordCount;
  return true;
}

}  // namespace scenedoc
