// The four built-in display profiles (ICC version 4.2), written out byte by byte: header, tag
// table, then the tag data in table order, each tag starting on a 4-byte boundary.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "c4d_colorprofile.h"

namespace scenedoc {

namespace {

struct ProfileKind {
  Int32 number;
  const char* name;
  Bool rgb;
  Bool srgbCurve;  // else a plain gamma 1.0 curve
};

const ProfileKind kKinds[] = {
    {COLORPROFILE_SRGB, "sRGB IEC61966-2.1", true, true},
    {COLORPROFILE_LINEAR, "Linear Color Space", true, false},
    {COLORPROFILE_LINEAR_GRAY, "Linear Color Space (Gray)", false, false},
    {COLORPROFILE_GRAY_GAMMA22, "Grey Gamma 2.2", false, true},
};

// Its length counts towards each profile's size: 25 units with the zero make 50 bytes, plus 28 in
// front, giving 78 and 80 after alignment.
constexpr const char* kCopyright = "Public domain. Free use.";  // 24 characters

// An unlisted number falls back to the first row. Size and content both go through this lookup, so
// they agree: 100 gives size 664 and the 664-byte profile.
const ProfileKind& FindKind(Int32 number) {
  for (const ProfileKind& k : kKinds)
    if (k.number == number) return k;
  return kKinds[0];
}

// Packs exactly four characters, the first in the highest byte; shorter names need a trailing
// space, as in "XYZ ", which gives 0x58595A20. The UChar casts keep characters above 127 from
// spreading their sign bit.
UInt32 Sig(const char (&s)[5]) {
  return UInt32(UChar(s[0])) << 24 | UInt32(UChar(s[1])) << 16 | UInt32(UChar(s[2])) << 8 | UInt32(UChar(s[3]));
}

// Collects the bytes; without an output it only counts them.
class ProfileWriter {
 public:
  explicit ProfileWriter(UChar* out) : _out(out) {}
  Int32 Position() const { return _pos; }
  void U8(UInt32 v) {
    if (_out) _out[_pos] = UChar(v);
    ++_pos;
  }
  // High byte first, as ICC data is big-endian.
  void U16(UInt32 v) {
    U8(v >> 8);
    U8(v);
  }
  void U32(UInt32 v) {
    U16(v >> 16);
    U16(v & 0xFFFF);
  }
  // Signed 16.16 fixed point, rounded to nearest: 0.9642 becomes 63190 (0xF6D6). Going through
  // Int32 keeps negative values in two's complement, so -0.05014 becomes 0xFFFFF32A.
  void Fixed(Float64 v) { U32(UInt32(Int32(std::lround(v * 65536.0)))); }
  void Zeros(Int32 n) {
    for (Int32 i = 0; i < n; ++i) U8(0);
  }
  void Align() {
    while (_pos % 4) U8(0);
  }
  // Overwrites four bytes already passed and leaves the position alone, which lets sizes and
  // offsets be filled in once they are known.
  void PutAt(Int32 at, UInt32 v) {
    if (!_out) return;
    for (Int32 i = 0; i < 4; ++i) _out[at + i] = UChar(v >> (24 - 8 * i));
  }

 private:
  UChar* _out;
  Int32 _pos = 0;
};

void WriteText(ProfileWriter& w, const char* text) {
  // The text is stored as 16-bit units, so the byte length below is twice this count.
  const UInt32 units = UInt32(std::strlen(text)) + 1;  // with the terminating zero
  w.U32(Sig("mluc"));
  w.U32(0);
  w.U32(1);   // records
  w.U32(12);  // record size
  w.U16('e' << 8 | 'n');
  w.U16('U' << 8 | 'S');
  w.U32(units * 2);
  // Offset of the text from the start of the tag: the fields written up to here take 28 bytes.
  w.U32(28);
  for (const char* c = text; *c; ++c) w.U16(UChar(*c));
  w.U16(0);
}

void WriteXYZ(ProfileWriter& w, Float64 x, Float64 y, Float64 z) {
  w.U32(Sig("XYZ "));
  w.U32(0);
  w.Fixed(x);
  w.Fixed(y);
  w.Fixed(z);
}

void WriteCurve(ProfileWriter& w, Bool srgb) {
  w.U32(Sig("para"));
  w.U32(0);
  // Function type 3 takes the five parameters below, type 0 a single exponent. The tag is 32 or 16
  // bytes long accordingly.
  w.U16(srgb ? 3 : 0);
  w.U16(0);
  if (!srgb) {
    w.Fixed(1.0);
    return;
  }
  for (Float64 p : {2.4, 0.94786, 0.05214, 0.07739, 0.04045}) w.Fixed(p);
}

void WriteTag(ProfileWriter& w, const ProfileKind& kind, UInt32 sig) {
  if (sig == Sig("desc")) return WriteText(w, kind.name);
  if (sig == Sig("cprt")) return WriteText(w, kCopyright);
  if (sig == Sig("wtpt")) {
    if (kind.rgb) return WriteXYZ(w, 0.96420, 1.0, 0.82491);
    return WriteXYZ(w, 0.95015, 1.0, 1.08826);
  }
  if (sig == Sig("chad")) {
    w.U32(Sig("sf32"));
    w.U32(0);
    for (Float64 v : {1.04800, 0.02299, -0.05014, 0.02971, 0.99034, -0.01706, -0.00923, 0.01501, 0.75226})
      w.Fixed(v);
    return;
  }
  if (sig == Sig("rXYZ")) return WriteXYZ(w, 0.43585, 0.22238, 0.01392);
  if (sig == Sig("gXYZ")) return WriteXYZ(w, 0.38533, 0.71704, 0.09714);
  if (sig == Sig("bXYZ")) return WriteXYZ(w, 0.14302, 0.06059, 0.71384);
  if (sig == Sig("chrm")) {
    w.U32(Sig("chrm"));
    w.U32(0);
    w.U16(3);
    w.U16(0);
    for (Float64 v : {0.64, 0.33, 0.30, 0.60, 0.15, 0.06}) w.Fixed(v);
    return;
  }
  // A signature not handled above ends here, so a new kind of tag needs its own branch before this
  // line.
  WriteCurve(w, kind.srgbCurve);  // rTRC, gTRC, bTRC, kTRC
}

Int32 Build(const ProfileKind& kind, UChar* out) {
  static const UInt32 kRgbTags[] = {Sig("desc"), Sig("cprt"), Sig("wtpt"), Sig("chad"), Sig("rXYZ"), Sig("bXYZ"),
                                    Sig("gXYZ"), Sig("rTRC"), Sig("gTRC"), Sig("bTRC"), Sig("chrm")};
  static const UInt32 kGrayTags[] = {Sig("desc"), Sig("cprt"), Sig("wtpt"), Sig("kTRC")};
  const UInt32* tags = kind.rgb ? kRgbTags : kGrayTags;
  // Must equal the length of the list chosen above, since the loop and the table size rely on it.
  const Int32 tagCount = kind.rgb ? 11 : 4;

  ProfileWriter w(out);
  w.U32(0);  // size, set at the end
  w.U32(Sig("lcms"));
  w.U32(0x04200000);
  w.U32(Sig("mntr"));
  w.U32(kind.rgb ? Sig("RGB ") : Sig("GRAY"));
  w.U32(Sig("XYZ "));
  // The creation time is fixed, so a kind gives the same bytes on every call.
  for (UInt32 v : {2010u, 2u, 24u, 12u, 0u, 0u}) w.U16(v);
  w.U32(Sig("acsp"));
  w.U32(Sig("MSFT"));
  w.Zeros(20);  // flags, manufacturer, model, attributes
  w.U32(0);     // rendering intent
  w.Fixed(0.9642);
  w.Fixed(1.0);
  w.Fixed(0.82491);
  w.U32(Sig("lcms"));
  w.Zeros(16 + 28);  // profile id, reserved

  w.U32(UInt32(tagCount));
  const Int32 table = w.Position();
  // Reserves 12 bytes per tag for signature, offset and length. For a gray profile the table
  // starts at 132 and the first tag at 180.
  w.Zeros(12 * tagCount);
  for (Int32 i = 0; i < tagCount; ++i) {
    const Int32 start = w.Position();
    WriteTag(w, kind, tags[i]);
    const Int32 length = w.Position() - start;
    w.PutAt(table + 12 * i, tags[i]);
    w.PutAt(table + 12 * i + 4, UInt32(start));
    w.PutAt(table + 12 * i + 8, UInt32(length));
    w.Align();
  }
  w.PutAt(0, UInt32(w.Position()));
  return w.Position();
}

}  // namespace

Int32 ColorProfileSize(Int32 number) { return FindKind(number).number; }

// Without an output the name is still set, and the number is returned as the size the profile
// would take.
Int32 BuildColorProfile(Int32 number, UChar* out, String* name) {
  const ProfileKind& kind = FindKind(number);
  if (name) *name = String(kind.name);
  return out ? Build(kind, out) : kind.number;
}

}  // namespace scenedoc
