// Registration when memory runs out (reached through the allocation-failure hook): each creation
// logs its fatal message and hands back null, and the rows that follow are skipped.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "VEMRO_import_XmlMap.h"
#include "mapping_log_capture.h"
#include "tolvek_AllocFailure.h"

using namespace scenedoc;

namespace {

using Lines = std::vector<std::string>;

class AllocFailure : public ::testing::Test {
 protected:
  // The hook is shared by all tests, so it is disarmed here: a test that stops early at a failed
  // assertion must not leave an allocation failure waiting for the next one.
  ~AllocFailure() override { tolvek_FailAllocation(0); }
  LogCapture log;
};

// Each row builds a fresh database, prepares it, arms the hook and then provokes one failed
// creation. The calls that follow receive the null result and must cope with it, and the log must
// hold just the expected lines in order.
TEST_F(AllocFailure, CreationsLogTheirFatalMessageAndRowsAreSkipped) {
  struct Case {
    const char* what;
    // Allocations before the one that fails; a new table entry costs two (bucket array, entry).
    UInt32 nth;
    std::function<void(MappingDatabase&)> setUp;  // runs before the hook is armed
    std::function<void(MappingDatabase&)> run;    // the failing creation, then rows that use it
    Lines expected;
  };
  // Written by setUp and read by run through reference captures. They point into the database of
  // the current row, so a row may use only what its own setUp assigned; pointers from an earlier
  // row are dead.
  MatChannel* tra = nullptr;
  ShaderMap shaders;
  DefaultMap* presets = nullptr;
  EnumMap* enums = nullptr;
  MatChannelMap* channels = nullptr;
  const Case cases[] = {
      {"EnumMap", 1, nullptr,
       [](MappingDatabase& db) {
         EnumMap* map = db.CreateEnumMap("t_1");
         EXPECT_EQ(map, nullptr);
         // GetEnumValues passes the null map on as a null result, and AddEnumValue refuses that.
         // Neither logs, so the creation message stays the only line.
         EXPECT_FALSE(db.AddEnumValue(EnumMap::GetEnumValues(map, 101), String("Normal"), 0, GeData()));
         EXPECT_EQ(db.enumMaps.GetCount(), 0u);
       },
       {"Fatal: in EnumMap creation: t_1\n"}},
      {"MatChannelMap", 1, nullptr,
       [](MappingDatabase& db) {
         MatChannelMap* map = db.CreateMatChannelMap("t_1");
         EXPECT_EQ(map, nullptr);
         EXPECT_FALSE(db.AddMatParam(MatChannelMap::AddMatChannel(map, 0, String("ChCol")), String("State"), 1, 1,
                                     GeData(Int32(1))));
         EXPECT_EQ(db.matChannelMaps.GetCount(), 0u);
       },
       {"Fatal: in MatChannelMap creation: t_1\n"}},
      {"ShaderMapInt half", 1, nullptr,
       [](MappingDatabase& db) {
         // The intMap half is created first and fails; the strMap half is still made, because the
         // hook fires once. AddShader needs both halves and logs the missing one.
         ShaderMap map = db.CreateShaderMap("t_1");
         EXPECT_EQ(map.intMap, nullptr);
         EXPECT_NE(map.strMap, nullptr);
         EXPECT_FALSE(db.AddShaderParam(ShaderMap::AddShader(map, String("ShNoise"), 1016, 1012, 1), String("Seed"),
                                        1, 2, GeData(Int32(1))));
       },
       {"Fatal: in ShaderMap creation: t_1\n", "Fatal: Missing ShaderMapsInt:\n"}},
      {"ShaderMapStr half", 3, nullptr,
       [](MappingDatabase& db) {
         // The intMap half takes allocations 1 and 2, bucket array and entry, so the third is the
         // first one that the strMap half asks for.
         ShaderMap map = db.CreateShaderMap("t_1");
         EXPECT_NE(map.intMap, nullptr);
         EXPECT_EQ(map.strMap, nullptr);
         EXPECT_EQ(ShaderMap::AddShader(map, String("ShNoise"), 1016, 1012, 1), nullptr);
       },
       {"Fatal: in ShaderMap creation: t_1\n", "Fatal: Missing ShaderMapsStr:\n"}},
      {"DefaultMap", 1, nullptr,
       [](MappingDatabase& db) {
         DefaultMap* map = db.CreateDefaultMap(db.defaultMaps, "t_1");
         EXPECT_EQ(map, nullptr);
         EXPECT_FALSE(db.AddDefaultParam(db.AddDefaultValues(map, String("KnotOne"), 1001), String("PosX"),
                                         GeData(1.0)));
         EXPECT_NE(db.CreateDefaultMap(db.defaultMaps, "t_1"), nullptr) << "nothing half-made is left";
       },
       {"Fatal: in DefaultMap creation: t_1\n", "Error: Missing DefaultMap:\n",
        "Error: Cannot found ShaderRoot: PosX\n"}},
      {"EnumValueMap", 1, [&](MappingDatabase& db) { enums = db.CreateEnumMap("T_1"); },
       [&](MappingDatabase& db) {
         EnumValueMap* values = EnumMap::GetEnumValues(enums, 101);
         EXPECT_EQ(values, nullptr);
         EXPECT_FALSE(db.AddEnumValue(values, String("Normal"), 0, GeData("P")));
         EXPECT_EQ(enums->GetCount(), 0u);
       },
       {"Fatal: in EnumValueMap creation: 101\n"}},
      {"MatChannel", 1, [&](MappingDatabase& db) { channels = db.CreateMatChannelMap("T_1"); },
       [&](MappingDatabase& db) {
         MatChannel* channel = MatChannelMap::AddMatChannel(channels, 0, String("ChCol"));
         EXPECT_EQ(channel, nullptr);
         EXPECT_FALSE(db.AddMatParam(channel, String("State"), 1, 1, GeData(Int32(1))));
         EXPECT_EQ(channels->GetCount(), 0u);
       },
       {"Fatal: in MatChannel creation: ChCol\n"}},
      {"ShaderDef", 1, [&](MappingDatabase& db) { shaders = db.CreateShaderMap("T_1"); },
       [&](MappingDatabase& db) {
         EXPECT_FALSE(db.AddShaderParamNoDefault(ShaderMap::AddShader(shaders, String("ShNoise"), 1016, 1012, 1),
                                                 String("Texture"), 1, 1012));
         EXPECT_EQ(shaders.strMap->GetCount() + shaders.intMap->GetCount(), 0u);
       },
       {"Fatal: Cannot allocate ShaderMap: ShNoise\n"}},
      // After the definition: the name table's bucket array.
      {"ShaderMapStr entry", 2, [&](MappingDatabase& db) { shaders = db.CreateShaderMap("T_1"); },
       [&](MappingDatabase&) {
         // Allocation 1 is the definition and allocation 2 fails. Neither table lists the shader
         // then, so the second call below is a full new attempt and not a lookup of a leftover.
         EXPECT_EQ(ShaderMap::AddShader(shaders, String("ShNoise"), 1016, 1012, 1), nullptr);
         EXPECT_EQ(shaders.strMap->GetCount() + shaders.intMap->GetCount(), 0u);
         EXPECT_NE(ShaderMap::AddShader(shaders, String("ShNoise"), 1016, 1012, 1), nullptr) << "may be retried";
       },
       {"Fatal: in ShaderMapStr creation: ShNoise\n"}},
      // After the definition and its name entry: the kind table's bucket array. The name
      // table keeps (and later frees) the definition.
      {"ShaderMapInt entry", 4, [&](MappingDatabase& db) { shaders = db.CreateShaderMap("T_1"); },
       [&](MappingDatabase& db) {
         // Definition, bucket array and name entry use up allocations 1 to 3, so the fourth fails.
         // The tables now disagree: the name is listed, the kind is not, and the lookup by kind
         // logs the second expected line.
         EXPECT_EQ(ShaderMap::AddShader(shaders, String("ShNoise"), 1016, 1012, 1), nullptr);
         EXPECT_EQ(shaders.strMap->GetCount(), 1u);
         EXPECT_EQ(shaders.intMap->GetCount(), 0u);
         EXPECT_EQ(db.FindShaderByKind(String("T_1"), 1016), nullptr);
       },
       {"Fatal: in ShaderMapInt creation: ShNoise\n", "Error: Cannot find Shader ID: 1016\n"}},
      {"DefaultValues", 1,
       [&](MappingDatabase& db) {
         shaders = db.CreateShaderMap("T_1");
         db.AddShaderParam(ShaderMap::AddShader(shaders, String("Knot"), 1001, 0, 0), String("PosX"), 0, 3,
                           GeData(1.0));
         presets = db.CreateDefaultMap(db.defaultMaps, "T_1");
       },
       [&](MappingDatabase& db) {
         DefaultValues* preset = db.AddDefaultValues(presets, String("KnotOne"), 1001);
         EXPECT_EQ(preset, nullptr);
         // A null preset is refused with a log line of its own here, whereas
         // AddDefaultChannelParam in the next row refuses it silently.
         EXPECT_FALSE(db.AddDefaultParam(preset, String("PosX"), GeData(2.0)));
         EXPECT_EQ(presets->GetCount(), 0u);
       },
       {"Fatal: in DefaultValues creation: KnotOne\n", "Error: Cannot found ShaderRoot: PosX\n"}},
      {"DefaultChannelValues", 1,
       [&](MappingDatabase& db) {
         tra = MatChannelMap::AddMatChannel(db.CreateMatChannelMap("T_1"), 2, String("CHTRA"));
         db.AddMatParam(tra, String("Refraction"), 1005, 3, GeData(1.0));
         presets = db.CreateDefaultMap(db.defaultChannelMaps, "T_1");
       },
       [&](MappingDatabase& db) {
         DefaultChannelValues* preset = db.AddDefaultChannelValues(presets, String("Glass"), String("CHTRA"));
         EXPECT_EQ(preset, nullptr);
         EXPECT_FALSE(db.AddDefaultChannelParam(preset, String("Refraction"), GeData(1.5)));
         EXPECT_EQ(presets->GetCount(), 0u);
       },
       {"Fatal: in DefaultValues creation: Glass\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MappingDatabase db(1.0, MappingDatabase::Empty{});
    if (c.setUp) c.setUp(db);
    ASSERT_EQ(log.Take(), Lines{});
    // Armed only after the preparation, so that nth counts from the first allocation made by run.
    tolvek_FailAllocation(c.nth);
    c.run(db);
    EXPECT_EQ(tolvek_allocFailCountdown, 0u) << "the armed allocation was reached";
    EXPECT_EQ(log.Take(), c.expected);
  }
}

// A builder whose table cannot be created reports that once; its rows are then skipped quietly.
TEST_F(AllocFailure, BuilderWithoutItsTableSkipsItsRows) {
  MappingDatabase db(1.0, MappingDatabase::Empty{});
  // The builder's first allocation is for its table, so failing number 1 leaves it without one
  // from the start. One failure uses up the hook, which is why it is armed again before each
  // builder.
  tolvek_FailAllocation(1);
  db.BuildEnumMap_1_9();
  tolvek_FailAllocation(1);
  db.BuildMatChannelMap_1_9();
  EXPECT_EQ(log.Take(), (Lines{"Fatal: in EnumMap creation: 1_9\n", "Fatal: in MatChannelMap creation: 1_9\n"}));
  EXPECT_EQ(db.enumMaps.GetCount() + db.matChannelMaps.GetCount(), 0u);

  tolvek_FailAllocation(1);
  db.BuildShaderMap_1_9();
  Lines expected{"Fatal: in ShaderMap creation: 1_9\n"};
  // Only the intMap half is missing, so the builder's 103 shader rows each reach AddShader and log
  // once; with the creation message that makes 104 lines.
  expected.insert(expected.end(), 103, "Fatal: Missing ShaderMapsInt:\n");
  EXPECT_EQ(log.Take(), expected);
  ASSERT_NE(db.shaderMapsStr.Find(String("1_9")), nullptr);
  EXPECT_EQ(db.shaderMapsStr.Find(String("1_9"))->value.GetCount(), 0u);
}

// Wherever in a full build memory runs out, the build finishes and the database is torn down.
TEST_F(AllocFailure, FullBuildSurvivesAFailureAnywhere) {
  UInt32 total = 0;
  {
    // A counting run: the start value is too large to be reached, and each allocation lowers the
    // countdown by one, so the difference is the number of allocations in a full build. A
    // countdown left at 0xFFFFFFFF - 5000 would give a total of 5000.
    tolvek_FailAllocation(0xFFFFFFFFu);
    MappingDatabase db(1.0);
    total = 0xFFFFFFFFu - tolvek_allocFailCountdown;
    tolvek_FailAllocation(0);
  }
  // Also keeps the loop's step above zero: total / 40 is 0 for totals under 40, and the loop would
  // then not advance.
  ASSERT_GT(total, 1000u);
  // Samples about 40 evenly spread failure points: a total of 1200 gives a step of 30 and the
  // points 1, 31, 61 and on up to 1171.
  for (UInt32 nth = 1; nth <= total; nth += total / 40) {
    SCOPED_TRACE(nth);
    tolvek_FailAllocation(nth);
    MappingDatabase db(1.0);
    EXPECT_EQ(tolvek_allocFailCountdown, 0u);
    EXPECT_TRUE(db.HasVersion(1, 9));
    // Which messages appear depends on where the failure fell, so they are discarded unchecked.
    // The teardown at the end of each pass is part of the test.
    log.Take();
  }
}

}  // namespace
