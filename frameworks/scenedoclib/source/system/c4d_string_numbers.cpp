// Numbers to text and text to numbers. Formatting never consults the process locale: the
// decimal point is always '.'.
#include <charconv>
#include <string>

#include "c4d_string.h"

namespace scenedoc {
namespace {

// The formatted text of a number is limited to what one 256-byte buffer holds.
constexpr Int32 kMaxNumberText = 255;

String FromDigits(UInt64 magnitude, Bool negative) {
  // The largest UInt64 has 20 digits, so 24 bytes also hold the sign. No terminating 0 is written,
  // hence the explicit length given to SetCString.
  char text[24];
  char* end = text + sizeof(text);
  char* p = end;
  // Fills from the back, lowest digit first; testing after the step makes 0 come out as "0".
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--p = '-';
  String result;
  result.SetCString(p, static_cast<Int32>(end - p), STRING_ENCODING_7BIT);
  return result;
}

// "%.*f" or "%.*E" of the value, without field width.
std::string FormatPlain(Float value, Int32 digits, Bool exponent) {
  // With a 64-bit Float the longest fixed form is a sign, 309 integer digits, a point and 255
  // decimals: 566 characters, which fit in these 655.
  std::string text(kMaxNumberText + 400, '\0');
  auto res = std::to_chars(&text[0], &text[0] + text.size(), value,
                           exponent ? std::chars_format::scientific : std::chars_format::fixed,
                           digits);
  if (res.ec != std::errc()) return std::string();
  text.resize(static_cast<size_t>(res.ptr - &text[0]));
  // 1.5e+03 becomes 1.5E+03; the trimming in FromFloat searches for the capital 'E'.
  if (exponent)
    for (char& c : text)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return text;
}

}  // namespace

String String::FromInt32(Int32 value) { return FromInt64(value); }

String String::FromInt64(Int64 value) {
  // Negate in unsigned arithmetic so the most negative value keeps all its digits.
  const UInt64 magnitude = value < 0 ? UInt64(0) - static_cast<UInt64>(value) : static_cast<UInt64>(value);
  return FromDigits(magnitude, value < 0);
}

String String::FromUInt32(UInt32 value) { return FromDigits(value, false); }

String String::FromUInt64(UInt64 value) { return FromDigits(value, false); }

String String::FromFloat(Float value, Int32 width, Int32 precision, Bool exponent, UInt16 fill) {
  // Has to look at width before the next line turns -2 into 0.
  const Bool trim = precision < 0 || width == -2;
  if (width < 0) width = 0;
  // width counts the places before the point. The sum below adds 1 for the point, so precision 0,
  // which prints none, takes it off here.
  const Int64 field = static_cast<Int64>(width) + (exponent ? 4 : 0) - (precision == 0 ? 1 : 0);
  Int64 digits = precision < 0 ? 3 : precision;
  // More digits than the buffer can hold would be cut anyway.
  if (digits > kMaxNumberText) digits = kMaxNumberText;

  std::string text = FormatPlain(value, static_cast<Int32>(digits), exponent);
  // A fixed form too long for the buffer (huge magnitudes) switches to the exponent form rather
  // than being cut into a different number.
  if (!exponent && static_cast<Int64>(text.size()) > kMaxNumberText) {
    // 1E300 with 3 decimals would take 305 characters and becomes 1.000E+300. The flag also makes
    // the trimming below stop at the 'E'.
    exponent = true;
    text = FormatPlain(value, static_cast<Int32>(digits), true);
  }
  // Width 3 and precision 2 give 3 + 2 + 1 = 6, so 1.50 gets two blanks in front.
  const Int64 fieldWidth = field + digits + 1;
  if (static_cast<Int64>(text.size()) < fieldWidth) {
    const Int64 pad = (fieldWidth > kMaxNumberText ? kMaxNumberText : fieldWidth) - static_cast<Int64>(text.size());
    if (pad > 0) text.insert(0, static_cast<size_t>(pad), ' ');
  }
  if (static_cast<Int64>(text.size()) > kMaxNumberText) text.resize(kMaxNumberText);

  String result;
  result.SetCString(text.c_str(), static_cast<Int32>(text.size()), STRING_ENCODING_CODEPAGE);
  if (!result.Content()) return result;

  Int32 spaces = 0;
  while (spaces < result._length && result._buffer[spaces] == ' ') ++spaces;
  if (field != 0) {
    for (Int32 i = 0; i < spaces; ++i) result._buffer[i] = fill;
    // The sign moves ahead of the fill: -1.5 with width 3, precision 2 and fill '0' becomes
    // -01.50. Without padding both writes hit index 0, so '-' must be written last.
    if (spaces < result._length && result._buffer[spaces] == '-') {
      result._buffer[spaces] = fill;
      result._buffer[0] = '-';
    }
  } else {
    result.Delete(0, spaces);
  }

  Int32 dot = -1;
  if (trim && result.FindFirstChar('.', &dot, 0)) {
    Int32 end = result._length - 1;
    if (exponent) {
      Int32 e = -1;
      if (result.FindLastChar('E', &e, -1)) end = e - 1;
    }
    // Runs backwards from the last mantissa digit: 1.500 becomes 1.5, 2.000 loses its point too
    // and becomes 2, and 1.500E+03 becomes 1.5E+03.
    for (Int32 i = end; i >= dot; --i) {
      const UInt16 c = result._buffer[i];
      if (c != '0' && c != '.') break;
      result.Delete(i, 1);
      if (c == '.') break;
    }
  }
  // -0.0001 with 3 decimals is trimmed from -0.000 to -0, which is written as 0.
  if (result._length == 2 && result._buffer[0] == '-' && result._buffer[1] == '0') result.SetCString("0");
  return result;
}

String String::FromVector(const Vector& v, Int32 precision) {
  return VectorText(v.x, v.y, v.z, precision);
}

String String::FromVector32(const Vector32& v, Int32 precision) {
  return VectorText(v.x, v.y, v.z, precision);
}

// Width -1 asks for no padding, and a negative precision trims each part: (1, 2.5, 0) gives
// (1;2.5;0).
String String::VectorText(Float x, Float y, Float z, Int32 precision) {
  String text("(");
  text += FromFloat(x, -1, precision, false, '0');
  text += String(";");
  text += FromFloat(y, -1, precision, false, '0');
  text += String(";");
  text += FromFloat(z, -1, precision, false, '0');
  text += String(")");
  return text;
}

// Skips everything before the first digit and stops at the first other character after it, so
// "a-12b" gives -12. error is only ever set to 1, so the caller clears it beforehand.
Int32 String::ToInt32(Int32* error) const {
  Int32 sign = 1;
  Int64 value = 0;
  Bool digit = false;
  for (Int32 i = 0; i < _length; ++i) {
    const UInt16 c = _buffer[i];
    if (c >= '0' && c <= '9') {
      const Int64 next = value * 10 + (c - '0');
      // A digit that would pass 2147483647 ends the scan with the digits read so far: "3000000000"
      // gives 300000000 and error 1.
      if (next > 2147483647) {
        if (error) *error = 1;
        return static_cast<Int32>(sign * value);
      }
      value = next;
      digit = true;
    } else if (digit) {
      break;
    } else {
      // The character directly before the first digit decides the sign: "- 5" gives 5 because the
      // blank resets it.
      sign = c == '-' ? -1 : 1;
    }
  }
  if (!digit && error) *error = 1;
  return static_cast<Int32>(sign * value);
}

}  // namespace scenedoc
