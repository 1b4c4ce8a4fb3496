// The sorter: ordering, the no-sort and importer-null markers, the selection step and the command.
#include "VEMRO_import_c4d_Sort.h"
#include "plugin_tree_fixture.h"

namespace plugintest {
namespace {

using host::BaseObject;
using host::Int32;

// These tests cover the sorter from the comparison of two records, through cSort on a hand-built
// tree, to the command run by the host. The tree cases build objects, mark or select them, sort,
// and compare the order as text. Steps within a test share one document, so a later expectation
// can rest on the order an earlier step left. The comparison is strict: of two equal names,
// neither comes before the other.
TEST(SortOrder, EmptyNamesFirstThenCodeUnitsWithTheShorterNameFirst) {
  auto before = [](const char* a, const char* b) {
    SortRecord ra, rb;
    ra.name = host::String(a);
    rb.name = host::String(b);
    return SortsBefore(ra, rb);
  };
  EXPECT_TRUE(before("", "a"));
  EXPECT_FALSE(before("a", ""));
  EXPECT_FALSE(before("", ""));
  EXPECT_TRUE(before("B", "a10"));
  // Digits compare as characters: at the second position '1' is less than '2', so a10 precedes a2
  // although 10 is the larger number.
  EXPECT_TRUE(before("a10", "a2"));
  EXPECT_TRUE(before("a", "a1"));
  EXPECT_FALSE(before("b", "b"));
}

class SortTest : public TreeTest {
 protected:
  BaseObject* Parent(const char* name, std::initializer_list<const char*> children) {
    BaseObject* parent = Add(nullptr, kNull, name);
    for (const char* child : children) Add(parent, kNull, child);
    return parent;
  }
  BaseObject* Child(BaseObject* parent, const char* name) {
    // Looks at direct children and returns the first match, so a name has to be unique under its
    // parent to be picked reliably.
    for (BaseObject* op = parent->GetDown(); op != nullptr; op = op->GetNext())
      if (Utf8(op->GetName()) == name) return op;
    return nullptr;
  }
};

TEST_F(SortTest, ChildrenAreSortedByNameWithTheMarkerRules) {
  {
    SCOPED_TRACE("plain names");
    BaseObject* p = Parent("p", {"b", "B", "a10", "a2", ""});
    EXPECT_EQ(cSort(doc_, false).SortChildren(p), 0);
    EXPECT_EQ(Tree(p->GetDown()), ",B,a10,a2,b");
  }
  {
    SCOPED_TRACE("a no-sort child stays; the sorted ones follow it");
    BaseObject* p = Parent("p", {"c", "n", "a"});
    Tag(Child(p, "n"), vemro::ID_NOSORT_TAG);
    EXPECT_EQ(cSort(doc_, false).SortChildren(p), 0);
    EXPECT_EQ(Tree(p->GetDown()), "n,a,c");
  }
  {
    SCOPED_TRACE("only marked: unmarked keep their places, marked ones are appended in order");
    BaseObject* p = Parent("p", {"z", "y", "x", "w"});
    Tag(Child(p, "z"), vemro::ID_NEWNULL_TAG);
    Tag(Child(p, "x"), vemro::ID_NEWNULL_TAG);
    // With true, sorting is limited to children carrying the importer-null tag: z and x are taken
    // out, y and w stay, then x and z are appended.
    EXPECT_EQ(cSort(doc_, true).SortChildren(p), 0);
    EXPECT_EQ(Tree(p->GetDown()), "y,w,x,z");
  }
}

TEST_F(SortTest, NoSortOptionKeepsChildrenButTheTreeBelowIsSorted) {
  BaseObject* top = Parent("top", {"b", "a"});
  BaseObject* b = Child(top, "b");
  Add(b, kNull, "y");
  Add(b, kNull, "x");
  host::BaseTag* tag = Tag(top, vemro::ID_NOSORT_TAG);
  ASSERT_TRUE(tag->GetDataInstance()->GetBool(1000));  // on for a new tag
  // The tag on top protects its direct children, so b stays ahead of a, but the walk still goes
  // down and turns y,x under b into x,y.
  EXPECT_EQ(cSort(doc_, false).SortTree(top), 0);
  EXPECT_EQ(Tree(), "top(b(x,y),a)");

  tag->GetDataInstance()->SetBool(1000, false);  // switched off: sorted again
  EXPECT_EQ(cSort(doc_, false).SortTree(top), 0);
  EXPECT_EQ(Tree(), "top(a,b(x,y))");
}

TEST_F(SortTest, SelectionStepSortsAmongOneParentAndRefusesMixedParents) {
  BaseObject* p = Parent("p", {"d", "c", "b", "a"});
  BaseObject* q = Parent("q", {"z"});
  cSort sorter(doc_, false);
  // Taking c and a out of d,c,b,a leaves d,b; the two then return in sorted order at the end.
  EXPECT_EQ(sorter.SortSelection({Child(p, "c"), Child(p, "a")}, false), 0);
  EXPECT_EQ(Tree(p->GetDown()), "d,b,a,c");

  EXPECT_EQ(sorter.SortSelection({Child(p, "d"), Child(q, "z")}, false), 10038);
  EXPECT_EQ(Tree(), "p(d,b,a,c),q(z)");  // nothing moved

  Tag(Child(p, "d"), vemro::ID_NOSORT_TAG);  // of several selected, only b is sortable
  EXPECT_EQ(sorter.SortSelection({Child(p, "d"), Child(p, "b")}, false), 0);
  EXPECT_EQ(Tree(p->GetDown()), "d,a,c,b");

  EXPECT_EQ(sorter.SortSelection({q, p}, false), 0);  // top level: back at the document's end
  EXPECT_EQ(Tree(), "p(d,a,c,b),q(z)");
}

TEST_F(SortTest, CommandSortsSubtreesThenWarnsWhenTheSelectionHasNoCommonParent) {
  BaseObject* p = Parent("p", {"k", "j"});
  Add(Child(p, "k"), kNull, "2");
  Add(Child(p, "k"), kNull, "1");
  BaseObject* q = Parent("q", {"b", "a"});
  Select(Child(p, "k"));
  Select(q);
  // Clears earlier boxes so that the count below covers the command alone.
  runtime_->Records().messageBoxes.clear();
  EXPECT_TRUE(host::CallCommand(vemro::ID_SORTER));
  // The children of k and of q are sorted, while k stays ahead of j because p itself is not
  // selected.
  EXPECT_EQ(Tree(), "p(k(1,2),j),q(a,b)");
  ASSERT_EQ(runtime_->Records().messageBoxes.size(), 1u);
  EXPECT_EQ(runtime_->Records().messageBoxes[0].flags & 0xF0, 48);
  EXPECT_EQ(Utf8(runtime_->Records().messageBoxes[0].text),
            "The selected objects do not share one parent, so they were not sorted among themselves.");
}

}  // namespace
}  // namespace plugintest
