// The settings dialog's values: unit scaling, enabling rules and named presets.
#include <cmath>
#include <limits>
#include <vector>

#include "VEMRO_import_c4d_Dialog.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "dialogs_fixture.h"
#include "host_world.h"

using namespace host;
using dialogtest::FindGadget;
using dialogtest::GadgetOf;
using dialogtest::Utf8;

namespace {

// Checks how the dialog turns gadget values into import settings: unit scaling and its limits,
// which gadgets are enabled, and how presets are stored, loaded and changed. Values travel from a
// stored preset into the gadgets and, on confirming, into the parameters and the last-import
// preset that the next dialog starts from. The presets live in one world container shared by the
// dialogs of a test, so a test that runs several cases must empty it or set each value it relies
// on. Modal dialogs play queued answers; asynchronous ones receive their commands directly.
class SettingsValuesTest : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    params_.fileName = Filename(String(vemrotest::NativePath("/data/scenes/house.vemro").c_str()));
    facts_.fileVersion = 20500;
    facts_.unitCode = 1;
    facts_.unitFactor = 1.0;
  }
  // A missing gadget reads as -999, so it cannot pass for a switch that is off or for combo index
  // 0.
  Int32 GadgetInt(const GeDialog& dlg, Int32 id) {
    const Gadget* g = FindGadget(dlg, id);
    return g != nullptr ? g->value.GetInt32() : -999;
  }
  // Read anew for each check, because the dialog changes presets while it is open.
  BaseContainer* World() { return GetWorldPluginData(1027288); }
  // The combo index of a preset id; -1 when not listed.
  Int32 ComboIndexOf(const cDialog& dlg, Int32 presetId) {
    const BaseContainer& list = dlg.GetPresetList();
    // The list is numbered from 0 without gaps, so the first index without an entry ends the
    // search.
    for (Int32 i = 0; const BaseContainer* e = list.GetContainerInstance(i); ++i)
      if (e->GetInt32(PRESETENTRY_ID) == presetId) return i;
    return -1;
  }
  // A user preset stored before the dialog opens.
  void StorePreset(Int32 id, const char* name, Bool listed = true) {
    // The rest are default settings. Odd ids get grouping by class and even ids do not, so loading
    // 1011 instead of 1010 can be seen in a gadget.
    cParameters p;
    p.groupByClass = id % 2 == 1;
    p.SavePreset(id, listed, String(name));
  }

  cParameters params_;
  cSceneFacts facts_;
};

// The expected unit scale is 1 / (unit length * unit in metres * file factor), and the length
// factor is the scale times the file factor. For two feet that is 1 / (2 * 0.3048) = 1.64042. A
// file factor that is zero, negative, NaN or infinite counts as 1.
TEST_F(SettingsValuesTest, UnitScaleFollowsUnitLengthAndFileFactor) {
  const Float64 nan = std::numeric_limits<Float64>::quiet_NaN();
  const Float64 inf = std::numeric_limits<Float64>::infinity();
  struct Case {
    const char* what;
    Int32 unitIndex;
    Float64 unitLength;
    Float64 fileFactor;
    Float64 unitScale;
    const char* shown;
    Float64 scale;
    Float64 lengthFactor;
  };
  // The lowest scale, a hair under 1e-6. In the kilometres case 1 / (1000 * 1000 * 10) gives a
  // unit scale of 1e-7, which is raised to this limit before the length factor is formed, while
  // unitScale itself keeps the small value.
  const Float64 minScale = 9.999999974752427e-7;
  const Case cases[] = {
      {"centimetres", 2, 1.0, 1.0, 100.0, "x100.00000", 100.0, 100.0},
      {"kilometres", 0, 1000.0, 10.0, 1e-7, "x0.00000", minScale, minScale * 10.0},
      {"feet", 8, 2.0, 1.0, 1.0 / 0.6096, "x1.64042", 1.0 / 0.6096, 1.0 / 0.6096},
      // Factors that would make the scene zero, mirrored or endless are refused.
      {"zero factor", 2, 1.0, 0.0, 100.0, "x100.00000", 100.0, 100.0},
      {"negative factor", 2, 1.0, -2.0, 100.0, "x100.00000", 100.0, 100.0},
      {"NaN factor", 2, 1.0, nan, 100.0, "x100.00000", 100.0, 100.0},
      {"endless factor", 2, 1.0, inf, 100.0, "x100.00000", 100.0, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The copy keeps one case's results out of the next one's parameters. The stored last import
    // does carry over, which is why each case sets all three unit gadgets itself.
    cParameters params = params_;
    facts_.unitFactor = c.fileFactor;
    cDialog dlg(&params, facts_);
    // The switch is set first, since the unit length is disabled by default until unit scaling is
    // on.
    User()
        .SetGadget(IDC_USE_UNIT_SCALE, GeData(Int32(1)))
        .SetGadget(IDC_UNIT, GeData(c.unitIndex))
        .SetGadget(IDC_UNIT_LENGTH, GeData(Float(c.unitLength)))
        .PressOk();
    ASSERT_TRUE(dlg.Open());
    // The tolerance is relative, because the expected values range from 1e-7 to 100 and a fixed
    // one would be meaningless for the smallest.
    EXPECT_NEAR(params.unitScale, c.unitScale, c.unitScale * 1e-12);
    String shown;
    dlg.GetString(IDC_UNIT_SCALE_TEXT, shown);
    EXPECT_EQ(Utf8(shown), c.shown);
    EXPECT_NEAR(params.scale, c.scale, c.scale * 1e-12);
    EXPECT_NEAR(params.lengthFactor, c.lengthFactor, c.lengthFactor * 1e-12);
    EXPECT_TRUE(std::isfinite(params.lengthFactor));
  }
  EXPECT_TRUE(Failures().empty());
}

TEST_F(SettingsValuesTest, BadFactorsNeverReachTheLengthFactor) {
  // Without unit scaling the scale stands alone; a zero file factor must not flatten the scene.
  facts_.unitFactor = 0.0;
  {
    cDialog dlg(&params_, facts_);
    User().SetGadget(IDC_SCALE, GeData(Float(2.0))).PressOk();
    ASSERT_TRUE(dlg.Open());
    EXPECT_DOUBLE_EQ(params_.lengthFactor, 2.0);
  }
  // A stored unit length of 0 (outside the gadget's range) is read as its lowest, 0.1: a
  // tenth of a centimetre, never a zero or endless scale.
  cParameters stored;
  stored.useUnitScale = true;
  stored.unitLength = 0.0;
  // Saving the record directly bypasses the gadget's range, which is how a length of 0 can get in
  // at all. It also replaces the last import that the dialog above stored with its scale of 2.
  stored.SavePreset(PRESET_ID_LAST_IMPORT, true, String("Last import"));
  facts_.unitFactor = 1.0;
  cDialog dlg(&params_, facts_);
  User().PressOk();
  ASSERT_TRUE(dlg.Open());
  EXPECT_DOUBLE_EQ(params_.unitLength, 0.1);
  // With the default centimetre this is 1 / (0.1 * 0.01) = 1000.
  EXPECT_NEAR(params_.unitScale, 1000.0, 1e-9);
  EXPECT_NEAR(params_.scale, 1000.0, 1e-9);
  EXPECT_NEAR(params_.lengthFactor, 1000.0, 1e-9);
}

// What a person types into a number field is held to its range; an angle field takes degrees.
// Typed as the runner's answers are, a value beyond the range is not typed at all.
TEST_F(SettingsValuesTest, NumberFieldsHoldTheirRangeAndAnglesTakeDegrees) {
  // One degree in radians, the unit in which the parameters hold angles.
  const Float64 degree = 0.017453292519943295;
  {
    cDialog dlg(&params_, facts_);
    User()
        .SetGadget(IDC_SCALE, GeData(Float(0.0)))
        .SetGadget(IDC_OPTIMIZE_TOLERANCE, GeData(Float(1e9)))
        .SetGadget(IDC_UVW_SCALE, GeData(Float(std::nan(""))))
        .PressOk();
    ASSERT_TRUE(dlg.Open());
    // The three values lie below the range, above it and outside any order. The first two go to
    // the nearest end, and NaN goes to the lower one.
    EXPECT_DOUBLE_EQ(params_.scale, 0.0001);
    EXPECT_DOUBLE_EQ(params_.optimizeTolerance, 10000.0);
    EXPECT_DOUBLE_EQ(params_.uvwScale, 0.001);
  }
  // No button press is queued for the two dialogs below; their answers are given beforehand as
  // text, in the unit that a person would type.
  User().SetStrict(false);
  User().PresetGadget(IDC_PHONG_ANGLE, String("45"));
  User().PresetGadget(IDC_UNTRI_ANGLE, String("90"));
  {
    cDialog dlg(&params_, facts_);
    ASSERT_TRUE(dlg.Open());
    EXPECT_DOUBLE_EQ(params_.phongAngle, 45.0 * degree);
    EXPECT_DOUBLE_EQ(params_.untriangulateAngle, 90.0 * degree);
    EXPECT_TRUE(User().TakePresetErrors().empty());
  }
  // Half a degree too much. Unlike the queued values above, a text answer beyond the range is not
  // moved to the limit: the dialog does not confirm, and one error names the gadget and its range.
  User().PresetGadget(IDC_UNTRI_ANGLE, String("90.5"));
  cDialog dlg(&params_, facts_);
  EXPECT_FALSE(dlg.Open());
  const std::vector<String> errors = User().TakePresetErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(Utf8(errors[0]), "--answer 12513: \"90.5\" is not within the range of gadget 12513: 0 to 90 degrees "
                             "(dialog \"Vemro importer for Cinema4D\")");
}

TEST_F(SettingsValuesTest, EnablingRulesFollowTheGadgets) {
  struct Step {
    Int32 id;
    Int32 value;
  };
  struct Expect {
    Int32 id;
    Bool enabled;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<Expect> expected;
  };
  // Each case lists the gadgets touched, in order, and the enabled states expected afterwards.
  // Switching n-gons on and off again shows that a rule is also undone. Removing empty objects is
  // disabled under the defaults, so both null groups off and another material target must enable
  // it.
  const Case cases[] = {
      {"n-gons force the angle limit", {{IDC_UNTRI_NGONS, 1}}, {{IDC_UNTRI_ANGLE_LIMIT, false}}},
      {"n-gons off again", {{IDC_UNTRI_NGONS, 1}, {IDC_UNTRI_NGONS, 0}},
       {{IDC_UNTRI_ANGLE_LIMIT, true}}},
      {"no untriangulation",
       {{IDC_UNTRIANGULATE, 0}},
       {{IDC_UNTRI_ANGLE_LIMIT, false}, {IDC_UNTRI_NGONS, false}, {IDC_UNTRI_BOX, false}}},
      {"no null groups",
       {{IDC_GROUP_NULLS, 0}},
       {{IDC_MATERIAL_TARGET, false}, {IDC_REMOVE_EMPTY, true}}},
      {"materials on nulls", {{IDC_MATERIAL_TARGET, 1}}, {{IDC_REMOVE_EMPTY, true}}},
      {"no material groups",
       {{IDC_MATERIAL_GROUPS, 0}},
       {{IDC_ASSIGN_MATERIALS, false}, {IDC_USE_TEXTURES, false}, {IDC_PROJECTION, false},
        {IDC_MATERIAL_BOX, false}}},
      {"no textures", {{IDC_USE_TEXTURES, 0}}, {{IDC_TEXTURE_FOLDER, false}, {IDC_PROJECTION, true}}},
      {"no optimising",
       {{IDC_OPTIMIZE, 0}},
       {{IDC_OPTIMIZE_POLYGONS, false}, {IDC_OPTIMIZE_POINTS, false}, {IDC_OPTIMIZE_BOX, false}}},
      {"no point optimising", {{IDC_OPTIMIZE_POINTS, 0}},
       {{IDC_OPTIMIZE_POINTS_BOX, false}, {IDC_OPTIMIZE_UNUSED, true}}},
      {"unit scaling",
       {{IDC_USE_UNIT_SCALE, 1}},
       {{IDC_UNIT_LENGTH, true}, {IDC_UNIT, true}, {IDC_SCALE, false}}},
      {"no phong", {{IDC_PHONG, 0}}, {{IDC_PHONG_BOX, false}}},
      {"no uvw", {{IDC_UVW, 0}}, {{IDC_UVW_BOX, false}}},
      {"no sorting", {{IDC_SORT, 0}}, {{IDC_SORT_NULLS_ONLY, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the defaults: the parameters are copied, and cancelling stores no last
    // import for the next dialog to load.
    cParameters params = params_;
    cDialog dlg(&params, facts_);
    // The defaults group in nulls with materials on the groups: removing empty objects is implied.
    for (const Step& s : c.steps) User().SetGadget(s.id, GeData(s.value));
    User().PressCancel();
    dlg.Open();
    EXPECT_TRUE(Failures().empty());
    for (const Expect& e : c.expected) EXPECT_EQ(dlg.IsEnabled(e.id), e.enabled) << e.id;
    // Failures are cleared per case, so that one case's problem is not reported again under the
    // names of those after it.
    runtime_->User().ClearFailures();
  }
}

TEST_F(SettingsValuesTest, DefaultsShowTheRulesOfTheRecord) {
  cDialog dlg(&params_, facts_);
  User().PressCancel();
  dlg.Open();
  EXPECT_FALSE(dlg.IsEnabled(IDC_REMOVE_EMPTY));  // null groups with materials on the groups
  EXPECT_TRUE(dlg.IsEnabled(IDC_UNTRI_ANGLE_LIMIT));
  EXPECT_FALSE(dlg.IsEnabled(IDC_UNIT_LENGTH));
  // Degrees are held as radians.
  Float angle = 0.0;
  dlg.GetFloat(IDC_PHONG_ANGLE, angle);
  // This is 30 degrees. The gadget's format converts for display, while its value and its limits
  // stay in radians.
  EXPECT_DOUBLE_EQ(angle, 0.5235987755982988);
  EXPECT_EQ(GadgetOf(dlg, IDC_PHONG_ANGLE)->format, FORMAT_DEGREE);
  EXPECT_DOUBLE_EQ(GadgetOf(dlg, IDC_PHONG_ANGLE)->max, 180.0 * 0.017453292519943295);
}

TEST_F(SettingsValuesTest, NullGroupsOffShowsMaterialsOnObjectsButKeepsTheRecord) {
  // The combination is stored as the last import, because that is the preset the dialog loads on
  // opening.
  cParameters stored;
  stored.groupNulls = false;
  stored.materialTarget = 0;
  stored.SavePreset(PRESET_ID_LAST_IMPORT, true, String("Last import"));
  cDialog dlg(&params_, facts_);
  User().PressCancel();
  dlg.Open();
  EXPECT_EQ(GadgetOf(dlg, IDC_MATERIAL_TARGET)->value.GetInt32(), 1);
  // The gadget shows 1 while the record keeps 0, so showing the dialog does not by itself
  // overwrite the stored choice.
  EXPECT_EQ(params_.materialTarget, 0);
}

TEST_F(SettingsValuesTest, EmptySeparatorBecomesTheDefault) {
  cDialog dlg(&params_, facts_);
  // Confirming with an empty separator does not hand on an empty text; the import receives "::".
  User().SetGadget(IDC_NAME_SEPARATOR, GeData(String())).PressOk();
  ASSERT_TRUE(dlg.Open());
  EXPECT_EQ(Utf8(params_.nameSeparator), "::");
}

TEST_F(SettingsValuesTest, ConfirmedSettingsBecomeTheNextImportsStart) {
  {
    cDialog dlg(&params_, facts_);
    User().SetGadget(IDC_GROUP_CLASS, GeData(Int32(1))).SetGadget(IDC_LIGHTS, GeData(Int32(0))).PressOk();
    ASSERT_TRUE(dlg.Open());
  }
  // A fresh record with just the file name, so the changed switches below can only have come from
  // the stored last import.
  cParameters next;
  next.fileName = params_.fileName;
  cDialog dlg(&next, facts_);
  User().PressOk();
  ASSERT_TRUE(dlg.Open());
  EXPECT_TRUE(next.groupByClass);
  EXPECT_FALSE(next.importLights);
  // The defaults are offered again, apart from the last import.
  const BaseContainer* defaults = World()->GetContainerInstance(PRESET_ID_DEFAULTS);
  ASSERT_NE(defaults, nullptr);
  // The last import has class grouping on, but the defaults preset must not pick that up.
  EXPECT_FALSE(defaults->GetBool(12102));
  EXPECT_EQ(GadgetInt(dlg, IDC_PRESETS), ComboIndexOf(dlg, PRESET_ID_LAST_IMPORT));
}

TEST_F(SettingsValuesTest, NewPresetTakesTheNextIdAndIsSelected) {
  cDialog dlg(&params_, facts_);
  // The click asks for a name, so the rename answer has to follow it directly. Cancelling the
  // dialog afterwards does not take the new preset back: preset changes are stored at once.
  User().SetGadget(IDC_GROUP_STORY, GeData(Int32(1))).Click(IDC_PRESET_NEW).Rename(String("Mine")).PressCancel();
  dlg.Open();
  EXPECT_TRUE(Failures().empty());
  const BaseContainer* mine = World()->GetContainerInstance(PRESET_ID_FIRST_USER);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(Utf8(mine->GetString(PRESET_KEY_NAME)), "Mine");
  // The new preset takes what the gadgets show at that moment, here the story grouping switched on
  // just before.
  EXPECT_TRUE(mine->GetBool(12101));
  EXPECT_EQ(World()->GetInt32(PRESET_KEY_LAST_ID), PRESET_ID_FIRST_USER);
  // Selected, and last of the combo.
  const auto& entries = GadgetOf(dlg, IDC_PRESETS)->children;
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(Utf8(entries.back().second), "Mine");
  // The combo's value is the id of the chosen entry, which for the new preset is the last one.
  EXPECT_EQ(GadgetInt(dlg, IDC_PRESETS), entries.back().first);
  EXPECT_TRUE(dlg.IsEnabled(IDC_PRESET_DELETE));
  EXPECT_TRUE(dlg.IsEnabled(IDC_PRESET_RENAME));
  EXPECT_TRUE(dlg.IsEnabled(IDC_PRESET_STORE));
}

TEST_F(SettingsValuesTest, NewPresetNeverTakesTheIdOfAnotherPreset) {
  struct Case {
    const char* what;
    std::vector<std::pair<Int32, Bool>> stored;  // id, listed, in stored order
    Int32 expectedId;
  };
  // Taking the last stored id plus one would give 1011 in the first case, and counting just the
  // listed presets would give it in the second; both would overwrite an existing preset. The new
  // id must lie above all stored ones, and with no user preset it is 1010.
  const Case cases[] = {
      {"listed out of order", {{1011, true}, {1010, true}}, 1012},
      {"an unlisted preset", {{1010, true}, {1011, false}}, 1012},
      {"only built-in presets", {}, 1010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Passing false replaces the container instead of merging into it, so presets of the previous
    // case do not influence the next id.
    SetWorldPluginData(1027288, BaseContainer(), false);
    for (const auto& s : c.stored) StorePreset(s.first, s.second ? "Listed" : "Hidden", s.second);
    cParameters params = params_;
    cDialog dlg(&params, facts_);
    User().Click(IDC_PRESET_NEW).Rename(String("Mine")).PressCancel();
    dlg.Open();
    // The old names are checked as well, because an overwritten preset would still exist under its
    // id, but as "Mine".
    for (const auto& s : c.stored) {
      const BaseContainer* old = World()->GetContainerInstance(s.first);
      ASSERT_NE(old, nullptr);
      EXPECT_EQ(Utf8(old->GetString(PRESET_KEY_NAME)), s.second ? "Listed" : "Hidden");
    }
    const BaseContainer* mine = World()->GetContainerInstance(c.expectedId);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(Utf8(mine->GetString(PRESET_KEY_NAME)), "Mine");
  }
}

TEST_F(SettingsValuesTest, UserPresetsLoadStoreRenameAndDelete) {
  // As an earlier dialog left them: the defaults first, then the user's presets.
  cParameters().SavePreset(PRESET_ID_DEFAULTS, true, String("Defaults"));
  StorePreset(1010, "Ten");
  StorePreset(1011, "Eleven");  // group by class
  cDialog dlg(&params_, facts_);
  ASSERT_TRUE(static_cast<GeDialog&>(dlg).Open(DLG_TYPE_ASYNC));
  const Int32 eleven = ComboIndexOf(dlg, 1011);
  // An index of -1 would make the steps below act on no preset at all, so the test stops here.
  ASSERT_GE(eleven, 0);

  // Loading shows the preset's values and allows editing it.
  dlg.SetInt32(IDC_PRESETS, eleven);
  dlg.Command(IDC_PRESETS, BaseContainer());
  EXPECT_EQ(GadgetInt(dlg, IDC_GROUP_CLASS), 1);
  EXPECT_TRUE(dlg.IsEnabled(IDC_PRESET_DELETE));

  // Store the gadgets into it, then a cancelled and a confirmed rename.
  dlg.SetBool(IDC_CAMERAS, false);
  dlg.Command(IDC_PRESET_STORE, BaseContainer());
  // The fallback is true, so a missing value fails here just like one that was stored as on.
  EXPECT_FALSE(World()->GetContainerInstance(1011)->GetBool(12302, true));
  // Storing replaces the settings but must keep the preset's name.
  EXPECT_EQ(Utf8(World()->GetContainerInstance(1011)->GetString(PRESET_KEY_NAME)), "Eleven");
  // The answer is queued before the command, because the command asks for the name while it runs.
  User().CancelRename();
  dlg.Command(IDC_PRESET_RENAME, BaseContainer());
  EXPECT_EQ(Utf8(World()->GetContainerInstance(1011)->GetString(PRESET_KEY_NAME)), "Eleven");
  User().Rename(String("Renamed"));
  dlg.Command(IDC_PRESET_RENAME, BaseContainer());
  EXPECT_EQ(Utf8(World()->GetContainerInstance(1011)->GetString(PRESET_KEY_NAME)), "Renamed");
  // Renaming rebuilds no order: the preset keeps its index and stays selected.
  EXPECT_EQ(GadgetInt(dlg, IDC_PRESETS), eleven);

  // Deleting recounts the presets; the last id is the last one still listed.
  dlg.Command(IDC_PRESET_DELETE, BaseContainer());
  EXPECT_EQ(World()->GetContainerInstance(1011), nullptr);
  EXPECT_EQ(World()->GetInt32(PRESET_KEY_LAST_ID), 1010);
  // The count in the container and the one in the dialog's parameters must agree after a deletion.
  EXPECT_EQ(World()->GetInt32(PRESET_KEY_COUNT), params_.presetCount);
  EXPECT_EQ(ComboIndexOf(dlg, 1011), -1);
  // The selection falls back to the first entry. That one is not a user preset, so deleting is
  // disabled again.
  EXPECT_EQ(GadgetInt(dlg, IDC_PRESETS), 0);
  EXPECT_FALSE(dlg.IsEnabled(IDC_PRESET_DELETE));
  dlg.Command(IDC_CANCEL, BaseContainer());
  EXPECT_TRUE(Failures().empty());
}

TEST_F(SettingsValuesTest, BuiltInPresetsCannotBeChanged) {
  cDialog dlg(&params_, facts_);
  ASSERT_TRUE(static_cast<GeDialog&>(dlg).Open(DLG_TYPE_ASYNC));
  // The defaults are looked up by id, since their index depends on which other presets are listed.
  dlg.SetInt32(IDC_PRESETS, ComboIndexOf(dlg, PRESET_ID_DEFAULTS));
  dlg.Command(IDC_PRESETS, BaseContainer());
  EXPECT_FALSE(dlg.IsEnabled(IDC_PRESET_DELETE));
  // Even a delete that reaches the dialog leaves the defaults alone.
  dlg.Command(IDC_PRESET_DELETE, BaseContainer());
  EXPECT_NE(World()->GetContainerInstance(PRESET_ID_DEFAULTS), nullptr);
  dlg.Command(IDC_CANCEL, BaseContainer());
}

}  // namespace
