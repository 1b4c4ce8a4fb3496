// Switching takes whose overrides hold animation: a keyed track moves between the scene node and
// the overrides of the takes, and a document with such overrides keeps them through a file.
#include <gtest/gtest.h>

#include <vector>

#include "c4d_ccurve.h"
#include "c4d_ckey.h"
#include "c4d_ctrack.h"
#include "found.h"
#include "overrides_fixture.h"

namespace takes_test {
namespace {

using memfile::LoadScene;
using memfile::SaveCheckedScene;

constexpr Int32 kPosX = 1000;

class AnimatedTakes : public OverrideDocument {
 protected:
  // Keys at 0 s and 1 s with the values given, on a track of the cube's x position.
  static CTrack* Animate(BaseList2D* node, Float first, Float second) {
    CTrack* track = CTrack::Alloc(node, PositionPath(kPosX), String());
    if (!track) return nullptr;
    node->InsertTrackSorted(track);
    CCurve* curve = track->GetCurve();
    Float value = first;
    for (Int32 k = 0; k < 2; ++k, value = second) {
      CKey* key = curve->AddKey(BaseTime::FromSeconds(k));
      if (!key) return nullptr;
      key->SetValue(curve, value);
    }
    return track;
  }
  // The key values of the node's track of x; empty without a track.
  static std::vector<Float> KeyValues(const BaseList2D* node) {
    std::vector<Float> values;
    auto* track = dynamic_cast<CTrack*>(node ? node->FindCTrack(PositionPath(kPosX)) : nullptr);
    if (!track) return values;
    for (Int32 i = 0; i < track->GetCurve()->GetKeyCount(); ++i) values.push_back(track->GetCurve()->GetKey(i)->GetValue());
    return values;
  }
  static Int32 TrackCount(const BaseList2D* node) {
    Int32 count = 0;
    for (const BaseList2D* t = node->GetFirstCTrack(); t; t = t->GetNext()) ++count;
    return count;
  }
  PluginNode* OverrideX(PluginNode* take, Float value, Bool removeTrack) {
    return TakeNode::FindOrAddOverrideParameter(take, context, cube, PositionPath(kPosX), GeData(value), GeData(),
                                                removeTrack);
  }
  // Red overrides the animated x keeping the animation, with keys of its own (100, 200).
  PluginNode* RedAnimated() {
    if (!Animate(cube, 10.0, 20.0)) return nullptr;
    PluginNode* over = OverrideX(red, 1.0, false);
    auto* track = dynamic_cast<CTrack*>(over ? over->FindCTrack(PositionPath(kPosX)) : nullptr);
    if (!track || track->GetCurve()->GetKeyCount() != 2) return nullptr;
    CCurve* curve = track->GetCurve();
    curve->GetKey(0)->SetValue(curve, 100.0);
    curve->GetKey(1)->SetValue(curve, 200.0);
    return over;
  }
  void PlainInChild(Bool redCurrent);
};

using Values = std::vector<Float>;

TEST_F(AnimatedTakes, SwitchingMovesTheKeyedTrackBetweenSceneAndOverrides) {
  PluginNode* over = RedAnimated();
  ASSERT_NE(over, nullptr);
  PluginNode* backup = TakeNode::FindOverride(main, context, cube);
  ASSERT_NE(backup, nullptr);
  EXPECT_TRUE(BaseOverride::IsParameterAnimated(backup, PositionPath(kPosX)));
  EXPECT_EQ(KeyValues(backup), Values({10.0, 20.0}));
  EXPECT_EQ(KeyValues(cube), Values({10.0, 20.0}));

  ASSERT_TRUE(context->SetCurrentTake(red));
  EXPECT_EQ(KeyValues(cube), Values({100.0, 200.0}));
  EXPECT_EQ(TrackCount(cube), 1);
  EXPECT_EQ(KeyValues(over), Values({100.0, 200.0})) << "the override keeps its own track";
  EXPECT_EQ(KeyValues(backup), Values({10.0, 20.0})) << "the main take took the scene's track";

  // Keys edited while red is current are what red keeps.
  auto* track =
      static_cast<CTrack*>(vemrotest::Found(cube->FindCTrack(PositionPath(kPosX)), "the cube's position X track"));
  track->GetCurve()->GetKey(1)->SetValue(track->GetCurve(), 250.0);
  ASSERT_TRUE(context->SetCurrentTake(main));
  EXPECT_EQ(KeyValues(cube), Values({10.0, 20.0}));
  EXPECT_EQ(TrackCount(cube), 1);
  EXPECT_EQ(KeyValues(over), Values({100.0, 250.0}));
  EXPECT_TRUE(BaseOverride::IsParameterAnimated(over, PositionPath(kPosX)));

  // A take below red that does not override x shows red's animation, and gives edits back to red.
  PluginNode* child = TakeNode::Alloc();
  ASSERT_NE(child, nullptr);
  child->InsertUnder(red);
  child->SetDocument(doc.get());
  ASSERT_TRUE(context->SetCurrentTake(child));
  EXPECT_EQ(KeyValues(cube), Values({100.0, 250.0}));
  track = static_cast<CTrack*>(cube->FindCTrack(PositionPath(kPosX)));
  track->GetCurve()->GetKey(0)->SetValue(track->GetCurve(), 150.0);
  ASSERT_TRUE(context->SetCurrentTake(main));
  EXPECT_EQ(KeyValues(cube), Values({10.0, 20.0}));
  EXPECT_EQ(KeyValues(over), Values({150.0, 250.0}));
}

// x is animated in the main take; red gives it a plain value (the animation is dropped for red).
// Made while red is current the scene shows red at once; made while the main take is current the
// scene keeps the main take's animation until red becomes current.
void AnimatedTakes::PlainInChild(Bool redCurrent) {
  ASSERT_NE(Animate(cube, 10.0, 20.0), nullptr);
  if (redCurrent) {
    ASSERT_TRUE(context->SetCurrentTake(red));
  }
  PluginNode* over = OverrideX(red, 1.0, true);
  ASSERT_NE(over, nullptr);
  EXPECT_FALSE(BaseOverride::IsParameterAnimated(over, PositionPath(kPosX)));
  EXPECT_EQ(over->FindCTrack(PositionPath(kPosX)), nullptr);
  EXPECT_EQ(BaseOverride::GetParameterValue(over, PositionPath(kPosX)).GetFloat(), 1.0);
  PluginNode* backup = TakeNode::FindOverride(main, context, cube);
  ASSERT_NE(backup, nullptr);
  EXPECT_EQ(KeyValues(backup), Values({10.0, 20.0})) << "the main take backs up the animation";
  if (redCurrent) {
    EXPECT_EQ(cube->FindCTrack(PositionPath(kPosX)), nullptr);
    ASSERT_TRUE(BaseOverride::UpdateSceneNode(over, context, PositionPath(kPosX)));
  } else {
    EXPECT_EQ(KeyValues(cube), Values({10.0, 20.0})) << "the main take is still shown";
    ASSERT_TRUE(context->SetCurrentTake(red));
  }
  EXPECT_EQ(cube->FindCTrack(PositionPath(kPosX)), nullptr);
  EXPECT_EQ(Position(kPosX), 1.0);

  ASSERT_TRUE(context->SetCurrentTake(main));
  EXPECT_EQ(KeyValues(cube), Values({10.0, 20.0}));
  EXPECT_EQ(over->FindCTrack(PositionPath(kPosX)), nullptr);
  EXPECT_EQ(BaseOverride::GetParameterValue(over, PositionPath(kPosX)).GetFloat(), 1.0);
  ASSERT_TRUE(context->SetCurrentTake(red));
  EXPECT_EQ(cube->FindCTrack(PositionPath(kPosX)), nullptr);
  EXPECT_EQ(Position(kPosX), 1.0);
  EXPECT_EQ(KeyValues(backup), Values({10.0, 20.0}));
}

TEST_F(AnimatedTakes, AnimatedInTheMainTakeButPlainInTheChildMadeInTheChild) { PlainInChild(true); }
TEST_F(AnimatedTakes, AnimatedInTheMainTakeButPlainInTheChildMadeInTheMainTake) { PlainInChild(false); }

// x is plain in the main take; red's value gets animated while red is current.
TEST_F(AnimatedTakes, AnimationMadeWhileTheChildIsCurrentStaysWithTheChild) {
  PluginNode* over = OverrideX(red, 1.0, false);
  ASSERT_NE(over, nullptr);
  ASSERT_TRUE(context->SetCurrentTake(red));
  EXPECT_EQ(Position(kPosX), 1.0);
  ASSERT_NE(Animate(cube, 30.0, 40.0), nullptr);

  ASSERT_TRUE(context->SetCurrentTake(main));
  EXPECT_EQ(cube->FindCTrack(PositionPath(kPosX)), nullptr);
  EXPECT_EQ(Position(kPosX), 5.0);
  EXPECT_TRUE(BaseOverride::IsParameterAnimated(over, PositionPath(kPosX)));
  EXPECT_EQ(KeyValues(over), Values({30.0, 40.0}));
  EXPECT_EQ(vemrotest::Found(TakeNode::FindOverride(main, context, cube), "the cube's override in the main take")
                ->FindCTrack(PositionPath(kPosX)),
            nullptr);

  ASSERT_TRUE(context->SetCurrentTake(red));
  EXPECT_EQ(KeyValues(cube), Values({30.0, 40.0}));
  EXPECT_EQ(KeyValues(over), Values({30.0, 40.0}));
}

TEST_F(AnimatedTakes, AnimatedOverridesSurviveWriteReadAndSwitchAfterwards) {
  ASSERT_NE(RedAnimated(), nullptr);
  const Bytes first = SaveCheckedScene(doc.get());
  DocumentPtr back(LoadScene(first));
  ASSERT_TRUE(back);
  // Byte-stable from the first reload on (take folders made in memory write their names).
  const Bytes second = SaveCheckedScene(back.get());
  DocumentPtr reread(LoadScene(second));
  ASSERT_TRUE(reread);
  EXPECT_TRUE(hfbytes::SameBytes(SaveCheckedScene(reread.get()), second));

  BaseObject* cubeBack = static_cast<BaseObject*>(back->GetFirstObject());
  ASSERT_NE(cubeBack, nullptr);
  TakeContext* ctx = back->GetTakeHelper();
  PluginNode* mainBack = ctx->GetMainTake();
  PluginNode* redBack = TakeNode::GetDown(mainBack);
  ASSERT_NE(redBack, nullptr);
  PluginNode* over = TakeNode::FindOverride(redBack, ctx, cubeBack);
  PluginNode* backup = TakeNode::FindOverride(mainBack, ctx, cubeBack);
  ASSERT_NE(over, nullptr);
  ASSERT_NE(backup, nullptr);
  EXPECT_TRUE(BaseOverride::IsParameterAnimated(over, PositionPath(kPosX)));
  EXPECT_EQ(KeyValues(over), Values({100.0, 200.0}));
  EXPECT_EQ(KeyValues(backup), Values({10.0, 20.0}));
  EXPECT_EQ(KeyValues(cubeBack), Values({10.0, 20.0}));

  ASSERT_TRUE(ctx->SetCurrentTake(redBack));
  EXPECT_EQ(KeyValues(cubeBack), Values({100.0, 200.0}));
  // Saved with red current, the file holds red's animation on the scene and the main take's in
  // the backup; read again it switches back.
  const Bytes inRed = SaveCheckedScene(back.get());
  DocumentPtr again(LoadScene(inRed));
  ASSERT_TRUE(again);
  BaseObject* cubeAgain = static_cast<BaseObject*>(again->GetFirstObject());
  TakeContext* ctxAgain = again->GetTakeHelper();
  EXPECT_EQ(KeyValues(cubeAgain), Values({100.0, 200.0}));
  ASSERT_TRUE(ctxAgain->SetCurrentTake(ctxAgain->GetMainTake()));
  EXPECT_EQ(KeyValues(cubeAgain), Values({10.0, 20.0}));
  EXPECT_EQ(TrackCount(cubeAgain), 1);
  EXPECT_EQ(KeyValues(TakeNode::FindOverride(TakeNode::GetDown(ctxAgain->GetMainTake()), ctxAgain, cubeAgain)),
            Values({100.0, 200.0}));
}

// Saved while red (plain x) is current: the main take's animation lives only in its backup.
TEST_F(AnimatedTakes, MainTakeAnimationKeptInTheBackupComesBackAfterAFile) {
  ASSERT_NE(Animate(cube, 10.0, 20.0), nullptr);
  ASSERT_TRUE(context->SetCurrentTake(red));
  PluginNode* over = OverrideX(red, 1.0, true);
  ASSERT_NE(over, nullptr);
  ASSERT_TRUE(BaseOverride::UpdateSceneNode(over, context, PositionPath(kPosX)));

  DocumentPtr back(LoadScene(SaveCheckedScene(doc.get())));
  ASSERT_TRUE(back);
  BaseObject* cubeBack = static_cast<BaseObject*>(back->GetFirstObject());
  ASSERT_NE(cubeBack, nullptr);
  TakeContext* ctx = back->GetTakeHelper();
  EXPECT_EQ(cubeBack->FindCTrack(PositionPath(kPosX)), nullptr);
  EXPECT_EQ(Position(kPosX, cubeBack), 1.0);
  ASSERT_TRUE(ctx->SetCurrentTake(ctx->GetMainTake()));
  EXPECT_EQ(KeyValues(cubeBack), Values({10.0, 20.0}));
  ASSERT_TRUE(ctx->SetCurrentTake(TakeNode::GetDown(ctx->GetMainTake())));
  EXPECT_EQ(cubeBack->FindCTrack(PositionPath(kPosX)), nullptr);
  EXPECT_EQ(Position(kPosX, cubeBack), 1.0);
}

}  // namespace
}  // namespace takes_test
