// 8-bit text to UTF-16 units and back, in the six encodings of the library.
#include "c4d_string_encoding.h"

#include "c4d_memory.h"
#include "c4d_string.h"

namespace scenedoc {
namespace {

// Written for whatever has no equivalent on the other side; DecodeText also substitutes it for a
// decoded 0, so a decoded text holds no 0 unit.
constexpr UInt16 kReplacement = '_';
// Given for a code-page byte that has no character.
constexpr UInt16 kNoCharacter = 1;

// Takes either letter case; -1 marks a byte that is no hex digit, since 0 is a valid result.
Int32 HexDigit(UChar c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Four hexadecimal digits; false when any is not one.
Bool ReadHex4(const UChar* p, UInt16& value) {
  // Works in a local, so a failed read leaves value untouched. The caller must guarantee four
  // readable bytes.
  Int32 v = 0;
  for (Int32 i = 0; i < 4; ++i) {
    const Int32 d = HexDigit(p[i]);
    if (d < 0) return false;
    v = v * 16 + d;
  }
  value = static_cast<UInt16>(v);
  return true;
}

// One UTF-8 step; continuation bytes are taken as they are. Never looks past left bytes.
Int32 DecodeUtf8Step(const UChar* p, Int32 left, UInt16& unit) {
  // The result is the number of bytes consumed, at least 1 and at most left; DecodeText relies on
  // both to end its loop at the end of the text.
  const UInt32 b0 = p[0];
  if (b0 < 0x80) {
    unit = static_cast<UInt16>(b0);
    return 1;
  }
  if (b0 < 0xC0) {
    unit = kReplacement;
    return 1;
  }
  if (b0 < 0xE0) {
    if (left < 2) {
      unit = kReplacement;
      return 1;
    }
    // The 0x7FF mask drops the marker bits of the lead byte: C3 A4 gives 0x0C0 | 0x24 = 0xE4.
    unit = static_cast<UInt16>(((b0 * 64) & 0x7FF) | (p[1] & 0x3Fu));
    return 2;
  }
  if (b0 < 0xF0) {
    if (left < 3) {
      unit = kReplacement;
      return 1;
    }
    // The cast to 16 bits removes the lead byte's marker: E2 82 AC gives 0x2000 | 0x080 | 0x2C =
    // 0x20AC.
    unit = static_cast<UInt16>((b0 * 4096) | ((p[1] * 64u) & 0xFFF) | (p[2] & 0x3Fu));
    return 3;
  }
  // Characters beyond the 16-bit range are not kept: the whole sequence gives one '_'.
  const Int32 need = b0 < 0xF8 ? 4 : b0 < 0xFC ? 5 : b0 < 0xFE ? 6 : 7;
  unit = kReplacement;
  // A sequence cut off by the end of the text consumes only its lead byte, so each leftover
  // continuation byte then gives its own '_': F0 9F 98 at the end yields three.
  return left >= need ? need : 1;
}

Int32 DecodeOtherStep(const CodePageTables* tables, const UChar* p, Int32 left, Int32 encoding,
                      UInt16& unit) {
  // The left test must come first, because ReadHex4 reads p[2] to p[5] without a bound of its own.
  if (left >= 6 && p[0] == '\\' && p[1] == 'u' && ReadHex4(p + 2, unit)) return 6;
  if (encoding == STRING_ENCODING_7BIT_CHARREF && left >= 8 && p[0] == '&' && p[1] == '#' &&
      p[2] == 'x' && p[7] == ';' && ReadHex4(p + 3, unit))
    return 8;
  if (tables && encoding != STRING_ENCODING_7BIT) {
    // A byte with a character of its own wins; only a byte without one is tried as the first half
    // of a pair.
    const UInt16 single = tables->toUnicode[p[0]];
    if (single != 0) {
      unit = single;
      return 1;
    }
    // A pair index must be above 255: a 0 byte would otherwise swallow the byte after it.
    if (left >= 2 && p[0] != 0) {
      const UInt16 pair = tables->toUnicode[p[0] * 256 + p[1]];
      if (pair != 0) {
        unit = pair;
        return 2;
      }
    }
    unit = kNoCharacter;
    return 1;
  }
  unit = p[0] < 127 ? p[0] : kReplacement;
  return 1;
}

}  // namespace

// Callers run this twice, first with out null to size the buffer, then to fill it. Both passes
// take the same steps, so the counts agree.
Int32 DecodeText(const CodePageTables* tables, const Char* text, Int32 length, Int32 encoding,
                 UInt16* out) {
  if (!text || length <= 0) return 0;
  const UChar* p = reinterpret_cast<const UChar*>(text);
  Int32 at = 0;
  Int32 units = 0;
  while (at < length) {
    UInt16 unit = 0;
    const Int32 left = length - at;
    at += encoding == STRING_ENCODING_UTF8 ? DecodeUtf8Step(p + at, left, unit)
                                           : DecodeOtherStep(tables, p + at, left, encoding, unit);
    if (out) out[units] = unit == 0 ? kReplacement : unit;
    ++units;
  }
  return units;
}

// Must predict what EncodeText writes when the buffer is large enough; a change to one branch
// needs the same change there. The total is 64-bit because a unit can take up to 8 bytes.
Int64 EncodedLength(const CodePageTables* tables, const UInt16* units, Int32 count,
                    Int32 encoding) {
  if (!units || count <= 0) return 0;
  // Without tables EncodeText falls back to 7-bit, which is one byte per unit.
  if (!tables) return count;
  Int64 total = 0;
  for (Int32 i = 0; i < count; ++i) {
    const UInt16 u = units[i];
    switch (encoding) {
      case STRING_ENCODING_CODEPAGE:
        total += tables->fromUnicode[u] > 255 ? 2 : 1;
        break;
      case STRING_ENCODING_7BIT_ESCAPED:
        total += u < 128 ? 1 : 6;
        break;
      case STRING_ENCODING_7BIT_CHARREF:
        total += u < 128 ? 1 : 8;
        break;
      case STRING_ENCODING_UTF8:
        // Each unit is measured alone, so the two halves of a surrogate pair count 3 bytes each, 6
        // together.
        total += u < 128 ? 1 : u < 2048 ? 2 : 3;
        break;
      default:
        total += 1;
        break;
    }
  }
  return total;
}

namespace {

// Bounded writer: keeps room for the terminator.
class ByteSink {
 public:
  // Needs size of at least 1, which EncodeText checks; size 5 leaves a limit of 4 bytes plus the
  // terminator.
  ByteSink(Char* buffer, Int32 size) : _buffer(buffer), _limit(size - 1) {}
  Int32 Room() const { return _limit - _used; }
  // Does not check for space: callers test Room() first.
  void Put(UInt32 byte) { _buffer[_used++] = static_cast<Char>(static_cast<UChar>(byte)); }
  // Puts one byte when there is room; false when full.
  Bool TryPut(UInt32 byte) {
    if (Room() < 1) return false;
    Put(byte);
    return true;
  }
  Int32 Finish() {
    _buffer[_used] = 0;
    return _used;
  }

 private:
  Char* _buffer;
  Int32 _limit;
  Int32 _used = 0;
};

const char kHex[] = "0123456789ABCDEF";

// An escape is written whole or not at all. With 5 bytes left, a 6-byte escape becomes one '_' and
// the following units use the remaining 4.
void PutEscape(ByteSink& sink, UInt16 u, Bool charRef) {
  const Int32 len = charRef ? 8 : 6;
  if (sink.Room() < len) {
    sink.TryPut(kReplacement);
    return;
  }
  if (charRef) {
    sink.Put('&');
    sink.Put('#');
    sink.Put('x');
  } else {
    sink.Put('\\');
    sink.Put('u');
  }
  // Highest digit first: 0x20AC gives 2, 0, A, C.
  for (Int32 shift = 12; shift >= 0; shift -= 4) sink.Put(static_cast<UChar>(kHex[(u >> shift) & 15]));
  if (charRef) sink.Put(';');
}

}  // namespace

Int32 EncodeText(const CodePageTables* tables, const UInt16* units, Int32 count, Char* buffer,
                 Int32 size, Int32 encoding) {
  if (!buffer || size <= 0) return 0;
  ByteSink sink(buffer, size);
  // Missing input still produces an empty, terminated text.
  if (!units || count < 0) count = 0;
  // Keeps the branches that read the tables from being reached with a null pointer.
  if (!tables) encoding = STRING_ENCODING_7BIT;
  for (Int32 i = 0; i < count && sink.Room() > 0; ++i) {
    const UInt32 u = units[i];
    switch (encoding) {
      case STRING_ENCODING_CODEPAGE: {
        const UInt32 e = tables->fromUnicode[u];
        if (e > 255) {
          if (sink.Room() >= 2) {
            sink.Put(e / 256);
            // A 0 as second byte would end the text early for a reader of zero-terminated strings.
            sink.Put((e & 255) == 0 ? kReplacement : (e & 255));
          } else {
            sink.Put(kReplacement);
          }
        } else {
          sink.Put(e == 0 ? kReplacement : e);
        }
        break;
      }
      case STRING_ENCODING_7BIT:
        sink.Put(u < 128 ? u : kReplacement);
        break;
      case STRING_ENCODING_7BIT_ESCAPED:
      case STRING_ENCODING_7BIT_CHARREF:
        if (u < 128)
          sink.Put(u == 0 ? kReplacement : u);
        else
          PutEscape(sink, static_cast<UInt16>(u), encoding == STRING_ENCODING_7BIT_CHARREF);
        break;
      case STRING_ENCODING_UTF8:
        // A sequence that does not fit is left out; a shorter one after it may still fit.
        if (u < 128) {
          sink.Put(u);
        } else if (u < 2048) {
          if (sink.Room() >= 2) {
            sink.Put(0xC0 | (u / 64));
            sink.Put(0x80 | (u & 0x3F));
          }
        } else if (sink.Room() >= 3) {
          sink.Put(0xE0 | (u / 4096));
          sink.Put(0x80 | ((u / 64) & 0x3F));
          sink.Put(0x80 | (u & 0x3F));
        }
        break;
      default: {
        const UInt32 e = tables->fromUnicode[u];
        // Pair entries and units without a byte both become '_', so this branch keeps to one byte
        // per unit.
        sink.Put(e >= 1 && e <= 255 ? e : kReplacement);
        break;
      }
    }
  }
  return sink.Finish();
}

// --- String members over the platform tables ---

Int32 String::SetCString(const Char* text, Int32 length, Int32 encoding) {
  if (text && length < 0) {
    Int64 n = 0;
    while (text[n] != 0 && n < 0x7FFFFFFF) ++n;
    length = static_cast<Int32>(n);
  }
  // Empty input is a valid text, so it clears the failed mark and leaves the buffer allocated.
  if (!text || length <= 0) {
    _length = 0;
    _failed = false;
    return 0;
  }
  const CodePageTables* tables = &PlatformCodePageTables();
  const Int32 count = DecodeText(tables, text, length, encoding, nullptr);
  // Sets the length that the second pass fills. It overwrites or replaces the old units, so text
  // must not point into this string's own buffer.
  if (!SetFilled(count, 0)) return 0;
  DecodeText(tables, text, length, encoding, _buffer);
  return _length;
}

Int32 String::GetCStringLen(Int32 encoding) const {
  const Int64 n = EncodedLength(&PlatformCodePageTables(), _buffer, _length, encoding);
  // Lengths beyond the Int32 range are reported as the largest Int32.
  return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<Int32>(n);
}

Int32 String::GetCString(Char* buffer, Int32 size, Int32 encoding) const {
  return EncodeText(&PlatformCodePageTables(), _buffer, _length, buffer, size, encoding);
}

Char* String::GetCStringCopy(Int32 encoding) const {
  if (!Content()) return nullptr;
  const Int64 n = EncodedLength(&PlatformCodePageTables(), _buffer, _length, encoding);
  // The block size must stay in the range GetCString can fill.
  if (n > 0x7FFFFFFF - 2) return nullptr;
  // Two bytes more than the text: one for the terminator and one spare that stays 0 from the
  // cleared allocation.
  Char* block = static_cast<Char*>(MemAllocClear(n + 2));
  if (!block) return nullptr;
  GetCString(block, static_cast<Int32>(n + 2), encoding);
  return block;
}

}  // namespace scenedoc
