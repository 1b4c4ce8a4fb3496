// Sky objects lists: the file form and its element versions, keys given on reading, parameters by
// key with their bounds, copies and comparisons, image bytes, refused files, and a list kept in a
// sky of a saved document.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "c4d_basebitmap.h"
#include "c4d_basecontainer.h"
#include "c4d_basedocument.h"
#include "c4d_docsave.h"
#include "c4d_skyobjects.h"
#include "../customdata/customdata_fixture.h"
#include "../objects/objects_fixture.h"

namespace skylisttest {
namespace {

using namespace scenedoc;
using cdt::Bytes;

// The expected bounds below are compared with EXPECT_EQ, not with a tolerance, so this value must
// be the exact double that the list clamps to.
constexpr Float kPiValue = 3.141592653589793;
// Plain text serves as the image because the tests only compare these 13 bytes and their count.
const std::string kImage = "encoded image";

// The reference points into the value, so edits through it change the value itself and it must not
// be used after the value is gone. The pointer is not checked, so the caller has to pass a value
// that already has the sky objects type.
SkyObjects& ListOf(GeData& value) {
  return *static_cast<SkyObjects*>(value.GetValuePointer(CUSTOMDATATYPE_SKYOBJECTS));
}

// A new object appended to the list with the given key.
SkyObject* Add(SkyObjects& list, Int32 key, const char* name) {
  // The list's nextKey is not advanced here, so a caller that needs it to be consistent has to set
  // it afterwards, as ThreeObjects does. A failed allocation is reported with EXPECT and a null
  // return, because the ASSERT macros can only be used in functions that return void.
  SkyObject* obj = list.AllocObject();
  EXPECT_NE(obj, nullptr);
  if (!obj) return nullptr;
  obj->key = key;
  obj->name = String(name);
  EXPECT_TRUE(list.GetArray().Append(obj));
  return obj;
}

// A value holding three objects with every field set.
GeData ThreeObjects() {
  // The numbers are multiples of binary fractions, so they are exact in floating point and can be
  // compared with EXPECT_EQ after a round trip. For i = 1 the object gets vertical 0.25,
  // horizontal -0.5 and size 1.125.
  GeData value = GeData::OfType(CUSTOMDATATYPE_SKYOBJECTS);
  SkyObjects& list = ListOf(value);
  const char* names[] = {"Sun", "Moon", "Star"};
  for (Int32 i = 0; i < 3; ++i) {
    SkyObject* obj = Add(list, i, names[i]);
    obj->vertical = 0.25 * i;
    obj->horizontal = -0.5 * i;
    obj->size = 0.125 + i;
    obj->value = 0.75;
    obj->file1 = Filename("tex/sun.jpg");
    // Only the middle object has a second file, so the round trips cover an empty file name as
    // well as a set one.
    obj->file2 = Filename(i == 1 ? "tex/moon.jpg" : "");
    obj->flag1 = i == 0;
    obj->flag2 = i == 2;
  }
  // One above the highest key given (2). It is also what a reader arrives at when it numbers three
  // objects itself.
  list.nextKey = 3;
  return value;
}

// One object as element version v writes it (version 0 has no value, below 2 no second file).
void WriteObjectAt(HyperFile& hf, Int32 v, const std::string& image) {
  // The order of these calls is the element's layout, read back one value after the other, so no
  // call may move. The newer fields stand after the image, which leaves the first eight values the
  // same for versions 0, 1 and 2. The second number, -1.0, comes back as horizontal and the first
  // Bool as flag1.
  hf.WriteReal(0.5);
  hf.WriteReal(-1.0);
  hf.WriteReal(0.1);
  hf.WriteString(String("Old"));
  hf.WriteFilename(Filename("sun.png"));
  hf.WriteBool(true);
  hf.WriteBool(false);
  hf.WriteMemory(image.data(), Int64(image.size()));
  if (v >= 1) hf.WriteReal(0.3);
  if (v >= 2) hf.WriteFilename(Filename("glow.png"));
}

TEST(SkyObjectsList, EmptyListFileForm) {
  const GeData value = GeData::OfType(CUSTOMDATATYPE_SKYOBJECTS);
  ASSERT_EQ(value.GetType(), CUSTOMDATATYPE_SKYOBJECTS);
  // An empty list still writes three integers: the object count 0, the element version 2 and the
  // next key 0. With objects present, their data stands between the version and the next key.
  const Bytes expected = cdt::ValueItems(CUSTOMDATATYPE_SKYOBJECTS, 0, [](HyperFile& hf) {
    hf.WriteInt32(0);
    hf.WriteInt32(2);
    hf.WriteInt32(0);
  });
  EXPECT_EQ(cdt::WriteValue(value), expected);
  EXPECT_TRUE(cdt::RoundTripsExactly(value));
}

TEST(SkyObjectsList, ObjectsRoundTripAndAreNumberedOnReading) {
  GeData value = ThreeObjects();
  EXPECT_TRUE(cdt::RoundTripsExactly(value));

  // Whatever keys and next key the list had, a level-0 chunk gives 0, 1, 2 and 3.
  SkyObjects& list = ListOf(value);
  // GetObject goes by position, not by key, so these calls still reach the first, second and third
  // object while their keys change. The new keys are neither dense nor in order, so a reader that
  // kept them would fail the check below.
  list.GetObject(0)->key = 7;
  list.GetObject(1)->key = 3;
  list.GetObject(2)->key = 9;
  list.nextKey = 42;
  // The value read back needs a variable of its own, since the list reference taken next lives
  // inside it.
  GeData back = cdt::ReadValue(cdt::WriteValue(value));
  SkyObjects& read = ListOf(back);
  ASSERT_EQ(read.GetCount(), 3);
  for (Int32 i = 0; i < 3; ++i) EXPECT_EQ(read.GetObject(i)->key, i);
  EXPECT_EQ(read.nextKey, 3);
  const SkyObject& moon = *read.GetObject(1);
  EXPECT_EQ(moon.name, String("Moon"));
  EXPECT_EQ(moon.vertical, 0.25);
  EXPECT_EQ(moon.horizontal, -0.5);
  EXPECT_EQ(moon.size, 1.125);
  EXPECT_EQ(moon.value, 0.75);
  EXPECT_TRUE(moon.file2 == Filename("tex/moon.jpg"));
  EXPECT_TRUE(read.GetObject(2)->flag2);
  EXPECT_TRUE(read.GetObject(0)->flag1);
}

TEST(SkyObjectsList, ElementVersionsAndChunkLevels) {
  // Each row gives what is written first and what must come back after it. The value
  // 0.10000000149011612 is 0.1 held in single precision and widened to double, and it is the
  // default an object keeps when its version stores no value. In the last row the single object
  // gets key 0, so a stored next key of -5 is raised to 1.
  const struct {
    Int32 version, level, storedNextKey;
    Float value;
    const char* file2;
    Int32 nextKey;
  } cases[] = {
      {0, 0, 99, 0.10000000149011612, "", 1},  // no value, no second file; the stored key skipped
      {1, 0, 99, 0.3, "", 1},
      {2, 0, 99, 0.3, "glow.png", 1},
      {2, 1, 99, 0.3, "glow.png", 99},  // level 1 keeps the stored next key
      {2, 1, -5, 0.3, "glow.png", 1},   // but never one below the keys given
  };
  for (const auto& c : cases) {
    const Bytes items = cdt::ValueItems(CUSTOMDATATYPE_SKYOBJECTS, c.level, [&](HyperFile& hf) {
      hf.WriteInt32(1);
      hf.WriteInt32(c.version);
      WriteObjectAt(hf, c.version, kImage);
      // The next key is written for each version and level, so a level-0 reader has to consume it
      // even though it does not use it.
      hf.WriteInt32(c.storedNextKey);
    });
    // Starting at -1 makes the later check for 0 prove that the read really set the error.
    Int32 error = -1;
    GeData value = cdt::ReadValue(items, &error);
    EXPECT_EQ(error, 0) << c.version << "/" << c.level;
    ASSERT_EQ(value.GetType(), CUSTOMDATATYPE_SKYOBJECTS);
    const SkyObjects& list = ListOf(value);
    ASSERT_EQ(list.GetCount(), 1);
    const SkyObject& obj = *list.GetObject(0);
    EXPECT_EQ(obj.value, c.value) << c.version;
    EXPECT_TRUE(obj.file2 == Filename(c.file2)) << c.version;
    EXPECT_EQ(obj.horizontal, -1.0);
    EXPECT_TRUE(obj.flag1);
    EXPECT_EQ(obj.key, 0);
    EXPECT_EQ(list.nextKey, c.nextKey) << c.level << " " << c.storedNextKey;
    // The size is asserted first, because the next line builds a string of that length from the
    // raw pointer.
    ASSERT_EQ(obj.GetImageSize(), Int64(kImage.size()));
    EXPECT_EQ(std::string(static_cast<const char*>(obj.GetImageBytes()), kImage.size()), kImage);
    const void* held = nullptr;
    Int64 heldSize = 0;
    obj.preview->GetData(held, heldSize);
    EXPECT_EQ(heldSize, Int64(kImage.size()));  // handed to the preview
  }
}

TEST(SkyObjectsList, ParametersByKeyWithTheirBounds) {
  GeData value = GeData::OfType(CUSTOMDATATYPE_SKYOBJECTS);
  SkyObjects& list = ListOf(value);
  Int32 flags = 0;
  GeData out;
  // With no objects there is no key to match, so even an id that works further down is answered
  // with false.
  EXPECT_FALSE(list.GetParameter(ParameterPath(10021), out, flags));  // empty list
  Add(list, 0, "a");
  SkyObject* b = Add(list, 1, "b");

  // The ids 10021 to 10024 address fields of the object with key 1, and values out of range are
  // clamped rather than refused. 10021 is held to -pi..pi, 10022 to -pi/2..pi/2, 10023 to 0..pi
  // and 10024 to 0..1. So 4.0 set on 10021 reads back as pi, while 1.5 passes unchanged.
  const struct {
    Int32 id;
    GeData set;
    Float expected;
  } floats[] = {
      {10021, GeData(4.0), kPiValue},          {10021, GeData(-4.0), -kPiValue},
      {10021, GeData(1.5), 1.5},               {10022, GeData(2.0), kPiValue / 2},
      {10022, GeData(-2.0), -kPiValue / 2},    {10023, GeData(-1.0), 0.0},
      {10023, GeData(9.0), kPiValue},          {10024, GeData(1.5), 1.0},
      {10024, GeData(-0.5), 0.0},              {10024, GeData(0.25), 0.25},
  };
  for (const auto& c : floats) {
    // The flags are cleared before each call, so the DONE bit that is checked can only come from
    // that call.
    flags = 0;
    ASSERT_TRUE(list.SetParameter(ParameterPath(c.id), c.set, flags)) << c.id;
    EXPECT_EQ(flags, SKYOBJECTS_DESCFLAGS_DONE);
    flags = 0;
    ASSERT_TRUE(list.GetParameter(ParameterPath(c.id), out, flags)) << c.id;
    EXPECT_EQ(flags, SKYOBJECTS_DESCFLAGS_DONE);
    EXPECT_EQ(out.GetFloat(), c.expected) << c.id << " " << c.set.GetFloat();
  }
  // The last row for 10021 set 1.5, which shows that this id is the horizontal field and that the
  // rows for other ids left it alone.
  EXPECT_EQ(b->horizontal, 1.5);

  flags = 0;
  ASSERT_TRUE(list.SetParameter(ParameterPath(10020), GeData(String("Comet")), flags));
  EXPECT_EQ(b->name, String("Comet"));
  // The flag is set and read as an Int32, although the object treats it as a truth value.
  ASSERT_TRUE(list.SetParameter(ParameterPath(10025), GeData(Int32(1)), flags));
  ASSERT_TRUE(list.GetParameter(ParameterPath(10025), out, flags));
  EXPECT_EQ(out.GetType(), GeDataType::Int32);
  EXPECT_EQ(out.GetInt32(), 1);
  EXPECT_TRUE(b->flag2);
  EXPECT_EQ(list.GetObject(0)->name, String("a"));  // key 0 untouched

  // A sub-id outside the table answers true without touching anything; an unknown key is false.
  flags = 0;
  // The 77 is a marker: still finding it after the call, with flags at 0, shows that a true answer
  // does not mean that a value was delivered. Callers have to look at the DONE flag.
  out = GeData(Int32(77));
  EXPECT_TRUE(list.GetParameter(ParameterPath(10027), out, flags));
  EXPECT_EQ(flags, 0);
  EXPECT_EQ(out.GetInt32(), 77);
  // This id belongs to a key that neither object has, so here the call itself fails.
  EXPECT_FALSE(list.SetParameter(ParameterPath(10041), GeData(1.0), flags));
  EXPECT_EQ(list.FindObject(1), b);
  EXPECT_EQ(list.FindObject(2), nullptr);
}

TEST(SkyObjectsList, CopiesAndComparisons) {
  GeData value = ThreeObjects();
  SkyObjects& list = ListOf(value);
  // Key 5 at position 1 makes key and position differ, so the FindObject check on the copy cannot
  // pass by accident.
  list.GetObject(1)->key = 5;
  list.nextKey = 6;
  // The bytes go to the preview alone, and the object's own image bytes stay empty. Writing then
  // has to take the image from the preview, which the size check after reading back confirms.
  ASSERT_EQ(list.GetObject(0)->preview->SetData(kImage.data(), Int64(kImage.size())), IMAGERESULT_OK);

  GeData copy(value);
  ASSERT_EQ(copy.GetType(), CUSTOMDATATYPE_SKYOBJECTS);
  SkyObjects& copied = ListOf(copy);
  ASSERT_EQ(copied.GetCount(), 3);
  EXPECT_EQ(copied.nextKey, 6);
  EXPECT_EQ(copied.FindObject(5), copied.GetObject(1));  // copies keep the keys
  EXPECT_TRUE(copy == value);
  // The preview's encoded image travels with the copy, and an object without image bytes writes it.
  EXPECT_EQ(copied.GetObject(0)->GetImageBytes(), nullptr);
  EXPECT_EQ(cdt::WriteValue(copy), cdt::WriteValue(value));
  GeData back = cdt::ReadValue(cdt::WriteValue(copy));
  ASSERT_EQ(ListOf(back).GetObject(0)->GetImageSize(), Int64(kImage.size()));

  // The preview, image bytes and key are not compared; every stored field is.
  copied.GetObject(2)->key = 40;
  EXPECT_TRUE(copy == value);
  copied.GetObject(2)->value = 0.5;
  EXPECT_FALSE(copy == value);
  // The value is put back first, so that nextKey is the only difference left for the next
  // comparison.
  copied.GetObject(2)->value = list.GetObject(2)->value;
  copied.nextKey = 7;
  EXPECT_FALSE(copy == value);
  // A null side counts as different (1), and copying from or writing a null list returns false
  // instead of failing on the pointer.
  EXPECT_EQ(SkyObjectsDataTypeClass::CompareData(&list, nullptr), 1);
  EXPECT_FALSE(SkyObjectsDataTypeClass::CopyData(nullptr, &list, nullptr));
  EXPECT_FALSE(SkyObjectsDataTypeClass::WriteData(nullptr, nullptr));
}

TEST(SkyObjectsList, RefusedFiles) {
  const std::string big(64, 'x');
  // An error of 0 in a row means that the exact code is left open, and the test then only asks for
  // some error other than 0.
  const struct {
    const char* what;
    Int32 count;
    Int32 objects;
    Int32 error;
  } cases[] = {
      {"negative count", -1, 0, HYPERFILE_ERROR_FORMAT},
      {"more objects than the file holds", 2000000000, 1, HYPERFILE_ERROR_FORMAT},
      {"an object cut short", 2, 1, 0},  // any read error
  };
  for (const auto& c : cases) {
    const Bytes items = cdt::ValueItems(CUSTOMDATATYPE_SKYOBJECTS, 0, [&](HyperFile& hf) {
      // The count promises more than is written. In the last row it says 2 while one object
      // follows, so the read runs out of data at the second.
      hf.WriteInt32(c.count);
      hf.WriteInt32(2);
      for (Int32 i = 0; i < c.objects; ++i) WriteObjectAt(hf, 2, big);
    });
    Int32 error = 0;
    const GeData value = cdt::ReadValue(items, &error);
    // A failed read must not hand out a partly filled list, so the value may not even have the
    // list's type.
    EXPECT_NE(value.GetType(), CUSTOMDATATYPE_SKYOBJECTS) << c.what;
    if (c.error != 0) {
      EXPECT_EQ(error, c.error) << c.what;
    }
    EXPECT_NE(error, 0) << c.what;
  }
}

// Lets unique_ptr release a document through FreeSceneDocument instead of delete. unique_ptr does
// not call it for a null pointer.
struct FreeDocument {
  void operator()(BaseDocument* document) const { FreeSceneDocument(document); }
};

using SkyListDocument = objtest::DeterministicDocument;

// TEST_F takes the fixture class name as the suite name, so the alias above gives these tests
// their own suite while using the shared fixture.
TEST_F(SkyListDocument, KeptInASky) {
  std::unique_ptr<BaseDocument, FreeDocument> doc(NewSceneDocument());
  ASSERT_TRUE(doc);
  BaseList2D* sky = doc->CreateSky();
  ASSERT_NE(sky, nullptr);
  GeData value = ThreeObjects();
  // Here the bytes are set on the object itself, not on its preview, yet after loading they are
  // looked for in the preview.
  ASSERT_EQ(ListOf(value).GetObject(2)->SetImageBytes(kImage.data(), Int64(kImage.size())), true);
  constexpr Int32 kListId = 30000;
  sky->GetDataInstance()->SetData(kListId, value);

  const Bytes first = memfile::SaveCheckedScene(doc.get());
  // The document fuzz target's seed is this file: set the variable to a path to write it again.
  if (const char* seed = std::getenv("VEMRO_WRITE_SKYLIST_SEED"))
    std::ofstream(seed, std::ios::binary).write(reinterpret_cast<const char*>(first.data()), long(first.size()));
  std::unique_ptr<BaseDocument, FreeDocument> back(memfile::LoadScene(first));
  ASSERT_TRUE(back);
  BaseList2D* loaded = back->GetFirstObject();
  ASSERT_NE(loaded, nullptr);
  // This is a reference into the loaded document's container, so it and the list pointer below are
  // valid only while that document lives.
  const GeData& kept = loaded->GetDataInstance()->GetData(kListId);
  ASSERT_EQ(kept.GetType(), CUSTOMDATATYPE_SKYOBJECTS);
  // Equality leaves out the image, which is why the bytes are compared separately below.
  EXPECT_TRUE(kept == value);
  const auto* list = static_cast<const SkyObjects*>(kept.GetValuePointer(CUSTOMDATATYPE_SKYOBJECTS));
  // Documents copy their nodes on loading: the image travels as the preview's encoded bytes.
  const void* bytes = nullptr;
  Int64 size = 0;
  list->GetObject(2)->preview->GetData(bytes, size);
  ASSERT_EQ(size, Int64(kImage.size()));
  EXPECT_EQ(std::string(static_cast<const char*>(bytes), kImage.size()), kImage);
  // The comparison is between the second and third save, so it shows that a file saved from a
  // loaded document is stable. It says nothing about the first save being the same.
  const Bytes again = memfile::SaveCheckedScene(back.get());
  std::unique_ptr<BaseDocument, FreeDocument> third(memfile::LoadScene(again));
  ASSERT_TRUE(third);
  EXPECT_TRUE(hfbytes::SameBytes(memfile::SaveCheckedScene(third.get()), again));
}

}  // namespace
}  // namespace skylisttest
