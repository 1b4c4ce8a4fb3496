// String: the library's text type, a growable array of UTF-16 units with a length, and its
// conversions from and to 8-bit text.
#pragma once

#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

// Encodings of every 8-bit conversion (an Int32 parameter). Unknown values read like
// STRING_ENCODING_CODEPAGE and write like STRING_ENCODING_CODEPAGE_SINGLE.
enum : Int32 {
  STRING_ENCODING_CODEPAGE = 0,         // platform code page, pairs allowed; \uXXXX read
  STRING_ENCODING_CODEPAGE_SINGLE = 1,  // platform code page, one byte per unit
  STRING_ENCODING_7BIT = 2,             // units below 128 only
  STRING_ENCODING_7BIT_ESCAPED = 3,     // 7-bit, other units written as \uXXXX
  STRING_ENCODING_UTF8 = 4,
  STRING_ENCODING_7BIT_CHARREF = 5,     // 7-bit, other units written as &#xXXXX;
};

class String;

// One-unit case mapping: ASCII letters and the Latin-1 umlauts ä ö ü / Ä Ö Ü; nothing else.
UInt16 ToUpperChar(UInt16 c);
UInt16 ToLowerChar(UInt16 c);

// Reference to one unit of a String; index -1 when made for a position outside the string.
class StringCharRef {
 public:
  StringCharRef(String* str, Int32 index) : _str(str), _index(index) {}
  StringCharRef(const StringCharRef&) = default;

  // The unit, or 0 when the index is outside the string.
  UInt16 GetChar() const;
  operator UInt16() const { return GetChar(); }

  // Stores a unit when the index is inside the string.
  StringCharRef& operator=(UInt16 c);
  // Stores the other reference's unit (not a rebinding).
  StringCharRef& operator=(const StringCharRef& other);

  Int32 GetIndex() const { return _index; }

 private:
  String* _str;
  Int32 _index;
};

class String {
 public:
  String() = default;
  String(const String& other);
  String(String&& other) noexcept;
  // Decodes zero-terminated 8-bit text.
  String(const Char* text, Int32 encoding = STRING_ENCODING_CODEPAGE);
  // UTF-16 units up to the terminating 0.
  explicit String(const UInt16* units);
  String(const UInt16* units, Int32 count);
  String(Int32 count, UInt16 fill);
  ~String();

  // Keeps this string's capacity: the length becomes 0 and the other's units are appended
  // (failed, empty, when there is no room for them).
  String& operator=(const String& other);

  Int32 GetLength() const { return _length; }
  // Units allocated: 0 or a multiple of 16.
  Int32 GetCapacity() const { return _capacity; }
  // True when the string has a buffer and a length above 0.
  Bool Content() const { return _buffer != nullptr && _length != 0; }
  // True when an operation could not get the memory (or the length) this string needed, or when
  // the string was made from a failed one: it is then empty and not the text that was asked for.
  // Copies, joins, inserts and parts of a failed string are failed too, so a text put together
  // from parts (a path above all) never comes out shorter; setting or assigning a whole text that
  // is not failed clears the mark.
  Bool Failed() const { return _failed; }

  // Grows the buffer to at least n units (rounded up to 16); false and unchanged when that fails.
  Bool Reserve(Int32 n);
  // Length n, every unit fill; failed, empty without buffer, when the allocation fails.
  Bool SetFilled(Int32 n, UInt16 fill);
  // Releases the buffer of an empty string, or moves the units into a tighter buffer.
  void Compact();

  // --- 8-bit and UTF-16 exchange ---

  // Replaces the content by the decoded text; length -1 reads up to the terminating 0.
  // Returns the new length.
  Int32 SetCString(const Char* text, Int32 length = -1, Int32 encoding = STRING_ENCODING_CODEPAGE);
  // Bytes the text takes in that encoding, no terminator (one routine for GetCStringLength too).
  Int32 GetCStringLen(Int32 encoding = STRING_ENCODING_CODEPAGE) const;
  // Writes at most size - 1 bytes and a terminating 0; returns the bytes before the terminator.
  Int32 GetCString(Char* buffer, Int32 size, Int32 encoding = STRING_ENCODING_CODEPAGE) const;
  // New zero-terminated block from MemAllocClear (release with MemFree); null for an empty
  // string or when out of memory.
  Char* GetCStringCopy(Int32 encoding = STRING_ENCODING_CODEPAGE) const;

  // Replaces the content by count units (-1: up to the terminating 0); null leaves it unchanged,
  // a failed allocation leaves it failed.
  Bool SetUtf16(const UInt16* units, Int32 count = -1);
  // Copies the first min(count, length) units without terminator; returns how many.
  Int32 CopyUnits(UInt16* destination, Int32 count) const;
  // Copies up to size units including a terminating 0 (the terminator wins the last slot).
  void GetUtf16(UInt16* destination, Int32 size) const;
  // New block of length + 1 units from the C run-time (release with free); null when out of memory.
  UInt16* GetUtf16Copy() const;

  // --- Comparison (on unit values, no locale) ---

  Int32 Compare(const String& other) const;
  Int32 CompareNoCase(const String& other) const;
  // Compares this string's units from start (at most count) with the other's first count units.
  Int32 ComparePart(const String& other, Int32 count, Int32 start) const;
  Bool operator==(const String& other) const { return Compare(other) == 0; }
  Bool operator!=(const String& other) const { return Compare(other) != 0; }
  Bool operator<(const String& other) const { return Compare(other) < 0; }
  Bool operator>(const String& other) const { return Compare(other) > 0; }
  Bool operator<=(const String& other) const { return Compare(other) <= 0; }
  Bool operator>=(const String& other) const { return Compare(other) >= 0; }
  // 100000 when equal, otherwise a similarity score of the common case-folded prefix.
  Int32 MatchScore(const String& other) const;

  // --- Search: position (may be null) is set to -1 first ---

  Bool FindFirst(const String& pattern, Int32* position, Int32 start = 0) const;
  // start -1: length - pattern length.
  Bool FindLast(const String& pattern, Int32* position, Int32 start = -1) const;
  Bool FindFirstChar(UInt16 c, Int32* position, Int32 start = 0) const;
  // start -1: the last unit.
  Bool FindLastChar(UInt16 c, Int32* position, Int32 start = -1) const;
  // Case-insensitive search for a pattern given in upper case.
  Bool FindFirstUpper(const String& pattern, Int32* position, Int32 start = 0) const;
  Bool FindLastUpper(const String& pattern, Int32* position, Int32 start = -1) const;

  // --- Editing ---

  friend String operator+(const String& a, const String& b);
  String& operator+=(const String& other);
  // Inserts the other's units from..to-1 at position (to -1: to the other's end). Without room
  // for them, or with a failed other, this string becomes failed.
  void Insert(Int32 position, const String& other, Int32 from = 0, Int32 to = -1);
  void InsertChar(Int32 position, UInt16 c);
  void Delete(Int32 position, Int32 count);
  String SubStr(Int32 start, Int32 count) const;
  String ToUpper() const;
  String ToLower() const;

  StringCharRef CharRefAt(Int32 index);
  const StringCharRef ConstCharRefAt(Int32 index) const;

  // --- Numbers ("C" formatting, independent of the process locale) ---

  static String FromInt32(Int32 value);
  static String FromInt64(Int64 value);
  static String FromUInt32(UInt32 value);
  static String FromUInt64(UInt64 value);
  // width -1 or 0: as narrow as possible; precision -1: 3 digits with trailing zeros trimmed
  // (width -2 trims too); fill replaces the leading spaces of a wider field.
  static String FromFloat(Float value, Int32 width = -1, Int32 precision = -1, Bool exponent = false,
                          UInt16 fill = ' ');
  // "(x;y;z)", each component as FromFloat(component, -1, precision, false, '0').
  static String FromVector(const Vector& v, Int32 precision = -1);
  static String FromVector32(const Vector32& v, Int32 precision = -1);
  // Leading decimal integer; *error set to 1 (when given) for no digits or overflow.
  Int32 ToInt32(Int32* error = nullptr) const;

 private:
  friend class StringCharRef;

  static String VectorText(Float x, Float y, Float z, Int32 precision);
  // Makes room for length + extra units, growing in steps of 16; false when out of memory.
  Bool Grow(Int32 extra);
  void FreeBuffer();
  // Empties the string (keeping its buffer) and marks it failed.
  void Fail();

  Int32 _capacity = 0;
  Int32 _length = 0;
  UInt16* _buffer = nullptr;
  Bool _failed = false;
};

String operator+(const String& a, const String& b);

}  // namespace scenedoc
