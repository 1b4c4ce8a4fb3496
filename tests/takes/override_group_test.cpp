// Override groups: members given the group's modes and tag kinds, the bookkeeping on member
// entries, undoing it, the mode setters, membership, and the take switch that drives them.
#include <gtest/gtest.h>

#include "c4d_basetag.h"
#include "found.h"
#include "overrides_fixture.h"

namespace takes_test {
namespace {

// Tests how an override group puts its modes and tags on member objects and takes them off again.
// ApplyToMembers adds a child entry under the group for each living member, keeping the member's
// own modes and a record of its tags; RemoveFromMembers uses these entries to restore the members
// and then deletes them. Switching the current take to or from the group's take drives the same
// steps, and RestoreOverrideGroupMember does the restore for a single entry. A group mode of 2
// keeps the member's own mode, while 0 and 1 replace it.
constexpr Int32 kTexture = 5616, kCompositing = 5637;

class OverrideGroups : public OverrideDocument {
 protected:
  // The cube's modes 5 and 6 differ from each other and from the group modes used in these tests
  // (0, 1 and 2), so a kept or restored mode cannot be mistaken for a forced one.
  void SetUp() override {
    // Has to run first: the take and the cube used below come from the base fixture.
    OverrideDocument::SetUp();
    group = TakeNode::AddOverrideGroup(red);
    ASSERT_NE(group, nullptr);
    data = OverrideGroup::GetData(group);
    ASSERT_NE(data, nullptr);
    cube->SetParameter(ParameterPath(ID_BASEOBJECT_901), GeData(Int32(5)), 0);
    cube->SetParameter(ParameterPath(ID_BASEOBJECT_902), GeData(Int32(6)), 0);
  }
  // Only enters the object in the group's member list. Tests follow it with ApplyToMembers or a
  // take switch to have modes and tags put on the object.
  void AddMember(BaseObject* object) { OverrideGroup::GetMembers(group)->AddEntry(object, 0); }
  // Sets the modes as plain parameters, for use before the group is applied or an entry restored.
  // The effect on members of a group already in force is tested through OverrideGroup::SetMode901
  // and SetMode902.
  void SetGroupModes(Int32 a, Int32 b) {
    group->SetParameter(ParameterPath(ID_BASEOBJECT_901), GeData(a), 0);
    group->SetParameter(ParameterPath(ID_BASEOBJECT_902), GeData(b), 0);
  }
  // Asks for the tag at index n until none is found, so n ends as the count: with three tags,
  // indexes 0 to 2 succeed and index 3 stops the loop at 3.
  static Int32 TagCount(const BaseObject* object, Int32 type) {
    Int32 n = 0;
    while (object->GetTag(type, n)) ++n;
    return n;
  }
  // Counts direct children only, which for a group are its member entries.
  static Int32 ChildCount(const GeListNode* node) {
    Int32 n = 0;
    for (GeListNode* c = node->GetDown(); c; c = c->GetNext()) ++n;
    return n;
  }

  BaseList2D* group = nullptr;
  // Looked up from the group and not owned by the fixture, so it must not be used after the group
  // is gone.
  OverrideGroupData* data = nullptr;
};

TEST_F(OverrideGroups, NewGroupHasAnEmptyMemberListAndKeepModes) {
  EXPECT_EQ(group->GetName(), String("New Group"));
  EXPECT_EQ(group->GetType(), Int32(ID_PLUGINNODE_OVERRIDEGROUP));
  EXPECT_EQ(OverrideGroup::GetTake(group), red);
  EXPECT_EQ(OverrideGroup::GetMode901(group), 2);
  EXPECT_EQ(OverrideGroup::GetMode902(group), 2);
  ASSERT_NE(OverrideGroup::GetMembers(group), nullptr);
  EXPECT_EQ(OverrideGroup::GetMembers(group)->GetEntryCount(), 0);
  EXPECT_EQ(TakeNode::GetFirstOverrideGroup(red), group);
}

TEST_F(OverrideGroups, GroupModesForcedOnMembersAndRestored) {
  const struct {
    Int32 a, b;
    Int32 expect901, expect902;
    // Expected state of OVERRIDEBIT_MODE901 and OVERRIDEBIT_MODE902, set only for a mode that was
    // forced. For group modes 0 and 2, mode 901 goes from 5 to 0 with its bit set, while 902 stays
    // 6 with its bit clear.
    Bool bit89, bit90;
  } cases[] = {
      {2, 2, 5, 6, false, false},
      {0, 2, 0, 6, true, false},
      {1, 0, 1, 0, true, true},
  };
  // Added once for all cases. Each round applies and removes the group, so the next one again
  // starts from modes 5 and 6, and anything left behind would upset it.
  AddMember(cube);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << "," << c.b);
    SetGroupModes(c.a, c.b);
    ASSERT_TRUE(data->ApplyToMembers(doc.get()));
    EXPECT_TRUE(cube->GetNodeBit(OVERRIDEBIT_MEMBER));
    EXPECT_EQ(GetOverrideMode(cube, 901), c.expect901);
    EXPECT_EQ(GetOverrideMode(cube, 902), c.expect902);
    EXPECT_EQ(cube->GetNodeBit(OVERRIDEBIT_MODE901), c.bit89);
    EXPECT_EQ(cube->GetNodeBit(OVERRIDEBIT_MODE902), c.bit90);
    // One member gives one entry, even when both group modes are 2 and nothing is forced.
    ASSERT_EQ(ChildCount(group), 1);
    BaseList2D* entry = static_cast<BaseList2D*>(group->GetDown());
    EXPECT_EQ(entry->GetType(), Int32(OVERRIDEENTRY_TYPE));
    EXPECT_EQ(entry->GetDataInstance()->GetLink(OVERRIDEENTRY_ID_OBJECT), cube);
    EXPECT_EQ(GetOverrideMode(entry, 901), 5);  // the member's own modes, kept for the restore
    EXPECT_EQ(GetOverrideMode(entry, 902), 6);

    ASSERT_TRUE(data->RemoveFromMembers(doc.get()));
    EXPECT_EQ(ChildCount(group), 0);
    EXPECT_FALSE(cube->GetNodeBit(OVERRIDEBIT_MEMBER));
    EXPECT_FALSE(cube->GetNodeBit(OVERRIDEBIT_MODE901));
    EXPECT_FALSE(cube->GetNodeBit(OVERRIDEBIT_MODE902));
    EXPECT_EQ(GetOverrideMode(cube, 901), 5);
    EXPECT_EQ(GetOverrideMode(cube, 902), 6);
  }
}

TEST_F(OverrideGroups, TagKindsAreRecordedWithBackupsAndUndone) {
  // The tags held by the group's payload decide which kinds are handled on the members.
  auto* holder = dynamic_cast<OverrideTagsData*>(data);
  ASSERT_NE(holder->MakeHeldTag(kTexture), nullptr);
  ASSERT_NE(holder->MakeHeldTag(kCompositing), nullptr);
  EXPECT_EQ(vemrotest::Found(OverrideGroup::GetTag(group, kCompositing), "the group's compositing tag")->GetType(),
            kCompositing);
  for (int i = 0; i < 3; ++i) ASSERT_NE(cube->MakeTag(kTexture), nullptr);
  // An object without tags, so that the texture kind meets both a member that has some and one
  // that has none.
  BaseObject* bare = BaseObject::Alloc(OBJECT_NULL);
  doc->InsertObject(bare, nullptr, nullptr);
  AddMember(cube);
  AddMember(bare);
  ASSERT_TRUE(data->ApplyToMembers(doc.get()));

  // Three textures of a kind that allows several: three records with a backup each.
  const BaseList2D* entry = static_cast<BaseList2D*>(group->GetDown());
  // An entry keeps one container per tag kind, stored under the kind's own id. It holds a count
  // and then the links to tag k and its backup, each at a base id plus k.
  const BaseContainer* textures = entry->GetDataInstance()->GetContainerInstance(kTexture);
  ASSERT_NE(textures, nullptr);
  EXPECT_EQ(textures->GetInt32(OVERRIDERECORD_ID_COUNT), 3);
  for (Int32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(textures->GetLink(OVERRIDERECORD_ID_TAG + k), cube->GetTag(kTexture, k));
    const BaseList2D* backup = textures->GetLink(OVERRIDERECORD_ID_BACKUP + k);
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(backup->GetType(), kTexture);
    EXPECT_TRUE(
        vemrotest::Found(cube->GetTag(kTexture, k), "a texture tag of the cube")->GetNodeBit(OVERRIDEBIT_RECORDED_TAG));
  }
  // A compositing tag the member lacked is made, recorded without backup.
  const BaseContainer* compositing = entry->GetDataInstance()->GetContainerInstance(kCompositing);
  ASSERT_NE(compositing, nullptr);
  EXPECT_EQ(compositing->GetInt32(OVERRIDERECORD_ID_COUNT), 1);
  EXPECT_EQ(TagCount(cube, kCompositing), 1);
  EXPECT_EQ(compositing->GetLink(OVERRIDERECORD_ID_TAG), cube->GetTag(kCompositing));
  // An empty backup link marks a tag the member did not have before; the restore deletes such a
  // tag instead of keeping it.
  EXPECT_EQ(compositing->GetLink(OVERRIDERECORD_ID_BACKUP), nullptr);
  // The member without textures gets one made, without backup.
  EXPECT_EQ(TagCount(bare, kTexture), 1);
  // The entries follow the order in which members were added, so the bare object's entry comes
  // right after the cube's.
  const BaseContainer* bareTextures =
      static_cast<BaseList2D*>(entry->GetNext())->GetDataInstance()->GetContainerInstance(kTexture);
  ASSERT_NE(bareTextures, nullptr);
  EXPECT_EQ(bareTextures->GetLink(OVERRIDERECORD_ID_BACKUP), nullptr);

  ASSERT_TRUE(data->RemoveFromMembers(doc.get()));
  // The three textures had backups and stay; the tags made for the group, the compositing tag on
  // the cube and the texture on the bare object, are deleted.
  EXPECT_EQ(TagCount(cube, kTexture), 3);
  EXPECT_EQ(TagCount(cube, kCompositing), 0);
  EXPECT_EQ(TagCount(bare, kTexture), 0);
  for (Int32 k = 0; k < 3; ++k)
    EXPECT_FALSE(
        vemrotest::Found(cube->GetTag(kTexture, k), "a texture tag of the cube")->GetNodeBit(OVERRIDEBIT_RECORDED_TAG));
}

TEST_F(OverrideGroups, RemovalGoesOnPastAnEntryWhoseMemberWasDeleted) {
  BaseObject* gone = BaseObject::Alloc(OBJECT_NULL);
  doc->InsertObject(gone, nullptr, nullptr);
  AddMember(cube);
  AddMember(gone);
  SetGroupModes(1, 1);
  ASSERT_TRUE(data->ApplyToMembers(doc.get()));
  ASSERT_EQ(ChildCount(group), 2);
  // The last entry (the first visited) links the deleted object.
  gone->Remove();
  GeListNode* node = gone;
  FreeListNode(node);

  // Removal must not stop at the entry whose object is gone, or the cube would keep its member bit
  // and the forced mode 1. The dead entry itself has to be deleted too, hence no children are
  // left.
  EXPECT_TRUE(data->RemoveFromMembers(doc.get()));
  EXPECT_EQ(ChildCount(group), 0);
  EXPECT_FALSE(cube->GetNodeBit(OVERRIDEBIT_MEMBER));
  EXPECT_EQ(GetOverrideMode(cube, 901), 5);
}

TEST_F(OverrideGroups, EntriesWithoutPayloadWork) {
  // As a file may hold one: an entry node with its container but no payload slot.
  PluginNode* entry = PluginNode::ConstructWithId(OVERRIDEENTRY_TYPE);
  entry->InsertUnderLast(group);
  entry->GetDataInstance()->SetLink(OVERRIDEENTRY_ID_OBJECT, cube);
  // The entry's saved mode 3 differs from the cube's present 5, so a restore that reads the entry
  // is visible.
  SetOverrideMode(entry, 901, 3);
  // The group's take has to be current, as the mode setter does nothing to members otherwise.
  ASSERT_TRUE(context->SetCurrentTake(red));
  OverrideGroup::SetMode901(group, 2);
  // Setting mode 2 hands the member back the mode saved in its entry, so the cube goes from 5 to
  // 3.
  EXPECT_EQ(GetOverrideMode(cube, 901), 3);
  // Set by hand because this entry was not made by ApplyToMembers, which would have marked the
  // cube.
  cube->ChangeBit(OVERRIDEBIT_MEMBER, BITMODE_SET);
  EXPECT_TRUE(data->RemoveFromMembers(doc.get()));
  EXPECT_FALSE(cube->GetNodeBit(OVERRIDEBIT_MEMBER));
  EXPECT_EQ(ChildCount(group), 0);
}

TEST_F(OverrideGroups, ModeSettersActOnlyFromTheCurrentTakeChain) {
  AddMember(cube);
  // Applied directly while the main take is current, so the member has its entry and only the take
  // chain can hold the setter back.
  ASSERT_TRUE(data->ApplyToMembers(doc.get()));
  // The main take is current and the group's take lies below it: nothing happens.
  OverrideGroup::SetMode901(group, 1);
  EXPECT_EQ(GetOverrideMode(cube, 901), 5);
  EXPECT_FALSE(cube->GetNodeBit(OVERRIDEBIT_MODE901));

  ASSERT_TRUE(context->SetCurrentTake(red));
  // From here the setters reach the cube at once, with no ApplyToMembers call in between.
  OverrideGroup::SetMode901(group, 1);
  OverrideGroup::SetMode902(group, 0);
  EXPECT_EQ(GetOverrideMode(cube, 901), 1);
  EXPECT_EQ(GetOverrideMode(cube, 902), 0);
  EXPECT_TRUE(cube->GetNodeBit(OVERRIDEBIT_MODE901));
  EXPECT_TRUE(cube->GetNodeBit(OVERRIDEBIT_MODE902));
  OverrideGroup::SetMode901(group, 2);
  // The entry still holds the cube's own mode, so returning to 2 brings back 5 and clears the bit,
  // although the group stays applied.
  EXPECT_EQ(GetOverrideMode(cube, 901), 5);
  EXPECT_FALSE(cube->GetNodeBit(OVERRIDEBIT_MODE901));
}

TEST_F(OverrideGroups, SwitchingToTheTakeAppliesTheGroupAndLeavingUndoesIt) {
  AddMember(cube);
  SetGroupModes(1, 2);
  // The test does not call ApplyToMembers itself: the switch alone must mark the cube and force
  // mode 1.
  ASSERT_TRUE(context->SetCurrentTake(red));
  EXPECT_TRUE(cube->GetNodeBit(OVERRIDEBIT_MEMBER));
  EXPECT_EQ(GetOverrideMode(cube, 901), 1);
  ASSERT_TRUE(context->SetCurrentTake(main));
  EXPECT_FALSE(cube->GetNodeBit(OVERRIDEBIT_MEMBER));
  EXPECT_EQ(GetOverrideMode(cube, 901), 5);
  EXPECT_EQ(ChildCount(group), 0);
}

TEST_F(OverrideGroups, MembershipAndGroupsOfNewOverrides) {
  EXPECT_FALSE(OverrideGroup::Find(group, context, cube));
  AddMember(cube);
  EXPECT_TRUE(OverrideGroup::Find(group, context, cube));
  // A node of the group type on its own, without a take above it or members, for which the lookups
  // must give false and null.
  PluginNode bare(ID_PLUGINNODE_OVERRIDEGROUP);
  EXPECT_FALSE(OverrideGroup::Find(&bare, context, cube));
  EXPECT_EQ(OverrideGroup::GetTake(&bare), nullptr);
  // A new override of a member links the group that holds it.
  PluginNode* x = Override(red, 1000, 1.0);
  EXPECT_EQ(BaseOverride::GetGroup(x, doc.get()), group);
  BaseList2D* found = nullptr;
  // The return value tells whether a group was found, and the group comes back through the last
  // argument; it must agree with GetGroup.
  EXPECT_TRUE(BaseOverride::GetGroupFromContext(x, context, found));
  EXPECT_EQ(found, group);
}

TEST_F(OverrideGroups, GroupWithoutMemberListOrWithDeadMembersAppliesAndChangesNothing) {
  // Takes the member list away altogether, which counts as nothing to apply and not as a failure.
  group->GetDataInstance()->RemoveData(OVERRIDEGROUP_ID_MEMBERS);
  EXPECT_TRUE(data->ApplyToMembers(doc.get()));
  EXPECT_EQ(ChildCount(group), 0);
  BaseObject* gone = BaseObject::Alloc(OBJECT_NULL);
  doc->InsertObject(gone, nullptr, nullptr);
  // Entered while alive and deleted afterwards, so the list is left with an entry that leads to no
  // object; no child entry may be made for it.
  AddMember(gone);
  gone->Remove();
  GeListNode* node = gone;
  FreeListNode(node);
  EXPECT_TRUE(data->ApplyToMembers(doc.get()));
  EXPECT_EQ(ChildCount(group), 0);
}

TEST_F(OverrideGroups, RestoreOfOneMember) {
  // Built by hand to test the restore without ApplyToMembers. Its saved modes 3 and 4 differ from
  // the cube's 5 and 6, which shows whether the restore wrote them.
  PluginNode* entry = PluginNode::AllocWithPayload(OVERRIDEENTRY_TYPE);
  entry->InsertUnderLast(group);
  SetOverrideMode(entry, 901, 3);
  SetOverrideMode(entry, 902, 4);
  for (Int32 bit : {OVERRIDEBIT_MEMBER, OVERRIDEBIT_MODE901, OVERRIDEBIT_MODE902}) cube->ChangeBit(bit, BITMODE_SET);

  // Keep modes in the group: only bit 88 goes.
  EXPECT_TRUE(RestoreOverrideGroupMember(doc.get(), nullptr, entry, nullptr, -1));
  // The group still has its initial modes of 2, so the cube's mode stays 5 and its mode bit is
  // left alone. The entry itself is not deleted, which lets the later calls reuse it.
  ASSERT_TRUE(RestoreOverrideGroupMember(doc.get(), nullptr, entry, cube, -1));
  EXPECT_FALSE(cube->GetNodeBit(OVERRIDEBIT_MEMBER));
  EXPECT_TRUE(cube->GetNodeBit(OVERRIDEBIT_MODE901));
  EXPECT_EQ(GetOverrideMode(cube, 901), 5);

  SetGroupModes(0, 0);
  // With forced modes in the group the saved ones are written back: 901 goes from 5 to 3 and 902
  // from 6 to 4, and both bits are cleared. The member bit is already clear by now and is not
  // needed for this.
  ASSERT_TRUE(RestoreOverrideGroupMember(doc.get(), nullptr, entry, cube, -1));
  EXPECT_EQ(GetOverrideMode(cube, 901), 3);
  EXPECT_EQ(GetOverrideMode(cube, 902), 4);
  EXPECT_FALSE(cube->GetNodeBit(OVERRIDEBIT_MODE901));
  EXPECT_FALSE(cube->GetNodeBit(OVERRIDEBIT_MODE902));

  // A recorded tag without backup link is deleted; with one it stays and loses bit 87.
  BaseTag* made = cube->MakeTag(kCompositing);
  BaseTag* kept = cube->MakeTag(kTexture);
  kept->ChangeBit(OVERRIDEBIT_RECORDED_TAG, BITMODE_SET);
  BaseContainer compositing, textures;
  OverrideGroupData::RecordTag(&compositing, made, nullptr, OVERRIDERECORD_ID_TAG);
  // The tag serves as its own backup, since all this case needs is a backup link that is not
  // empty.
  OverrideGroupData::RecordTag(&textures, kept, kept, OVERRIDERECORD_ID_TAG);
  entry->GetDataInstance()->SetContainer(kCompositing, compositing);
  entry->GetDataInstance()->SetContainer(kTexture, textures);
  // Only the texture kind asked: the compositing tag stays.
  ASSERT_TRUE(RestoreOverrideGroupMember(doc.get(), nullptr, entry, cube, kTexture));
  EXPECT_EQ(TagCount(cube, kCompositing), 1);
  EXPECT_FALSE(kept->GetNodeBit(OVERRIDEBIT_RECORDED_TAG));
  // The same entry with -1 covers the remaining kinds as well: the compositing tag, recorded
  // without a backup, is now deleted, and the texture stays.
  ASSERT_TRUE(RestoreOverrideGroupMember(doc.get(), nullptr, entry, cube, -1));
  EXPECT_EQ(TagCount(cube, kCompositing), 0);
  EXPECT_EQ(TagCount(cube, kTexture), 1);

  // Without a parent group the restore is refused.
  PluginNode loose(OVERRIDEENTRY_TYPE);
  // The restore finds the group through the entry's parent, and this entry has none.
  EXPECT_FALSE(RestoreOverrideGroupMember(doc.get(), nullptr, &loose, cube, -1));
}

// Without a kind given, the restore undoes the texture, compositing and display tags the entry
// recorded: each recorded without a backup is deleted, and the saved document holds none of them.
TEST_F(OverrideGroups, RestoreOfEveryKindWhenNoneIsGiven) {
  PluginNode* entry = PluginNode::AllocWithPayload(OVERRIDEENTRY_TYPE);
  entry->InsertUnderLast(group);
  const Int32 kinds[] = {kTexture, kCompositing, 5613};
  for (const Int32 kind : kinds) {
    BaseContainer record;
    // Each tag is really made on the cube and recorded with no backup, just as ApplyToMembers
    // records a tag that a member lacked.
    ASSERT_TRUE(OverrideGroupData::RecordTag(&record, cube->MakeTag(kind), nullptr, OVERRIDERECORD_ID_TAG));
    entry->GetDataInstance()->SetContainer(kind, record);
  }
  ASSERT_TRUE(RestoreOverrideGroupMember(doc.get(), nullptr, entry, cube, -1));
  for (const Int32 kind : kinds) EXPECT_EQ(TagCount(cube, kind), 0) << kind;
  bool saved = false;
  // Saving and loading shows that the deleted tags are also gone from the written document, not
  // just from the object in memory.
  const objtest::Bytes file = memfile::SaveScene(doc.get(), &saved);
  ASSERT_TRUE(saved);
  DocumentPtr back(memfile::LoadScene(file));
  ASSERT_TRUE(back);
  const auto* read = static_cast<const BaseObject*>(back->GetFirstObject());
  ASSERT_NE(read, nullptr);
  // Makes sure the object read back is the cube, as counts of zero on some other object would
  // prove nothing.
  EXPECT_EQ(read->GetName(), String("Cube"));
  for (const Int32 kind : kinds) EXPECT_EQ(TagCount(read, kind), 0) << kind;
}

}  // namespace
}  // namespace takes_test
