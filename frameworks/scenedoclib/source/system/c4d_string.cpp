// String storage, comparison, search, editing and case change.
#include "c4d_string.h"

#include <cstdlib>
#include <cstring>

#include "c4d_memory.h"

namespace scenedoc {
namespace {

constexpr Int32 kMaxUnits = 0x7FFFFFF0;  // largest multiple of 16 in the Int32 range

// Next multiple of 16 at or above n; -1 when that leaves the Int32 range.
Int32 RoundCapacity(Int64 n) {
  // Capacity 0 stands for no buffer at all, so empty strings cost no allocation.
  if (n <= 0) return 0;
  if (n > kMaxUnits) return -1;
  // Rounds 17 up to 32 and leaves 16 as it is. The limit is itself a multiple of 16, so the result
  // cannot pass it.
  return static_cast<Int32>((n + 15) & ~Int64(15));
}

UInt16* NewUnits(Int32 capacity) {
  return static_cast<UInt16*>(MemAllocClear(static_cast<Int>(capacity) * 2));
}

void CopyN(UInt16* dst, const UInt16* src, Int32 n) {
  // The ranges may overlap, as when Insert and Delete shift text inside one buffer, which is why
  // this is a memmove. The test also lets callers pass null buffers of empty strings.
  if (n > 0) std::memmove(dst, src, static_cast<size_t>(n) * 2);
}

Int32 Utf16Length(const UInt16* units) {
  Int32 n = 0;
  while (n < kMaxUnits && units[n] != 0) ++n;
  return n;
}

// Ordinal comparison of two unit ranges, optionally case-folded. A longer string gives its next
// unit, at least 1, so strings of different lengths never compare equal.
Int32 CompareUnits(const UInt16* a, Int32 na, const UInt16* b, Int32 nb, Bool fold) {
  // The sign comes from the first differing unit: "B" against "a" gives 66 - 97 = -31, but 66 - 65
  // = 1 when folded. If the common part is equal, the longer string is the greater: "ab" against
  // "abc" gives -99.
  const Int32 n = na < nb ? na : nb;
  for (Int32 i = 0; i < n; ++i) {
    const Int32 ca = fold ? ToUpperChar(a[i]) : a[i];
    const Int32 cb = fold ? ToUpperChar(b[i]) : b[i];
    if (ca != cb) return ca - cb;
  }
  if (na > nb) {
    const Int32 c = fold ? ToUpperChar(a[n]) : a[n];
    return c != 0 ? c : 1;
  }
  if (nb > na) {
    const Int32 c = fold ? ToUpperChar(b[n]) : b[n];
    return c != 0 ? -c : -1;
  }
  return 0;
}

}  // namespace

// Besides a to z only the units 228, 246 and 252 change, each to the value 32 below it; all others
// come back as they are. One unit always yields one unit, so a case change never alters a length.
UInt16 ToUpperChar(UInt16 c) {
  if (c >= 'a' && c <= 'z') return static_cast<UInt16>(c - 32);
  if (c == 228 || c == 246 || c == 252) return static_cast<UInt16>(c - 32);
  return c;
}

UInt16 ToLowerChar(UInt16 c) {
  if (c >= 'A' && c <= 'Z') return static_cast<UInt16>(c + 32);
  if (c == 196 || c == 214 || c == 220) return static_cast<UInt16>(c + 32);
  return c;
}

// --- StringCharRef ---

UInt16 StringCharRef::GetChar() const {
  // The index is checked against the present length on each access, since the string may have
  // become shorter after the reference was made. Outside the text a read gives 0 and a write is
  // ignored.
  if (!_str || _index < 0 || _index >= _str->_length) return 0;
  return _str->_buffer[_index];
}

StringCharRef& StringCharRef::operator=(UInt16 c) {
  if (_str && _index >= 0 && _index < _str->_length) _str->_buffer[_index] = c;
  return *this;
}

// Copies the character and does not rebind the reference. A source outside its text reads as 0,
// and that 0 is then written.
StringCharRef& StringCharRef::operator=(const StringCharRef& other) { return *this = other.GetChar(); }

// --- Storage ---

String::String(const String& other) : _failed(other._failed) {
  // A failed string has length 0 and ends here too; its flag has already been copied by the
  // initialiser.
  if (other._length <= 0) return;
  if (!Reserve(other._length)) {
    Fail();
    return;
  }
  CopyN(_buffer, other._buffer, other._length);
  _length = other._length;
}

String::String(String&& other) noexcept
    : _capacity(other._capacity), _length(other._length), _buffer(other._buffer), _failed(other._failed) {
  // The source must give up the buffer, or both destructors would free it. It is left as a valid
  // empty string.
  other._capacity = 0;
  other._length = 0;
  other._buffer = nullptr;
  other._failed = false;
}

String::String(const Char* text, Int32 encoding) { SetCString(text, -1, encoding); }

String::String(const UInt16* units) { SetUtf16(units, -1); }

String::String(const UInt16* units, Int32 count) { SetUtf16(units, count); }

String::String(Int32 count, UInt16 fill) { SetFilled(count, fill); }

String::~String() { FreeBuffer(); }

// Leaves the failure flag alone; callers that lose text call Fail as well.
void String::FreeBuffer() {
  MemFree(_buffer);
  _capacity = 0;
  _length = 0;
}

// The flag tells a text that was lost from one that is merely empty. The buffer stays for reuse,
// and the flag holds until a new text is set or assigned; until then Insert and InsertChar do
// nothing.
void String::Fail() {
  _length = 0;
  _failed = true;
}

String& String::operator=(const String& other) {
  if (this == &other) return *this;
  // The old text must not stand in for the new one.
  if (!Reserve(other._length)) {
    Fail();
    return *this;
  }
  CopyN(_buffer, other._buffer, other._length);
  _length = other._length;
  // Failure travels with the value: assigning a failed string marks this one, and assigning a good
  // one clears an earlier mark.
  _failed = other._failed;
  return *this;
}

// Never shrinks, and keeps both text and buffer when it fails. The capacity has no extra unit for
// a terminating zero: 16 units of text fit exactly into a capacity of 16, so no code may read the
// buffer as a zero-terminated string.
Bool String::Reserve(Int32 n) {
  if (n <= _capacity) return true;
  const Int32 capacity = RoundCapacity(n);
  if (capacity < 0) return false;
  UInt16* buffer = NewUnits(capacity);
  if (!buffer) return false;
  CopyN(buffer, _buffer, _length);
  MemFree(_buffer);
  _buffer = buffer;
  _capacity = capacity;
  return true;
}

Bool String::Grow(Int32 extra) {
  // Adding in 64 bits keeps a large length plus extra from wrapping to a negative number, which
  // Reserve would accept as already satisfied.
  const Int64 need = static_cast<Int64>(_length) + extra;
  if (need > kMaxUnits) return false;
  return Reserve(static_cast<Int32>(need));
}

Bool String::SetFilled(Int32 n, UInt16 fill) {
  if (n < 0) n = 0;
  const Int32 capacity = RoundCapacity(n);
  if (capacity < 0) {
    FreeBuffer();
    Fail();
    return false;
  }
  if (_capacity < capacity) {
    // The old text is not needed, so its buffer goes first and the two never take up memory
    // together.
    FreeBuffer();
    _buffer = NewUnits(capacity);
    if (!_buffer) {
      Fail();
      return false;
    }
    _capacity = capacity;
  }
  for (Int32 i = 0; i < n; ++i) _buffer[i] = fill;
  _length = n;
  _failed = false;
  return true;
}

void String::Compact() {
  if (!_buffer) return;
  if (_length == 0) {
    FreeBuffer();
    return;
  }
  // Up to 16 spare units are tolerated. Length 20 in a capacity of 48 has 28 spare and shrinks to
  // 32, while length 16 in 32 stays.
  if (_capacity - _length <= 16) return;
  const Int32 capacity = RoundCapacity(_length);
  UInt16* buffer = NewUnits(capacity);
  // Compacting only saves memory, so running out here leaves the string intact and is not marked
  // as a failure.
  if (!buffer) return;
  CopyN(buffer, _buffer, _length);
  MemFree(_buffer);
  _buffer = buffer;
  _capacity = capacity;
}

// --- UTF-16 exchange ---

Bool String::SetUtf16(const UInt16* units, Int32 count) {
  // A null source changes neither the text nor the failure flag.
  if (!units) return false;
  if (count < 0) count = Utf16Length(units);
  const Int32 capacity = RoundCapacity(count);
  if (capacity < 0) {
    FreeBuffer();
    Fail();
    return false;
  }
  if (_capacity < capacity) {
    UInt16* buffer = NewUnits(capacity);
    // The source may point into this string's own buffer, so it must be copied before FreeBuffer
    // releases that buffer.
    if (buffer) CopyN(buffer, units, count);
    FreeBuffer();
    if (!buffer) {
      Fail();
      return false;
    }
    _buffer = buffer;
    _capacity = capacity;
  } else {
    CopyN(_buffer, units, count);
  }
  _length = count;
  _failed = false;
  return true;
}

// Writes no terminating zero; the caller has to go by the returned count.
Int32 String::CopyUnits(UInt16* destination, Int32 count) const {
  if (!destination || count <= 0) return 0;
  const Int32 n = count < _length ? count : _length;
  CopyN(destination, _buffer, n);
  return n;
}

void String::GetUtf16(UInt16* destination, Int32 size) const {
  if (!destination || size < 1) return;
  const Int32 n = _length < size ? _length : size;
  CopyN(destination, _buffer, n);
  // The size includes the terminator. Five units into a size of 4 copy four, and the last is then
  // overwritten, leaving three and the zero; two units get their zero at index 2.
  destination[n < size ? n : size - 1] = 0;
}

UInt16* String::GetUtf16Copy() const {
  // This block comes from malloc and not from the memory hooks, so the receiver must release it
  // with free and never with MemFree.
  UInt16* block = static_cast<UInt16*>(std::malloc((static_cast<size_t>(_length) + 1) * 2));
  if (!block) return nullptr;
  CopyN(block, _buffer, _length);
  block[_length] = 0;
  return block;
}

// --- Comparison ---

Int32 String::Compare(const String& other) const {
  // The failure flag plays no part here: a failed string has length 0 and compares like an empty
  // one.
  return CompareUnits(_buffer, _length, other._buffer, other._length, false);
}

Int32 String::CompareNoCase(const String& other) const {
  return CompareUnits(_buffer, _length, other._buffer, other._length, true);
}

// Compares up to count units from start with the beginning of the other string, both cut to what
// they have. "abcdef" with start 2 and count 3 equals "cde"; against "cd" the result is 101, the
// unit left over.
Int32 String::ComparePart(const String& other, Int32 count, Int32 start) const {
  if (count < 0) count = 0;
  if (start < 0) start = 0;
  if (start > _length) start = _length;
  const Int32 na = _length - start < count ? _length - start : count;
  const Int32 nb = other._length < count ? other._length : count;
  return CompareUnits(_buffer ? _buffer + start : nullptr, na, other._buffer, nb, false);
}

// Scores the common beginning regardless of case, with a bonus for exact case that falls from 10
// to 1 as the position advances. "Abc" against "abd" earns 100 for the first unit, 100 + 9 for the
// second and stops at the third, giving 209.
Int32 String::MatchScore(const String& other) const {
  if (Compare(other) == 0) return 100000;
  const Int32 n = _length < other._length ? _length : other._length;
  Int32 score = 0;
  Int32 bonus = 10;
  for (Int32 i = 0; i < n; ++i) {
    if (ToUpperChar(_buffer[i]) != ToUpperChar(other._buffer[i])) break;
    score += 100;
    if (_buffer[i] == other._buffer[i]) score += bonus;
    if (bonus > 1) --bonus;
  }
  return score;
}

// --- Search ---

namespace {

// Pattern match at text[at]; a case-insensitive match expects the pattern in upper case.
Bool MatchAt(const UInt16* text, Int32 at, const UInt16* pattern, Int32 n, Bool upper) {
  if (!upper) return std::memcmp(text + at, pattern, static_cast<size_t>(n) * 2) == 0;
  const UInt16 first = text[at];
  // Testing both cases of the first pattern unit rejects most positions without folding the text.
  if (first != pattern[0] && first != ToLowerChar(pattern[0])) return false;
  for (Int32 k = 1; k < n; ++k)
    if (ToUpperChar(text[at + k]) != pattern[k]) return false;
  return true;
}

}  // namespace

static Bool SearchForward(const UInt16* text, Int32 length, const UInt16* pattern, Int32 plen,
                          Int32* position, Int32 start, Bool upper) {
  // Set before any test, so the caller reads -1 after every kind of miss.
  if (position) *position = -1;
  // Comparing with length - start avoids a sum that could overflow and leaves at least one
  // position to try. An empty pattern is never found.
  if (plen <= 0 || start < 0 || start >= length || plen > length - start) return false;
  for (Int32 i = start; i <= length - plen; ++i) {
    if (MatchAt(text, i, pattern, plen, upper)) {
      if (position) *position = i;
      return true;
    }
  }
  return false;
}

static Bool SearchBackward(const UInt16* text, Int32 length, const UInt16* pattern, Int32 plen,
                           Int32* position, Int32 start, Bool upper) {
  if (position) *position = -1;
  if (plen <= 0 || plen > length) return false;
  if (start == -1) start = length - plen;
  if (start < 0 || start >= length) return false;
  // The start names where the match begins, not where it ends, so it is pulled back until the
  // pattern fits. In "abcab", searching "ab" from 4 is moved to 3 and matches there; from 2 it
  // finds 0.
  if (start > length - plen) start = length - plen;
  for (Int32 i = start; i >= 0; --i) {
    if (MatchAt(text, i, pattern, plen, upper)) {
      if (position) *position = i;
      return true;
    }
  }
  return false;
}

Bool String::FindFirst(const String& pattern, Int32* position, Int32 start) const {
  return SearchForward(_buffer, _length, pattern._buffer, pattern._length, position, start, false);
}

Bool String::FindLast(const String& pattern, Int32* position, Int32 start) const {
  return SearchBackward(_buffer, _length, pattern._buffer, pattern._length, position, start, false);
}

// The pattern is passed on as it is, so the caller must have put it in upper case; a lower-case
// letter after its first unit can never match.
Bool String::FindFirstUpper(const String& pattern, Int32* position, Int32 start) const {
  return SearchForward(_buffer, _length, pattern._buffer, pattern._length, position, start, true);
}

Bool String::FindLastUpper(const String& pattern, Int32* position, Int32 start) const {
  return SearchBackward(_buffer, _length, pattern._buffer, pattern._length, position, start, true);
}

Bool String::FindFirstChar(UInt16 c, Int32* position, Int32 start) const {
  if (position) *position = -1;
  if (start < 0 || start >= _length) return false;
  for (Int32 i = start; i < _length; ++i) {
    if (_buffer[i] == c) {
      if (position) *position = i;
      return true;
    }
  }
  return false;
}

Bool String::FindLastChar(UInt16 c, Int32* position, Int32 start) const {
  if (position) *position = -1;
  // In an empty string this stays -1 and the next test turns it away.
  if (start == -1) start = _length - 1;
  if (start < 0 || start >= _length) return false;
  for (Int32 i = start; i >= 0; --i) {
    if (_buffer[i] == c) {
      if (position) *position = i;
      return true;
    }
  }
  return false;
}

// --- Editing ---

String operator+(const String& a, const String& b) {
  String result;
  const Int64 total = static_cast<Int64>(a._length) + b._length;
  // A failed operand makes the whole result fail, so a half-joined text cannot pass for the full
  // one.
  if (a._failed || b._failed || total > kMaxUnits ||
      (total > 0 && !result.Reserve(static_cast<Int32>(total)))) {
    result.Fail();
    return result;
  }
  if (total == 0) return result;
  CopyN(result._buffer, a._buffer, a._length);
  CopyN(result._buffer + a._length, b._buffer, b._length);
  result._length = static_cast<Int32>(total);
  return result;
}

String& String::operator+=(const String& other) {
  Insert(_length, other, 0, -1);
  return *this;
}

// The range runs from from up to but not including to, and a negative or too large to means the
// end: from 1 to 3 of "abcd" inserts "bc". A failed source marks this string even when the
// position is invalid, because that test comes first.
void String::Insert(Int32 position, const String& other, Int32 from, Int32 to) {
  if (from < 0) from = 0;
  if (to < 0 || to > other._length) to = other._length;
  if (_failed) return;
  if (other._failed) {
    Fail();
    return;
  }
  if (position < 0 || position > _length || !other.Content() || from >= to) return;
  if (&other == this) {
    // Growing may move our own buffer: insert from a copy.
    const String copy(other);
    // The copy has another address, so the nested call takes the ordinary path and does not
    // recurse again.
    if (copy._failed) Fail();
    else Insert(position, copy, from, to);
    return;
  }
  const Int32 n = to - from;
  // Text without the units would read as another text, a shorter path above all.
  if (!Grow(n)) {
    Fail();
    return;
  }
  // The tail must move before the new units are written, or they would overwrite it. Inserting two
  // units at 1 in "abcd" first shifts "bcd" to index 3.
  CopyN(_buffer + position + n, _buffer + position, _length - position);
  CopyN(_buffer + position, other._buffer + from, n);
  _length += n;
}

void String::InsertChar(Int32 position, UInt16 c) {
  // A bad position is ignored without marking the string; only a lack of room counts as a failure.
  if (_failed || position < 0 || position > _length) return;
  if (!Grow(1)) {
    Fail();
    return;
  }
  CopyN(_buffer + position + 1, _buffer + position, _length - position);
  _buffer[position] = c;
  ++_length;
}

void String::Delete(Int32 position, Int32 count) {
  if (!_buffer || position < 0 || count <= 0 || position >= _length) return;
  // Comparing with the remaining length avoids position + count, which could overflow for a very
  // large count.
  if (count > _length - position) count = _length - position;
  CopyN(_buffer + position, _buffer + position + count, _length - position - count);
  // The buffer keeps its capacity; Compact is what gives the spare room back.
  _length -= count;
}

String String::SubStr(Int32 start, Int32 count) const {
  String result;
  if (_failed) result.Fail();
  if (_failed || start < 0 || start > _length || count <= 0) return result;
  // Start 4 and count 10 in "abcdef" are cut to 2 units, "ef". A start equal to the length is
  // allowed and gives an empty string that is not marked as failed.
  if (count > _length - start) count = _length - start;
  if (count <= 0) return result;
  if (!result.Reserve(count)) {
    result.Fail();
    return result;
  }
  CopyN(result._buffer, _buffer + start, count);
  result._length = count;
  return result;
}

String String::ToUpper() const {
  String result(*this);
  // If the copy ran out of memory its length is 0, so the loop does nothing and the result carries
  // the failure flag.
  for (Int32 i = 0; i < result._length; ++i) result._buffer[i] = ToUpperChar(result._buffer[i]);
  return result;
}

String String::ToLower() const {
  String result(*this);
  for (Int32 i = 0; i < result._length; ++i) result._buffer[i] = ToLowerChar(result._buffer[i]);
  return result;
}

StringCharRef String::CharRefAt(Int32 index) {
  // An index outside the text becomes -1, which stays invalid even if the string grows later. The
  // reference points at this string and must not outlive it.
  return StringCharRef(this, index >= 0 && index < _length ? index : -1);
}

const StringCharRef String::ConstCharRefAt(Int32 index) const {
  // The cast is needed because the reference type holds a non-const pointer; the const return
  // value keeps its assignment operators from being called directly on the result.
  return StringCharRef(const_cast<String*>(this), index >= 0 && index < _length ? index : -1);
}

}  // namespace scenedoc
