// Typed values: the exact bytes in each byte order, the float rule, strings and file names.
#include <cmath>
#include <functional>
#include <limits>

#include "file_fixture.h"

using namespace scenedoc;

namespace {

using Bytes = std::vector<unsigned char>;

// Writes through a memory file and hands out the joined bytes.
Bytes Written(Int32 order, const std::function<bool(BaseFile&)>& write) {
  MemoryFile mf;
  Filename name;
  name.SetMemoryWriteMode(&mf);
  BaseFile f;
  EXPECT_TRUE(f.Open(name, BASEFILE_MODE_WRITE, 0, order));
  EXPECT_TRUE(write(f));
  // Closing comes before Join, so the writing is finished when the bytes are collected.
  EXPECT_TRUE(f.Close());
  void* p = nullptr;
  Int64 size = 0;
  EXPECT_TRUE(mf.Join(p, size));
  const unsigned char* b = static_cast<const unsigned char*>(p);
  // The bytes are copied out before Free, so the result does not depend on the memory file's
  // block.
  Bytes out(b, b + size);
  mf.Free();
  return out;
}

// A single scalar value with its expected bytes in big-endian order. The little-endian bytes are
// not listed but derived by turning the whole sequence round, so a row must not hold several
// values in a row.
struct ValueCase {
  const char* name;
  std::function<bool(BaseFile&)> write;
  std::function<bool(BaseFile&)> readAndCheck;  // reads the value back and compares it
  Bytes big;
};

// Right for one scalar only: in a vector each component is swapped by itself, and turning all the
// bytes round would also swap the components.
Bytes Reversed(Bytes b) { return Bytes(b.rbegin(), b.rend()); }

}  // namespace

TEST(BaseFileValues, EachTypedValueHasItsExactBytesInBothOrders) {
  // The negative rows pin two's complement. For Int64, inverting 01 02 ... 08 gives FE FD ... F7,
  // and adding one makes the last byte F8. In the floats the sign is the top bit, so -2.0 starts
  // with C0 where 2.0 would start with 40.
  const ValueCase cases[] = {
      {"Char", [](BaseFile& f) { return f.WriteChar(-2); },
       [](BaseFile& f) { Char v = 0; return f.ReadChar(&v) && v == -2; }, {0xFE}},
      {"UChar", [](BaseFile& f) { return f.WriteUChar(0xA5); },
       [](BaseFile& f) { UChar v = 0; return f.ReadUChar(&v) && v == 0xA5; }, {0xA5}},
      {"Bool", [](BaseFile& f) { return f.WriteBool(true); },
       [](BaseFile& f) { Bool v = false; return f.ReadBool(&v) && v; }, {0x01}},
      {"Int16", [](BaseFile& f) { return f.WriteInt16(-2); },
       [](BaseFile& f) { Int16 v = 0; return f.ReadInt16(&v) && v == -2; }, {0xFF, 0xFE}},
      {"UInt16", [](BaseFile& f) { return f.WriteUInt16(0x1234); },
       [](BaseFile& f) { UInt16 v = 0; return f.ReadUInt16(&v) && v == 0x1234; }, {0x12, 0x34}},
      {"Int32", [](BaseFile& f) { return f.WriteInt32(1); },
       [](BaseFile& f) { Int32 v = 0; return f.ReadInt32(&v) && v == 1; }, {0, 0, 0, 1}},
      {"UInt32", [](BaseFile& f) { return f.WriteUInt32(0xDEADBEEF); },
       [](BaseFile& f) { UInt32 v = 0; return f.ReadUInt32(&v) && v == 0xDEADBEEF; }, {0xDE, 0xAD, 0xBE, 0xEF}},
      {"Int64", [](BaseFile& f) { return f.WriteInt64(-0x0102030405060708LL); },
       [](BaseFile& f) { Int64 v = 0; return f.ReadInt64(&v) && v == -0x0102030405060708LL; },
       {0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0xF8}},
      {"UInt64", [](BaseFile& f) { return f.WriteUInt64(0x0102030405060708ULL); },
       [](BaseFile& f) { UInt64 v = 0; return f.ReadUInt64(&v) && v == 0x0102030405060708ULL; },
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"Float32", [](BaseFile& f) { return f.WriteFloat32(1.5f); },
       [](BaseFile& f) { Float32 v = 0; return f.ReadFloat32(&v) && v == 1.5f; }, {0x3F, 0xC0, 0, 0}},
      {"Float64", [](BaseFile& f) { return f.WriteFloat64(-2.0); },
       [](BaseFile& f) { Float64 v = 0; return f.ReadFloat64(&v) && v == -2.0; }, {0xC0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Written(BASEFILE_BYTEORDER_BIG, c.write), c.big);
    EXPECT_EQ(Written(BASEFILE_BYTEORDER_LITTLE, c.write), Reversed(c.big));
    // Reading starts from the listed bytes and not from what was just written, so a mistake made
    // the same way in both directions cannot cancel itself out.
    for (Int32 order : {BASEFILE_BYTEORDER_BIG, BASEFILE_BYTEORDER_LITTLE}) {
      Bytes bytes = order == BASEFILE_BYTEORDER_BIG ? c.big : Reversed(c.big);
      Filename name;
      name.SetMemoryReadMode(bytes.data(), static_cast<Int64>(bytes.size()));
      BaseFile f;
      ASSERT_TRUE(f.Open(name, BASEFILE_MODE_READ, 0, order));
      EXPECT_TRUE(c.readAndCheck(f)) << "byte order " << order;
      // The read must use up exactly the size of the value; one byte too many or too few would
      // shift everything stored behind it.
      EXPECT_EQ(f.GetPosition(), static_cast<Int64>(bytes.size()));
    }
  }
}

TEST(BaseFileValues, VectorsAndMatricesKeepComponentOrder) {
  // Three Float32 in the order x, y, z: 1.0 is 3F 80 00 00, 2.0 is 40 00 00 00 and -1.0 is BF 80
  // 00 00.
  const Bytes v32 = Written(BASEFILE_BYTEORDER_BIG, [](BaseFile& f) { return f.WriteVector32(Vector32(1.0f, 2.0f, -1.0f)); });
  EXPECT_EQ(v32, (Bytes{0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0xBF, 0x80, 0, 0}));
  const Bytes v64 = Written(BASEFILE_BYTEORDER_LITTLE, [](BaseFile& f) { return f.WriteVector64(Vector(0.0, 1.0, 0.0)); });
  ASSERT_EQ(v64.size(), 24u);
  // The y component fills bytes 8 to 15. 1.0 is 3F F0 followed by zeros, and in little-endian
  // order its high bytes come last, at 15 and 14. Had the whole vector been reversed, these two
  // would still match, but the zeros around them leave x and z equal anyway.
  EXPECT_EQ(v64[15], 0x3F);
  EXPECT_EQ(v64[14], 0xF0);

  const Matrix m(Vector(1, 2, 3), Vector(4, 5, 6), Vector(7, 8, 9), Vector(10, 11, 12));
  // Only off and axisZ are set; axisX keeps its default value and is compared as well, so an axis
  // stored in the wrong place shows up.
  Matrix32 m32;
  m32.off = Vector32(-1, -2, -3);
  m32.axisZ = Vector32(0.5f, 0.25f, 0.125f);
  Bytes bytes = Written(BASEFILE_BYTEORDER_BIG, [&](BaseFile& f) { return f.WriteMatrix64(m) && f.WriteMatrix32(m32); });
  // Each matrix is four vectors of three components: 4 * 3 * 8 = 96 bytes for Float64 and 4 * 3 *
  // 4 = 48 for Float32.
  ASSERT_EQ(bytes.size(), 96u + 48u);
  // The offset comes first: 1.0 as the first Float64.
  EXPECT_EQ(bytes[0], 0x3F);
  EXPECT_EQ(bytes[1], 0xF0);
  Filename name;
  name.SetMemoryReadMode(bytes.data(), static_cast<Int64>(bytes.size()));
  BaseFile f;
  ASSERT_TRUE(f.Open(name, BASEFILE_MODE_READ));
  Matrix back;
  Matrix32 back32;
  ASSERT_TRUE(f.ReadMatrix64(&back));
  // This read only succeeds with the right values if ReadMatrix64 consumed exactly its 96 bytes.
  ASSERT_TRUE(f.ReadMatrix32(&back32));
  EXPECT_TRUE(back == m);
  EXPECT_TRUE(back32.off == m32.off);
  EXPECT_TRUE(back32.axisX == m32.axisX);
  EXPECT_TRUE(back32.axisZ == m32.axisZ);
}

TEST(BaseFileValues, NonFiniteFloatsAreStoredAndReadAsZero) {
  const Float32 f32[] = {std::numeric_limits<Float32>::quiet_NaN(), std::numeric_limits<Float32>::infinity(),
                         -std::numeric_limits<Float32>::infinity()};
  // NaN and both infinities are written as four zero bytes. The write still returns true, which
  // Written checks, so the caller is not told that the value was replaced.
  for (Float32 v : f32) {
    EXPECT_EQ(Written(BASEFILE_BYTEORDER_BIG, [v](BaseFile& f) { return f.WriteFloat32(v); }), (Bytes{0, 0, 0, 0}));
  }
  EXPECT_EQ(Written(BASEFILE_BYTEORDER_BIG,
                    [](BaseFile& f) { return f.WriteFloat64(std::numeric_limits<Float64>::quiet_NaN()); }),
            Bytes(8, 0));
  // Stored NaN and infinity (from another writer) read as 0; the largest finite value survives.
  Bytes stored = {0x7F, 0xC0, 0, 0, 0xFF, 0x80, 0, 0, 0x7F, 0x7F, 0xFF, 0xFF, 0x7F, 0xF8, 0, 0, 0, 0, 0, 0};
  Filename name;
  name.SetMemoryReadMode(stored.data(), static_cast<Int64>(stored.size()));
  BaseFile f;
  ASSERT_TRUE(f.Open(name, BASEFILE_MODE_READ));
  // Each variable starts with a value other than the expected one, so a read that returned true
  // without storing anything would be caught. The stored groups are a Float32 NaN, minus infinity,
  // the largest Float32 (7F 7F FF FF) and a Float64 NaN.
  Float32 a = 1, b = 1, c = 0;
  Float64 d = 1;
  ASSERT_TRUE(f.ReadFloat32(&a) && f.ReadFloat32(&b) && f.ReadFloat32(&c) && f.ReadFloat64(&d));
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, std::numeric_limits<Float32>::max());
  EXPECT_EQ(d, 0.0);
}

TEST(BaseFileValues, BoolReadsAnyNonZeroByteAsTrue) {
  Bytes stored = {0, 2, 0xFF};
  Filename name;
  name.SetMemoryReadMode(stored.data(), 3);
  BaseFile f;
  ASSERT_TRUE(f.Open(name, BASEFILE_MODE_READ));
  // The starting values are the opposite of what is expected, so each read has to store its
  // result.
  Bool a = true, b = false, c = false;
  ASSERT_TRUE(f.ReadBool(&a) && f.ReadBool(&b) && f.ReadBool(&c));
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_TRUE(c);
}

TEST(BaseFileValues, StringsCarryTheirZeroAndCount) {
  // The count includes the closing zero: "ab" is stored with 3, and the empty string below with 1
  // and a lone zero. The byte order turns only the count, never the characters.
  EXPECT_EQ(Written(BASEFILE_BYTEORDER_BIG, [](BaseFile& f) { return f.WriteString(String("ab", 0)); }),
            (Bytes{0, 0, 0, 3, 'a', 'b', 0}));
  EXPECT_EQ(Written(BASEFILE_BYTEORDER_LITTLE, [](BaseFile& f) { return f.WriteString(String()); }),
            (Bytes{1, 0, 0, 0, 0}));
  EXPECT_EQ(Written(BASEFILE_BYTEORDER_BIG, [](BaseFile& f) { return f.WriteFilename(Filename("x.tif")); }),
            (Bytes{0, 0, 0, 6, 'x', '.', 't', 'i', 'f', 0}));

  // Round trip, a count of 0, and a text without its zero.
  Bytes stored = Written(BASEFILE_BYTEORDER_BIG, [](BaseFile& f) {
    // The lone Int32 of 0 is a string without any bytes behind its count. The count of 2 with 'o'
    // and 'k' is a text that does not end in a zero.
    return f.WriteString(String("hello", 0)) && f.WriteInt32(0) && f.WriteInt32(2) && f.WriteUChar('o') &&
           f.WriteUChar('k') && f.WriteFilename(Filename("dir/pic.jpg"));
  });
  Filename name;
  name.SetMemoryReadMode(stored.data(), static_cast<Int64>(stored.size()));
  BaseFile f;
  ASSERT_TRUE(f.Open(name, BASEFILE_MODE_READ));
  // s1 and s2 start with other text to show that reading replaces it. For s2 this means that a
  // count of 0 empties the string and does not leave it alone.
  String s1("junk", 0), s2("junk", 0), s3;
  Filename fn;
  ASSERT_TRUE(f.ReadString(&s1));
  ASSERT_TRUE(f.ReadString(&s2));
  ASSERT_TRUE(f.ReadString(&s3));
  // The file name comes last, so it reads correctly only if no earlier string took a byte too
  // many, for example by looking for the zero missing after "ok".
  ASSERT_TRUE(f.ReadFilename(&fn));
  EXPECT_EQ(s1.Compare(String("hello", 0)), 0);
  EXPECT_EQ(s2.GetLength(), 0);
  EXPECT_EQ(s3.Compare(String("ok", 0)), 0);
  EXPECT_EQ(fn.GetString().Compare(String("dir/pic.jpg", 0)), 0);
  EXPECT_EQ(f.GetError(), 0);
}

TEST(BaseFileValues, StringCountsBeyondTheFileFailWithoutAllocating) {
  struct Case {
    Bytes bytes;
    Int32 error;
  };
  // A count larger than what is left is a read error, while a negative one, here FF FF FF FE for
  // -2, is a bad state. The sign therefore has to be judged before the count is compared with the
  // remaining bytes.
  const Case cases[] = {
      {{0x7F, 0xFF, 0xFF, 0xFF, 'a'}, BASEFILE_ERROR_READ},  // 2 GiB announced, one byte there
      {{0, 0, 0, 5, 'a', 'b'}, BASEFILE_ERROR_READ},
      {{0xFF, 0xFF, 0xFF, 0xFE, 'a'}, BASEFILE_ERROR_STATE},  // negative count
      {{0, 0}, BASEFILE_ERROR_READ},                          // no room for the count
  };
  for (const Case& c : cases) {
    Bytes bytes = c.bytes;
    Filename name;
    name.SetMemoryReadMode(bytes.data(), static_cast<Int64>(bytes.size()));
    BaseFile f;
    ASSERT_TRUE(f.Open(name, BASEFILE_MODE_READ));
    // Filled beforehand to check that a failed read leaves the caller's string as it was.
    String s("keep", 0);
    EXPECT_FALSE(f.ReadString(&s));
    EXPECT_EQ(f.GetError(), c.error);
    EXPECT_EQ(s.Compare(String("keep", 0)), 0);
  }
}
