// Comparing and copying field lists: layer by layer over the tree's shape, setting a never
// counts, and a copy onto a tree of the same shape overwrites only the layers that differ.
#include <cmath>
#include <limits>

#include "fields_fixture.h"

namespace fields {
namespace {

using FieldListCompare = FieldsTest;
using FieldListCopy = FieldsTest;

// The list: top (A, k 40) with child (B, k 41), then sibling (A, k 42).
struct Tree {
  // The members are initialised in the order they are declared, and each uses earlier ones: the
  // list comes out of value, the layers go into the list, and child needs top. Value owns the
  // list, so the plain pointers are valid only as long as the Tree lives.
  GeData value = NewFieldList();
  FieldList* list = ListOf(value);
  FieldLayer* top = AddLayer(list, nullptr, kTypeA, 40);
  FieldLayer* child = AddLayer(list, top, kTypeB, 41);
  FieldLayer* sibling = AddLayer(list, nullptr, kTypeA, 42);
};

// One row makes one change to one of two equal trees. Expected is the result of CompareData: 0 for
// equal, 1 for different.
struct CompareCase {
  const char* what;
  void (*change)(Tree&);
  Int32 expected;
};

// Setting a, layer flags, names and links do not count; setting b, the type, k, c, d, the strength
// and the tree's shape do. In the last row the layers in walk order are still 40, 41, 42 with the
// same types, and only the depth of 41 changed, so comparing a flat sequence would miss it.
const CompareCase kCompareCases[] = {
    {"nothing", [](Tree&) {}, 0},
    {"setting a", [](Tree& t) { t.list->SetSettingA(11); }, 0},
    {"setting b", [](Tree& t) { t.list->SetSettingB(2); }, 1},
    {"value k", [](Tree& t) { t.child->SetValueK(7); }, 1},
    {"value c", [](Tree& t) { t.child->SetValueC(7); }, 1},
    {"value d", [](Tree& t) { t.sibling->SetValueD(7); }, 1},
    {"strength", [](Tree& t) { t.top->SetStrength(0.5); }, 1},
    {"type", [](Tree& t) { t.sibling->SetType(kTypeB); }, 1},
    {"layer flags", [](Tree& t) { t.child->SetLayerFlags(0x40, true); }, 0},
    {"name", [](Tree& t) { t.top->SetName(String("other")); }, 0},
    {"link", [](Tree& t) { t.top->GetLayerLink().SetLink(t.sibling); }, 0},
    {"a grandchild more", [](Tree& t) { AddLayer(t.list, t.child, kTypeA); }, 1},
    {"a child of the sibling", [](Tree& t) { AddLayer(t.list, t.sibling, kTypeB, 41); }, 1},
    {"a top layer more", [](Tree& t) { AddLayer(t.list, nullptr, kTypeA); }, 1},
    {"a second child", [](Tree& t) { AddLayer(t.list, t.top, kTypeA); }, 1},
    {"no layers", [](Tree& t) { t.list->GetLayers()->FlushAll(); }, 1},
    {"the child moved to the top", [](Tree& t) { t.child->InsertAfter(t.top); }, 1},
};

TEST_F(FieldListCompare, LayerByLayerOverTheTreeAndSettingBOnly) {
  for (const CompareCase& test : kCompareCases) {
    SCOPED_TRACE(test.what);
    Tree left, right;
    test.change(right);
    EXPECT_EQ(FieldListDataTypeClass::CompareData(left.list, right.list), test.expected);
    // Both directions are checked because a layer that exists on one side only must be noticed
    // from either side.
    EXPECT_EQ(FieldListDataTypeClass::CompareData(right.list, left.list), test.expected);
    // The equality operator of the value has to agree with CompareData, so it ignores the same
    // things.
    EXPECT_EQ(left.value == right.value, test.expected == 0);
  }
}

TEST_F(FieldListCompare, NullAndNaNNeverMatch) {
  Tree left, right;
  EXPECT_EQ(FieldListDataTypeClass::CompareData(left.list, nullptr), 1);
  EXPECT_EQ(FieldListDataTypeClass::CompareData(nullptr, right.list), 1);
  const Float64 nan = std::numeric_limits<Float64>::quiet_NaN();
  left.child->SetStrength(nan);
  right.child->SetStrength(nan);
  EXPECT_EQ(FieldListDataTypeClass::CompareData(left.list, right.list), 1);
  // NaN is unequal even to itself, so a list holding one differs from itself. A shortcut that
  // returned equal for two identical pointers would break this.
  EXPECT_EQ(FieldListDataTypeClass::CompareData(left.list, left.list), 1);
  GeData a = NewFieldList(), b = NewFieldList();
  EXPECT_EQ(FieldListDataTypeClass::CompareData(ListOf(a), ListOf(b)), 0) << "two empty lists";
}

TEST_F(FieldListCopy, AnotherShapeIsReplacedByTheWholeSourceTree) {
  Tree source;
  source.top->SetName(String("top"));
  source.child->SetLayerFlags(0x20, true);
  source.list->SetSettingA(-5);
  source.list->SetSettingB(6);
  GeData dest = NewFieldList();
  // One layer against three in the source: the shapes differ, so the old layer must go completely
  // instead of being overwritten.
  AddLayer(ListOf(dest), nullptr, kTypeB, 99)->SetName(String("old"));

  ASSERT_TRUE(FieldListDataTypeClass::CopyData(source.list, ListOf(dest), nullptr));
  EXPECT_EQ(FieldListDataTypeClass::CompareData(source.list, ListOf(dest)), 0);
  const auto layers = WalkOrder(ListOf(dest));
  ASSERT_EQ(layers.size(), 3u);
  // CompareData ignores names, flags and setting a, so the 0 above says nothing about them and
  // they are checked one by one. The copy must carry them all the same.
  EXPECT_EQ(layers[0]->GetName(), String("top"));
  EXPECT_EQ(layers[1]->GetLayerFlags(), 0x20);
  EXPECT_EQ(layers[1]->GetUp(), layers[0]);
  // The destination gets layers of its own; sharing the source's layers would put one node into
  // two trees.
  EXPECT_NE(layers[0], source.top);
  EXPECT_EQ(ListOf(dest)->GetSettingA(), -5);
  EXPECT_EQ(ListOf(dest)->GetSettingB(), 6);

  // An empty source empties the destination.
  GeData empty = NewFieldList();
  ASSERT_TRUE(FieldListDataTypeClass::CopyData(ListOf(empty), ListOf(dest), nullptr));
  EXPECT_EQ(LayerCount(ListOf(dest)), 0u);
}

TEST_F(FieldListCopy, TheSameShapeOverwritesOnlyLayersThatDiffer) {
  Tree source, dest;
  // Three kinds of change on equal shapes: top differs in k (50 against 40) and is overwritten
  // together with its name, sibling differs in type and is overwritten too. Child differs only in
  // name and flags, which the comparison ignores, so it is left alone.
  source.top->SetValueK(50);
  source.top->SetName(String("new top"));
  source.child->SetName(String("child"));
  source.child->SetLayerFlags(0x20, true);
  source.sibling->SetType(kTypeB);
  // Equal by the layer comparison, so these two keep what is theirs.
  dest.child->SetName(String("kept"));
  dest.child->SetLayerFlags(0x8, true);

  ASSERT_TRUE(FieldListDataTypeClass::CopyData(source.list, dest.list, nullptr));
  EXPECT_EQ(FieldListDataTypeClass::CompareData(source.list, dest.list), 0);
  const auto layers = WalkOrder(dest.list);
  ASSERT_EQ(layers.size(), 3u);
  // The pointers taken before the copy must still be the layers in the list, so other code holding
  // on to them keeps working after a copy between equal shapes.
  EXPECT_EQ(layers[0], dest.top) << "layers are overwritten in place";
  EXPECT_EQ(layers[1], dest.child) << "an overwritten layer keeps its children";
  EXPECT_EQ(layers[2], dest.sibling);
  EXPECT_EQ(dest.top->GetValueK(), 50);
  EXPECT_EQ(dest.top->GetName(), String("new top"));
  EXPECT_EQ(dest.child->GetName(), String("kept"));
  EXPECT_EQ(dest.child->GetLayerFlags(), 0x8);
  EXPECT_EQ(dest.sibling->GetLayerType(), kTypeB);
}

TEST_F(FieldListCopy, NullSidesFail) {
  Tree tree;
  EXPECT_FALSE(FieldListDataTypeClass::CopyData(nullptr, tree.list, nullptr));
  EXPECT_FALSE(FieldListDataTypeClass::CopyData(tree.list, nullptr, nullptr));
  // A failed copy must not touch the list that was given, whether it was the source or the
  // destination.
  EXPECT_EQ(LayerCount(tree.list), 3u);
}

}  // namespace
}  // namespace fields
