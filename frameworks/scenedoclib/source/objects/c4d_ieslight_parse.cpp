// The IES LM-63 text reader: identification, a buffered line and token reader, and the parse of
// the keyword lines and the photometric data after the TILT line.
#include <cmath>
#include <cstring>

#include "c4d_basefile.h"
#include "c4d_filename.h"
#include "c4d_ieslight.h"
#include "c4d_memory.h"

namespace scenedoc {

namespace {

// Turns the bytes of a photometric file into a filled profile in three layers: raw blocks, lines
// cut from the blocks, and tokens or numbers cut from the lines. LoadFile probes the start of the
// file, rewinds it and lets a parser fill a temporary profile, which is swapped into the caller's
// only after a complete parse. Parse consumes keyword lines up to the TILT line; from there
// Photometry pulls numbers without regard to line breaks. These steps share the parser's block and
// line positions, so a parser serves a single forward pass.
constexpr Int32 kBlockSize = 1024;
constexpr Int32 kMaxLine = 20479;
constexpr Int32 kMaxToken = 256;
constexpr Int32 kMaxExponentDigits = 6;  // larger exponents give an infinite or zero value anyway

// The values are one more than the word's index in Classify's table. Parse also relies on two
// unbroken runs: 1 to 3 for the formats and 7 to 11 for the text keywords.
enum Keyword : Int32 {
  KEY_NONE_OF_THEM = 0,
  KEY_IESNA91 = 1,
  KEY_LM63_1995 = 2,
  KEY_LM63_2002 = 3,
  KEY_TILT = 4,
  KEY_TILT_NONE = 5,
  KEY_TILT_INCLUDE = 6,
  KEY_MANUFAC = 7,
  KEY_LUMCAT = 8,
  KEY_LUMINAIRE = 9,
  KEY_LAMPCAT = 10,
  KEY_LAMP = 11,
};

// Compares whole tokens in exact letter case: "[LAMP]" sits at index 10 and gives 11, while
// "[lamp]" gives 0.
Int32 Classify(const char* token) {
  static const char* const kWords[] = {"IESNA91", "IESNA:LM-63-1995", "IESNA:LM-63-2002", "TILT", "NONE",
                                       "INCLUDE", "[MANUFAC]",        "[LUMCAT]",         "[LUMINAIRE]",
                                       "[LAMPCAT]", "[LAMP]"};
  for (Int32 i = 0; i < Int32(sizeof(kWords) / sizeof(kWords[0])); ++i)
    if (std::strcmp(token, kWords[i]) == 0) return i + 1;
  return KEY_NONE_OF_THEM;
}

Bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// True when the first n bytes hold "IESN" or "TILT" in any letter case.
Bool LooksLikeIES(const char* bytes, Int64 n) {
  // Ending eight bytes early keeps all four bytes read at i inside n. With n = 9 only i = 0 is
  // tested.
  for (Int64 i = 0; i + 8 < n; ++i) {
    const char a = Upper(bytes[i]), b = Upper(bytes[i + 1]), c = Upper(bytes[i + 2]), d = Upper(bytes[i + 3]);
    if ((a == 'I' && b == 'E' && c == 'S' && d == 'N') || (a == 'T' && b == 'I' && c == 'L' && d == 'T')) return true;
  }
  return false;
}

// Whole part of a number as a count; values outside Int32 saturate (they are refused as counts).
Int32 Truncate(Float64 v) {
  // The limits are tested before the cast, because converting a Float64 outside the Int32 range is
  // undefined behaviour.
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return Int32(v);
}

}  // namespace

// Holds a reference to the file, which must outlive the parser. The two buffers are members and
// take about 21 KB, so LoadFile creates the object on the heap.
class IESParser {
 public:
  explicit IESParser(BaseFile& file) : _file(file) {}

  Bool Parse(IESLight& ies);

 private:
  Bool NextLine();
  Bool SkipBlanks();
  // The next token of the current line; false when only blanks remain.
  Bool Token(char (&out)[kMaxToken + 1]);
  // The next token read as a number, from the following lines when this one is used up.
  Bool Number(Float64& value);
  Bool Count(Int32& value);
  // The rest of the current line, at most kMaxToken characters.
  void RestOfLine(String& out);
  Bool Photometry(IESLight& ies);
  Bool FillBlock();

  BaseFile& _file;
  char _block[kBlockSize];
  // Bytes from _blockPos up to _blockFill are still unread; when the two meet, the next read
  // refills the block.
  Int32 _blockFill = 0;
  Int32 _blockPos = 0;
  Bool _eof = false;
  char _line[kMaxLine + 1];
  Int32 _lineLength = 0;
  Int32 _linePos = 0;
};

// Overwrites the block, so it may run only once every byte has been consumed. A result of zero or
// less ends the input for good through _eof.
Bool IESParser::FillBlock() {
  if (_eof) return false;
  const Int64 got = _file.ReadBytes(_block, kBlockSize, true);
  _blockPos = 0;
  _blockFill = Int32(got > 0 ? got : 0);
  if (_blockFill == 0) _eof = true;
  return _blockFill > 0;
}

// Lines end at "\n"; "\r" is dropped, empty lines skipped, and an overlong line is cut (its rest
// becomes the next line). False when no characters are left.
Bool IESParser::NextLine() {
  for (;;) {
    _lineLength = 0;
    _linePos = 0;
    Bool any = false;
    for (;;) {
      // At the end of the input the characters collected so far still count, so a last line
      // without "\n" is returned.
      if (_blockPos >= _blockFill && !FillBlock()) break;
      const char c = _block[_blockPos];
      // Tells an empty line, which is skipped, from the end of the input, where nothing was read
      // at all.
      any = true;
      if (c == '\n') {
        ++_blockPos;
        break;
      }
      // Leaves before _blockPos advances, so the character that did not fit opens the next line.
      // The "\n" test comes first, so a line of exactly 20479 characters still consumes its own
      // line end.
      if (_lineLength >= kMaxLine) break;
      ++_blockPos;
      if (c != '\r') _line[_lineLength++] = c;
    }
    _line[_lineLength] = 0;
    if (_lineLength > 0) return true;
    if (!any) return false;
  }
}

Bool IESParser::SkipBlanks() {
  while (_linePos < _lineLength && IsBlank(_line[_linePos])) ++_linePos;
  return _linePos < _lineLength;
}

// The separator that ends a token is consumed with it: "TILT=NONE" gives "TILT" and then "NONE".
Bool IESParser::Token(char (&out)[kMaxToken + 1]) {
  out[0] = 0;
  if (!SkipBlanks()) return false;
  Int32 n = 0;
  while (_linePos < _lineLength) {
    const char c = _line[_linePos++];
    if (IsBlank(c) || c == ',' || c == '=') break;
    // Characters beyond the limit are dropped but still consumed, so the next call starts after
    // the whole token.
    if (n < kMaxToken) out[n++] = c;
  }
  out[n] = 0;
  return true;
}

Bool IESParser::Number(Float64& value) {
  char token[kMaxToken + 1];
  while (!Token(token))
    if (!NextLine()) return false;
  Float64 whole = 0.0, scale = 1.0;
  Int32 exponent = 0, exponentDigits = 0;
  Bool negative = false, negativeExponent = false, inFraction = false, inExponent = false;
  for (Int32 i = 0; token[i]; ++i) {
    const char c = token[i];
    if (c >= '0' && c <= '9') {
      if (inExponent) {
        // Leading zeros do not use up the digit limit, so "1E0000003" is still 1000.
        if (exponent == 0 && c == '0') continue;
        // Refusing a seventh digit keeps the exponent at 999999 or less, well inside Int32.
        if (++exponentDigits > kMaxExponentDigits) return false;
        exponent = exponent * 10 + (c - '0');
      } else if (inFraction) {
        // Each digit weighs a tenth of the one before: "2.75" adds 7 * 0.1 and 5 * 0.01 to 2.
        scale *= 0.1;
        whole += (c - '0') * scale;
      } else {
        whole = whole * 10.0 + (c - '0');
      }
    } else if (c == '.' && !inFraction && !inExponent) {
      inFraction = true;
    } else if ((c == 'E' || c == 'e') && !inExponent) {
      inExponent = true;
    } else if (c == '-' && i == 0) {
      negative = true;
    } else if (c == '-' && inExponent && (token[i - 1] == 'E' || token[i - 1] == 'e')) {
      negativeExponent = true;
    } else if (c != '+') {
      return false;
    }
  }
  // A zero with a huge exponent becomes 0 times infinity, a NaN, which the finite test below
  // refuses too.
  value = whole * std::pow(10.0, negativeExponent ? -exponent : exponent);
  if (negative) value = -value;
  // Overflowing digit runs or exponents are no numbers.
  return std::isfinite(value);
}

// Accepts counts written with a fraction, so "19.0" gives 19. Negative values pass through;
// Photometry checks the range of the angle counts.
Bool IESParser::Count(Int32& value) {
  Float64 v = 0.0;
  if (!Number(v)) return false;
  value = Truncate(v);
  return true;
}

// Leaves out unchanged when nothing but blanks follows the keyword.
void IESParser::RestOfLine(String& out) {
  if (!SkipBlanks()) return;
  Int32 length = _lineLength - _linePos;
  if (length > kMaxToken) length = kMaxToken;
  out.SetCString(_line + _linePos, length);
  _linePos = _lineLength;
}

Bool IESParser::Parse(IESLight& ies) {
  // Must stay in the order of KEY_MANUFAC to KEY_LAMP: KEY_LUMINAIRE is 9, and 9 - 7 picks entry
  // 2.
  String* const texts[] = {&ies.manufacturer, &ies.luminaireCatalogue, &ies.luminaire, &ies.lampCatalogue, &ies.lamp};
  char token[kMaxToken + 1];
  while (NextLine()) {
    if (!Token(token)) continue;
    const Int32 key = Classify(token);
    if (key >= KEY_IESNA91 && key <= KEY_LM63_2002) {
      ies.format = key;
    } else if (key >= KEY_MANUFAC && key <= KEY_LAMP) {
      RestOfLine(*texts[key - KEY_MANUFAC]);
    } else if (key == KEY_TILT) {
      // The value must stand on the same line, as Token does not fetch another one.
      if (!Token(token)) return false;
      const Int32 value = Classify(token);
      // Any other word leaves tilt at the 0 of a new profile, which Photometry refuses.
      if (value == KEY_TILT_NONE) ies.tilt = 1;
      if (value == KEY_TILT_INCLUDE) ies.tilt = 2;
      return Photometry(ies);
    }
  }
  return false;
}

Bool IESParser::Photometry(IESLight& ies) {
  // A tilt given as a file name cannot be followed here.
  if (ies.tilt == 0) return false;
  Float64 ignored = 0.0;
  // An included tilt table is read past, not applied: one number, the count n, then n angles and n
  // factors. A count of 13 skips 26 numbers.
  if (ies.tilt == 2) {
    Int32 n = 0;
    if (!Number(ignored) || !Count(n)) return false;
    for (Int64 i = 0; i < 2 * Int64(n); ++i)
      if (!Number(ignored)) return false;
  }
  Float64 multiplier = 0.0, w = 0.0, l = 0.0, h = 0.0, ballast = 0.0, factor = 0.0;
  Int32 vertical = 0, horizontal = 0, units = 0;
  // The conditions are evaluated from left to right, so their order is the order of the values in
  // the file.
  if (!Number(ignored) || !Number(ignored) || !Number(multiplier) || !Count(vertical) || !Count(horizontal) ||
      !Number(ignored) || !Count(units) || !Number(w) || !Number(l) || !Number(h))
    return false;

  struct ShapeRow {
    Int32 w, l, h;  // sign of each: -1, 0, 1
    Int32 shape;
  };
  // The signs of width, length and height select a row, and the row's index selects the case
  // below, so both must be reordered together. Width -0.5 with the others 0 matches row 5: shape 0
  // and size 0.5 in each direction.
  static const ShapeRow kShapes[] = {{0, 0, 0, -1},  {1, 1, 0, 1},  {1, 0, 1, 1},   {0, 1, 1, 1},   {1, 1, 1, 4},
                                     {-1, 0, 0, 0},  {-1, 0, -1, 2}, {-1, 0, 1, 3},  {0, 1, -1, 8},  {1, 0, -1, 8},
                                     {-1, 1, 1, 0},  {1, -1, 1, 0},  {-1, 1, -1, 2}, {1, -1, -1, 2}};
  auto sign = [](Float64 v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); };
  const Int32 sw = sign(w), sl = sign(l), sh = sign(h);
  // Sign combinations without a row keep shape -1 and a zero size.
  ies.shape = -1;
  ies.size = Vector();
  for (Int32 row = 0; row < Int32(sizeof(kShapes) / sizeof(kShapes[0])); ++row) {
    const ShapeRow& r = kShapes[row];
    if (r.w != sw || r.l != sl || r.h != sh) continue;
    ies.shape = r.shape;
    switch (row) {
      case 0: break;
      case 1: ies.size = Vector(w, l, 0.0); break;
      case 2: ies.size = Vector(w, h, 0.0); break;
      case 3: ies.size = Vector(h, l, 0.0); break;
      case 4: ies.size = Vector(w, l, h); break;
      case 5: case 6: ies.size = Vector(-w, -w, -w); break;
      case 7: ies.size = Vector(-w, -w, h); break;
      case 8: ies.size = Vector(l, -h, -h); break;
      case 9: ies.size = Vector(w, -h, -h); break;
      case 10: ies.size = Vector(-w, l, 0.0); break;
      case 11: ies.size = Vector(w, -l, 0.0); break;
      case 12: ies.size = Vector(-w, l, -h); break;
      case 13: ies.size = Vector(w, -l, -h); break;
      default: break;
    }
    break;
  }
  // Units of 1 mean feet: a width of 2 becomes 0.6096 metres.
  if (units == 1) ies.size = Vector(ies.size.x * 0.3048, ies.size.y * 0.3048, ies.size.z * 0.3048);

  if (!Number(ballast) || !Number(factor) || !Number(ignored)) return false;
  // A zero, negative or tiny factor would wipe out or flip the candela values, so it counts as 1.
  if (factor < 0.0001) factor = 1.0;
  // Checked before the counts size any array; the saturated results of Truncate are refused here
  // as well.
  if (vertical < 0 || horizontal < 0 || vertical > IES_MAX_ANGLES || horizontal > IES_MAX_ANGLES) return false;
  if (!ies.AllocArrays(vertical, horizontal)) return false;
  for (Int32 i = 0; i < vertical; ++i)
    if (!Number(ies.verticalAngles[i])) return false;
  for (Int32 i = 0; i < horizontal; ++i)
    if (!Number(ies.horizontalAngles[i])) return false;
  const Int64 values = Int64(vertical) * horizontal;
  const Float64 scale = ballast * multiplier * factor;
  ies.maximum = 0.0;
  for (Int64 i = 0; i < values; ++i) {
    Float64& value = ies.candela[i];
    if (!Number(value)) return false;
    value *= scale;
    // Finite factors can still overflow when multiplied, so the product is tested again.
    if (!std::isfinite(value)) return false;
    if (value > ies.maximum) ies.maximum = value;
  }
  ies.ComputeIntegral();
  return true;
}

Int32 IESLight::LoadFile(const Filename& name) {
  BaseFile file;
  if (!file.Open(name, BASEFILE_MODE_READ)) return IES_ERROR_OPEN;
  // Only the probe is buffered: the parser reads the file in blocks of its own.
  const Int64 length = file.GetLength();
  const Int64 n = length < kBlockSize ? length : kBlockSize;
  char probe[kBlockSize];
  if (n > 0 && file.ReadBytes(probe, n) != n) return IES_ERROR_PARSE;
  // Eight bytes or fewer cannot pass the probe's loop, so an empty file ends here.
  if (n - 8 <= 0 || !LooksLikeIES(probe, n)) return IES_ERROR_NOT_IES;
  // The probe has moved the file position, and the parser must start at the first byte.
  if (!file.Seek(0)) return IES_ERROR_PARSE;
  IESLight* parsed = Alloc();
  if (!parsed) return IES_ERROR_MEMORY;
  IESParser* parser = NewObj<IESParser>(file);
  if (!parser) {
    Free(parsed);
    return IES_ERROR_MEMORY;
  }
  const Bool ok = parser->Parse(*parsed);
  DeleteObj(parser);
  // After the swap parsed holds the old contents, which the Free below releases.
  if (ok) Swap(*parsed);
  Free(parsed);
  return ok ? IES_LOADED : IES_ERROR_PARSE;
}

}  // namespace scenedoc
