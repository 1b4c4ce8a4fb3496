// Copying named nodes and lists: copy flags and link translation.
#include <gtest/gtest.h>

#include "c4d_linkentry.h"
#include "c4d_paramlist.h"
#include "c4d_uniqueid.h"
#include "node_fixture.h"

namespace nodetest {
namespace {

// Copies nodes and list heads in memory through CopyNode and checks what the flags let through. A
// node copy overwrites the destination's name and container, while the flag word, the identity and
// the embedded lists depend on the flags. A list copy clones the nodes and points links between
// them at the clones, leaving links to other nodes as they were. A list copy that fails on a node
// leaves the destination list empty.
TEST(NodeCopy, FlagWordIdentityAndUniqueIds) {
  struct Case {
    Int32 flags;
    Bool keepsDestFlags;
    Bool sameIdentity;
  };
  for (const Case& c : {Case{0, false, false}, Case{COPYFLAGS_KEEP_FLAGWORD, true, false},
                        Case{COPYFLAGS_KEEP_IDENTITY, false, true},
                        Case{COPYFLAGS_KEEP_IDENTITY | COPYFLAGS_KEEP_FLAGWORD, true, true}}) {
    SCOPED_TRACE(c.flags);
    TestNode source;
    source.SetName(String("src"));
    source.SetAllBits(0x30);
    source.AddUniqueID(4, "four", 4);
    source.GetDataInstance()->SetInt32(1, 2);
    TestNode dest;
    dest.SetAllBits(0x1);
    dest.AddUniqueID(6, "six", 3);
    const Uuid destId = dest.GetUuid();
    EXPECT_TRUE(source.CopyNode(&dest, c.flags, nullptr));
    EXPECT_EQ(dest.GetName(), String("src"));
    EXPECT_EQ(dest.GetDataInstance()->GetInt32(1), 2);
    EXPECT_EQ(dest.GetAllBits(), c.keepsDestFlags ? 0x1 : 0x30);
    const Char* bytes = nullptr;
    Int64 length = 0;
    if (c.sameIdentity) {
      EXPECT_EQ(dest.GetUuid(), source.GetUuid());
      EXPECT_TRUE(dest.FindUniqueID(4, bytes, length));
      // The source's ids replace the destination's and are not merged with them, so id 6 is gone.
      EXPECT_FALSE(dest.FindUniqueID(6, bytes, length));
    } else {
      EXPECT_NE(dest.GetUuid(), source.GetUuid());
      // Without the identity flag the destination matches neither the source nor its own earlier
      // Uuid: the copy gives it a third one.
      EXPECT_NE(dest.GetUuid(), destId);
      EXPECT_TRUE(dest.FindUniqueID(6, bytes, length));  // keeps its own
      EXPECT_FALSE(dest.FindUniqueID(4, bytes, length));
    }
  }
  // With identity, a source without unique ids takes the destination's away.
  TestNode plain;
  TestNode withIds;
  withIds.AddUniqueID(1, "a", 1);
  EXPECT_TRUE(plain.CopyNode(&withIds, COPYFLAGS_KEEP_IDENTITY, nullptr));
  EXPECT_EQ(withIds.GetUniqueIDArray(), nullptr);
}

TEST(NodeCopy, ClonedListKeepsLinksInsideAndOutside) {
  TestNode outside;
  RootObject list;
  TestNode* a = NewNode("a");
  TestNode* b = NewNode("b");
  list.Append(a);
  list.Append(b);
  a->SetLinkTarget(b);
  b->SetLinkTarget(&outside);
  RootObject copy;
  // No translation is passed in, yet links between the list's own nodes must still be moved to
  // their copies.
  EXPECT_TRUE(list.CopyNode(&copy, 0, nullptr));
  ASSERT_EQ(copy.GetCount(), 2);
  BaseList2D* ca = static_cast<BaseList2D*>(copy.GetFirst());
  BaseList2D* cb = ca->GetNext();
  EXPECT_EQ(ca->GetLinkTarget(), cb);         // re-targeted to the copy
  EXPECT_EQ(cb->GetLinkTarget(), &outside);   // a node outside the copy stays the target
  EXPECT_EQ(a->GetLinkTarget(), b);           // the source is untouched
  EXPECT_EQ(ca->GetListHead(), &copy);
}

TEST(NodeCopy, EmbeddedListsFollowTheFlags) {
  struct Case {
    Int32 flags;
    Bool shaders;
    Bool tracks;
    Bool pluginNodes;
  };
  const Case cases[] = {
      {0, true, true, true},
      {COPYFLAGS_NO_LISTS, false, false, false},
      {COPYFLAGS_NO_TRACKS, true, false, true},
      {COPYFLAGS_NO_PLUGINNODES, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    TestNode source;
    source.InsertShaderLast(NewObj<TestNode>(NODETYPE_SHADER, false));
    source.AppendCTrack(NewObj<TestNode>(NODETYPE_TRACK, false));
    source.GetPluginNodeList()->Append(NewObj<TestNode>(NODETYPE_PLUGINNODE, false));
    source.GetSecondShaderRoot()->Append(NewObj<TestNode>(NODETYPE_SHADER, false));
    TestNode dest;
    EXPECT_TRUE(source.CopyNode(&dest, c.flags, nullptr));
    EXPECT_EQ(dest.GetFirstShader() != nullptr, c.shaders);
    EXPECT_EQ(dest.GetFirstCTrack() != nullptr, c.tracks);
    EXPECT_EQ(dest.GetFirstPluginNode() != nullptr, c.pluginNodes);
    // The second shader root goes with the plugin nodes, not with the shaders:
    // COPYFLAGS_NO_PLUGINNODES leaves it empty while GetFirstShader still finds a copy.
    EXPECT_EQ(dest.GetSecondShaderRoot()->GetFirst() != nullptr, c.pluginNodes);
    if (c.shaders) {
      // Embedded nodes are cloned, not shared, and the clone hangs under the destination.
      EXPECT_NE(dest.GetFirstShader(), source.GetFirstShader());
      EXPECT_EQ(dest.GetFirstShader()->GetUp(), &dest);
    }
  }
}

TEST(NodeCopy, ListCopyWithNoListsFlagLeavesDestinationAlone) {
  RootObject source;
  source.Append(NewNode("s"));
  RootObject dest;
  dest.Append(NewNode("d"));
  // The flag turns the copy of a list head into a successful no-op, so true does not mean that the
  // nodes arrived.
  EXPECT_TRUE(source.CopyNode(&dest, COPYFLAGS_NO_LISTS, nullptr));
  ASSERT_EQ(dest.GetCount(), 1);
  EXPECT_EQ(static_cast<BaseList2D*>(dest.GetFirst())->GetName(), String("d"));
}

TEST(NodeCopy, ListCopyFailsCleanlyWhenANodeCannotBeCloned) {
  RootObject source;
  // This node can be cloned, so the failure comes at the second one. The count of 0 below means
  // that neither the old node nor the first clone is left behind.
  source.Append(NewNode("fine"));
  source.Append(NewObj<BaseList2D>(5));  // the plain named node cannot be cloned
  RootObject dest;
  dest.Append(NewNode("old"));
  EXPECT_FALSE(source.CopyNode(&dest, 0, nullptr));
  EXPECT_EQ(dest.GetCount(), 0);
}

TEST(NodeCopy, LinkEntriesAndParameterListsTravel) {
  TestNode target;
  TestNode source;
  LinkEntry* kept = source.MakeLinkEntries()->Append();
  kept->flags = LINKENTRY_FLAG_C;
  kept->link->SetLink(&target);
  // Two entries are made but one is copied: the one flagged LINKENTRY_FLAG_A stays behind.
  source.MakeLinkEntries()->Append()->flags = LINKENTRY_FLAG_A;
  source.SetParameterFlags(ParameterPath(3), 1);
  TestNode dest;
  // Path 4 exists in the destination alone. The copy replaces the whole parameter list, so it must
  // be gone afterwards.
  dest.SetParameterFlags(ParameterPath(4), 1);
  EXPECT_TRUE(source.CopyNode(&dest, 0, nullptr));
  ASSERT_NE(dest.GetLinkEntries(), nullptr);
  ASSERT_EQ(dest.GetLinkEntries()->GetCount(), 1);
  EXPECT_EQ(dest.GetLinkEntries()->GetEntry(0)->link->GetLink(), &target);
  EXPECT_EQ(dest.GetParameterFlags(ParameterPath(3), false), 1);
  EXPECT_EQ(dest.GetParameterFlags(ParameterPath(4), false), 0);

  TestNode bare;
  // A source without a parameter list removes the destination's, where an empty list would still
  // be non-null.
  EXPECT_TRUE(bare.CopyNode(&dest, 0, nullptr));
  EXPECT_EQ(dest.GetParameterFlagList(), nullptr);
}

}  // namespace
}  // namespace nodetest
