// Typed value items: exact bytes of every writer, reading them back, and the error rules.
#include <cmath>
#include <cstring>
#include <limits>

#include "c4d_memory.h"
#include "hf_fixture.h"

namespace hftest {
namespace {

// Pins down the stored form of single values and the rules for errors and progress. A table of
// cases drives the first test: the writer runs, its bytes are compared with hex, and the same
// bytes go to the reader, which must give the value back and consume the whole file. The later
// tests mostly feed hand-written bytes to show what readers accept, convert or refuse. The error
// state lives in the HyperFile and stays set, so one failure also decides the result of the calls
// after it.
struct ValueCase {
  const char* name;
  std::function<void(HyperFile&)> write;
  // Expected bytes of the whole item as hex: the tag first, then the payload with the high byte
  // first.
  const char* bytes;
  std::function<bool(HyperFile&)> readBack;  // reads the item and checks the value
};

// Builds a readBack function for the types that can be compared with ==. Callers name T
// explicitly, because a literal such as -2 is an int and would conflict with the Int8 taken from
// the reader's signature.
template <typename T>
std::function<bool(HyperFile&)> Expect(Bool (HyperFile::*read)(T&), T expected) {
  // Captures by copy, since both parameters are gone by the time the table calls the function.
  return [=](HyperFile& hf) {
    T v{};
    return (hf.*read)(v) && v == expected;
  };
}

TEST(HyperFileValues, EveryWriterGivesItsExactBytesAndReadsBack) {
  // The twelve components are 1 to 12 in stored order, offset first and then the three axes, so a
  // swapped vector would show up in the bytes.
  const Matrix m(Vector(1, 2, 3), Vector(4, 5, 6), Vector(7, 8, 9), Vector(10, 11, 12));
  const Matrix32 m32(Vector32(1, 2, 3), Vector32(4, 5, 6), Vector32(7, 8, 9), Vector32(10, 11, 12));
  // Numbers that are not finite have no stored form of their own: the writers put zero bits for
  // NaN and infinity, and those cases therefore expect 0 back.
  const ValueCase cases[] = {
      {"Int8", [](HyperFile& hf) { hf.WriteInt8(-2); }, "0B FE", Expect<Int8>(&HyperFile::ReadInt8, -2)},
      {"UInt8", [](HyperFile& hf) { hf.WriteUInt8(200); }, "0C C8", Expect<UInt8>(&HyperFile::ReadUInt8, 200)},
      {"Int16", [](HyperFile& hf) { hf.WriteInt16(-2); }, "0D FF FE", Expect<Int16>(&HyperFile::ReadInt16, -2)},
      {"UInt16", [](HyperFile& hf) { hf.WriteUInt16(0x1234); }, "0E 12 34",
       Expect<UInt16>(&HyperFile::ReadUInt16, 0x1234)},
      {"Int32", [](HyperFile& hf) { hf.WriteInt32(1); }, "0F 00 00 00 01", Expect<Int32>(&HyperFile::ReadInt32, 1)},
      {"UInt32", [](HyperFile& hf) { hf.WriteUInt32(0xFFFFFFFEu); }, "10 FF FF FF FE",
       Expect<UInt32>(&HyperFile::ReadUInt32, 0xFFFFFFFEu)},
      {"Int64", [](HyperFile& hf) { hf.WriteInt64(-3); }, "11 FF FF FF FF FF FF FF FD",
       Expect<Int64>(&HyperFile::ReadInt64, -3)},
      {"real", [](HyperFile& hf) { hf.WriteReal(1.0); }, "13 3F F0 00 00 00 00 00 00",
       Expect<Float>(&HyperFile::ReadReal, 1.0)},
      {"real NaN", [](HyperFile& hf) { hf.WriteReal(std::nan("")); }, "13 00 00 00 00 00 00 00 00",
       Expect<Float>(&HyperFile::ReadReal, 0.0)},
      {"real -inf", [](HyperFile& hf) { hf.WriteReal(-std::numeric_limits<double>::infinity()); },
       "13 00 00 00 00 00 00 00 00", Expect<Float>(&HyperFile::ReadReal, 0.0)},
      {"Float64", [](HyperFile& hf) { hf.WriteFloat64(-2.0); }, "14 C0 00 00 00 00 00 00 00",
       Expect<Float64>(&HyperFile::ReadFloat64, -2.0)},
      {"Float32", [](HyperFile& hf) { hf.WriteFloat32(1.0f); }, "1D 3F 80 00 00",
       Expect<Float32>(&HyperFile::ReadFloat32, 1.0f)},
      {"Float32 inf", [](HyperFile& hf) { hf.WriteFloat32(std::numeric_limits<float>::infinity()); },
       "1D 00 00 00 00", Expect<Float32>(&HyperFile::ReadFloat32, 0.0f)},
      {"Bool", [](HyperFile& hf) { hf.WriteBool(true); }, "15 01", Expect<Bool>(&HyperFile::ReadBool, true)},
      {"time", [](HyperFile& hf) { hf.WriteTime(BaseTime::FromFraction(3, 2)); },
       "16 40 08 00 00 00 00 00 00 40 00 00 00 00 00 00 00",
       [](HyperFile& hf) {
         // The time is stored as two reals, numerator and denominator: 3/2 becomes 3.0 (4008...)
         // and 2.0 (4000...), not the quotient 1.5.
         BaseTime t;
         return hf.ReadTime(t) && t.GetNumerator() == 3 && t.GetDenominator() == 2;
       }},
      {"vector", [](HyperFile& hf) { hf.WriteVector(Vector(1, 2, -2)); },
       "17 3F F0 00 00 00 00 00 00 40 00 00 00 00 00 00 00 C0 00 00 00 00 00 00 00",
       [](HyperFile& hf) {
         Vector v;
         return hf.ReadVector(v) && VectorEqual(v, Vector(1, 2, -2));
       }},
      {"Float64 vector", [](HyperFile& hf) { hf.WriteVector64(Vector(1, 2, -2)); },
       "18 3F F0 00 00 00 00 00 00 40 00 00 00 00 00 00 00 C0 00 00 00 00 00 00 00",
       [](HyperFile& hf) {
         Vector v;
         return hf.ReadVector64(v) && VectorEqual(v, Vector(1, 2, -2));
       }},
      {"Float32 vector", [](HyperFile& hf) { hf.WriteVector32(Vector32(1, 2, -2)); },
       "1B 3F 80 00 00 40 00 00 00 C0 00 00 00",
       [](HyperFile& hf) {
         Vector32 v;
         return hf.ReadVector32(v) && v.x == 1 && v.y == 2 && v.z == -2;
       }},
      {"matrix (offset first)", [=](HyperFile& hf) { hf.WriteMatrix(m); },
       "19 3FF0000000000000 4000000000000000 4008000000000000 4010000000000000 4014000000000000"
       " 4018000000000000 401C000000000000 4020000000000000 4022000000000000 4024000000000000"
       " 4026000000000000 4028000000000000",
       [=](HyperFile& hf) {
         Matrix r;
         return hf.ReadMatrix(r) && MatrixEqual(r, m);
       }},
      {"Float64 matrix", [=](HyperFile& hf) { hf.WriteMatrix64(m); },
       "1A 3FF0000000000000 4000000000000000 4008000000000000 4010000000000000 4014000000000000"
       " 4018000000000000 401C000000000000 4020000000000000 4022000000000000 4024000000000000"
       " 4026000000000000 4028000000000000",
       [=](HyperFile& hf) {
         Matrix r;
         return hf.ReadMatrix64(r) && MatrixEqual(r, m);
       }},
      {"Float32 matrix", [=](HyperFile& hf) { hf.WriteMatrix32(m32); },
       "1C 3F800000 40000000 40400000 40800000 40A00000 40C00000 40E00000 41000000 41100000 41200000"
       " 41300000 41400000",
       [](HyperFile& hf) {
         // Probes the first, fourth and last number, which is enough to notice a shifted or
         // reordered block.
         Matrix32 r;
         return hf.ReadMatrix32(r) && r.off.x == 1 && r.axisX.x == 4 && r.axisZ.z == 12;
       }},
      {"string Ab", [](HyperFile& hf) { hf.WriteString(String("Ab")); }, "82 00 00 00 04 00 41 00 62",
       [](HyperFile& hf) {
         // The string is not empty beforehand, so the read has to replace its text. The stored
         // length counts bytes, not characters: two characters of 16 bits give 4.
         String s("x");
         return hf.ReadString(s) && s == String("Ab");
       }},
      {"empty string", [](HyperFile& hf) { hf.WriteString(String()); }, "82 00 00 00 00",
       [](HyperFile& hf) {
         String s("x");
         return hf.ReadString(s) && s.GetLength() == 0;
       }},
      {"file name", [](HyperFile& hf) { hf.WriteFilename(Filename("a/b")); }, "83 00 00 00 06 00 61 00 2F 00 62",
       [](HyperFile& hf) {
         Filename f;
         return hf.ReadFilename(f) && f.GetString() == String("a/b");
       }},
      {"memory", [](HyperFile& hf) { hf.WriteMemory("\x01\x02\x03", 3); }, "80 00 00 00 03 01 02 03",
       [](HyperFile& hf) {
         void* p = nullptr;
         Int64 n = 0;
         // The result is worked out before MemFree, because the comparison needs the buffer, which
         // belongs to the caller after ReadMemory.
         const bool ok = hf.ReadMemory(p, n) && n == 3 && std::memcmp(p, "\x01\x02\x03", 3) == 0;
         MemFree(p);
         return ok;
       }},
      {"empty memory", [](HyperFile& hf) { hf.WriteMemory(nullptr, 0); }, "80 00 00 00 00",
       [](HyperFile& hf) {
         // Both variables start with values that are wrong for an empty block, so the read itself
         // must set the pointer to null and the size to 0.
         void* p = &hf;
         Int64 n = 5;
         return hf.ReadMemory(p, n) && n == 0 && p == nullptr;
       }},
      {"Int32 pair", [](HyperFile& hf) { hf.WriteInt32Pair(2, 3); }, "0F 00 00 00 02 0F 00 00 00 03",
       [](HyperFile& hf) {
         // A pair has no tag of its own; it is two ordinary Int32 items in a row.
         Int32 a = 0, b = 0;
         return hf.ReadInt32Pair(a, b) && a == 2 && b == 3;
       }},
      {"chunk", [](HyperFile& hf) { hf.WriteChunkStart(110059, 3), hf.WriteChunkEnd(); },
       "01 00 01 AD EB 00 00 00 03 02",
       [](HyperFile& hf) {
         // ReadChunkHeader takes the 8 bytes of id and level behind a tag already read; 110059 is
         // 0x0001ADEB. The second ReadTag consumes the 02, the last byte, so ReadChunkEnd itself
         // moves no further.
         Int32 tag = 0, id = 0, level = 0;
         return hf.ReadTag(tag) && tag == 1 && hf.ReadChunkHeader(id, level) && id == 110059 && level == 3 &&
                hf.ReadTag(tag) && tag == 2 && hf.ReadChunkEnd();
       }},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes items = WriteItems(c.write);
    EXPECT_TRUE(hfbytes::SameBytes(FromHex(c.bytes), items));
    auto r = ReadItems(items);
    EXPECT_TRUE(c.readBack(r->hf));
    EXPECT_EQ(r->hf.GetError(), 0);
    // Positions count from the start of the file, header included, so equality with the file size
    // means the reader left no byte of the item behind.
    EXPECT_EQ(r->hf.GetPosition(), Int64(r->bytes().size()));
  }
}

TEST(HyperFileValues, StoredNanAndInfinityReadAsZero) {
  // Bytes of another writer: NaN as real, +inf as Float64, NaN as Float32.
  auto r = ReadItems(FromHex("13 7F F8 00 00 00 00 00 00  14 7F F0 00 00 00 00 00 00  1D 7F C0 00 00"));
  // Starting at 1 makes sure that the zeros below come from the reads.
  Float a = 1;
  Float64 b = 1;
  Float32 c = 1;
  ASSERT_TRUE(r->hf.ReadReal(a) && r->hf.ReadFloat64(b) && r->hf.ReadFloat32(c));
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(b, 0.0);
  EXPECT_EQ(c, 0.0f);
}

TEST(HyperFileValues, SinglePrecisionFilesStoreRealsAsFloat32) {
  // The last argument marks a single precision file, where tags 13 and 17 carry 4-byte numbers:
  // 3FC00000 is 1.5. The readers still deliver the wider Float and Vector.
  auto r = ReadItems(FromHex("13 3F C0 00 00  17 3F 80 00 00 40 00 00 00 40 40 00 00"), 13000, true);
  Float a = 0;
  Vector v;
  ASSERT_TRUE(r->hf.ReadReal(a) && r->hf.ReadVector(v));
  EXPECT_EQ(a, 1.5);
  EXPECT_TRUE(VectorEqual(v, Vector(1, 2, 3)));
}

TEST(HyperFileValues, Float32IsTag19BeforeVersion11925) {
  // Tag 19 is 0x13, the tag of a real. The same five bytes are a Float32 for version 11924 and a
  // wrong tag from 11925 on, where a Float32 has its own tag 1D.
  auto old = ReadItems(FromHex("13 3F 80 00 00"), 11924);
  Float32 f = 0;
  EXPECT_TRUE(old->hf.ReadFloat32(f));
  EXPECT_EQ(f, 1.0f);
  auto fresh = ReadItems(FromHex("13 3F 80 00 00"), 11925);
  EXPECT_FALSE(fresh->hf.ReadFloat32(f));
  EXPECT_EQ(fresh->hf.GetError(), HYPERFILE_ERROR_FORMAT);
}

TEST(HyperFileValues, BoolReaderTakesAnyNonZeroByte) {
  // Writers store true as 01, but a reader must also take 07 as true; just 00 gives false.
  auto r = ReadItems(FromHex("15 07 15 00"));
  Bool a = false, b = true;
  ASSERT_TRUE(r->hf.ReadBool(a) && r->hf.ReadBool(b));
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
}

TEST(HyperFileValues, WrongTagConsumesTheTagAndLatchesFormatError) {
  auto r = ReadItems(FromHex("15 01 0F 00 00 00 05"));
  Int32 v = 9;
  // ReadInt32 expects 0F and meets 15. The file header takes 13 bytes, so position 14 means that
  // one byte was consumed, and the variable keeps its 9.
  EXPECT_FALSE(r->hf.ReadInt32(v));
  EXPECT_EQ(r->hf.GetError(), HYPERFILE_ERROR_FORMAT);
  EXPECT_EQ(r->hf.GetPosition(), 14);  // the tag byte is gone
  EXPECT_EQ(v, 9);
  // Sticky: a later read of a good item fails too, without moving.
  Bool b = false;
  // The position now stands on the 01 inside the Bool item, where no tag begins. The latched error
  // keeps later reads from taking payload bytes for items.
  EXPECT_FALSE(r->hf.ReadBool(b));
  EXPECT_EQ(r->hf.GetPosition(), 14);
}

TEST(HyperFileValues, WritesAfterAFailureChangeNothing) {
  const Bytes file = WriteFile([](HyperFile& hf) {
    hf.WriteInt32(1);
    // Sets the error by hand to stand for a failed write. The calls after it return false, and the
    // first error code is kept.
    hf.SetError(BASEFILE_ERROR_WRITE);
    EXPECT_FALSE(hf.WriteInt32(2));
    EXPECT_FALSE(hf.WriteInt32(3));
    EXPECT_FALSE(hf.WriteString(String("x")));
    EXPECT_EQ(hf.GetError(), BASEFILE_ERROR_WRITE);
  });
  // The value written before the failure stays in the file; the three refused ones leave no bytes,
  // not even a tag.
  EXPECT_TRUE(hfbytes::SameBytes(SceneFile(FromHex("0F 00 00 00 01")), file));
}

TEST(HyperFileValues, TextsLongerThanTheLocalBufferAndOddByteCounts) {
  std::vector<UInt16> units(3000);
  // The units run from 0x0100 to 0x0CB7, so both bytes of each one matter and none is zero or half
  // of a surrogate pair.
  for (size_t i = 0; i < units.size(); ++i) units[i] = UInt16(0x100 + i);
  const String longText(units.data(), Int32(units.size()));
  const Bytes items = WriteItems([&](HyperFile& hf) { hf.WriteString(longText); });
  // One tag byte, a 4-byte length and 2 bytes for each of the 3000 units.
  ASSERT_EQ(items.size(), 5u + 6000u);
  auto r = ReadItems(items);
  String back;
  ASSERT_TRUE(r->hf.ReadString(back));
  EXPECT_TRUE(back == longText);
  // An odd count keeps whole units and consumes every byte.
  auto odd = ReadItems(FromHex("82 00 00 00 03 00 41 00  0F 00 00 00 01"));
  Int32 after = 0;
  // Of the 3 bytes 00 41 00, the first two give A and the last is dropped. It still has to be
  // consumed, or the next read would find 00 where it expects the tag 0F.
  ASSERT_TRUE(odd->hf.ReadString(back));
  EXPECT_TRUE(back == String("A"));
  EXPECT_TRUE(odd->hf.ReadInt32(after));
}

TEST(HyperFileValues, ChunkEndInWriteModeIsAnError) {
  WriteFile([](HyperFile& hf) {
    // The call is refused because of the mode alone, with an error code of its own instead of the
    // format error.
    EXPECT_FALSE(hf.ReadChunkEnd());
    EXPECT_EQ(hf.GetError(), HYPERFILE_ERROR_CHUNKEND_WRITEMODE);
  });
}

TEST(HyperFileValues, ProgressCallbacksFireAtTheirIntervals) {
  struct Count {
    int calls = 0;
    // Holds a file position for writes and a percentage for reads; -1 lets a first report of 0
    // percent pass the check for a rising value.
    Int64 last = -1;
  } writes, reads;
  const Bytes file = WriteFile([&](HyperFile& hf) {
    hf.SetWriteProgressCallback(
        [](Int64 position, void* data) {
          // A callback without captures converts to a plain function pointer, so the counter has
          // to come in through the data pointer.
          auto* c = static_cast<Count*>(data);
          ++c->calls;
          c->last = position;
        },
        &writes);
    // One value more than 50000, because the report comes with the 50001st; a loop of 50000 would
    // see no call.
    for (int i = 0; i < 50001; ++i) hf.WriteBool(true);
  });
  EXPECT_EQ(writes.calls, 1);
  // The header's 13 bytes plus 2 bytes per Bool item give 100015.
  EXPECT_EQ(writes.last, 13 + 50001 * 2);  // reported after the 50001st value
  Reader r(file);
  ASSERT_TRUE(r.Open());
  r.hf.SetReadProgressCallback(
      [](Int32 percent, void* data) {
        auto* c = static_cast<Count*>(data);
        ++c->calls;
        EXPECT_GE(percent, c->last);
        c->last = percent;
      },
      &reads);
  Bool b = false;
  // Stops at the first failed read, since the latched error would make the remaining ones fail
  // too.
  for (int i = 0; i < 50001; ++i) ASSERT_TRUE(r.hf.ReadBool(b));
  // One report per file length / 500 items (200 here), the percentage climbing to the end.
  EXPECT_EQ(reads.calls, 50001 / 200);
  // The file has 100015 bytes, and 100015 / 500 is 200 in whole numbers. The 250th and last report
  // comes after item 50000, at position 100013, which is already above 99 percent.
  EXPECT_GE(reads.last, 99);
}

}  // namespace
}  // namespace hftest
