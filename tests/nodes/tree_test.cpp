// Tree operations and node bits of GeListNode, seen through list heads and test nodes.
#include <gtest/gtest.h>

#include <string>

#include "node_fixture.h"

namespace nodetest {
namespace {

// Joins the names in forward order with commas, so a single string comparison checks both the
// order and the number of nodes.
std::string Names(const RootList2D& list) {
  std::string s;
  for (GeListNode* n = list.GetFirst(); n; n = n->GetNext()) {
    if (!s.empty()) s += ",";
    s += Text(static_cast<BaseList2D*>(n)->GetName());
  }
  return s;
}

// The list read backwards must mirror it forwards, or the links are broken.
std::string NamesBackwards(const RootList2D& list) {
  std::string s;
  for (GeListNode* n = list.GetLast(); n; n = n->GetPrev()) {
    // The text grows to the left, so the comma goes in before the name: "d" becomes ",d" and then
    // "c,d". The result reads forwards and can be compared with the same string as Names.
    if (!s.empty()) s = "," + s;
    s = std::string(Text(static_cast<BaseList2D*>(n)->GetName())) + s;
  }
  return s;
}

TEST(NodeTree, ListInsertsKeepOrderAndBothDirections) {
  RootObject list;
  TestNode* a = NewNode("a");
  TestNode* b = NewNode("b");
  TestNode* c = NewNode("c");
  TestNode* d = NewNode("d");
  TestNode* e = NewNode("e");
  // The order grows from b to a,b, then a,b,d, then a,b,c,d, and e goes in front at the end.
  list.Append(b);
  list.InsertFirst(a);
  list.InsertAfter(d, b);
  list.InsertBefore(c, d);
  list.InsertBefore(e, a);  // before the first: front
  EXPECT_EQ(Names(list), "e,a,b,c,d");
  EXPECT_EQ(NamesBackwards(list), "e,a,b,c,d");
  EXPECT_EQ(list.GetFirst()->GetPrev(), nullptr);
  EXPECT_EQ(list.GetLast()->GetNext(), nullptr);
  EXPECT_EQ(c->GetListHead(), &list);
  list.Remove(c);
  EXPECT_EQ(c->GetListHead(), nullptr);
  EXPECT_EQ(Names(list), "e,a,b,d");
  // Remove only unlinks the node, so it has to be freed by hand; the nodes still in the list are
  // left to it.
  Free(c);
}

TEST(NodeTree, NodeInsertsTakeListHeadAndDocumentOfTheReference) {
  RootObject list;
  BaseDocument* doc = reinterpret_cast<BaseDocument*>(&list);  // any address stands for a document
  TestNode* a = NewNode("a");
  list.Append(a);
  a->SetDocument(doc);
  TestNode* b = NewNode("b");
  TestNode* c = NewNode("c");
  b->InsertAfter(a);
  c->InsertBefore(a);
  EXPECT_EQ(Names(list), "c,a,b");
  EXPECT_EQ(b->GetListHead(), &list);
  EXPECT_EQ(b->GetDocument(), doc);
  EXPECT_EQ(c->GetDocument(), doc);
  // Removal clears the document along with the list head, undoing both things the insert had taken
  // from a.
  b->Remove();
  EXPECT_EQ(b->GetDocument(), nullptr);
  EXPECT_EQ(b->GetListHead(), nullptr);

  // A reference in no list, or none at all: nothing happens.
  TestNode* loose = NewNode("loose");
  b->InsertAfter(loose);
  b->InsertBefore(nullptr);
  EXPECT_EQ(b->GetListHead(), nullptr);
  EXPECT_EQ(Names(list), "c,a");
  Free(b);
  Free(loose);
}

TEST(NodeTree, ChildrenAndParents) {
  TestNode* parent = NewNode("p");
  TestNode* first = NewNode("1");
  TestNode* last = NewNode("2");
  // The later sibling goes in first, so InsertUnder has to place its node in front of an existing
  // child, not behind it.
  last->InsertUnderLast(parent);
  first->InsertUnder(parent);
  EXPECT_EQ(parent->GetDown(), first);
  EXPECT_EQ(parent->GetDownLast(), last);
  EXPECT_EQ(first->GetUp(), parent);
  EXPECT_EQ(parent->GetUp(), nullptr);

  // A parent without a child list leaves the node where it was.
  TestNode* leaf = NewObj<TestNode>(kTestType, false);
  TestNode* n = NewNode("n");
  n->InsertUnder(leaf);
  EXPECT_EQ(n->GetListHead(), nullptr);
  EXPECT_EQ(leaf->GetDown(), nullptr);

  // Deleting the parent deletes its children with it (checked by the sanitizer build).
  Free(parent);
  Free(leaf);
  Free(n);
}

TEST(NodeTree, InsertingANodeUnderItselfOrItsDescendantIsRefused) {
  TestNode* top = NewNode("top");
  TestNode* mid = NewNode("mid");
  mid->InsertUnder(top);
  // Both calls would close a loop in the tree, first directly and then through the child mid. They
  // must change nothing, so top stays the root and freeing it takes mid along.
  top->InsertUnder(top);
  top->InsertUnder(mid);
  EXPECT_EQ(top->GetListHead(), nullptr);
  EXPECT_EQ(top->GetDown(), mid);
  Free(top);
}

TEST(NodeTree, MovingANodeToAnotherListLeavesTheFirstListIntact) {
  RootObject one;
  RootObject two;
  TestNode* a = NewNode("a");
  TestNode* b = NewNode("b");
  TestNode* c = NewNode("c");
  one.Append(a);
  one.Append(b);
  one.Append(c);
  // Append takes the node out of its old list by itself. The neighbours a and c must then be
  // joined in both directions, which is why the first list is also read backwards.
  two.Append(b);  // without Remove first
  EXPECT_EQ(Names(one), "a,c");
  EXPECT_EQ(NamesBackwards(one), "a,c");
  EXPECT_EQ(Names(two), "b");
  EXPECT_EQ(b->GetListHead(), &two);
}

TEST(NodeBits, ChangeAndQueryByMode) {
  struct Case {
    Int32 bit;
    Int32 mode;
    Bool setBefore;
    Bool answer;
    Bool setAfter;
  };
  // The answer tells whether the bit changed: it is true exactly in the rows where the state
  // before and after differ. Mode 0x11 sets the bit like BITMODE_SET, while modes 0 and 4 leave it
  // alone. Bits 5, 40, 70 and 100 each lie in a different 32-bit word.
  const Case cases[] = {
      {5, BITMODE_SET, false, true, true},     {5, BITMODE_SET, true, false, true},
      {5, 0x11, true, false, true},            {40, 0x11, false, true, true},
      {70, BITMODE_CLEAR, true, true, false},  {70, BITMODE_CLEAR, false, false, false},
      {100, BITMODE_TOGGLE, true, true, false}, {100, BITMODE_TOGGLE, false, true, true},
      {7, 0, false, false, false},             {7, 4, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bit " << c.bit << " mode " << c.mode);
    RootObject node;
    if (c.setBefore) node.ChangeBit(c.bit, BITMODE_SET);
    EXPECT_EQ(node.ChangeBit(c.bit, c.mode), c.answer);
    EXPECT_EQ(node.GetNodeBit(c.bit), c.setAfter);
  }
}

TEST(NodeBits, WordsAndWordQueries) {
  RootObject node;
  // Bit 71 is bit 7 of word 2. A negative number asks whether a whole word has any bit set: -1
  // stands for word 0 and -4 for word 3, so only -3 answers true here.
  node.ChangeBit(64 + 7, BITMODE_SET);
  EXPECT_TRUE(node.GetNodeBit(-3));
  EXPECT_FALSE(node.GetNodeBit(-1));
  EXPECT_FALSE(node.GetNodeBit(-2));
  EXPECT_FALSE(node.GetNodeBit(-4));
  EXPECT_EQ(node.GetBitWord(2), 1u << 7);
  // Numbers beyond 127 land in the last word.
  node.ChangeBit(130, BITMODE_SET);
  // 130 is 34 past the start of word 3 at bit 96, and wraps within that word to bit 2. It is
  // therefore the same bit as 98.
  EXPECT_EQ(node.GetBitWord(3), 1u << 2);
  EXPECT_TRUE(node.GetNodeBit(98));
  // By the same count -5 would be a fifth word, which the node does not have, so the answer is
  // false.
  EXPECT_FALSE(node.GetNodeBit(-5));
}

}  // namespace
}  // namespace nodetest
