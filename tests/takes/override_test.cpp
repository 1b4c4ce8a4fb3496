// Overrides of a take: vector components sharing one group, the main take's backup, switching
// takes, removal, refused data types and the node-level calls without payload.
#include <gtest/gtest.h>

#include "c4d_ccurve.h"
#include "c4d_ctrack.h"
#include "overrides_fixture.h"

namespace takes_test {
namespace {

using Overrides = OverrideDocument;

// The three ids follow one another, and the tests count on it: the first one derives each
// component's expected value from its distance to kX.
constexpr Int32 kX = 1000, kY = 1001, kZ = 1002;

// The three calls for red must all return the same override node. The flag of the whole vector
// path is read before and after the third component, because it may be set only once x, y and z
// are all held.
TEST_F(Overrides, VectorComponentsShareOneGroupAndTheThirdMarksTheVector) {
  const ParameterPath vector{ParameterLevel(ID_BASEOBJECT_REL_POSITION, kVectorType)};
  PluginNode* x = Override(red, kX, 1.0);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(Override(red, kY, 2.0), x);
  // Two of three components are held here, so the vector as a whole does not count as overridden
  // yet.
  EXPECT_EQ(cube->GetParameterFlags(vector, false) & OVERRIDE_PARAMFLAG_HELD, 0);
  EXPECT_EQ(Override(red, kZ, 3.0), x);

  const BaseOverrideData* data = BaseOverride::GetData(x);
  ASSERT_NE(data, nullptr);
  // The count is of groups, not components: one group keyed by the vector path, with x, y and z as
  // its three entries.
  ASSERT_EQ(data->GetParameterCount(), 1);
  EXPECT_TRUE(data->GetGroups()[0].key == vector);
  EXPECT_EQ(data->GetGroups()[0].entries.size(), 3u);
  for (Int32 c : {kX, kY, kZ}) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(BaseOverride::IsParameterOverridden(x, PositionPath(c)));
    // Comparing the masked flags with the whole constant, not just with zero, demands every bit of
    // it.
    EXPECT_EQ(cube->GetParameterFlags(PositionPath(c), false) & OVERRIDE_PARAMFLAG_HELD, OVERRIDE_PARAMFLAG_HELD);
    // The expected value is worked out from the id: kX gives 1, kY gives 2, kZ gives 3, the values
    // passed in above.
    EXPECT_EQ(BaseOverride::GetParameterValue(x, PositionPath(c)).GetFloat(), Float(c - kX + 1));
  }
  EXPECT_EQ(cube->GetParameterFlags(vector, false) & OVERRIDE_PARAMFLAG_HELD, OVERRIDE_PARAMFLAG_HELD);
  // The scene keeps its values while the take is not current.
  EXPECT_EQ(Position(kX), 5.0);
  // The links are checked in both directions: from the override to its object and its take, and
  // from take and object back to the override.
  EXPECT_EQ(BaseOverride::GetSceneNode(x), cube);
  EXPECT_EQ(BaseOverride::GetTake(x, doc.get()), red);
  EXPECT_EQ(TakeNode::FindOverride(red, context, cube), x);
}

// One call for red must leave two overrides on the cube: red's with the new value 1 and the main
// take's with the scene's own 5. The backup covers just the overridden component, so y is absent
// from it.
TEST_F(Overrides, FirstChildTakeOverrideBacksUpTheSceneValueInTheMainTake) {
  ASSERT_NE(Override(red, kX, 1.0), nullptr);
  EXPECT_EQ(OverrideCount(cube), 2);
  PluginNode* backup = TakeNode::FindOverride(main, context, cube);
  ASSERT_NE(backup, nullptr);
  EXPECT_TRUE(BaseOverride::IsParameterOverridden(backup, PositionPath(kX)));
  EXPECT_FALSE(BaseOverride::IsParameterOverridden(backup, PositionPath(kY)));
  EXPECT_EQ(BaseOverride::GetParameterValue(backup, PositionPath(kX)).GetFloat(), 5.0);

  // Both overrides are registered with their takes.
  std::vector<PluginNode*> registered;
  ASSERT_TRUE(TakeNode::GetOverrides(main, registered));
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(registered[0], backup);

  // The main take's backup is not overwritten while another take is current.
  ASSERT_TRUE(context->SetCurrentTake(red));
  ASSERT_EQ(context->GetCurrentTake(), red);
  const ParameterPath x = PositionPath(kX);
  // The request is filled in by hand and given to the context directly, with the main take as its
  // target while red is current.
  OverrideRequest again;
  again.document = doc.get();
  again.node = cube;
  again.take = main;
  again.path = x;
  again.value = GeData(Float(99.0));
  // The existing backup comes back and the 99 is ignored. Were it taken over, the scene's own 5
  // would be lost.
  EXPECT_EQ(context->FindOrCreateOverride(again), backup);
  EXPECT_EQ(BaseOverride::GetParameterValue(backup, x).GetFloat(), 5.0);
}

// Each row puts a track on x of a new object and then overrides x in red. The outcome depends on
// three things: whether the track has keys, whether its removal is requested, and whether red is
// current at that moment.
TEST_F(Overrides, AnimatedParametersGiveTheOverrideTheirTrackOrLoseIt) {
  const struct {
    const char* name;
    Int32 keys;
    Bool removeTrack;
    Bool inRed;  // red is current while the parameter is added
    // Expected afterwards: a track for x on the override, a track for x still on the scene object,
    // and the override reporting x as animated.
    Bool overrideHasTrack, sceneKeepsTrack, animated;
  } cases[] = {
      {"keyed track copied to the override", 2, false, false, true, true, true},
      {"keyed track dropped for the value", 2, true, true, false, false, false},
      {"the main take's animation stays on the scene", 2, true, false, false, true, false},
      {"track without keys is no animation", 0, false, false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each row keeps tracks and overrides of earlier rows out of the result.
    BaseObject* object = BaseObject::Alloc(OBJECT_NULL);
    ASSERT_NE(object, nullptr);
    doc->InsertObject(object, nullptr, nullptr);
    const ParameterPath x = PositionPath(kX);
    CTrack* track = CTrack::Alloc(object, x, String());
    ASSERT_NE(track, nullptr);
    object->InsertTrackSorted(track);
    // Keys lie at whole seconds from 0, so two keys fall at 0 s and 1 s. A count of 0 leaves a
    // track with an empty curve.
    for (Int32 k = 0; k < c.keys; ++k) ASSERT_NE(track->GetCurve()->AddKey(BaseTime::FromSeconds(k)), nullptr);

    OverrideRequest request;
    request.document = doc.get();
    request.node = object;
    request.take = red;
    request.path = x;
    request.value = GeData(Float(1.0));
    request.removeTrack = c.removeTrack;
    // This has to come before the override is created. The second and third rows differ in their
    // input only here: with red current the scene loses its track, with main current it keeps it.
    ASSERT_TRUE(context->SetCurrentTake(c.inRed ? red : main));
    PluginNode* over = context->FindOrCreateOverride(request);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(BaseOverride::IsParameterAnimated(over, x), c.animated);
    EXPECT_EQ(over->FindCTrack(x) != nullptr, c.overrideHasTrack);
    EXPECT_EQ(object->FindCTrack(x) != nullptr, c.sceneKeepsTrack);
    // Without a track of its own the override must hold the plain value from the request.
    if (!c.overrideHasTrack) {
      EXPECT_EQ(BaseOverride::GetParameterValue(over, x).GetFloat(), 1.0);
    }
  }
}

// The second call finds x already held, returns the same node and drops the 42. Code that wants to
// change a held value therefore can't do it by adding the parameter again.
TEST_F(Overrides, AnOverrideAlreadyHoldingTheParameterKeepsItsValue) {
  PluginNode* x = Override(red, kX, 1.0);
  EXPECT_EQ(Override(red, kX, 42.0), x);
  EXPECT_EQ(BaseOverride::GetParameterValue(x, PositionPath(kX)).GetFloat(), 1.0);
}

// A user-data parameter (first level 700 of data type 5) counts as held by an override that holds
// a one-level path of the id of its last level: that override is the answer and nothing is added.
// Any other first level is looked for as the whole path.
TEST_F(Overrides, AUserDataParameterIsHeldAsItsLastLevelAlone) {
  const ParameterPath lastLevel(ParameterLevel(3, kRealType));
  PluginNode* held =
      TakeNode::FindOrAddOverrideParameter(red, context, cube, lastLevel, GeData(Float(1.0)), GeData(), false);
  ASSERT_NE(held, nullptr);
  // The first row alone has both the id 700 and the type 5. The others change one of the two,
  // which shows that both are needed for the match by last level.
  const struct {
    Int32 id, type;
    Bool added;
  } firstLevels[] = {{700, 5, false}, {701, 5, true}, {700, kRealType, true}};
  for (const auto& f : firstLevels) {
    SCOPED_TRACE(std::to_string(f.id) + " of type " + std::to_string(f.type));
    const ParameterPath path(ParameterLevel(f.id, f.type), ParameterLevel(3, kRealType));
    PluginNode* found =
        TakeNode::FindOrAddOverrideParameter(red, context, cube, path, GeData(Float(2.0)), GeData(), false);
    // The node is the same in every row, as red has one override for the cube. Only the next check
    // tells whether the path was added to it.
    EXPECT_EQ(found, held);
    EXPECT_EQ(BaseOverride::IsParameterOverridden(held, path), f.added);
  }
  // The calls in the loop passed 2, but the value held under the one-level path must stay as it
  // was first set.
  EXPECT_EQ(BaseOverride::GetParameterValue(held, lastLevel).GetFloat(), 1.0);
}

TEST_F(Overrides, SwitchingTakesAppliesAndRestoresValues) {
  Override(red, kX, 1.0);
  Override(red, kZ, 3.0);
  ASSERT_TRUE(context->SetCurrentTake(red));
  EXPECT_EQ(Position(kX), 1.0);
  // y was not overridden, so it keeps the scene's 6 while x and z change around it.
  EXPECT_EQ(Position(kY), 6.0);
  EXPECT_EQ(Position(kZ), 3.0);

  // An edit while the take is current is what the take keeps.
  cube->SetParameter(PositionPath(kX), GeData(Float(8.0)), 0);
  // Going back to main must do two things: bring the scene's 5 and 7 back, and leave the edited 8,
  // not the first 1, in red's override.
  ASSERT_TRUE(context->SetCurrentTake(main));
  EXPECT_EQ(Position(kX), 5.0);
  EXPECT_EQ(Position(kZ), 7.0);
  EXPECT_EQ(BaseOverride::GetParameterValue(TakeNode::FindOverride(red, context, cube), PositionPath(kX)).GetFloat(),
            8.0);
  ASSERT_TRUE(context->SetCurrentTake(red));
  EXPECT_EQ(Position(kX), 8.0);
}

// Red holds x, y and z, Green holds x only. Parameters are then removed one at a time to show that
// a backup entry lives as long as some take still overrides that component, and that an override
// goes with its last parameter.
TEST_F(Overrides, RemovingTheLastParameterDeletesOverrideAndBackup) {
  for (Int32 c : {kX, kY, kZ}) Override(red, c, 1.0);
  PluginNode* green = system->AddTake(doc.get(), String("Green"), nullptr);
  Override(green, kX, 2.0);
  // Three overrides: red's, Green's and the main take's backup.
  ASSERT_EQ(OverrideCount(cube), 3);

  TakeNode::RemoveOverrideParameter(red, context, cube, PositionPath(kY));
  TakeNode::RemoveOverrideParameter(red, context, cube, PositionPath(kZ));
  PluginNode* backup = TakeNode::FindOverride(main, context, cube);
  ASSERT_NE(backup, nullptr);
  // Only red overrode y, so its backup entry went along with it, and the object's flags for y are
  // clear again.
  EXPECT_FALSE(BaseOverride::IsParameterOverridden(backup, PositionPath(kY)));
  EXPECT_EQ(cube->GetParameterFlags(PositionPath(kY), false), 0);
  // Green still overrides x, so the backup of x stays when red lets it go.
  TakeNode::RemoveOverrideParameter(red, context, cube, PositionPath(kX));
  EXPECT_EQ(TakeNode::FindOverride(red, context, cube), nullptr);
  EXPECT_TRUE(BaseOverride::IsParameterOverridden(backup, PositionPath(kX)));
  EXPECT_EQ(OverrideCount(cube), 2);

  TakeNode::RemoveOverrideParameter(green, context, cube, PositionPath(kX));
  EXPECT_EQ(OverrideCount(cube), 0);
  // The backup is looked up anew instead of using the pointer from above, since its node should be
  // gone by now.
  EXPECT_EQ(TakeNode::FindOverride(main, context, cube), nullptr);
  EXPECT_EQ(Position(kX), 5.0);
}

// Here the scene shows the override's 1 at the moment of removal, so deleting the nodes is not
// enough: the 5 from the backup has to be written to the object first.
TEST_F(Overrides, RemovingWhileTheTakeIsCurrentGivesTheSceneTheBackupBack) {
  Override(red, kX, 1.0);
  ASSERT_TRUE(context->SetCurrentTake(red));
  ASSERT_EQ(Position(kX), 1.0);
  TakeNode::RemoveOverrideParameter(red, context, cube, PositionPath(kX));
  EXPECT_EQ(Position(kX), 5.0);
  EXPECT_EQ(OverrideCount(cube), 0);
}

// Main > red > dark, red overriding z: whichever take is current when red lets z go, every take
// shows the object's own z afterwards and no override is left.
TEST_F(Overrides, RemovingGivesTheOwnValueBackWhicheverTakeIsCurrent) {
  // Dark is built by hand because it must hang below red, where it inherits red's z without an
  // override of its own.
  PluginNode* dark = TakeNode::Alloc();
  ASSERT_NE(dark, nullptr);
  dark->InsertUnder(red);
  dark->SetDocument(doc.get());
  const struct {
    const char* name;
    PluginNode* take;
  } currents[] = {{"main", main}, {"red", red}, {"dark", dark}};
  for (const auto& c : currents) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Override(red, kZ, 16.0), nullptr);
    ASSERT_TRUE(context->SetCurrentTake(c.take));
    // Main shows the object's own 7. Red shows its override's 16, and dark shows the same 16 by
    // inheritance.
    ASSERT_EQ(Position(kZ), c.take == main ? 7.0 : 16.0);
    TakeNode::RemoveOverrideParameter(red, context, cube, PositionPath(kZ));
    EXPECT_EQ(Position(kZ), 7.0);
    EXPECT_EQ(OverrideCount(cube), 0);
    // Visiting every take would reveal a stale value that reappears on a switch. The list ends
    // with main so that the next round starts with main current and the scene at 7.
    for (PluginNode* take : {main, red, dark, main}) {
      ASSERT_TRUE(context->SetCurrentTake(take));
      EXPECT_EQ(Position(kZ), 7.0);
    }
  }
}

TEST_F(Overrides, ParametersOfSomeDataTypesAreNeverOverridden) {
  const struct {
    Int32 type;
    Bool refused;
  } cases[] = {{14, true}, {12, true}, {8, true}, {1, true}, {11, true}, {kRealType, false}, {15, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // The id is derived from the type, for example 5014 for type 14, so each row has a path of its
    // own and can't be answered by a parameter that an earlier row added.
    const ParameterPath path{ParameterLevel(5000 + c.type, c.type)};
    PluginNode* node = TakeNode::FindOrAddOverrideParameter(red, context, cube, path, GeData(Int32(1)), GeData(), false);
    // A refusal shows as a null node, so callers have to check the result before using it.
    EXPECT_EQ(node == nullptr, c.refused);
  }
}

// An override acts in its own take and in takes below it, up to the point where a lower take
// overrides the same parameter itself. It does not act in the take above, nor for a component it
// doesn't hold.
TEST_F(Overrides, AppliesInTakeFollowsTheNearestOverridingTake) {
  // AddTake only hangs takes below top-level ones; deeper takes come from files.
  PluginNode* child = TakeNode::Alloc();
  ASSERT_NE(child, nullptr);
  child->InsertUnder(red);
  child->SetDocument(doc.get());
  PluginNode* x = Override(red, kX, 1.0);
  const ParameterPath path = PositionPath(kX);
  EXPECT_TRUE(BaseOverride::AppliesInTake(x, doc.get(), red, path));
  EXPECT_TRUE(BaseOverride::AppliesInTake(x, doc.get(), child, path));
  EXPECT_FALSE(BaseOverride::AppliesInTake(x, doc.get(), main, path));
  EXPECT_FALSE(BaseOverride::AppliesInTake(x, doc.get(), child, PositionPath(kY)));
  // Updating the scene node: only from a take where the override acts.
  EXPECT_FALSE(BaseOverride::UpdateSceneNode(x, context, path));
  ASSERT_TRUE(context->SetCurrentTake(red));
  // The scene is moved away from the override's value, so that the 1 read afterwards can only come
  // from the update.
  cube->SetParameter(path, GeData(Float(0.5)), 0);
  EXPECT_TRUE(BaseOverride::UpdateSceneNode(x, context, path));
  EXPECT_EQ(Position(kX), 1.0);

  // The child overriding x again takes it over; the scene's present value becomes red's backup.
  Override(child, kX, 4.0);
  // The child is now the nearest take overriding x, so red's override no longer reaches it.
  EXPECT_FALSE(BaseOverride::AppliesInTake(x, doc.get(), child, path));
  EXPECT_EQ(BaseOverride::GetParameterValue(x, path).GetFloat(), 1.0);
}

// The two lookups differ: the context's still finds the override after the take's list has lost
// it, while the take node's relies on that list.
TEST_F(Overrides, FindOverrideNeedsTheTakesRegistration) {
  PluginNode* x = Override(red, kX, 1.0);
  // The pointer leads into the take's own data container, so removing an entry through it changes
  // the take itself.
  NodeLinkListData* registered = static_cast<NodeLinkListData*>(
      red->GetDataInstance()->GetValuePointer(TAKE_ID_OVERRIDES, CUSTOMDATATYPE_NODELINKLIST));
  ASSERT_NE(registered, nullptr);
  ASSERT_EQ(registered->GetEntryCount(), 1);
  EXPECT_EQ(context->FindOverride(red, cube), x);
  registered->RemoveEntry(0);
  EXPECT_EQ(context->FindOverride(red, cube), x);
  EXPECT_EQ(TakeNode::FindOverride(red, context, cube), nullptr);
}

TEST_F(Overrides, DeletingATakeDeletesItsOverrides) {
  Override(red, kX, 1.0);
  system->DeleteTake(doc.get(), red);
  // The take is gone, so the fixture's pointer is cleared to keep it from being used again.
  red = nullptr;
  // The main take's backup stays: it is the main take's own override.
  EXPECT_EQ(OverrideCount(cube), 1);
}

// A node constructed from its id alone has no slot and so no payload. Every call must then answer
// with false, zero, null or a Nil value instead of reaching into missing data.
TEST_F(Overrides, CallsWithoutPayloadGiveFixedAnswers) {
  PluginNode bare(ID_PLUGINNODE_OVERRIDE);
  const ParameterPath path = PositionPath(kX);
  ParameterPathArray paths;
  // It starts out non-null so that the check below proves the failing call resets its output
  // argument.
  BaseList2D* group = cube;
  OverrideParamGroups collected;
  OverrideRequest request;
  EXPECT_FALSE(BaseOverride::IsParameterOverridden(&bare, path));
  EXPECT_EQ(BaseOverride::GetSceneNode(&bare), nullptr);
  EXPECT_EQ(BaseOverride::GetTake(&bare, doc.get()), nullptr);
  EXPECT_FALSE(BaseOverride::SetTake(&bare, red));
  EXPECT_FALSE(BaseOverride::GetGroupFromContext(&bare, context, group));
  EXPECT_EQ(group, nullptr);
  EXPECT_FALSE(BaseOverride::GetParameterPaths(&bare, paths));
  EXPECT_EQ(BaseOverride::GetParameterCount(&bare), 0);
  EXPECT_EQ(BaseOverride::AddParameter(&bare, request), 0);
  EXPECT_FALSE(BaseOverride::RemoveParameter(&bare, doc.get(), path));
  EXPECT_EQ(BaseOverride::GetParameterValue(&bare, path).GetType(), GeDataType::Nil);
  EXPECT_FALSE(BaseOverride::IsParameterAnimated(&bare, path));
  EXPECT_FALSE(BaseOverride::DeleteParameterTrack(&bare, path));
  EXPECT_FALSE(BaseOverride::AppliesInTake(&bare, doc.get(), red, path));
  EXPECT_FALSE(BaseOverride::StoreNodeValues(&bare, doc.get(), &collected));
  EXPECT_FALSE(BaseOverride::ApplyValuesToNode(&bare, doc.get(), &collected, nullptr));
  EXPECT_FALSE(BaseOverride::HasLinkedOverrides(&bare));
  EXPECT_EQ(BaseOverride::GetSourceOverride(&bare), nullptr);
  EXPECT_FALSE(BaseOverride::UpdateSceneNode(&bare, context, path));

  // The same holds for a take node constructed this way: no list of overrides, no new group and no
  // override found.
  PluginNode take(ID_PLUGINNODE_TAKE);
  std::vector<PluginNode*> overrides;
  EXPECT_FALSE(TakeNode::GetOverrides(&take, overrides));
  EXPECT_EQ(TakeNode::AddOverrideGroup(&take), nullptr);
  EXPECT_EQ(TakeNode::FindOverride(&take, context, cube), nullptr);
}

TEST_F(Overrides, ParameterPathArrayFreeLeavesNothing) {
  ParameterPathArray empty;
  ParameterPathArray::Free(empty);
  EXPECT_EQ(empty.paths.size(), 0u);
  // Capacity is checked besides size because clearing a vector keeps its storage. Free has to
  // release that too.
  EXPECT_EQ(empty.paths.capacity(), 0u);
  PluginNode* x = Override(red, kX, 1.0);
  Override(red, kY, 1.0);
  ParameterPathArray paths;
  ASSERT_TRUE(BaseOverride::GetParameterPaths(x, paths));
  // x and y share one group, yet the array has a path for each component, in the order they were
  // added.
  ASSERT_EQ(paths.paths.size(), 2u);
  EXPECT_TRUE(paths.paths[1] == PositionPath(kY));
  ParameterPathArray::Free(paths);
  EXPECT_EQ(paths.paths.capacity(), 0u);
}

}  // namespace
}  // namespace takes_test
