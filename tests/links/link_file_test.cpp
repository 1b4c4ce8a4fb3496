// Links and goal markers in files: exact bytes, round trips, stable keys and foreign blocks.
#include <gtest/gtest.h>

#include <memory>

#include "c4d_string.h"
#include "link_file_support.h"

namespace linktest {
namespace {

class LinkFileTest : public ::testing::Test {
 protected:
  FakeNodeServices services;
};

TEST_F(LinkFileTest, EmptyLinkIsAliasTwoWithKeyZero) {
  BaseLink empty;
  const Bytes file = WriteFile([&](HyperFile& hf) { EXPECT_TRUE(empty.Write(&hf)); });
  const Bytes expected = {0x80, 0, 0, 0, 0x0E, 'a', 'l', 'i', 'a', 's', '2', 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(file.size(), kHeaderBytes + expected.size());
  EXPECT_EQ(Bytes(file.begin() + kHeaderBytes, file.end()), expected);
}

// Two nodes, links to both written before and after their markers, one link to a node whose
// marker is not in the file, and one link with a path text.
struct Scene {
  FakeNode a, b, outside;
  BaseLink toB, toA, toAAgain, toOutside, withPath;
};

Bytes WriteScene(Scene& s) {
  s.toB.SetLink(s.b.Node());
  s.toA.SetLink(s.a.Node());
  s.toAAgain.SetLink(s.a.Node());
  s.toOutside.SetLink(s.outside.Node());
  GivePath(s.withPath, "nd");
  s.withPath.SetLink(s.a.Node());
  return WriteFile([&](HyperFile& hf) {
    EXPECT_TRUE(s.toB.Write(&hf));
    EXPECT_TRUE(s.a.goal.Write(&hf));
    EXPECT_TRUE(s.toA.Write(&hf));
    EXPECT_TRUE(s.toOutside.Write(&hf));
    EXPECT_TRUE(s.b.goal.Write(&hf));
    EXPECT_TRUE(s.toAAgain.Write(&hf));
    EXPECT_TRUE(s.withPath.Write(&hf));
  });
}

TEST_F(LinkFileTest, KeysAreHandedOutInFirstUseOrderSoFilesRepeat) {
  auto first = std::make_unique<Scene>();
  auto spacer = std::make_unique<Scene>();  // keeps the second scene at other addresses
  auto second = std::make_unique<Scene>();
  const Bytes one = WriteScene(*first);
  const Bytes two = WriteScene(*second);
  EXPECT_EQ(one, two);

  // Each memory value is 5 bytes of tag and length, then the magic, then the key's low byte.
  const size_t keyOfFirstLink = kHeaderBytes + 5 + 6;
  const size_t keyOfGoalA = keyOfFirstLink + 14 + 5;
  ASSERT_GT(one.size(), keyOfGoalA);
  EXPECT_EQ(one[keyOfFirstLink], 1);  // b is met first
  EXPECT_EQ(one[keyOfGoalA], 2);
}

TEST_F(LinkFileTest, RoundTripTiesLinksToTheirReadGoalsInEitherOrder) {
  Scene written;
  const Bytes file = WriteScene(written);

  FakeNode a, b;
  BaseLink toB, toA, toOutside, toAAgain, withPath;
  ReadFile(file, [&](HyperFile& hf) {
    ASSERT_TRUE(toB.Read(&hf));
    EXPECT_EQ(toB.GetLink(), nullptr);  // its goal's marker is still ahead
    ASSERT_TRUE(a.goal.Read(&hf));
    ASSERT_TRUE(toA.Read(&hf));
    EXPECT_EQ(toA.GetLink(), a.Node());
    ASSERT_TRUE(toOutside.Read(&hf));
    ASSERT_TRUE(b.goal.Read(&hf));
    EXPECT_EQ(toB.GetLink(), b.Node());
    ASSERT_TRUE(toAAgain.Read(&hf));
    ASSERT_TRUE(withPath.Read(&hf));
    EXPECT_EQ(toOutside.GetLink(), nullptr);
    EXPECT_NE(toOutside.GetAliasGoal(), nullptr);  // waiting on the table
  });
  EXPECT_EQ(toB.GetLink(), b.Node());
  EXPECT_EQ(toA.GetLink(), a.Node());
  EXPECT_EQ(toAAgain.GetLink(), a.Node());
  EXPECT_EQ(withPath.GetLink(), a.Node());
  ASSERT_TRUE(withPath.HasPath());
  EXPECT_EQ(withPath.GetPath()->Compare(String("nd")), 0);
  // The file is closed: a link whose goal never appeared is empty.
  EXPECT_EQ(toOutside.GetLink(), nullptr);
  EXPECT_EQ(toOutside.GetAliasGoal(), nullptr);
}

struct ForeignLinkBlock {
  const char* name;
  Bytes block;
  Bool keepsLink;  // the link still points at its node afterwards
  Bool givesPath;  // the path text "xy" is taken
};

TEST_F(LinkFileTest, ForeignOrTruncatedLinkBlocksArePassedOver) {
  const ForeignLinkBlock cases[] = {
      {"too short", Bytes{'a', 'l', 'i', 'a', 's'}, true, false},
      {"other magic", Block("alias3", 0), true, false},
      {"length cut off", Block("alias2", 0, {0, 0}), false, false},
      {"length past the block", Block("alias2", 0, {0, 0, 0, 3, 'x', 'y'}), false, false},
      {"huge length", Block("alias2", 0, {0xFF, 0xFF, 0xFF, 0xFF, 'x', 'y'}), false, false},
      {"path present", Block("alias2", 0, {0, 0, 0, 2, 'x', 'y'}), false, true},
      {"path with spare bytes", Block("alias2", 0, {0, 0, 0, 2, 'x', 'y', 'z'}), false, true},
  };
  for (const ForeignLinkBlock& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = WriteFile([&](HyperFile& hf) { hf.WriteMemory(c.block.data(), Int64(c.block.size())); });
    FakeNode node;
    BaseLink link;
    link.SetLink(node.Node());
    ReadFile(file, [&](HyperFile& hf) {
      EXPECT_TRUE(link.Read(&hf));
      EXPECT_EQ(hf.GetError(), 0);
    });
    EXPECT_EQ(link.GetLink(), c.keepsLink ? node.Node() : nullptr);
    EXPECT_EQ(link.HasPath(), c.givesPath);
    if (c.givesPath) {
      EXPECT_EQ(link.GetPath()->Compare(String("xy")), 0);
    }
  }
}

TEST_F(LinkFileTest, MissingMemoryValueFailsTheRead) {
  const Bytes file = WriteFile([&](HyperFile& hf) {
    hf.WriteMemory(nullptr, 0);
    hf.WriteInt32(7);
  });
  FakeNode node;
  BaseLink link;
  link.SetLink(node.Node());
  ReadFile(file, [&](HyperFile& hf) {
    EXPECT_FALSE(link.Read(&hf));
    EXPECT_FALSE(node.goal.Read(&hf));
  });
  EXPECT_EQ(link.GetLink(), node.Node());
}

TEST_F(LinkFileTest, GoalMarkerOfAnyOtherLengthRegistersNothing) {
  struct Row {
    const char* name;
    Bytes block;
    Bool registers;
  };
  Bytes thirteen = Block("agoal1", 9);
  thirteen.pop_back();
  const Row rows[] = {
      {"thirteen bytes", thirteen, false},
      {"fifteen bytes", Block("agoal1", 9, {0}), false},
      {"other magic", Block("agoal2", 9), false},
      {"marker", Block("agoal1", 9), true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Bytes linkBlock = Block("alias2", 9);
    const Bytes file = WriteFile([&](HyperFile& hf) {
      hf.WriteMemory(linkBlock.data(), Int64(linkBlock.size()));
      hf.WriteMemory(r.block.data(), Int64(r.block.size()));
    });
    FakeNode node, other;
    BaseLink own, fromFile;
    own.SetLink(node.Node());
    ReadFile(file, [&](HyperFile& hf) {
      ASSERT_TRUE(fromFile.Read(&hf));
      EXPECT_TRUE(node.goal.Read(&hf));
    });
    // Either way the goal's own links go: it now stands for what the file says.
    EXPECT_EQ(own.GetLink(), nullptr);
    EXPECT_EQ(fromFile.GetLink(), r.registers ? node.Node() : nullptr);
  }
}

TEST_F(LinkFileTest, PathTextLeadsThroughObjects) {
  FakeNode object(LINK_OBJECT_BASE_TYPE), child(LINK_OBJECT_BASE_TYPE), sibling(7), cache(LINK_OBJECT_BASE_TYPE),
      deformed(8), plain(3);
  object.down = &child;
  child.next = &sibling;
  object.deformCache = &deformed;
  child.cache = &cache;

  struct Row {
    const char* path;
    FakeNode* start;
    Int32 type;
    FakeNode* expected;
  };
  const Row rows[] = {
      {"nd", &object, 0, &sibling},     // first child, then its next sibling
      {"nd", &object, 7, &sibling},
      {"nd", &object, 9, nullptr},      // wrong type
      {"dn", &object, 0, nullptr},      // the object has no next sibling
      {"D", &object, 0, &deformed},     // no generated cache: the deformed one
      {"Gd", &object, 0, &cache},
      {"x?d", &object, 0, &child},      // other characters are passed over
      {"d", &plain, 0, &plain},         // only objects follow a path
      {"", &object, LINK_OBJECT_BASE_TYPE, &object},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    BaseLink link;
    if (*r.path) GivePath(link, r.path);
    link.SetLink(r.start->Node());
    EXPECT_EQ(link.GetLinkOfType(nullptr, r.type), AsNode(r.expected));
  }
}

TEST_F(LinkFileTest, PathTextIsCopiedWithTheLink) {
  FakeNode node;
  BaseLink source, dest;
  GivePath(source, "nd");
  source.SetLink(node.Node());
  GivePath(dest, "d");
  ASSERT_TRUE(source.CopyTo(&dest, nullptr));
  ASSERT_TRUE(dest.HasPath());
  EXPECT_EQ(dest.GetPath()->Compare(String("nd")), 0);
  BaseLink bare;
  ASSERT_TRUE(bare.CopyTo(&dest, nullptr));
  EXPECT_FALSE(dest.HasPath());
}

}  // namespace
}  // namespace linktest
