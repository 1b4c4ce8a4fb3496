// Values: every kind made, copied and compared; getter conversions; type switching; foreign
// custom data carried as raw bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "c4d_basecontainer.h"
#include "c4d_gedata.h"
#include "c4d_memory.h"

using namespace scenedoc;

namespace {

// Takes GeData through its whole life: making, copying, assigning over the same or another kind,
// comparing and freeing. The basic kinds share one parameterized test, fed by a table of factories
// that give two different values of each kind. The remaining tests cover what is particular to
// some kinds: number conversions, fallbacks on a type mismatch, aliases of type tags, pointers
// into the stored value, and assignment from a source that lives inside the destination. Foreign
// custom data comes last: it reads as nil but keeps its bytes through container copies.
Uuid MakeUuid(UChar seed) {
  Uuid id;
  for (Int32 i = 0; i < Uuid::SIZE; ++i) id.GetBytes()[i] = UChar(seed + i);
  return id;
}

// The terminating zero is not counted, so an empty text gives a memory value of length 0, which is
// still a value and not nil.
GeData MemoryValue(const char* text) {
  GeData value;
  value.SetMemory(text, Int64(std::strlen(text)));
  return value;
}

// Holds a number and a string, so copying and comparing the container must also handle the entries
// inside it. Only the number varies between the two test values.
BaseContainer SmallContainer(Int32 id, Int32 x) {
  BaseContainer bc(id);
  bc.SetInt32(1, x);
  bc.SetString(2, String("two"));
  return bc;
}

// Holds factories instead of finished values: each call builds a fresh value, so a test can
// compare against content that shares nothing with the value it has been changing. No GeData is
// made until a test runs.
struct KindCase {
  const char* name;
  Int32 tag;
  std::function<GeData()> makeA;
  std::function<GeData()> makeB;  // same kind, different content
};

// The pairs differ as little as their kind allows: one byte in blocks of equal length, one
// letter's case in strings, one component in vectors. The Int64 value 1 << 40 does not fit in 32
// bits, so a cut to Int32 would show. The pointers refer to function statics, so repeated calls of
// a factory give the same address and compare equal.
const KindCase kKinds[] = {
    {"Int32", GeDataType::Int32, [] { return GeData(Int32(7)); }, [] { return GeData(Int32(8)); }},
    {"Float", GeDataType::Float, [] { return GeData(1.25); }, [] { return GeData(-1.25); }},
    {"Int64", GeDataType::Int64, [] { return GeData(Int64(1) << 40); }, [] { return GeData(Int64(3)); }},
    {"VoidPointer", GeDataType::VoidPointer, [] { static int a; return GeData(VoidPointer(&a)); },
     [] { static int b; return GeData(VoidPointer(&b)); }},
    {"BaseTime", GeDataType::BaseTime, [] { return GeData(BaseTime::FromFraction(1, 3)); },
     [] { return GeData(BaseTime::FromFraction(1, 2)); }},
    {"Vector", GeDataType::Vector, [] { return GeData(Vector(1, 2, 3)); }, [] { return GeData(Vector(1, 2, 4)); }},
    {"Matrix", GeDataType::Matrix, [] { return GeData(Matrix(Vector(1, 2, 3), Vector(1, 0, 0), Vector(0, 1, 0), Vector(0, 0, 1))); },
     [] { return GeData(Matrix()); }},
    {"Memory", GeDataType::Memory, [] { return MemoryValue("abcd"); }, [] { return MemoryValue("abce"); }},
    {"String", GeDataType::String, [] { return GeData("hello"); }, [] { return GeData("Hello"); }},
    {"Filename", GeDataType::Filename, [] { return GeData(Filename("/a/b.c4d")); },
     [] { return GeData(Filename("/a/c.c4d")); }},
    {"Container", GeDataType::Container, [] { return GeData(SmallContainer(5, 1)); },
     [] { return GeData(SmallContainer(5, 2)); }},
    {"Uuid", GeDataType::Uuid, [] { GeData v; v.SetUuid(MakeUuid(1)); return v; },
     [] { GeData v; v.SetUuid(MakeUuid(2)); return v; }},
};

// Adds nothing of its own; it only carries the table row to the test.
class GeDataKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(GeDataKinds, MakeCopyAssignAndCompare) {
  const KindCase& c = GetParam();
  const GeData a = c.makeA();
  const GeData b = c.makeB();
  // Fatal, because the steps below mean little if the value is not of the expected kind.
  ASSERT_EQ(a.GetType(), c.tag);
  EXPECT_TRUE(a == c.makeA()) << "equal content compares equal";
  EXPECT_TRUE(a != b) << "different content compares unequal";

  GeData copy(a);
  EXPECT_EQ(copy.GetType(), c.tag);
  EXPECT_TRUE(copy == a);

  GeData sameKind = c.makeB();  // overwritten in place
  sameKind = a;
  EXPECT_TRUE(sameKind == a);

  GeData otherKind(Int64(99));  // another kind first
  // The Int64 row would otherwise find its own kind already there, and the switch between kinds
  // would go untested. It starts from a string instead.
  if (c.tag == GeDataType::Int64) otherKind = GeData("x");
  otherKind = a;
  EXPECT_EQ(otherKind.GetType(), c.tag);
  EXPECT_TRUE(otherKind == a);

  // A deep copy: changing the copy leaves the original alone.
  copy = b;
  EXPECT_TRUE(a == c.makeA());

  // Free leaves an ordinary nil value behind.
  copy.Free();
  EXPECT_EQ(copy.GetType(), GeDataType::Nil);
}

// The last argument names each test after its kind instead of its index. GoogleTest accepts only
// letters, digits and underscores there, so names in the table must keep to these and be unique.
INSTANTIATE_TEST_SUITE_P(AllKinds, GeDataKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST(GeDataGetters, NumberConversions) {
  // Conversion cuts towards zero: 2.9 gives 2 and -2.9 gives -2, where rounding down would give
  // -3.
  EXPECT_EQ(GeData(2.9).GetInt32(), 2);
  EXPECT_EQ(GeData(-2.9).GetInt32(), -2);
  EXPECT_DOUBLE_EQ(GeData(Int32(5)).GetFloat(), 5.0);
  EXPECT_TRUE(GeData(Int32(5)) == GeData(5.0));
  EXPECT_TRUE(GeData(5.0) == GeData(Int32(5)));
  // Mixed numbers must not be compared as Int32: 5.5 would be cut to 5 and seem equal.
  EXPECT_FALSE(GeData(5.5) == GeData(Int32(5)));
  EXPECT_TRUE(GeData(Int32(-3)).GetBool());
  EXPECT_FALSE(GeData(Int32(0)).GetBool());
  EXPECT_FALSE(GeData(1.0).GetBool()) << "only Int32 values are Bools";
  EXPECT_EQ(GeData(1.5f).GetType(), GeDataType::Float);
  // Out-of-range and NaN saturate instead of overflowing the conversion.
  EXPECT_EQ(GeData(1e20).GetInt32(), std::numeric_limits<Int32>::max());
  EXPECT_EQ(GeData(-1e20).GetInt32(), std::numeric_limits<Int32>::min());
  // NaN lies beyond neither limit, so it gives 0.
  EXPECT_EQ(GeData(std::nan("")).GetInt32(), 0);
}

TEST(GeDataGetters, MismatchGivesFallback) {
  const GeData number(Int32(4));
  EXPECT_EQ(number.GetString().GetLength(), 0);
  EXPECT_TRUE(VectorEqual(number.GetVector(), Vector()));
  EXPECT_TRUE(MatrixEqual(number.GetMatrix(), Matrix()));
  EXPECT_EQ(number.GetContainer(), nullptr);
  EXPECT_EQ(number.GetMemory().length, 0);
  // Int32 is not widened to Int64 on reading, although GetFloat does convert it: the result is the
  // fallback 0 and not 4.
  EXPECT_EQ(number.GetInt64(), 0);
  EXPECT_EQ(number.GetBaseLink(), nullptr);
  EXPECT_EQ(number.GetLink(), nullptr);
  EXPECT_TRUE(number.GetTime().Equals(BaseTime()));
  const GeData nil;
  EXPECT_EQ(nil.GetString().GetLength(), 0);
  EXPECT_EQ(nil.GetFloat(), 0.0);
}

TEST(GeDataEquality, SpecialKinds) {
  EXPECT_FALSE(GeData() == GeData()) << "nil never equals";
  GeData id;
  id.SetUuid(MakeUuid(9));
  EXPECT_TRUE(id == id) << "an id equals itself";
  EXPECT_FALSE(MemoryValue("abcd") == MemoryValue("abcx")) << "blocks of the same length differ by bytes";
  // The shorter block is a prefix of the longer one, so the lengths have to be compared too.
  EXPECT_FALSE(MemoryValue("abc") == MemoryValue("abcd"));
  EXPECT_TRUE(MemoryValue("") == MemoryValue(""));
  EXPECT_FALSE(GeData(std::nan("")) == GeData(std::nan("")));
  EXPECT_TRUE(GeData(Filename("/A/B.c4d")) == GeData(Filename("/a/b.C4D"))) << "file names ignore case";
  EXPECT_FALSE(GeData("A") == GeData("a")) << "strings compare ordinally";
  // Int32 compares across kinds with Float, but not with Int64, even for the same number.
  EXPECT_FALSE(GeData(Int32(1)) == GeData(Int64(1)));
}

TEST(GeDataTypes, SetTypeDefaultsAndAliases) {
  // The tag passed to SetType and the one GetType reports afterwards. Aliases are resolved when
  // the type is set, so 3 reads back as Vector and 7 and 12 both read back as String.
  struct Case {
    Int32 given;
    Int32 stored;
  } cases[] = {{3, GeDataType::Vector},   {7, GeDataType::String},        {12, GeDataType::String},
               {400006001, GeDataType::Int32}, {GeDataType::Matrix, GeDataType::Matrix},
               {GeDataType::Container, GeDataType::Container}, {GeDataType::Memory, GeDataType::Memory}};
  for (const Case& c : cases) {
    GeData v;
    EXPECT_TRUE(v.SetType(c.given)) << c.given;
    EXPECT_EQ(v.GetType(), c.stored) << c.given;
  }
  EXPECT_TRUE(VectorEqual(GeData::OfType(3).GetVector(), Vector()));
  EXPECT_TRUE(MatrixEqual(GeData::OfType(GeDataType::Matrix).GetMatrix(), Matrix()));
  // A container made by type alone has the id -1, not 0.
  EXPECT_EQ(GeData::OfType(GeDataType::Container).GetContainer()->GetId(), -1);
  EXPECT_EQ(GeData::OfType(400006001).GetInt32(), 0);

  GeData unknownCustom;
  // A custom id without handlers is refused and leaves nil, unlike the small unknown tag 77 below,
  // which is accepted.
  EXPECT_FALSE(unknownCustom.SetType(1999999));
  EXPECT_EQ(unknownCustom.GetType(), GeDataType::Nil);

  // A tag no kind knows is kept without payload and never equals anything.
  GeData odd;
  EXPECT_TRUE(odd.SetType(77));
  EXPECT_EQ(odd.GetType(), 77);
  EXPECT_EQ(odd.GetValuePointer(77), nullptr);
  EXPECT_FALSE(odd == odd);
  GeData copy(odd);
  // The bare tag is not carried over: copying such a value gives nil.
  EXPECT_EQ(copy.GetType(), GeDataType::Nil);
}

TEST(GeDataTypes, ValuePointer) {
  GeData i(Int32(42));
  ASSERT_NE(i.GetValuePointer(GeDataType::Int32), nullptr);
  // The pointer leads to the stored number itself and is handed out only for the kind the value
  // has; asking for Float gives null instead of a conversion.
  EXPECT_EQ(*static_cast<Int32*>(i.GetValuePointer(GeDataType::Int32)), 42);
  EXPECT_EQ(i.GetValuePointer(GeDataType::Float), nullptr);
  GeData v(Vector(1, 2, 3));
  static_cast<Vector*>(v.GetValuePointer(GeDataType::Vector))->y = 9;
  EXPECT_EQ(v.GetVector().y, 9);
  int target = 0;
  // For this kind the result is the stored pointer itself, not the address of the place where it
  // is kept.
  EXPECT_EQ(GeData(VoidPointer(&target)).GetValuePointer(GeDataType::VoidPointer), &target);
}

TEST(GeDataSetters, OverwriteInPlaceOrSwitchKind) {
  GeData v(Vector(1, 1, 1));
  const Vector* block = &v.GetVector();
  // Setters return the address of the stored payload, so an unchanged address shows that the
  // vector was overwritten and not allocated again.
  EXPECT_EQ(v.SetVector(Vector(2, 2, 2)), block) << "same kind reuses the block";
  EXPECT_EQ(v.GetVector().x, 2);
  String* s = v.SetString(String("text"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(v.GetType(), GeDataType::String);
  v.SetInt32(3);
  EXPECT_EQ(v.GetInt32(), 3);
  Memory* m = v.SetMemory("xyz", 3);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->length, 3);
  EXPECT_EQ(std::memcmp(m->bytes, "xyz", 3), 0);
  // A block set from its own bytes survives the replacement.
  v.SetMemory(v.GetMemory().bytes, 2);
  EXPECT_EQ(v.GetMemory().length, 2);
  EXPECT_EQ(std::memcmp(v.GetMemory().bytes, "xy", 2), 0);
}

TEST(GeDataCopy, SourceInsideDestination) {
  // The destination holds the container the source lives in: the copy must be made before the
  // destination lets go of it.
  BaseContainer inner(3);
  inner.SetString(1, String("deep"));
  BaseContainer outer(1);
  outer.SetContainer(10, inner);
  GeData holder(outer);
  // The right side refers to data inside holder. Releasing the old container first would destroy
  // the entry before it is copied.
  holder = holder.GetContainer()->GetData(10);
  ASSERT_EQ(holder.GetType(), GeDataType::Container);
  EXPECT_EQ(holder.GetContainer()->GetString(1).Compare(String("deep")), 0);

  // The same hazard with a change of kind: the destination goes from container to string, where
  // the first case stays a container. The entry is added to text's own container, so outer does
  // not change.
  GeData text(outer);
  text.GetContainer()->SetString(20, String("kept"));
  text = text.GetContainer()->GetData(20);
  EXPECT_TRUE(text == GeData("kept"));
}

TEST(GeDataRawCustom, CarriedUnchangedAndHiddenAsNil) {
  const UChar bytes[] = {0x0F, 0x00, 0x00, 0x00, 0x2A, 0x02};
  void* block = MemAlloc(sizeof(bytes));
  std::memcpy(block, bytes, sizeof(bytes));
  GeData raw;
  // The block is handed over to raw; the test neither reads nor frees it afterwards and compares
  // with the local array instead.
  ASSERT_TRUE(raw.SetRawCustomData(1234567, 4, block, sizeof(bytes)));
  EXPECT_EQ(raw.GetType(), GeDataType::Nil) << "foreign data reads as nil";

  BaseContainer bc;
  bc.SetData(9, raw);
  // The bytes have now been copied twice, into the container and then with it.
  const BaseContainer copy(bc);
  // GetType reports nil for such data, so GetRawCustomData is what tells it from an empty value.
  // It gives null for ordinary values.
  const RawCustomData* r = copy.GetData(9).GetRawCustomData();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->typeId, 1234567);
  EXPECT_EQ(r->level, 4);
  ASSERT_EQ(r->count, Int64(sizeof(bytes)));
  EXPECT_EQ(std::memcmp(r->bytes, bytes, sizeof(bytes)), 0);
  EXPECT_NE(r->bytes, raw.GetRawCustomData()->bytes) << "the copy owns its bytes";
  EXPECT_EQ(GeData(Int32(1)).GetRawCustomData(), nullptr);
}

}  // namespace
