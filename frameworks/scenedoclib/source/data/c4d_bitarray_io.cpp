// Stored forms of BitArray and FixedBitArray. The readers check the stored counters against each
// other, against the words and against what is left of the file before they allocate anything.
#include "c4d_bitarray.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {
namespace {

// The smallest the word array can take in the file: the Int32 count item, the typed-array
// tag and header, or a memory item, plus four bytes a word.
constexpr Int64 kWordBytes = 4;

// A growth block larger than this would make the next Set allocate gigabytes; none is ever
// written by the library.
constexpr UInt32 kMaxGrowthBlock = 1u << 20;

Int64 CountBits(const UInt32* words, Int64 n) {
  Int64 bits = 0;
  for (Int64 i = 0; i < n; ++i) bits += __builtin_popcount(words[i]);
  return bits;
}

}  // namespace

Bool ReadBitArrayWords(HyperFile* hf, Int32 wordCount, UInt32*& words) {
  words = nullptr;
  if (wordCount < 0 || Int64(wordCount) * kWordBytes > hf->GetBytesLeft())
    return hf->Fail(HYPERFILE_ERROR_FORMAT);
  if (hf->IsBeforeVersion11600()) {
    void* block = nullptr;
    Int64 size = 0;
    if (!hf->ReadMemoryInt32(block, size)) return false;
    if (size != Int64(wordCount) * kWordBytes) {
      MemFree(block);
      return hf->Fail(HYPERFILE_ERROR_FORMAT);
    }
    words = static_cast<UInt32*>(block);
    return true;
  }
  Int32* values = nullptr;
  Int32 count = 0;
  if (!hf->ReadInt32Array(values, count)) return false;
  if (count != wordCount) {
    MemFree(values);
    return hf->Fail(HYPERFILE_ERROR_FORMAT);
  }
  words = reinterpret_cast<UInt32*>(values);
  return true;
}

Bool BitArray::Write(HyperFile* hf) const {
  if (!hf) return false;
  if (!hf->WriteUInt32(UInt32(_growthBlock)) || !hf->WriteUInt32(UInt32(_setCount)) ||
      !hf->WriteUInt32(UInt32(_highestWord)) || !hf->WriteUInt32(UInt32(_wordCount)) ||
      !hf->WriteInt32(_highestBit))
    return false;
  if (_wordCount == 0) return true;
  return hf->WriteInt32Array(reinterpret_cast<const Int32*>(_words), _wordCount);
}

Bool BitArray::Read(HyperFile* hf) {
  FreeAll();
  if (!hf) return false;
  UInt32 growth = 0, setCount = 0, highestWord = 0, wordCount = 0;
  Int32 highestBit = -1;
  if (!hf->ReadUInt32(growth) || !hf->ReadUInt32(setCount) || !hf->ReadUInt32(highestWord) ||
      !hf->ReadUInt32(wordCount) || !hf->ReadInt32(highestBit))
    return false;
  // Counters that disagree would let Set and IsSet reach past the words.
  const Int64 bits = Int64(wordCount) * 32;
  Bool valid = growth <= kMaxGrowthBlock && wordCount <= UInt32(INT32_MAX) &&
               setCount <= bits && highestBit >= -1 && highestBit < bits;
  if (valid && highestBit >= 0) valid = highestWord == UInt32(highestBit / 32);
  if (valid && highestBit < 0) valid = setCount == 0 && (wordCount == 0 || highestWord < wordCount);
  if (!valid) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  UInt32* words = nullptr;
  if (wordCount > 0 && !ReadBitArrayWords(hf, Int32(wordCount), words)) return false;
  // The words must hold exactly the bits counted, none of them above the highest.
  Bool consistent = CountBits(words, wordCount) == Int64(setCount);
  if (consistent && highestBit >= 0) {
    const Int32 top = highestBit % 32;
    const UInt32 above = top == 31 ? 0 : ~((UInt32(2) << top) - 1);
    consistent = (words[highestBit / 32] & above) == 0 &&
                 CountBits(words + highestBit / 32 + 1, Int64(wordCount) - highestBit / 32 - 1) == 0;
  }
  if (!consistent) {
    MemFree(words);
    return hf->Fail(HYPERFILE_ERROR_FORMAT);
  }
  _growthBlock = growth == 0 ? 1 : Int32(growth);
  _setCount = Int32(setCount);
  _highestWord = Int32(highestWord);
  _wordCount = Int32(wordCount);
  _highestBit = highestBit;
  _words = words;
  return true;
}

Bool FixedBitArray::Write(HyperFile* hf) const {
  if (!hf) return false;
  if (!hf->WriteInt32(_bitCount) || !hf->WriteInt32(_setCount)) return false;
  if (_bitCount == 0) return true;
  return hf->WriteInt32Array(reinterpret_cast<const Int32*>(_words), _wordCount);
}

Bool FixedBitArray::Read(HyperFile* hf) {
  Free();
  if (!hf) return false;
  Int32 bitCount = 0, setCount = 0;
  if (!hf->ReadInt32(bitCount) || !hf->ReadInt32(setCount)) return false;
  if (bitCount < 0 || setCount < 0 || setCount > bitCount) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  const Int32 wordCount = Int32((Int64(bitCount) + 31) / 32);
  UInt32* words = nullptr;
  if (bitCount > 0 && !ReadBitArrayWords(hf, wordCount, words)) return false;
  // Only the bits below the bit count are counted: SelectAll also fills the rest of the last word.
  Int64 set = CountBits(words, bitCount / 32);
  if (bitCount % 32 != 0) set += __builtin_popcount(words[wordCount - 1] & ((UInt32(1) << (bitCount % 32)) - 1));
  if (set != setCount) {
    MemFree(words);
    return hf->Fail(HYPERFILE_ERROR_FORMAT);
  }
  _bitCount = bitCount;
  _setCount = setCount;
  _wordCount = wordCount;
  _words = words;
  return true;
}

}  // namespace scenedoc
