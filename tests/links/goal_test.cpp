// Links against goals: death of the target, record reuse, the record walk and moving records.
#include <gtest/gtest.h>

#include <string>

#include "fake_nodes.h"

namespace linktest {
namespace {

// The fixture member outlives the nodes and links local to a test body, so the services still
// answer while those are being destroyed.
class LinkGoalTest : public ::testing::Test {
 protected:
  FakeNodeServices services;
};

TEST_F(LinkGoalTest, LinksEmptyWhenTheirNodeDiesAndReuseTheirRecord) {
  auto node = std::make_unique<FakeNode>();
  BaseLink a, b;
  ASSERT_TRUE(a.SetLink(node->Node()));
  ASSERT_TRUE(b.SetLink(node->Node()));
  EXPECT_EQ(a.GetLink(), node->Node());
  EXPECT_EQ(b.GetLink(), node->Node());
  EXPECT_EQ(a.GetAliasGoal(), &node->goal);
  // Kept so that the address can be compared once the node is gone: the dead goal empties the link
  // but leaves it its record, which the next SetLink takes up again.
  const GeAliasXLink* record = a.GetRecord();

  node.reset();
  EXPECT_EQ(a.GetLink(), nullptr);
  EXPECT_EQ(b.GetLink(), nullptr);
  EXPECT_EQ(a.GetAliasGoal(), nullptr);
  EXPECT_EQ(a.GetKey(), 0);

  FakeNode other;
  ASSERT_TRUE(a.SetLink(other.Node()));
  EXPECT_EQ(a.GetRecord(), record);
  EXPECT_EQ(a.GetLink(), other.Node());
  EXPECT_EQ(b.GetLink(), nullptr);
}

TEST_F(LinkGoalTest, LinkDyingFirstLeavesTheGoalConsistent) {
  FakeNode node;
  {
    BaseLink* link = BaseLink::Alloc();
    ASSERT_NE(link, nullptr);
    link->SetLink(node.Node());
    EXPECT_NE(node.goal.GetKey(), 0);
    // Free takes the record out of the goal's list and sets the caller's pointer to null. With its
    // last link gone the goal also gives up its key, which is nonzero just above and zero below.
    BaseLink::Free(link);
    EXPECT_EQ(link, nullptr);
  }
  GeAliasLinkIterator it = nullptr;
  EXPECT_EQ(node.goal.GetFirstLink(it, false), nullptr);
  EXPECT_EQ(node.goal.GetKey(), 0);
}

TEST_F(LinkGoalTest, DeadOrNodelessGoalReadsEmpty) {
  FakeNode node;
  BaseLink link;
  link.SetLink(node.Node());
  // SetAlive(false) only hides the node; the record stays attached, which is why reviving the goal
  // brings the link back without another SetLink.
  node.goal.SetAlive(false);
  EXPECT_EQ(link.GetLink(), nullptr);
  node.goal.SetAlive(true);
  EXPECT_EQ(link.GetLink(), node.Node());

  // No SetNode is called on this goal, so a link attached to it still reads null. GetAliasGoal
  // tells this state apart from an unlinked one.
  GeAliasGoal bare;
  ASSERT_TRUE(link.AttachToGoal(&bare));
  EXPECT_EQ(link.GetLink(), nullptr);
  EXPECT_EQ(link.GetAliasGoal(), &bare);
  // Leaving a goal takes the record out of its list.
  GeAliasLinkIterator it = nullptr;
  EXPECT_EQ(node.goal.GetFirstLink(it, false), nullptr);
}

TEST_F(LinkGoalTest, KeysAreSharedByGoalAndLinksAndVanishWithTheLinks) {
  FakeNode node;
  EXPECT_EQ(node.goal.GetKey(), 0);
  BaseLink link;
  link.SetLink(node.Node());
  EXPECT_NE(node.goal.GetKey(), 0);
  EXPECT_EQ(link.GetKey(), node.goal.GetKey());
  node.goal.FreeLinks();
  EXPECT_EQ(link.GetLink(), nullptr);
  EXPECT_EQ(node.goal.GetKey(), 0);
  // SetLink(null) clears.
  link.SetLink(node.Node());
  // Clearing counts as success, and it drops the record as well.
  ASSERT_TRUE(link.SetLink(nullptr));
  EXPECT_EQ(link.GetRecord(), nullptr);
}

TEST_F(LinkGoalTest, RecordWalkGivesTagsOrNodesInOrder) {
  FakeNode node;
  char tagA = 'a';
  BaseLink first, second, third;
  first.SetTag(&tagA);
  first.SetLink(node.Node());
  second.SetLink(node.Node());
  third.SetLink(node.Node());

  GeAliasLinkIterator it = nullptr;
  EXPECT_EQ(node.goal.GetFirstLink(it, false), &tagA);
  // A record without a tag still yields a non-null pointer, because null is what ends the walk.
  const void* untagged = node.goal.GetNextLink(it, false);
  ASSERT_NE(untagged, nullptr);
  EXPECT_EQ(std::string(static_cast<const char*>(untagged)), "");
  EXPECT_NE(node.goal.GetNextLink(it, false), nullptr);
  EXPECT_EQ(node.goal.GetNextLink(it, false), nullptr);

  Int32 count = 0;
  // Passing true returns the goal's node once for each record instead of the tags, so three links
  // give a count of 3.
  for (const void* n = node.goal.GetFirstLink(it, true); n; n = node.goal.GetNextLink(it, true)) {
    EXPECT_EQ(n, node.Node());
    ++count;
  }
  EXPECT_EQ(count, 3);
}

TEST_F(LinkGoalTest, TransferMovesEveryRecordInOrderAndNeverEmptiesOnItself) {
  FakeNode from, to;
  BaseLink early, a, b;
  early.SetLink(to.Node());
  a.SetLink(from.Node());
  b.SetLink(from.Node());

  // The goal is both source and destination; a transfer that first cleared its destination would
  // lose a and b here.
  from.goal.TransferLinksTo(&from.goal);
  EXPECT_EQ(a.GetLink(), from.Node());
  EXPECT_EQ(b.GetLink(), from.Node());

  ASSERT_TRUE(from.goal.TransferLinksTo(&to.goal));
  EXPECT_EQ(from.goal.GetLinkList(), nullptr);
  EXPECT_EQ(a.GetLink(), to.Node());
  EXPECT_EQ(b.GetLink(), to.Node());
  GeAliasGoal* toGoal = &to.goal;
  // One link was already on the target, and the moved records are appended behind it in their old
  // order: early, a, b.
  const GeAliasXLink* r = toGoal->GetLinkList()->GetFirst();
  EXPECT_EQ(r, early.GetRecord());
  r = r->GetNextRecord();
  EXPECT_EQ(r, a.GetRecord());
  EXPECT_EQ(r->GetNextRecord(), b.GetRecord());

  // A list moved onto itself stays as it is.
  toGoal->GetLinkList()->MoveAllTo(toGoal->GetLinkList());
  EXPECT_EQ(b.GetLink(), to.Node());
}

TEST_F(LinkGoalTest, ShareMoveAndValueCopies) {
  FakeNode node;
  BaseLink source;
  source.SetLink(node.Node());

  BaseLink shared;
  FakeNode elsewhere;
  shared.SetLink(elsewhere.Node());
  source.ShareGoal(&shared);
  EXPECT_EQ(shared.GetLink(), node.Node());
  // Sharing gives the destination a record of its own on the same goal, while MoveTo below hands
  // over the source's record and leaves the source with none.
  EXPECT_NE(shared.GetRecord(), source.GetRecord());

  BaseLink copied(source);
  EXPECT_EQ(copied.GetLink(), node.Node());
  BaseLink assigned;
  assigned = source;
  EXPECT_EQ(assigned.GetLink(), node.Node());

  BaseLink target;
  target.SetLink(elsewhere.Node());
  const GeAliasXLink* record = source.GetRecord();
  source.MoveTo(&target);
  EXPECT_EQ(target.GetRecord(), record);
  EXPECT_EQ(target.GetLink(), node.Node());
  EXPECT_EQ(source.GetRecord(), nullptr);
  EXPECT_EQ(source.GetLink(), nullptr);
  GeAliasLinkIterator it = nullptr;
  EXPECT_EQ(elsewhere.goal.GetFirstLink(it, false), nullptr);

  // Sharing from an empty link leaves the destination empty.
  BaseLink empty;
  empty.ShareGoal(&target);
  EXPECT_EQ(target.GetLink(), nullptr);
}

TEST_F(LinkGoalTest, AttachSiblingOfTheOwnRecordKeepsIt) {
  FakeNode node;
  BaseLink link;
  link.SetLink(node.Node());
  GeAliasXLink* record = link.GetRecord();
  // The link passed in already holds this very record, so the call must succeed without releasing
  // the record it attaches from.
  EXPECT_TRUE(record->AttachSibling(&link));
  EXPECT_EQ(link.GetRecord(), record);
  EXPECT_EQ(link.GetLink(), node.Node());
}

}  // namespace
}  // namespace linktest
