// The reflectance layer list: naming of new layers, copies, records, comparison and removal.
#include <gtest/gtest.h>

#include <map>

#include "material_fixture.h"

namespace mattest {
namespace {

// Exercises reflectance layers and their lists in memory, with no material behind them, since the
// first two arguments of NewLayer are null throughout. Add puts a layer at the end of the list;
// the final true does that, and false puts it at the front. A null name keeps the one NewLayer
// generated, which the naming tests depend on. The copy tests go from list to list, while the
// record tests write one layer through a HyperFile into bytes and read it into a layer that
// belongs to no list.
XReflectionLayer* Add(XReflectionLayers& list, const char* name, Int32 id = 3) {
  XReflectionLayer* layer = list.NewLayer(nullptr, nullptr, id, true);
  if (layer && name) layer->SetName(String(name));
  return layer;
}

std::vector<std::string> Names(const XReflectionLayers& list) {
  std::vector<std::string> out;
  for (Int32 i = 0; i < list.GetLayerCount(); ++i) out.push_back(Text(list.GetLayer(i)->GetName()));
  return out;
}

// Numbers follow the names already in the list, not position or layer id. The third layer goes to
// the front and still becomes "Layer 3", because 1 and 2 are in use.
TEST(ReflectionLayerNames, NewLayersTakeTheSmallestFreeNumber) {
  XReflectionLayers list;
  Add(list, nullptr);
  Add(list, nullptr);
  list.NewLayer(nullptr, nullptr, 5, false);  // to the front
  EXPECT_EQ(Names(list), (std::vector<std::string>{"Layer 3", "Layer 1", "Layer 2"}));

  // A gap is filled before counting on: with only "Layer 2" present the next layer takes 1, and
  // the one after it skips 1 and 2 to reach 3.
  XReflectionLayers gap;
  Add(gap, "Layer 2");
  Add(gap, nullptr);
  Add(gap, nullptr);
  EXPECT_EQ(Names(gap), (std::vector<std::string>{"Layer 2", "Layer 1", "Layer 3"}));
}

// The stem "Layer " is six characters long, and an existing name is read from its seventh
// character without comparing the stem itself. "Shiny 1" therefore blocks 1, and "Layer 1x" does
// too because the trailing letter is ignored, while "Layer x" has no number to block.
TEST(ReflectionLayerNames, OnlyTheTextAfterTheStemCounts) {
  struct Case {
    const char* existing;
    const char* expected;
  };
  const Case cases[] = {
      {"Shiny 1", "Layer 2"},  // "1" after six characters blocks 1
      {"Foo 1", "Layer 1"},    // six characters or fewer block nothing
      {"Layer x", "Layer 1"},
      {"Layer 1x", "Layer 2"},
  };
  for (const Case& c : cases) {
    XReflectionLayers list;
    Add(list, c.existing);
    EXPECT_EQ(Text(Add(list, nullptr)->GetName()), c.expected) << c.existing;
  }
}

// The fallback number is the layer id minus 3, so id 3 shows 0 and id 7 shows 4. It follows
// SetLayerId until a name such as "Gloss" takes over.
TEST(ReflectionLayerNames, DisplayName) {
  XReflectionLayers list;
  XReflectionLayer* layer = Add(list, "", 3);
  EXPECT_EQ(Text(layer->GetDisplayName()), "Layer 0");
  layer->SetLayerId(7);
  EXPECT_EQ(Text(layer->GetDisplayName()), "Layer 4");
  layer->SetName(String("Gloss"));
  EXPECT_EQ(Text(layer->GetDisplayName()), "Gloss");
}

// The number at the end of the source name is dropped and the smallest one free in the destination
// is used: "Glossy 12" meets "Glossy 1" there and becomes "Glossy 2", in both names. The target
// also gives up its own id 4 for the source's 9.
TEST(ReflectionLayerCopy, MakeUniqueNumbersTheStem) {
  XReflectionLayers source;
  XReflectionLayer* glossy = Add(source, "Glossy 12", 9);
  glossy->SetFlags(REFLAYER_FLAG_4);

  XReflectionLayers dest;
  Add(dest, "Glossy 1", 3);
  XReflectionLayer* target = Add(dest, nullptr, 4);
  ASSERT_TRUE(glossy->CopyTo(&dest, target, nullptr, nullptr, nullptr, true, true, true, false));
  EXPECT_EQ(Text(target->GetName()), "Glossy 2");
  EXPECT_EQ(Text(target->GetSecondName()), "Glossy 2");
  EXPECT_EQ(target->GetLayerId(), 9);
  EXPECT_EQ(target->GetFlags(), glossy->GetFlags());

  // A destination layer that is not in the destination list is refused.
  XReflectionLayers other;
  XReflectionLayer* stranger = Add(other, nullptr, 5);
  EXPECT_FALSE(glossy->CopyTo(&dest, stranger, nullptr, nullptr, nullptr, true, true, true, false));
  EXPECT_EQ(stranger->GetLayerId(), 5);
}

// Copying replaces the destination's content, so "Old" is gone afterwards. The transparency layer
// is found by its flag and must be b's own layer, not a pointer into a. Compare yields 0 for equal
// lists and 1 for a changed name or a null list.
TEST(ReflectionLayerList, CopyAndCompare) {
  XReflectionLayers a;
  Add(a, "One", 3)->SetFlags(REFLAYER_FLAG_TRANSPARENCY);
  Add(a, "Two", 4);
  XReflectionLayers b;
  Add(b, "Old", 8);
  ASSERT_TRUE(a.CopyTo(&b));
  EXPECT_EQ(Names(b), Names(a));
  EXPECT_EQ(b.GetLayer(1)->GetLayerId(), 4);
  EXPECT_EQ(a.Compare(&b), 0);
  EXPECT_EQ(b.GetTransparencyLayer(), b.GetLayer(0));

  b.GetLayer(1)->SetName(String("Changed"));
  EXPECT_EQ(a.Compare(&b), 1);
  EXPECT_EQ(a.Compare(nullptr), 1);
}

// Counter 0 ignores a call that touches only the transparency bit. The three later calls each have
// the active bit in their mask and bring it to 3; clearing two bits at once still counts as one
// change.
TEST(ReflectionLayerFlags, ActiveBitChangesAreCounted) {
  XReflectionLayers list;
  XReflectionLayer* layer = Add(list, nullptr);
  EXPECT_TRUE(layer->TestFlags(REFLAYER_FLAG_ACTIVE));
  layer->SetFlags(REFLAYER_FLAG_TRANSPARENCY);
  EXPECT_EQ(layer->GetChangeCounter(0), 0);
  layer->SetFlags(REFLAYER_FLAG_ACTIVE);
  layer->ClearFlags(REFLAYER_FLAG_ACTIVE | REFLAYER_FLAG_TRANSPARENCY);
  layer->ChangeFlags(REFLAYER_FLAG_ACTIVE, true);
  EXPECT_EQ(layer->GetChangeCounter(0), 3);
  EXPECT_EQ(layer->GetFlags(), REFLAYER_FLAG_ACTIVE);
}

TEST(ReflectionLayerRecord, WriteReadAndLevels) {
  XReflectionLayers list;
  XReflectionLayer* layer = Add(list, "Coat", 6);
  layer->SetFlags(REFLAYER_FLAG_SEPARATEPASS);
  const Bytes bytes = WriteFile([&](HyperFile& hf) { EXPECT_TRUE(layer->Write(&hf)); });

  // Each read gets a fresh copy of the same bytes, which has to outlive the open file. The
  // position is taken before Close so that the caller can tell how far Read got.
  auto readWith = [&](Int32 level, XReflectionLayer& into) {
    Bytes copy = bytes;
    Filename name;
    name.SetMemoryReadMode(copy.data(), Int64(copy.size()));
    HyperFile hf;
    EXPECT_TRUE(hf.Open(HYPERFILE_IDENT_SCENE, name, HYPERFILE_MODE_READ));
    const bool ok = into.Read(&hf, level);
    const Int64 position = hf.GetPosition();
    hf.Close();
    return std::make_pair(ok, position);
  };
  XReflectionLayer back;
  const auto ok = readWith(10, back);
  EXPECT_TRUE(ok.first);
  EXPECT_EQ(Text(back.GetName()), "Coat");
  EXPECT_EQ(back.GetLayerId(), 6);
  EXPECT_EQ(back.GetFlags(), layer->GetFlags());

  // Level 9 is refused by the level alone, as the same bytes were accepted at level 10.
  XReflectionLayer refused;
  const auto old = readWith(9, refused);
  EXPECT_FALSE(old.first);
  EXPECT_EQ(old.second, 13);  // nothing was read after the header
}

// The id is changed after the layer was created, so the record is well formed apart from the 128.
// Read must return false and also leave an error on the file, so that the loader above it can
// notice.
TEST(ReflectionLayerRecord, IdOutsideTheReflectanceRangeIsRefused) {
  XReflectionLayers list;
  XReflectionLayer* layer = Add(list, "Far", 3);
  layer->SetLayerId(128);
  const Bytes bytes = WriteFile([&](HyperFile& hf) { layer->Write(&hf); });
  Bytes copy = bytes;
  Filename name;
  name.SetMemoryReadMode(copy.data(), Int64(copy.size()));
  HyperFile hf;
  ASSERT_TRUE(hf.Open(HYPERFILE_IDENT_SCENE, name, HYPERFILE_MODE_READ));
  XReflectionLayer back;
  EXPECT_FALSE(back.Read(&hf, 10));
  EXPECT_NE(hf.GetError(), 0);
  hf.Close();
}

}  // namespace
}  // namespace mattest
