/*
 * Tests GeToolList2D, a doubly linked list that owns its nodes, together with the linking methods
 * of GeToolNode2D. Nodes come from NewObj, and the list deletes them when it is flushed or
 * destroyed, while Reset lets go of them. Names and NamesBackwards walk the links in each
 * direction, so a link repaired on one side only shows up as a difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "c4d_memory.h"
#include "c4d_toollist.h"

namespace scenedoc {
namespace {

// Incremented in the derived destructors, so it rises only when a node is destroyed as its full
// type. SetUp clears it for each test.
int g_destroyed = 0;

struct Node : GeToolNode2D {
  explicit Node(char n) : name(n) {}
  ~Node() override { ++g_destroyed; }
  char name;
};

// A node whose list base is not the first base: its block does not start at the list part.
struct Payload {
  virtual ~Payload() = default;
  long long data[4] = {1, 2, 3, 4};
};
struct MixedNode : Payload, GeToolNode2D {
  ~MixedNode() override { ++g_destroyed; }
};

std::string Names(const GeToolList2D& list) {
  std::string s;
  // The cast holds only for lists made up of Node objects; a list containing a MixedNode must not
  // be passed here.
  for (GeToolNode2D* n = list.GetFirst(); n; n = n->GetNext()) s += static_cast<Node*>(n)->name;
  return s;
}

std::string NamesBackwards(const GeToolList2D& list) {
  std::string s;
  for (GeToolNode2D* n = list.GetLast(); n; n = n->GetPred()) s += static_cast<Node*>(n)->name;
  return s;
}

class ToolListTest : public ::testing::Test {
 protected:
  void SetUp() override { g_destroyed = 0; }
  Node* Make(char c) { return NewObj<Node>(c); }
  // Nodes still linked when a test ends are deleted with this member, so most tests free nothing
  // themselves.
  GeToolList2D list;
};

TEST_F(ToolListTest, InsertionsKeepBothDirectionsConsistent) {
  Node* b = Make('b');
  Node* d = Make('d');
  list.InsertLast(b);
  list.InsertLast(d);
  list.InsertFirst(Make('a'));
  list.InsertAfter(Make('c'), b);
  list.InsertAfter(Make('0'), nullptr);  // no reference: first
  // Node d is the last one, so linking behind it through the node must also move the end of the
  // list, which the backward walk checks.
  Make('e')->InsertAfter(d);
  Make('x')->InsertBefore(b);
  EXPECT_EQ(Names(list), "0axbcde");
  EXPECT_EQ(NamesBackwards(list), "edcbxa0");
  EXPECT_EQ(list.GetCount(), 7);
}

TEST_F(ToolListTest, GetNodeCountsFromZeroAndIsNullPastTheEnd) {
  EXPECT_EQ(list.GetNode(0), nullptr);
  EXPECT_EQ(list.GetFirst(), nullptr);
  EXPECT_EQ(list.GetLast(), nullptr);
  Node* n[3] = {Make('a'), Make('b'), Make('c')};
  for (Node* x : n) list.InsertLast(x);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.GetNode(i), n[i]);
  EXPECT_EQ(list.GetNode(3), nullptr);
  EXPECT_EQ(list.GetNode(-1), nullptr);
}

TEST_F(ToolListTest, DestroyingANodeUnlinksIt) {
  Node* a = Make('a');
  Node* b = Make('b');
  Node* c = Make('c');
  list.InsertLast(a);
  list.InsertLast(b);
  list.InsertLast(c);
  DeleteObj(b);
  EXPECT_EQ(Names(list), "ac");
  EXPECT_EQ(NamesBackwards(list), "ca");

  Node* loose = Make('z');
  EXPECT_FALSE(loose->IsLinked());
  loose->Remove();  // nothing to undo
  DeleteObj(loose);
  EXPECT_EQ(Names(list), "ac");
}

TEST_F(ToolListTest, InsertingALinkedNodeMovesIt) {
  Node* a = Make('a');
  Node* b = Make('b');
  Node* c = Make('c');
  list.InsertLast(a);
  list.InsertLast(b);
  list.InsertLast(c);
  list.InsertFirst(c);
  EXPECT_EQ(Names(list), "cab");
  EXPECT_EQ(NamesBackwards(list), "bac");

  GeToolList2D other;
  // Inserting into another list first takes the node out of the old one. Each node thus has a
  // single owner and is deleted once.
  other.InsertLast(a);
  EXPECT_EQ(Names(list), "cb");
  EXPECT_EQ(Names(other), "a");
}

TEST_F(ToolListTest, FlushAllDestroysEveryNodeAndEmptiesTheList) {
  for (char c : std::string("abcd")) list.InsertLast(Make(c));
  // Deleting this node through its list part must still run the full destructor and release the
  // block from its real start.
  list.InsertLast(NewObj<MixedNode>());
  list.FlushAll();
  EXPECT_EQ(g_destroyed, 5);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetFirst(), nullptr);
  // The list is usable again.
  list.InsertLast(Make('q'));
  EXPECT_EQ(Names(list), "q");
}

TEST_F(ToolListTest, ListDestructorDeletesItsNodes) {
  {
    // The inner scope ends the list's life before the count is checked.
    GeToolList2D local;
    local.InsertLast(Make('a'));
    local.InsertLast(NewObj<MixedNode>());
  }
  EXPECT_EQ(g_destroyed, 2);
}

TEST_F(ToolListTest, ResetForgetsNodesWithoutDeletingThem) {
  Node* a = Make('a');
  Node* b = Make('b');
  list.InsertLast(a);
  list.InsertLast(b);
  // From here on the test owns both nodes and has to delete them itself.
  list.Reset();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(g_destroyed, 0);
  // The forgotten nodes still hold their links; unlinking them as they go leaves the list empty.
  DeleteObj(b);
  DeleteObj(a);
  EXPECT_EQ(g_destroyed, 2);
  EXPECT_EQ(list.GetFirst(), nullptr);
  EXPECT_EQ(list.GetLast(), nullptr);
}

}  // namespace
}  // namespace scenedoc
