// Typed arrays, the counted array values and the early array forms.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "c4d_hyperfile_format.h"
#include "c4d_memory.h"
#include "hf_fixture.h"

namespace hftest {
namespace {

// Checks typed array items and the counted values built on them, mostly as exact bytes. WriteItems
// runs a lambda on a HyperFile and hands back the bytes it wrote, and ReadItems wraps bytes in a
// reader for a chosen file version, so a test can go either way or compare both. A typed array is
// tag 8C, a length, an element type and big-endian elements; a counted value puts an Int32 count
// in front. Later tests feed hand-made bytes for older layouts and for broken input. Reads must
// follow the order of writes, and arrays returned through a pointer are released with MemFree.
TEST(HyperFileArrays, TypedArrayBytesAndCountedValueForms) {
  // The values expose byte order and sign: -2 must become FF FE and 0x0304 must become 03 04. The
  // stored length counts the type byte too, so three Int16 give 1 + 3 * 2 = 7.
  const Int16 shorts[3] = {1, -2, 0x0304};
  const Int32 ints[2] = {7, -1};
  const Float64 reals[1] = {0.5};
  struct Case {
    const char* name;
    std::function<void(HyperFile&)> write;
    const char* bytes;
  } cases[] = {
      {"3 Int16", [&](HyperFile& hf) { hf.WriteArray(shorts, HYPERFILEARRAY_INT16, 2, 3); },
       "8C 00 00 00 07 02 00 01 FF FE 03 04"},
      {"Float written as Float64", [&](HyperFile& hf) { hf.WriteArray(reals, HYPERFILEARRAY_FLOAT, 8, 1); },
       "8C 00 00 00 09 06 3F E0 00 00 00 00 00 00"},
      {"empty typed array", [&](HyperFile& hf) { hf.WriteArray(nullptr, HYPERFILEARRAY_INT32, 4, 0); },
       "8C 00 00 00 01 03"},
      {"Int32 array value", [&](HyperFile& hf) { hf.WriteInt32Array(ints, 2); },
       "0F 00 00 00 02 8C 00 00 00 09 03 00 00 00 07 FF FF FF FF"},
      {"empty Int32 array value", [&](HyperFile& hf) { hf.WriteInt32Array(nullptr, 0); }, "0F 00 00 00 00"},
      {"empty vector array value", [&](HyperFile& hf) { hf.WriteVectorArray(nullptr, 5); }, "0F 00 00 00 00"},
      {"vector array: all x, all y, all z",
       [&](HyperFile& hf) {
         // Each component becomes its own Float64 array of length 0x11 = 1 + 2 * 8, so x values 1
         // and 4 sit together. Six different numbers make a swapped component or vector visible.
         const Vector v[2] = {Vector(1, 2, 3), Vector(4, 5, 6)};
         hf.WriteVectorArray(v, 2);
       },
       "0F 00 00 00 02"
       " 8C 00 00 00 11 06 3FF0000000000000 4010000000000000"
       " 8C 00 00 00 11 06 4000000000000000 4014000000000000"
       " 8C 00 00 00 11 06 4008000000000000 4018000000000000"},
  };
  // An empty typed array still has its header with length 1, while an empty counted value is the
  // count alone with no 8C item after it. A null vector pointer counts as empty even when the
  // caller passes 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(hfbytes::SameBytes(FromHex(c.bytes), WriteItems(c.write)));
  }
}

// Arrays far larger than one conversion step and than the memory file's first blocks, starting at
// an odd offset so elements straddle block edges: every element lands big-endian at its place
// (NaN and infinity as +0.0) and reads back, strided, widened and narrowed.
TEST(HyperFileArrays, LargeArraysKeepEveryElementAcrossBlockEdges) {
  const Int32 n = 70001;
  std::vector<Int16> words(n);
  std::vector<Vector> points(n);
  for (Int32 i = 0; i < n; ++i) {
    // The product soon leaves the Int16 range, so the cast wraps and the words run through both
    // signs and many high and low byte pairs.
    words[i] = Int16(i * 37 - 30000);
    // Steps of 0.25 up to 17493 are exact in Float32 as well as Float64, so the narrowing check
    // further down can compare for equality.
    points[i] = Vector(i * 0.25 - 7, -i, 3);
  }
  points[12345].x = std::numeric_limits<Float64>::quiet_NaN();
  points[n - 1].x = -std::numeric_limits<Float64>::infinity();
  const Bytes items = WriteItems([&](HyperFile& hf) {
    hf.WriteArray(words.data(), HYPERFILEARRAY_INT16, 2, n);
    hf.WriteArray(&points[0].x, HYPERFILEARRAY_FLOAT64, sizeof(Vector), n);
  });
  // Each array header takes 6 bytes: tag, four length bytes and the type. The words therefore
  // start at 6 and the reals at 6 + 140002 + 6 = 140014.
  const size_t wordsAt = 6, realsAt = wordsAt + 2 * size_t(n) + 6;
  ASSERT_EQ(items.size(), realsAt + 8 * size_t(n));
  // Returns the bit pattern instead of the number, because 0.0 and -0.0 compare equal as floats
  // and the replaced infinity must be stored as plus zero.
  auto storedX = [&](Int32 i) {
    const Float64 x = std::isfinite(points[i].x) ? points[i].x : 0.0;
    UInt64 bits = 0;
    std::memcpy(&bits, &x, 8);
    return bits;
  };
  for (Int32 i = 0; i < n; ++i) {
    // Going through UInt16 keeps the shift free of sign extension; with a negative Int16, w >> 8
    // would not be a value from 0 to 255.
    const UInt16 w = UInt16(words[i]);
    ASSERT_EQ(items[wordsAt + 2 * i], w >> 8) << i;
    ASSERT_EQ(items[wordsAt + 2 * i + 1], w & 0xFF) << i;
    UInt64 bits = 0;
    for (int k = 0; k < 8; ++k) bits = (bits << 8) | items[realsAt + 8 * size_t(i) + k];
    ASSERT_EQ(bits, storedX(i)) << i;
  }

  auto r = ReadItems(items);
  std::vector<Int16> wordsBack(n);
  // Only x is read, with a step of sizeof(Vector). The 9s in y and z must survive, which shows
  // that the reader leaves the gaps between elements alone.
  std::vector<Vector> pointsBack(n, Vector(9, 9, 9));
  ASSERT_TRUE(r->hf.ReadArray(wordsBack.data(), HYPERFILEARRAY_INT16, 2, n));
  ASSERT_TRUE(r->hf.ReadArray(&pointsBack[0].x, HYPERFILEARRAY_FLOAT64, sizeof(Vector), n));
  EXPECT_EQ(wordsBack, words);
  for (Int32 i = 0; i < n; ++i) {
    Float64 x = 0;
    const UInt64 bits = storedX(i);
    std::memcpy(&x, &bits, 8);
    ASSERT_EQ(pointsBack[i], Vector(x, 9, 9)) << i;
  }

  // The Float64 elements narrowed into Float32 memory.
  auto narrow = ReadItems(items);
  // The words have to be read first, since the Float64 array can only be reached by passing the
  // item in front of it.
  ASSERT_TRUE(narrow->hf.ReadArray(wordsBack.data(), HYPERFILEARRAY_INT16, 2, n));
  std::vector<Float32> singles(n);
  ASSERT_TRUE(narrow->hf.ReadArray(singles.data(), HYPERFILEARRAY_FLOAT32, 4, n));
  // Compares with the values read back, not with points: the NaN there was stored as 0.0, and a
  // NaN would not equal even itself.
  for (Int32 i = 0; i < n; ++i) ASSERT_EQ(singles[i], Float32(pointsBack[i].x)) << i;

  // One byte short: the read fails before touching the file's end.
  Bytes cut(items.begin(), items.end() - 1);
  auto shortReader = ReadItems(cut);
  // The missing byte belongs to the second array, so this first read must still succeed and bring
  // the reader to the damaged item.
  ASSERT_TRUE(shortReader->hf.ReadArray(wordsBack.data(), HYPERFILEARRAY_INT16, 2, n));
  EXPECT_FALSE(shortReader->hf.ReadArray(&pointsBack[0].x, HYPERFILEARRAY_FLOAT64, sizeof(Vector), n));
  EXPECT_NE(shortReader->hf.GetError(), 0);
}

// The two limits differ by one. A memory block stores its plain length, so 2147483647 still fits
// the ordinary tag, while an array of that many bytes already needs the large header.
TEST(HyperFileArrays, LengthFormDecisions) {
  EXPECT_EQ(HyperFileMemoryTag(0), HyperFileTag::Memory);
  EXPECT_EQ(HyperFileMemoryTag(2147483647), HyperFileTag::Memory);
  EXPECT_EQ(HyperFileMemoryTag(2147483648LL), HyperFileTag::LargeMemory);
  // The short array header stores B + 1, which must still fit an Int32.
  EXPECT_FALSE(HyperFileArrayNeedsLargeHeader(2147483646));
  EXPECT_TRUE(HyperFileArrayNeedsLargeHeader(2147483647));
  // The low 32 bits of 1 << 33 are all zero, so a check that cut the size to Int32 would take this
  // for an empty array.
  EXPECT_TRUE(HyperFileArrayNeedsLargeHeader(Int64(1) << 33));
}

TEST(HyperFileArrays, EveryCountedArrayRoundTrips) {
  const UChar bytes[] = {0, 1, 255};
  const Int16 shorts[] = {-5, 6};
  const UInt16 words[] = {65535, 1};
  const Int32 ints[] = {-7, 1 << 30};
  const Float32 floats[] = {1.5f, -0.25f};
  const Float64 doubles[] = {0.1, 1e300};  // neither fits a Float32: read at the precision written
  const Vector vectors[] = {Vector(0.1, 0.2, 0.3), Vector(-1, -2, -3), Vector(7, 8, 9)};
  // The items follow each other without names or offsets, so the reads below must come in exactly
  // this order. The last vector array has count 0 and tests the empty result.
  const Bytes items = WriteItems([&](HyperFile& hf) {
    hf.WriteByteArray(bytes, 3);
    hf.WriteInt16Array(shorts, 2);
    hf.WriteWordArray(words, 2);
    hf.WriteInt32Array(ints, 2);
    hf.WriteFloat32Array(floats, 2);
    hf.WriteFloat64Array(doubles, 2);
    hf.WriteVectorArray(vectors, 3);
    hf.WriteVectorArray(vectors, 0);
  });
  auto r = ReadItems(items);
  HyperFile& hf = r->hf;
  Int32 n = 0;
  UChar* b = nullptr;
  ASSERT_TRUE(hf.ReadByteArray(b, n));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::memcmp(b, bytes, 3), 0);
  Int16* s = nullptr;
  ASSERT_TRUE(hf.ReadInt16Array(s, n));
  EXPECT_TRUE(n == 2 && s[0] == -5 && s[1] == 6);
  UInt16* w = nullptr;
  ASSERT_TRUE(hf.ReadWordArray(w, n));
  EXPECT_TRUE(n == 2 && w[0] == 65535 && w[1] == 1);
  Int32* i = nullptr;
  ASSERT_TRUE(hf.ReadInt32Array(i, n));
  EXPECT_TRUE(n == 2 && i[0] == -7 && i[1] == 1 << 30);
  Float32* f = nullptr;
  ASSERT_TRUE(hf.ReadFloat32Array(f, n));
  EXPECT_TRUE(n == 2 && f[0] == 1.5f && f[1] == -0.25f);
  Float64* d = nullptr;
  ASSERT_TRUE(hf.ReadFloat64Array(d, n));
  EXPECT_TRUE(n == 2 && d[0] == 0.1 && d[1] == 1e300);
  Vector* v = nullptr;
  ASSERT_TRUE(hf.ReadVectorArray(v, n));
  ASSERT_EQ(n, 3);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(VectorEqual(v[k], vectors[k]));
  // Only the copy is overwritten by the empty read; v still holds its block, so it can be freed at
  // the end.
  Vector* none = v;  // a stale pointer must be replaced
  ASSERT_TRUE(hf.ReadVectorArray(none, n));
  EXPECT_EQ(n, 0);
  EXPECT_EQ(none, nullptr);
  // Standing at the end of the file shows that the readers together consumed every byte, including
  // the lone count of the empty array.
  EXPECT_EQ(hf.GetPosition(), Int64(r->bytes().size()));
  MemFree(b), MemFree(s), MemFree(w), MemFree(i), MemFree(f), MemFree(d), MemFree(v);
}

TEST(HyperFileArrays, ReaderTakesEveryStoredHeaderForm) {
  struct Case {
    const char* name;
    Int32 version;
    const char* bytes;
  } cases[] = {
      {"short form", 13000, "8C 00 00 00 05 03 00 00 01 02"},
      {"long form: 0, type, Int64 length", 13000, "8C 00 00 00 00 03 00 00 00 00 00 00 00 04 00 00 01 02"},
      {"up to 11903: type byte first, plain length", 11903, "8C 03 00 00 00 04 00 00 01 02"},
  };
  // All three cases hold one Int32 of 4 bytes. The short form stores 4 + 1 = 5, the others a plain
  // 4. An empty short array stores 1, which leaves 0 free to announce the long form.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes items = FromHex(c.bytes);
    // A Bool item that holds true. It can be read only if the array before it was consumed to the
    // exact byte.
    const Bytes marker = FromHex("15 01");
    items.insert(items.end(), marker.begin(), marker.end());
    auto r = ReadItems(items, c.version);
    Int32 v = 0;
    ASSERT_TRUE(r->hf.ReadArray(&v, HYPERFILEARRAY_INT32, 4, 1));
    EXPECT_EQ(v, 0x102);
    Bool b = false;
    EXPECT_TRUE(r->hf.ReadBool(b));  // nothing left over
    // Skipping passes the same bytes.
    auto s = ReadItems(items, c.version);
    Int32 tag = 0;
    // SkipValue takes the tag as an argument, so the tag must already have been read; what remains
    // to be passed is the length, type and elements.
    ASSERT_TRUE(s->hf.ReadTag(tag));
    ASSERT_TRUE(s->hf.SkipValue(tag));
    EXPECT_TRUE(s->hf.ReadBool(b));
  }
}

TEST(HyperFileArrays, FloatElementsWidenAndNarrowOtherTypesMustMatch) {
  // Holds 1.5 twice, first as a Float32 and then as a Float64. The value is exact in both sizes,
  // so equality is a fair test after either conversion.
  auto r = ReadItems(FromHex("8C 00 00 00 05 05 3F C0 00 00  8C 00 00 00 09 06 3F F8 00 00 00 00 00 00"));
  Float64 wide = 0;
  Float32 narrow = 0;
  ASSERT_TRUE(r->hf.ReadArray(&wide, HYPERFILEARRAY_FLOAT, 8, 1));
  ASSERT_TRUE(r->hf.ReadArray(&narrow, HYPERFILEARRAY_FLOAT32, 4, 1));
  EXPECT_EQ(wide, 1.5);
  EXPECT_EQ(narrow, 1.5f);

  struct Bad {
    const char* name;
    const char* bytes;
    Int32 type;
    Int32 count;
  } bad[] = {
      {"Int32 stored, Int16 wanted", "8C 00 00 00 05 03 00 00 00 01", HYPERFILEARRAY_INT16, 2},
      {"count differs", "8C 00 00 00 05 03 00 00 00 01", HYPERFILEARRAY_INT32, 2},
      {"length not whole elements", "8C 00 00 00 04 03 00 00 00", HYPERFILEARRAY_INT32, 0},
      {"stored type 7 does not exist", "8C 00 00 00 09 07 00 00 00 00 00 00 00 00", HYPERFILEARRAY_FLOAT, 1},
      {"wanted type 8 does not exist", "8C 00 00 00 02 01 00", 8, 1},
      {"not an array item", "0F 00 00 00 01", HYPERFILEARRAY_INT32, 1},
  };
  // The length 4 case leaves 3 bytes for Int32 elements. 3 / 4 is 0 in whole numbers and would
  // match the wanted count of 0, so the remainder has to be checked as well.
  for (const auto& c : bad) {
    SCOPED_TRACE(c.name);
    auto rb = ReadItems(FromHex(c.bytes));
    // Two slots of eight bytes cover the largest request here, count 2 with a step of 8.
    Int64 sink[2] = {};
    EXPECT_FALSE(rb->hf.ReadArray(sink, c.type, 8, c.count));
    EXPECT_EQ(rb->hf.GetError(), HYPERFILE_ERROR_FORMAT);
  }
}

TEST(HyperFileArrays, HostileCountsFailWithoutAllocatingForThem) {
  const char* cases[] = {
      "0F 7F FF FF FF  8C 00 00 00 09 03 00 00 00 01 00 00 00 02",  // count far beyond the file
      "0F 00 00 00 03  8C 7F FF FF FF 03 00 00 00 01",              // array length beyond the file
      "0F 00 00 00 02  8C 00 00 00 09 03 00 00 00 01",              // cut inside the elements
      "0F FF FF FF FF",                                             // negative count
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    auto r = ReadItems(FromHex(c));
    Int32* data = nullptr;
    Int32 n = 0;
    EXPECT_FALSE(r->hf.ReadInt32Array(data, n));
    EXPECT_NE(r->hf.GetError(), 0);
    // After a failed read the pointer is null and the count 0, so a caller has nothing to free and
    // no half-filled array to walk.
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(n, 0);
  }
}

TEST(HyperFileArrays, FilesBefore11600UseLittleEndianFloat32Blocks) {
  // Two little-endian Float32 (1.0, -2.0) as a memory block; vectors take triples.
  const Bytes items = FromHex("80 00 00 00 08 00 00 80 3F 00 00 00 C0  80 00 00 00 0C 00 00 80 3F 00 00 00 40 00 00 40 40");
  // 11599 is the last version with this layout. The count comes from the block length: 8 / 4 gives
  // two floats and 12 / 12 gives one vector. The length itself is big-endian, unlike the elements.
  auto r = ReadItems(items, 11599);
  Float64* d = nullptr;
  Vector* v = nullptr;
  Int32 n = 0, m = 0;
  ASSERT_TRUE(r->hf.ReadFloat64Array(d, n));
  ASSERT_TRUE(r->hf.ReadVectorArray(v, m));
  EXPECT_TRUE(n == 2 && d[0] == 1.0 && d[1] == -2.0);
  ASSERT_EQ(m, 1);
  EXPECT_TRUE(VectorEqual(v[0], Vector(1, 2, 3)));
  MemFree(d), MemFree(v);
  // The direct reader takes the counted typed array whatever the version (here with the
  // array header of its time: type byte, then the plain length).
  auto direct = ReadItems(FromHex("0F 00 00 00 01 8C 06 00 00 00 08 3F F0 00 00 00 00 00 00"), 11599);
  ASSERT_TRUE(direct->hf.ReadFloat64ArrayDirect(d, n));
  EXPECT_TRUE(n == 1 && d[0] == 1.0);
  MemFree(d);
}

TEST(HyperFileArrays, EarlyReadOnlyForms) {
  // In the polygon items the Int32 after the length selects the index size: 1 means UInt16, so 8
  // bytes make one polygon, and 0 means Int32, so one polygon takes 16.
  auto r = ReadItems(FromHex(
      "87 00 00 00 05 00 01 FF FF 09"                               // words; the odd byte is passed
      " 89 00 00 00 08 3F 80 00 00 C0 00 00 00"                      // Float32 array
      " 86 00 00 00 08 00 00 00 01 00 01 00 02 00 03 00 04"          // polygons of UInt16 indices
      " 86 00 00 00 10 00 00 00 00 00000005 00000006 00000007 00000008"  // polygons of Int32
      " 85 00 00 00 0C 3F800000 40000000 40400000"                  // vectors, single precision
      " 15 01"),
      13000, true);
  HyperFile& hf = r->hf;
  UInt16* w = nullptr;
  Float32* f = nullptr;
  Int32* p = nullptr;
  Int32 n = 0;
  ASSERT_TRUE(hf.ReadLegacyWordArray(w, n));
  EXPECT_TRUE(n == 2 && w[0] == 1 && w[1] == 0xFFFF);
  ASSERT_TRUE(hf.ReadLegacyFloat32Array(f, n));
  EXPECT_TRUE(n == 2 && f[0] == 1.0f && f[1] == -2.0f);
  ASSERT_TRUE(hf.ReadLegacyPolygonArray(p, n));
  EXPECT_TRUE(n == 1 && p[0] == 1 && p[3] == 4);
  // The next read puts a new block into p, so the first one must be released here or it would
  // leak.
  MemFree(p);
  ASSERT_TRUE(hf.ReadLegacyPolygonArray(p, n));
  EXPECT_TRUE(n == 1 && p[0] == 5 && p[3] == 8);
  MemFree(w), MemFree(f), MemFree(p);
  Vector* v = nullptr;
  ASSERT_TRUE(hf.ReadLegacyVectorArray(v, n));
  ASSERT_EQ(n, 1);
  EXPECT_TRUE(VectorEqual(v[0], Vector(1, 2, 3)));
  MemFree(v);
  Bool b = false;
  EXPECT_TRUE(hf.ReadBool(b));
}

TEST(HyperFileArrays, LittleEndianMemoryWordsBecomeHostOrder) {
  auto r = ReadItems(FromHex("80 00 00 00 08 01 00 00 00 FE FF FF FF  80 00 00 00 02 34 12"));
  void* p = nullptr;
  Int64 size = 0;
  ASSERT_TRUE(r->hf.ReadMemoryInt32(p, size));
  // The size is in bytes, not in words: two Int32 give 8.
  ASSERT_EQ(size, 8);
  EXPECT_EQ(static_cast<Int32*>(p)[0], 1);
  EXPECT_EQ(static_cast<Int32*>(p)[1], -2);
  MemFree(p);
  ASSERT_TRUE(r->hf.ReadMemoryInt16(p, size));
  EXPECT_EQ(*static_cast<UInt16*>(p), 0x1234);
  MemFree(p);
}

}  // namespace
}  // namespace hftest

namespace hftest {
namespace {

TEST(HyperFileArrays, WriterRefusesElementTypesThatDoNotExist) {
  const Int32 v = 1;
  for (Int32 type : {0, 8, -1}) {
    SCOPED_TRACE(type);
    const Bytes items = WriteItems([&](HyperFile& hf) {
      // Pointer, step and count are valid, so the element type is the only possible reason for the
      // refusal.
      EXPECT_FALSE(hf.WriteArray(&v, type, 4, 1));
      EXPECT_EQ(hf.GetError(), HYPERFILE_ERROR_FORMAT);
    });
    // The refusal must come before the tag is written; a stray header byte would shift every item
    // that follows.
    EXPECT_TRUE(items.empty());
  }
}

}  // namespace
}  // namespace hftest
