// Bit sets of the geometry kinds: BitArray grows in blocks of words and keeps its set-bit count
// and highest set bit; FixedBitArray has a fixed number of bits. Both have a stored form.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;

class BitArray {
 public:
  BitArray();
  ~BitArray();
  BitArray(const BitArray&) = delete;
  BitArray& operator=(const BitArray&) = delete;

  // Frees the words and resets to empty (growth block 64 again).
  void FreeAll();
  // Words added at a time; 0 is taken as 1.
  void SetGrowthBlock(Int32 n);

  // False when memory fails (the array is then unchanged) or b is negative.
  Bool Set(Int32 b);
  Bool Clear(Int32 b);
  Bool SetRange(Int32 first, Int32 last);
  Bool SetAllUpTo(Int32 last);
  Bool IsSet(Int32 b) const;
  Bool CopyTo(BitArray* dest) const;

  Bool Write(HyperFile* hf) const;
  // Any failure leaves the array empty and gives false.
  Bool Read(HyperFile* hf);

  Int32 GetGrowthBlock() const { return _growthBlock; }
  Int32 GetSetCount() const { return _setCount; }
  Int32 GetWordCount() const { return _wordCount; }
  const UInt32* GetWords() const { return _words; }
  Int32 GetHighestWord() const { return _highestWord; }
  Int32 GetHighestBit() const { return _highestBit; }

 private:
  Bool Resize(Int32 word);
  void Reset();

  Int32 _growthBlock = 64;
  Int32 _setCount = 0;
  Int32 _wordCount = 0;
  UInt32* _words = nullptr;
  Int32 _highestWord = 0;
  Int32 _highestBit = -1;
};

class FixedBitArray {
 public:
  FixedBitArray();
  ~FixedBitArray();
  FixedBitArray(const FixedBitArray&) = delete;
  FixedBitArray& operator=(const FixedBitArray&) = delete;

  void Free();
  // n cleared bits; false when memory fails or n is negative.
  Bool Init(Int32 n);
  // No range check: b must lie below the bit count.
  void Set(Int32 b);
  void Clear(Int32 b);
  Bool IsSet(Int32 b) const;
  void SelectAll();
  void DeselectAll();
  Bool CopyTo(FixedBitArray* dest) const;

  Bool Write(HyperFile* hf) const;
  // Any failure leaves the array empty and gives false.
  Bool Read(HyperFile* hf);

  Int32 GetSetCount() const { return _setCount; }
  Int32 GetBitCount() const { return _bitCount; }
  Int32 GetWordCount() const { return _wordCount; }
  const UInt32* GetWords() const { return _words; }

 private:
  Int32 _setCount = 0;
  Int32 _bitCount = 0;
  Int32 _wordCount = 0;
  UInt32* _words = nullptr;
};

// Reads the stored words of a bit set: an Int32 array from file version 11600 on, a memory block
// of little-endian words before. The count found must be exactly wordCount. words gets a new
// block (MemAlloc) on success and stays null on failure.
Bool ReadBitArrayWords(HyperFile* hf, Int32 wordCount, UInt32*& words);

}  // namespace scenedoc
