// Key translation: copies of goals and links in either order, the finishing step, and the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "fake_nodes.h"

namespace linktest {
namespace {

class LinkTranslationTest : public ::testing::Test {
 protected:
  FakeNodeServices services;
};

enum class Target { Copy, Original, Empty };

struct CopyCase {
  const char* name;
  Bool copyMaterial;  // the material is copied along with the tag
  Bool materialFirst;
  Bool fallBack;      // node copy (true) or document copy (false)
  Target expected;
};

TEST_F(LinkTranslationTest, CopiedLinkFollowsTheCopiedTargetOrFallsBack) {
  const CopyCase cases[] = {
      {"both, material first, node copy", true, true, true, Target::Copy},
      {"both, tag first, node copy", true, false, true, Target::Copy},
      {"both, material first, document copy", true, true, false, Target::Copy},
      {"both, tag first, document copy", true, false, false, Target::Copy},
      {"tag alone, node copy", false, false, true, Target::Original},
      {"tag alone, document copy", false, false, false, Target::Empty},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeNode material, materialCopy;
    BaseLink tagLink, tagLinkCopy;
    tagLink.SetLink(material.Node());

    LinkTranslation trans;
    ASSERT_TRUE(trans.Init());
    if (c.copyMaterial && c.materialFirst) material.goal.CopyTo(&materialCopy.goal, &trans);
    ASSERT_TRUE(tagLink.CopyTo(&tagLinkCopy, &trans));
    if (c.copyMaterial && !c.materialFirst) {
      // Until the copied material registers, the copied link waits on a placeholder.
      EXPECT_EQ(tagLinkCopy.GetLink(), nullptr);
      material.goal.CopyTo(&materialCopy.goal, &trans);
    }
    // Settles links whose target was not copied: with true they go to the original goal, with
    // false they end empty. The two "tag alone" rows differ in nothing else.
    trans.Translate(c.fallBack);

    GeListNode* expected = c.expected == Target::Copy       ? materialCopy.Node()
                           : c.expected == Target::Original ? material.Node()
                                                            : nullptr;
    EXPECT_EQ(tagLinkCopy.GetLink(), expected);
    EXPECT_EQ(tagLink.GetLink(), material.Node());
    // The finishing step also empties the table, so its entries are gone before the records on the
    // material are counted.
    EXPECT_EQ(trans.GetArray()->GetCount(), 0);
    // Only the real links remain in the goals' lists.
    Int32 onMaterial = 0;
    GeAliasLinkIterator it = nullptr;
    for (const void* p = material.goal.GetFirstLink(it, false); p; p = material.goal.GetNextLink(it, false))
      ++onMaterial;
    // The original tag link is on the material in each row; the fallback adds the copy as a second
    // record, hence 2 for Target::Original and 1 otherwise. A higher count would mean a helper
    // record was left behind.
    EXPECT_EQ(onMaterial, c.expected == Target::Original ? 2 : 1);
  }
}

TEST_F(LinkTranslationTest, PathTextTravelsWithTheCopyAndAnEmptyLinkCopiesEmpty) {
  FakeNode node;
  BaseLink empty, copy;
  copy.SetLink(node.Node());
  LinkTranslation trans;
  ASSERT_TRUE(trans.Init());
  ASSERT_TRUE(empty.CopyTo(&copy, &trans));
  EXPECT_EQ(copy.GetLink(), nullptr);
  EXPECT_FALSE(copy.HasPath());
  BaseLink* clone = empty.GetClone(&trans);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetLink(), nullptr);
  // GetClone hands over an allocated link that the caller must free, even when the source is
  // empty.
  BaseLink::Free(clone);
}

TEST_F(LinkTranslationTest, TranslationWithoutTableSharesTheGoal) {
  FakeNode node, stale;
  BaseLink source, dest;
  source.SetLink(node.Node());
  dest.SetLink(stale.Node());
  // Init is not called, so there is no table to resolve through, and CopyTo attaches dest directly
  // to the source's goal in place of the stale one.
  LinkTranslation uninitialised;
  ASSERT_TRUE(source.CopyTo(&dest, &uninitialised));
  EXPECT_EQ(dest.GetLink(), node.Node());
}

TEST_F(LinkTranslationTest, RegisteringTheSameGoalTwiceKeepsItsLinks) {
  FakeNode goalNode;
  TransArray table;
  BaseLink link;
  // Key 5 has no goal yet, so the link waits on a placeholder until AddGoal supplies one.
  table.TranslateLink(5, &link, nullptr);
  table.AddGoal(5, &goalNode.goal);
  ASSERT_EQ(link.GetLink(), goalNode.Node());
  // The link now belongs to this goal, so registering the goal again must not clear the links it
  // already holds.
  table.AddGoal(5, &goalNode.goal);
  EXPECT_EQ(link.GetLink(), goalNode.Node());
  BaseLink late;
  table.TranslateLink(5, &late, nullptr);
  EXPECT_EQ(late.GetLink(), goalNode.Node());
}

TEST_F(LinkTranslationTest, LaterGoalUnderAKeyTakesItsLinksAndKeyZeroOnlyFrees) {
  FakeNode first, second, own;
  TransArray table;
  BaseLink link;
  table.TranslateLink(-3, &link, nullptr);
  table.AddGoal(-3, &first.goal);
  table.AddGoal(-3, &second.goal);
  EXPECT_EQ(link.GetLink(), second.Node());

  BaseLink direct;
  direct.SetLink(own.Node());
  // Key 0 stands for no key: the goal loses its links and gets no entry, so the count stays at the
  // one made for -3.
  table.AddGoal(0, &own.goal);
  EXPECT_EQ(direct.GetLink(), nullptr);
  EXPECT_EQ(table.GetCount(), 1);

  BaseLink zero;
  zero.SetLink(own.Node());
  // Under key 0 the goal passed along is not used either, and the link is emptied.
  table.TranslateLink(0, &zero, &own.goal);
  EXPECT_EQ(zero.GetLink(), nullptr);
  EXPECT_EQ(table.GetCount(), 1);
}

TEST_F(LinkTranslationTest, EntryGoalAnswersLaterLinks) {
  FakeNode node;
  TransArray table;
  ASSERT_TRUE(table.SetEntryGoal(11, &node.goal));
  BaseLink link;
  table.TranslateLink(11, &link, nullptr);
  EXPECT_EQ(link.GetLink(), node.Node());
}

TEST_F(LinkTranslationTest, ManyKeysInAnyOrderMeetTheirGoals) {
  constexpr Int32 kCount = 300;
  std::vector<Int64> keys;
  // The signs alternate and the magnitudes grow by 7919: 1, -7920, 15839 and so on. The keys are
  // nonzero and distinct, and they fall in both halves of the unsigned range.
  for (Int32 i = 0; i < kCount; ++i) keys.push_back((i % 2 ? -1 : 1) * (Int64(i) * 7919 + 1));
  // Sized once and not grown afterwards, because each goal stores the address of its node.
  std::vector<FakeNode> nodes(kCount);
  std::vector<BaseLink> early(kCount), late(kCount);
  std::mt19937 rng(1234);
  std::vector<Int32> order(kCount);
  for (Int32 i = 0; i < kCount; ++i) order[i] = i;

  LinkTranslation trans;
  ASSERT_TRUE(trans.Init());
  std::shuffle(order.begin(), order.end(), rng);
  for (Int32 i : order) trans.TranslateLink(keys[i], &early[i], nullptr);
  std::shuffle(order.begin(), order.end(), rng);
  for (Int32 i : order) trans.AddGoal(keys[i], &nodes[i].goal);
  std::shuffle(order.begin(), order.end(), rng);
  for (Int32 i : order) trans.TranslateLink(keys[i], &late[i], nullptr);
  // A key gets its entry on first use, and the goal and the late link then share it, so 900 calls
  // leave 300 entries.
  EXPECT_EQ(trans.GetArray()->GetCount(), kCount);
  for (Int32 i = 0; i < kCount; ++i) {
    EXPECT_EQ(early[i].GetLink(), nodes[i].Node()) << i;
    EXPECT_EQ(late[i].GetLink(), nodes[i].Node()) << i;
  }
}

TEST_F(LinkTranslationTest, KeysCompareAsUnsignedNumbers) {
  struct Row {
    Int64 a, b;
    Int32 expected;
  };
  // As an unsigned number -1 has all bits set and ranks above 1; INT64_MIN becomes 2^63, one more
  // than INT64_MAX.
  const Row rows[] = {{1, 2, -1}, {2, 1, 1}, {7, 7, 0}, {-1, 1, 1}, {1, -1, -1}, {INT64_MIN, INT64_MAX, 1}};
  for (const Row& r : rows) EXPECT_EQ(TransArray::CompareKeys(r.a, r.b), r.expected) << r.a << " " << r.b;
}

TEST_F(LinkTranslationTest, ClosingEmptiesLinksWhoseGoalNeverCame) {
  BaseLink waiting;
  {
    LinkTranslation trans;
    ASSERT_TRUE(trans.Init());
    trans.TranslateLink(42, &waiting, nullptr);
    // A waiting link has a goal, the placeholder, but no node. The placeholder goes when the
    // translation leaves scope, and the link must then read as unlinked instead of keeping a
    // dangling goal.
    EXPECT_NE(waiting.GetAliasGoal(), nullptr);
    EXPECT_EQ(waiting.GetLink(), nullptr);
  }
  EXPECT_EQ(waiting.GetAliasGoal(), nullptr);
  FakeNode node;
  EXPECT_TRUE(waiting.SetLink(node.Node()));
  EXPECT_EQ(waiting.GetLink(), node.Node());
}

}  // namespace
}  // namespace linktest
