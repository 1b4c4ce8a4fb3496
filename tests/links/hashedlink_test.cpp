// Hashed links: the identity hash follows the linked node's identifier.
#include <gtest/gtest.h>

#include <memory>

#include "c4d_hashedlink.h"
#include "fake_nodes.h"

namespace linktest {
namespace {

// Fills the identifier with consecutive byte values from first, wrapping past 255, so different
// starting values give different identifiers.
void FillUuid(Uuid& uuid, UChar first) {
  for (Int32 i = 0; i < Uuid::SIZE; ++i) uuid.GetBytes()[i] = UChar(first + i);
}

class HashedLinkTest : public ::testing::Test {
 protected:
  FakeNodeServices services;
};

TEST_F(HashedLinkTest, HashIsTheCrc64OfTheIdentifier) {
  Uuid uuid;
  FillUuid(uuid, 0);
  // Pins the hash of the byte run 0, 1, 2 and on; the signed result is cast so that it compares
  // with the unsigned constant.
  EXPECT_EQ(static_cast<UInt64>(GetUuidHash(&uuid)), 0x3F007B4E4353BEC2ull);
}

TEST_F(HashedLinkTest, SetNodeLinksAndHashesAndNullClears) {
  FakeNode node, other;
  FillUuid(node.uuid, 1);
  FillUuid(other.uuid, 2);
  HashedLink h;
  EXPECT_EQ(h.GetMark(), -1);
  EXPECT_EQ(h.GetLink(), nullptr);

  h.SetHashValue(77);
  h.SetMark(4);
  ASSERT_TRUE(h.SetNode(node.Node()));
  EXPECT_EQ(h.GetNode(), node.Node());
  EXPECT_EQ(h.GetIdentityHash(), GetUuidHash(&node.uuid));
  // Linking a node drops the hash value of 77 set above, while the mark of 4 survives.
  EXPECT_EQ(h.GetHashValue(), 0);
  EXPECT_EQ(h.GetMark(), 4);

  const Int64 first = h.GetIdentityHash();
  ASSERT_TRUE(h.SetNode(node.Node()));
  EXPECT_EQ(h.GetIdentityHash(), first);
  ASSERT_TRUE(h.SetNode(other.Node()));
  EXPECT_NE(h.GetIdentityHash(), first);

  ASSERT_TRUE(h.SetNode(nullptr));
  EXPECT_EQ(h.GetIdentityHash(), 0);
  EXPECT_EQ(h.GetNode(), nullptr);
}

TEST_F(HashedLinkTest, UpdateHashFollowsTheNodeAndKeepsTheHashOnceItIsGone) {
  HashedLink h;
  EXPECT_FALSE(h.UpdateHash());

  auto node = std::make_unique<FakeNode>();
  FillUuid(node->uuid, 1);
  ASSERT_TRUE(h.SetNode(node->Node()));
  // Changes the identifier behind the link's back: the stored hash is stale until UpdateHash reads
  // the node again.
  FillUuid(node->uuid, 9);
  ASSERT_TRUE(h.UpdateHash());
  const Int64 updated = h.GetIdentityHash();
  EXPECT_EQ(updated, GetUuidHash(&node->uuid));

  node.reset();
  // Without a node there is nothing to read, so the call reports false and the last hash stays.
  EXPECT_FALSE(h.UpdateHash());
  EXPECT_EQ(h.GetIdentityHash(), updated);
}

}  // namespace
}  // namespace linktest
