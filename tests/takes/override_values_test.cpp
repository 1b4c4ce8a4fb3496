// Override values over three take levels (main, "Red", its child "Dark"): a take keeps its own
// value until it is changed in that take, whichever take is current while others are
// overridden, and across a save and load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "overrides_fixture.h"

namespace takes_test {
namespace {

constexpr Int32 kValueX = 1000, kValueY = 1001;

class ThreeTakeLevels : public OverrideDocument {
 protected:
  void SetUp() override {
    OverrideDocument::SetUp();
    // New takes go below the main take; Dark is moved below Red.
    dark = system->AddTake(doc.get(), String("Dark"), nullptr);
    ASSERT_NE(dark, nullptr);
    dark->Remove();
    dark->InsertUnder(red);
    ASSERT_EQ(TakeNode::GetParent(dark), red);
  }

  // The value the take's override of the document's first object holds; NaN without one.
  static Float Held(BaseDocument* document, PluginNode* take, Int32 component) {
    PluginNode* found = TakeNode::FindOverride(take, document->GetTakeHelper(), document->GetFirstObject());
    if (!found || !BaseOverride::IsParameterOverridden(found, PositionPath(component))) return std::nan("");
    return BaseOverride::GetParameterValue(found, PositionPath(component)).GetFloat();
  }
  // The scene's value with each take current in turn: main, Red, Dark.
  static std::vector<Float> SwitchedThrough(BaseDocument* document, Int32 component) {
    TakeContext* ctx = document->GetTakeHelper();
    PluginNode* mainTake = ctx->GetMainTake();
    PluginNode* redTake = TakeNode::GetDown(mainTake);
    PluginNode* darkTake = TakeNode::GetDown(redTake);
    std::vector<Float> seen;
    for (PluginNode* take : {mainTake, redTake, darkTake, redTake, mainTake}) {
      EXPECT_TRUE(ctx->SetCurrentTake(take));
      GeData value;
      document->GetFirstObject()->GetParameter(PositionPath(component), value, 0);
      seen.push_back(value.GetFloat());
    }
    return seen;
  }
  BaseDocument* SavedAndLoaded() {
    BaseDocument* back = memfile::LoadScene(memfile::SaveCheckedScene(doc.get()));
    EXPECT_NE(back, nullptr);
    return back;
  }

  PluginNode* dark = nullptr;
};

TEST_F(ThreeTakeLevels, OverridingBelowATakeKeepsThatTakesValue) {
  // x = 1 in Red, then x = 2 in Dark, with each take current in turn while they are added; the
  // scene shows the current take's value at once.
  const struct {
    const char* current;
    Float sceneAfter;
  } cases[] = {{"Main", 5.0}, {"Red", 1.0}, {"Dark", 2.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    SetUp();
    PluginNode* current = std::string(c.current) == "Main" ? main : std::string(c.current) == "Red" ? red : dark;
    ASSERT_TRUE(context->SetCurrentTake(current));
    ASSERT_NE(Override(red, kValueX, 1.0), nullptr);
    ASSERT_NE(Override(dark, kValueX, 2.0), nullptr);
    EXPECT_EQ(Held(doc.get(), main, kValueX), 5.0);
    EXPECT_EQ(Held(doc.get(), red, kValueX), 1.0);
    EXPECT_EQ(Held(doc.get(), dark, kValueX), 2.0);
    EXPECT_EQ(Position(kValueX), c.sceneAfter);
    // Saved with the current take as it is, and read back.
    BaseDocument* back = SavedAndLoaded();
    ASSERT_NE(back, nullptr);
    PluginNode* redBack = TakeNode::GetDown(back->GetTakeHelper()->GetMainTake());
    EXPECT_EQ(Held(back, redBack, kValueX), 1.0);
    EXPECT_EQ(Held(back, TakeNode::GetDown(redBack), kValueX), 2.0);
    EXPECT_EQ(SwitchedThrough(back, kValueX), (std::vector<Float>{5.0, 1.0, 2.0, 1.0, 5.0}));
    FreeSceneDocument(back);
    EXPECT_EQ(SwitchedThrough(doc.get(), kValueX), (std::vector<Float>{5.0, 1.0, 2.0, 1.0, 5.0}));
    TearDown();
  }
}

TEST_F(ThreeTakeLevels, AValueSetForATakeThatIsNotCurrentSurvivesSwitchingToIt) {
  // With Dark current, y = 3 in Red: Dark inherits it, so the scene shows it at once.
  ASSERT_TRUE(context->SetCurrentTake(dark));
  ASSERT_NE(Override(red, kValueY, 3.0), nullptr);
  EXPECT_EQ(Position(kValueY), 3.0);
  EXPECT_EQ(Held(doc.get(), red, kValueY), 3.0);
  EXPECT_EQ(Held(doc.get(), main, kValueY), 6.0);

  // Read back before any switch: Dark still current, then Red.
  BaseDocument* back = SavedAndLoaded();
  ASSERT_NE(back, nullptr);
  TakeContext* ctx = back->GetTakeHelper();
  PluginNode* redBack = TakeNode::GetDown(ctx->GetMainTake());
  EXPECT_EQ(ctx->GetCurrentTake(), TakeNode::GetDown(redBack));
  ASSERT_TRUE(ctx->SetCurrentTake(redBack));
  EXPECT_EQ(Position(kValueY, back->GetFirstObject()), 3.0);
  FreeSceneDocument(back);

  ASSERT_TRUE(context->SetCurrentTake(red));
  EXPECT_EQ(Position(kValueY), 3.0);
  // Main shows the scene's own value; Red and Dark the override's.
  EXPECT_EQ(SwitchedThrough(doc.get(), kValueY), (std::vector<Float>{6.0, 3.0, 3.0, 3.0, 6.0}));
  back = SavedAndLoaded();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(SwitchedThrough(back, kValueY), (std::vector<Float>{6.0, 3.0, 3.0, 3.0, 6.0}));
  FreeSceneDocument(back);
}

TEST_F(ThreeTakeLevels, AnotherBranchCurrentLeavesTheMainTakesValue) {
  // "Blue", a sibling of Red, is current and shows its own x while x is overridden in Dark: the
  // main take's backup keeps the scene's own value, not Blue's.
  PluginNode* blue = system->AddTake(doc.get(), String("Blue"), nullptr);
  ASSERT_NE(blue, nullptr);
  ASSERT_NE(Override(blue, kValueX, 9.0), nullptr);
  ASSERT_TRUE(context->SetCurrentTake(blue));
  ASSERT_EQ(Position(kValueX), 9.0);
  ASSERT_NE(Override(dark, kValueX, 2.0), nullptr);
  EXPECT_EQ(Position(kValueX), 9.0);
  EXPECT_EQ(Held(doc.get(), main, kValueX), 5.0);
  EXPECT_EQ(Held(doc.get(), dark, kValueX), 2.0);
  EXPECT_EQ(SwitchedThrough(doc.get(), kValueX), (std::vector<Float>{5.0, 5.0, 2.0, 5.0, 5.0}));
}

}  // namespace
}  // namespace takes_test
