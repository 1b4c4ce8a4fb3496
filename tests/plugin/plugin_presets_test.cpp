// Presets of the import settings in world container 1027288: bookkeeping, loading and their
// life across a restart of the host.
#include <cmath>

#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "host_world.h"
#include "plugin_fixture.h"

namespace plugintest {
namespace {

using host::BaseContainer;
using host::Int32;
using host::String;

// Moves every preset option away from its default.
struct ChangeOption {
  // These overloads are picked by the option's type as cParameters::VisitOptions hands over each
  // key with its value. Inverting a flag changes it whatever its default is, so no list of
  // defaults is needed here.
  void operator()(Int32, host::Bool& v, host::Bool) const { v = !v; }
  // The whole numbers are combo box choices (0 to 1, 0 to 6, 0 to 9): another one of them.
  void operator()(Int32, Int32& v, Int32) const { v = v == 0 ? 1 : v - 1; }
  // Within every number field's range (angles of 0 to 90 degrees, lengths from 0.1).
  void operator()(Int32 key, host::Float64& v, host::Float64) const { v = key / 10000.0; }
  // Differs from the default separator "::", which the first save test reads back under key 12112.
  void operator()(Int32, String& v, const String&) const { v = String("--"); }
  void operator()(Int32, host::Filename& v, const host::Filename&) const {
    v = host::Filename(String("/textures/here"));
  }
};

// Lists the keys whose values differ between two records.
struct CompareOption {
  // The visitor is passed as a temporary, so it writes through a pointer to a list that outlives
  // it in Differences.
  std::vector<Int32>* differing;
  template <typename T>
  void operator()(Int32 key, T& a, const T& b) const {
    // Written as a negated equality so that a value that is not a number, which equals nothing,
    // counts as different.
    if (!(a == b)) differing->push_back(key);
  }
  // For file names this overload wins over the template, as a non-template function does when both
  // match equally well. The names are compared by their text.
  void operator()(Int32 key, host::Filename& a, const host::Filename& b) const {
    if (a.GetString() != b.GetString()) differing->push_back(key);
  }
};

// An empty result means that the two records agree in each visited option. Fields outside
// VisitOptions are not covered, which is why the tests check unitScale on its own.
std::vector<Int32> Differences(cParameters& a, const cParameters& b) {
  std::vector<Int32> keys;
  cParameters::VisitOptions(a, b, CompareOption{&keys});
  return keys;
}

// The same record is passed as both arguments, as ChangeOption ignores the second value. The
// result depends only on the defaults and the keys, so two calls give equal records and a fresh
// one can serve as the expected value. Option 12371, for example, becomes 1.2371 radians, about 71
// degrees, which loading does not hold back to a limit.
cParameters Changed() {
  cParameters p;
  cParameters::VisitOptions(p, p, ChangeOption());
  return p;
}

TEST_F(PluginTest, FirstSaveCreatesTheContainerWithItsBookkeeping) {
  StartEmpty();
  cParameters p;
  ASSERT_TRUE(p.SavePreset(PRESET_ID_DEFAULTS, false, String("Defaults")));
  const BaseContainer* world = host::GetWorldPluginData(vemro::WORLD_PRESETS);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(world->GetInt32(PRESET_KEY_COUNT), 1);
  EXPECT_EQ(world->GetInt32(PRESET_KEY_SELECTED), 1002);
  // The highest id starts at 1003 although only one preset has been stored, so the first id to be
  // counted as new is 1004 or above.
  EXPECT_EQ(world->GetInt32(PRESET_KEY_LAST_ID), 1003);
  const BaseContainer* preset = world->GetContainerInstance(PRESET_ID_DEFAULTS);
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(Utf8(preset->GetString(PRESET_KEY_NAME)), "Defaults");
  EXPECT_EQ(preset->GetInt32(PRESET_KEY_ID), PRESET_ID_DEFAULTS);
  // The fallback is true, so this fails if the key was never written and not only if it holds the
  // wrong value.
  EXPECT_FALSE(preset->GetBool(PRESET_KEY_LISTED, true));
  EXPECT_EQ(Utf8(preset->GetString(12112)), "::");
  EXPECT_EQ(Utf8(preset->GetFilename(12205).GetString()), "tex");
  // The phong angle is stored in radians; this is 30 degrees.
  EXPECT_DOUBLE_EQ(preset->GetFloat(12371), 0.5235987755982988);
}

// A save raises the count and the highest id only when its id is above the highest so far. From
// 1003, saving 1010 gives count 2 and highest 1010, and 1011 gives 3 and 1011; saving 1010 again
// is below 1011 and changes neither. The selected preset stays 1002 throughout. The cases share
// one container, so their order matters.
TEST_F(PluginTest, ListedSavesRaiseTheBookkeepingOnlyForNewIds) {
  struct Case {
    Int32 presetId;
    Int32 count, selected, lastId;
  };
  // The container starts with 1006 = 1, 1007 = 1002, 1008 = 1003.
  const Case cases[] = {
      {1002, 1, 1002, 1003},  // below the highest id: unchanged
      {1003, 1, 1002, 1003},  // equal: unchanged
      {1010, 2, 1002, 1010},  // a new id: counted
      {1011, 3, 1002, 1011},
      {1010, 3, 1002, 1011},  // saved again: unchanged
  };
  StartEmpty();
  cParameters p;
  ASSERT_TRUE(p.SavePreset(PRESET_ID_DEFAULTS, false, String("Defaults")));
  for (const Case& c : cases) {
    ASSERT_TRUE(p.SavePreset(c.presetId, true, String("p")));
    const BaseContainer* world = host::GetWorldPluginData(vemro::WORLD_PRESETS);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->GetInt32(PRESET_KEY_COUNT), c.count) << c.presetId;
    EXPECT_EQ(world->GetInt32(PRESET_KEY_SELECTED), c.selected) << c.presetId;
    EXPECT_EQ(world->GetInt32(PRESET_KEY_LAST_ID), c.lastId) << c.presetId;
    // The record that saved must hold the same highest id as the container.
    EXPECT_EQ(p.presetLastId, c.lastId);
    EXPECT_TRUE(world->GetContainerInstance(c.presetId)->GetBool(PRESET_KEY_LISTED));
  }
}

TEST_F(PluginTest, LoadRestoresEveryOptionAndResetsTheUnitScale) {
  StartEmpty();
  cParameters saved = Changed();
  // Guards the test itself: if nothing differed from the defaults, a load that restored nothing
  // would pass as well.
  ASSERT_FALSE(Differences(saved, cParameters()).empty());
  ASSERT_TRUE(saved.SavePreset(1010, true, String("mine")));

  cParameters loaded;
  // Set away from 1.0 so that the reset by LoadPreset can be seen.
  loaded.unitScale = 3.0;
  ASSERT_TRUE(loaded.LoadPreset(1010));
  EXPECT_EQ(Differences(loaded, saved), std::vector<Int32>());
  EXPECT_DOUBLE_EQ(loaded.unitScale, 1.0);
}

// LoadPreset returns false in two cases with different effects: without the world container the
// record keeps its values, while a container that lacks the preset sets each option back to its
// default. A caller cannot tell the two apart by the result.
TEST_F(PluginTest, LoadFallsBackToDefaults) {
  StartEmpty();
  cParameters changed = Changed();
  // Without the container: false and nothing changed.
  EXPECT_FALSE(changed.LoadPreset(1002));
  EXPECT_TRUE(Differences(changed, Changed()).empty());

  // A preset that lacks keys gives their defaults; an empty separator stays empty.
  BaseContainer world;
  BaseContainer partial;
  partial.SetString(12112, String());
  partial.SetBool(12603, false);
  world.SetContainer(1010, partial);
  host::SetWorldPluginData(vemro::WORLD_PRESETS, world, false);
  ASSERT_TRUE(changed.LoadPreset(1010));
  // Starts from the defaults and takes over only the two stored keys, 12112 for the separator and
  // 12603 for sorting. Since the loaded record was fully changed before, any option left untouched
  // by the load would show up as a difference.
  cParameters expected;
  expected.nameSeparator = String();
  expected.sortObjects = false;
  EXPECT_EQ(Differences(changed, expected), std::vector<Int32>());

  // A missing preset resets every option.
  changed = Changed();
  EXPECT_FALSE(changed.LoadPreset(1099));
  EXPECT_EQ(Differences(changed, cParameters()), std::vector<Int32>());
}

TEST_F(PluginTest, StoredNumbersOutsideTheirRangeAreHeldToItWithALineEach) {
  // One degree in radians. Angles are stored in radians but the warning gives them in degrees, so
  // a stored -0.01745 is reported as -1 degrees.
  const double degree = 0.017453292519943295;
  // Maps a stored key to the member it loads into. Key 12513 falls to the default branch, so a
  // case with a new key needs its own branch or it would read the wrong member.
  const auto field = [](const cParameters& p, Int32 key) {
    switch (key) {
      case 12405: return p.scale;
      case 12408: return p.unitLength;
      case 12381: return p.uvwScale;
      case 12371: return p.phongAngle;
      case 12505: return p.optimizeTolerance;
      default: return p.untriangulateAngle;
    }
  };
  const double nan = std::nan("");
  struct Stored {
    Int32 key;
    double stored;
    double loaded;
    const char* line;  // empty: none
  } const cases[] = {
      {12405, 0.0, 0.0001, "Warning: Stored setting 12405 was 0, not within 0.0001 to 1000; 0.0001 is used"},
      {12408, 5000.0, 1000.0, "Warning: Stored setting 12408 was 5000, not within 0.1 to 1000; 1000 is used"},
      {12381, 0.0005, 0.001, "Warning: Stored setting 12381 was 0.0005, not within 0.001 to 10000; 0.001 is used"},
      {12371, -1.0 * degree, 0.0,
       "Warning: Stored setting 12371 was -1 degrees, not within 0 to 180 degrees; 0 degrees is used"},
      {12505, 1e9, 10000.0, "Warning: Stored setting 12505 was 1e+09, not within 0 to 10000; 10000 is used"},
      // Not a number has no place in a range: the default.
      {12513, nan, 0.1 * degree,
       "Warning: Stored setting 12513 was nan degrees, not within 0 to 90 degrees; 0.1 degrees is used"},
      // The ends are within.
      {12505, 0.0, 0.0, ""},
      {12371, 180.0 * degree, 180.0 * degree, ""},
  };
  for (const Stored& c : cases) {
    SCOPED_TRACE(c.key);
    // A new start for each case, as the console lines gathered below must be those of this case
    // alone.
    StartEmpty();
    BaseContainer world;
    BaseContainer preset;
    // Only the tested key is stored. The other options are missing from the preset and take their
    // defaults, which must give no warning of their own.
    preset.SetFloat(c.key, c.stored);
    world.SetContainer(PRESET_ID_LAST_IMPORT, preset);
    host::SetWorldPluginData(vemro::WORLD_PRESETS, world, false);
    cParameters loaded;
    ASSERT_TRUE(loaded.LoadPreset(PRESET_ID_LAST_IMPORT));
    EXPECT_NEAR(field(loaded, c.key), c.loaded, 1e-12);
    std::vector<std::string> said;
    for (const std::string& line : Console())
      if (line.find("Stored setting") != std::string::npos) said.push_back(line);
    // Compares the whole list, so a second warning fails the case just as a missing one does. An
    // empty expected line stands for no warning at all.
    EXPECT_EQ(said, *c.line != '\0' ? std::vector<std::string>{c.line} : std::vector<std::string>());
  }
}

// The values must pass through the saved preferences: the second start ends the first host, and
// the new record is filled only from what the new host has read back. The container pointer is
// likewise fetched after the restart, as one from the first host would no longer be valid.
TEST_F(PluginTest, PresetsSurviveARestartOfTheHost) {
  StartEmpty();
  cParameters saved = Changed();
  ASSERT_TRUE(saved.SavePreset(PRESET_ID_LAST_IMPORT, true, String("Last import")));
  StartEmpty();  // the first host saves its preferences as it ends
  cParameters loaded;
  ASSERT_TRUE(loaded.LoadPreset(PRESET_ID_LAST_IMPORT));
  EXPECT_EQ(Differences(loaded, saved), std::vector<Int32>());
  const BaseContainer* world = host::GetWorldPluginData(vemro::WORLD_PRESETS);
  ASSERT_NE(world, nullptr);
  EXPECT_EQ(Utf8(world->GetContainerInstance(PRESET_ID_LAST_IMPORT)->GetString(PRESET_KEY_NAME)),
            "Last import");
}

}  // namespace
}  // namespace plugintest
