// A named preset made in the settings dialog of one vemro-host run is offered, and loads, in the
// next run with the same home: the presets live in the preferences file.
#include <gmock/gmock.h>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "c4d_docsave.h"
#include "c4d_pointobject.h"
#include "host_world.h"
#include "importrun_fixture.h"
#include "run_program.h"

namespace importtest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr host::Int32 kPresets = 11404;       // the preset combo
constexpr host::Int32 kNewPreset = 11408;     // button: a new preset from the gadgets
constexpr host::Int32 kSeparator = 12112;     // name separator gadget and preset key
constexpr host::Int32 kLastImport = 1002;
constexpr host::Int32 kFirstUserPreset = 1010;
constexpr host::Int32 kPresetName = 11401;
constexpr host::Int32 kPresetListed = 11403;

class PresetRestartTest : public ImportTest {
 protected:
  std::string Home() const { return folder_ + "/runner-home"; }

  // One vemro-host run importing scene_ with the given answers; its exit status and output.
  int Run(const std::string& answers, std::string* out,
          vemrotest::Streams streams = vemrotest::Streams::Both) const {
    const vemrotest::ProgramRun run = vemrotest::RunProgram(
        VEMRO_HOST_RUNNER,
        "--home '" + Home() + "' --plugin '" + VEMRO_PLUGIN_DIR + "' " + answers + " --import '" + scene_ + "'", {},
        streams);
    out->append(run.out);
    return run.status;
  }

  // The import presets as the preferences file of the runner's home holds them, read by a host
  // of this process. It ends before the next run, as its end writes the file again.
  host::BaseContainer StoredPresets() {
    runtime_.reset();
    host::HostOptions options;
    options.home = host::Filename(host::FromUtf8(Home()));
    host::HostRuntime reader(options);
    const host::BaseContainer* world = host::GetWorldPluginData(kImportCommand);
    return world != nullptr ? *world : host::BaseContainer();
  }

  static std::string Separator(const host::BaseContainer& world, host::Int32 preset) {
    const host::BaseContainer* bc = world.GetContainerInstance(preset);
    return bc != nullptr ? Utf8(bc->GetString(kSeparator)) : std::string("<no preset>");
  }

  // The preferences file of the runner's home; "<none>" when there is none.
  std::string StoredBytes() const {
    std::ifstream in(std::filesystem::u8path(Home() + "/prefs/world_plugins.prefs"), std::ios::binary);
    if (!in) return "<none>";
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  std::string scene_;
};

TEST_F(PresetRestartTest, NamedPresetMadeInOneRunLoadsInTheNext) {
  scene_ = Save("hall.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string newName = PluginString(14903);  // before the fixture's host goes
  ASSERT_FALSE(newName.empty());
  std::string out;
  // Run 1: the last import keeps "##".
  ASSERT_EQ(Run("--answer " + std::to_string(kSeparator) + "=##", &out), 0) << out;
  // Run 2: the dialog shows "##" again; a new preset takes it, then the import goes on with "%%".
  out.clear();
  ASSERT_EQ(Run("--answer " + std::to_string(kNewPreset) + "=1 --answer " +
                    std::to_string(kSeparator) + "=%%",
                &out),
            0)
      << out;
  {
    const host::BaseContainer world = StoredPresets();
    const host::BaseContainer* mine = world.GetContainerInstance(kFirstUserPreset);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(Utf8(mine->GetString(kPresetName)), newName);
    EXPECT_TRUE(mine->GetBool(kPresetListed));
    EXPECT_EQ(Separator(world, kFirstUserPreset), "##");
    EXPECT_EQ(Separator(world, kLastImport), "%%");
  }
  // Run 3, a fresh process: choosing the third combo entry (Defaults, Last import, the new one)
  // loads the stored preset, and the import confirms its values.
  out.clear();
  ASSERT_EQ(Run("--answer " + std::to_string(kPresets) + "=2", &out), 0) << out;
  const host::BaseContainer world = StoredPresets();
  EXPECT_EQ(Separator(world, kLastImport), "##");
  EXPECT_EQ(Separator(world, kFirstUserPreset), "##");
  EXPECT_EQ(Utf8(world.GetContainerInstance(kFirstUserPreset)->GetString(kPresetName)),
            newName);
}

// Answers act in the order given, as a person's clicks: a new preset takes the values answered
// before its button, not those answered after it.
TEST_F(PresetRestartTest, ANewPresetTakesTheAnswersGivenBeforeItsButton) {
  scene_ = Save("hall.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  constexpr host::Int32 kMaterialGroups = 12210;  // on by default
  const struct {
    const char* answers;
    bool presetGroups;
  } runs[] = {
      {"--answer 12210=off --answer 11408=on", false},
      {"--answer 11408=1 --answer 12210=off", true},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.answers);
    std::filesystem::remove_all(Home());
    std::string out;
    ASSERT_EQ(Run(run.answers, &out), 0) << out;
    const host::BaseContainer world = StoredPresets();
    const host::BaseContainer* mine = world.GetContainerInstance(kFirstUserPreset);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetBool(kMaterialGroups), run.presetGroups);
    const host::BaseContainer* last = world.GetContainerInstance(kLastImport);
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->GetBool(kMaterialGroups));
  }
}

// The scale 0 that an earlier version stored with the last import: the next plain run reads it as
// the field's range allows, says so once, and stores what it used.
TEST_F(PresetRestartTest, StoredScaleOutsideItsRangeIsHeldToIt) {
  scene_ = Save("hall.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  constexpr host::Int32 kScale = 12405;
  {
    runtime_.reset();
    host::HostOptions options;
    options.home = host::Filename(host::FromUtf8(Home()));
    host::HostRuntime writer(options);
    host::BaseContainer last;
    last.SetFloat(kScale, 0.0);
    host::BaseContainer world;
    world.SetContainer(kLastImport, last);
    host::SetWorldPluginData(kImportCommand, world, false);
  }  // its end writes the preferences file
  std::string out;
  ASSERT_EQ(Run("", &out), 0) << out;
  // A console line of its own (the run's last line names it again as the first warning).
  const std::string line = "\nWarning: Stored setting 12405 was 0, not within 0.0001 to 1000; 0.0001 is used\n";
  const size_t at = out.find(line);
  EXPECT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find(line, at + 1), std::string::npos) << out;
  const host::BaseContainer stored = StoredPresets();
  const host::BaseContainer* last = stored.GetContainerInstance(kLastImport);
  ASSERT_NE(last, nullptr);
  EXPECT_DOUBLE_EQ(last->GetFloat(kScale), 0.0001);
}

// The dialog keeps the last import's settings from run to run; a run says which of those it uses
// where they are not the defaults (angles in degrees), and not those a person answered anew. The
// preset combo's first entry, the defaults, starts an import from the defaults again.
TEST_F(PresetRestartTest, ARunSaysWhichStoredSettingsItUsesThatAreNotTheDefaults) {
  scene_ = Save("hall.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string said = "Stored settings of the last import in use where they differ from the defaults: ";
  const struct {
    const char* answers;
    const char* listed;  // null: no such line
  } runs[] = {
      {"--answer 12405=0.01 --answer 12505=0.0001 --answer 12101=on --answer 12371=45", nullptr},
      {"", "12405=0.01, 12101=on, 12371=45, 12505=0.0001"},
      {"--answer 12405=1 --answer 12101=off", "12371=45, 12505=0.0001"},
      {"--answer 11404=0", nullptr},
      {"", nullptr},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.answers);
    std::string out;
    ASSERT_EQ(Run(run.answers, &out), 0) << out;
    const size_t at = out.find(said);
    if (run.listed == nullptr) {
      EXPECT_EQ(at, std::string::npos) << out;
      continue;
    }
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.substr(at + said.size(), out.find('\n', at) - at - said.size()), run.listed);
    EXPECT_EQ(out.find(said, at + 1), std::string::npos) << out;
  }
}

// A setting stored by an earlier run changes every later import: standard error says which, once
// a run however many imports took them, with the answer that goes back to the defaults.
TEST_F(PresetRestartTest, StoredSettingsInUseAreToldOnStandardErrorWithTheWayBackToTheDefaults) {
  scene_ = Save("hall.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string other = Save("annex.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string said = "Stored settings of the last import in use where they differ from the defaults: ";
  const std::string told = "vemro-host: the import used settings an earlier import stored, where they differ from "
                           "the defaults: ";
  const std::string back = "; put --answer 11404=0 first: it goes back to the defaults\n";
  const struct {
    std::string answers;
    const char* listed;  // null: no such line
    size_t imports;      // the console lines that list them
  } runs[] = {
      {"--answer 12405=0.5", nullptr, 0},
      {"", "12405=0.5", 1},
      {"--open '" + other + "'", "12405=0.5", 2},
      {"--answer 11404=0", nullptr, 0},
      {"", nullptr, 0},
  };
  const auto count = [](const std::string& out, const std::string& line) {
    size_t n = 0;
    for (size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1)) ++n;
    return n;
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.answers);
    std::string out;
    ASSERT_EQ(Run(run.answers, &out), 0) << out;
    EXPECT_EQ(count(out, said), run.imports) << out;
    if (run.listed == nullptr) {
      EXPECT_EQ(out.find(told), std::string::npos) << out;
      continue;
    }
    EXPECT_THAT(out, HasSubstr("\n" + told + run.listed + back)) << out;
    EXPECT_EQ(count(out, told), 1u) << out;
    // Not among the console lines on standard output (a run like this one stores what it found).
    std::string output;
    ASSERT_EQ(Run(run.answers, &output, vemrotest::Streams::OutputOnly), 0) << output;
    EXPECT_THAT(output, HasSubstr(said + run.listed + "\n"));
    EXPECT_THAT(output, Not(HasSubstr(told))) << output;
  }
}

// The largest extent along an axis of an object's points in the document saved as file; 0 when
// it cannot be read.
double LargestExtent(const std::string& file) {
  host::BaseDocument* doc = scenedoc::LoadDocument(host::Filename(host::FromUtf8(file)), 3);
  if (doc == nullptr) return 0.0;
  double largest = 0.0;
  std::vector<const host::BaseObject*> left;
  for (auto* o = dynamic_cast<const host::BaseObject*>(doc->GetFirstObject()); o != nullptr; o = o->GetNext())
    left.push_back(o);
  while (!left.empty()) {
    const host::BaseObject* o = left.back();
    left.pop_back();
    for (const host::BaseObject* child = o->GetDown(); child != nullptr; child = child->GetNext()) left.push_back(child);
    const host::Int32 n = scenedoc::PointObject::GetPointCountOf(o);
    const host::Vector* points = scenedoc::PointObject::GetPointsOf(o);
    if (n <= 0 || points == nullptr) continue;
    host::Vector low = points[0], high = points[0];
    for (host::Int32 i = 1; i < n; ++i) {
      low = host::Vector(std::min(low.x, points[i].x), std::min(low.y, points[i].y), std::min(low.z, points[i].z));
      high = host::Vector(std::max(high.x, points[i].x), std::max(high.y, points[i].y), std::max(high.z, points[i].z));
    }
    largest = std::max({largest, high.x - low.x, high.y - low.y, high.z - low.z});
  }
  host::FreeDocument(doc);
  return largest;
}

// The answers act in their order: choosing a preset, or loading the one the combo shows (the last
// import's), sets every setting of the dialog again, so answers for them before it are undone.
// The run warns before anything runs, naming those (the import's target is no setting), and
// imports at the preset's values; answered first, the preset keeps the answers after it. Each run
// starts from a stored scale of 0.5.
TEST_F(PresetRestartTest, APresetChosenAfterAnswersIsWarnedAndChosenFirstKeepsThem) {
  scene_ = Save("hall.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string why = ": choosing a preset (entry 0: the defaults) or loading one sets every setting of the "
                          "dialog again; put ";
  const struct {
    const char* answers;
    std::string warned;  // empty: no warning
    double scale;
  } runs[] = {
      {"--answer 12405=0.25 --answer 12101=on --answer 11305=on --answer 11404=0",
       "--answer 11404=0 undoes the answers given before it, --answer 12405=0.25 and --answer 12101=on" + why +
           "--answer 11404=0 first\n",
       1.0},
      {"--answer 12405=0.25 --answer 11404=0",
       "--answer 11404=0 undoes the answer given before it, --answer 12405=0.25" + why + "--answer 11404=0 first\n",
       1.0},
      {"--answer 12405=0.25 --answer 11405=1",
       "--answer 11405=1 undoes the answer given before it, --answer 12405=0.25" + why + "--answer 11405=1 first\n",
       0.5},
      {"--answer 11404=0 --answer 12405=0.25", "", 0.25},
      {"--answer 11404=0", "", 1.0},
      {"", "", 0.5},
  };
  const size_t defaults = 4;
  std::vector<double> extents;
  for (const auto& run : runs) {
    SCOPED_TRACE(run.answers);
    std::string out;
    ASSERT_EQ(Run("--answer 12405=0.5", &out), 0) << out;
    const std::string saved = folder_ + "/hall-" + std::to_string(extents.size()) + ".c4d";
    const vemrotest::ProgramRun r = vemrotest::RunProgram(
        VEMRO_HOST_RUNNER, "--home '" + Home() + "' --plugin '" + VEMRO_PLUGIN_DIR + "' " + run.answers +
                               " --import '" + scene_ + "' --save '" + saved + "'");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string warning = "vemro-host: warning: ";
    if (run.warned.empty()) {
      EXPECT_THAT(r.out, Not(HasSubstr(warning))) << r.out;
    } else {
      EXPECT_THAT(r.out, HasSubstr(warning + run.warned)) << r.out;
      // Before the import.
      const size_t imported = r.out.find("File Opened from Plugins Menu");
      ASSERT_NE(imported, std::string::npos) << r.out;
      EXPECT_LT(r.out.find(warning), imported) << r.out;
      EXPECT_EQ(r.out.find(warning), r.out.rfind(warning)) << r.out;
    }
    extents.push_back(LargestExtent(saved));
    ASSERT_GT(extents.back(), 0.0) << saved;
  }
  // The defaults' scale is 1.
  for (size_t i = 0; i < extents.size(); ++i)
    EXPECT_NEAR(extents[i] / extents[defaults], runs[i].scale, 1e-9) << runs[i].answers;
}

// A run that ends with exit status 1 or 2 stores no settings of its own: in a fresh home it
// leaves no preferences file, after a run that stored some it leaves the file as it was.
TEST_F(PresetRestartTest, AFailedRunStoresNoSettingsOfItsOwn) {
  scene_ = Save("hall.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const struct {
    const char* answers;
    int status;
  } failing[] = {
      {"--answer 12405=0.01 --instance 'No such group=instance'", 1},
      {"--answer 12405=0.01 --answer 12371=500", 2},
  };
  for (const char* before : {"", "--answer 12505=0.0001"}) {
    std::string out;
    if (*before != '\0') {
      ASSERT_EQ(Run(before, &out), 0) << out;
    }
    const std::string stored = StoredBytes();
    for (const auto& run : failing) {
      SCOPED_TRACE(std::string(before) + " then " + run.answers);
      out.clear();
      ASSERT_EQ(Run(run.answers, &out), run.status) << out;
      EXPECT_TRUE(StoredBytes() == stored) << (*before == '\0' ? "a preferences file was made" : "the file changed");
    }
  }
}

// The preset combo lists only what the dialog fills it with as it opens ("Defaults", then the last
// import and the named presets): a position past that list is refused there, as the dialog's other
// refused answers are, and nothing is imported, saved or stored.
TEST_F(PresetRestartTest, APresetPastTheListIsRefusedWhenTheDialogShowsIt) {
  scene_ = Save("hall.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string saved = folder_ + "/hall.c4d";
  const auto runSaving = [&](const std::string& answer) {
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER, {"--home", Home(), "--plugin", VEMRO_PLUGIN_DIR, "--answer",
                                                     answer, "--import", scene_, "--save", saved});
  };
  const struct {
    const char* before;  // the run that fills the home first; null: a fresh home
    const char* answer;
    const char* listed;  // what the refusal offers
  } cases[] = {
      {nullptr, "11404=1", "0 \"Defaults\""},
      {nullptr, "11404=9", "0 \"Defaults\""},
      {"--answer 12505=0.0001", "11404=2", "0 \"Defaults\", 1 \"Last import\""},
      {"", "11404=-5", "0 \"Defaults\", 1 \"Last import\""},
      {"", "11404=1000000", "0 \"Defaults\", 1 \"Last import\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    std::filesystem::remove_all(Home());
    std::string out;
    if (c.before != nullptr) {
      ASSERT_EQ(Run(c.before, &out), 0) << out;
    }
    const std::string stored = StoredBytes();
    const vemrotest::ProgramRun run = runSaving(c.answer);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_THAT(run.out, ::testing::HasSubstr(std::string("--answer 11404: \"") + (c.answer + 6) +
                                              "\" is not one of the choices of gadget 11404: " + c.listed));
    EXPECT_THAT(run.out, ::testing::HasSubstr("The import was cancelled."));
    EXPECT_EQ(run.out.find("Total Run Time:"), std::string::npos) << "the import ran";
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_TRUE(StoredBytes() == stored) << "the stored settings changed";
  }
  // The entries the list has are still taken.
  std::string out;
  ASSERT_EQ(Run("--answer 12505=0.0001", &out), 0) << out;
  const vemrotest::ProgramRun last = runSaving("11404=1");
  EXPECT_EQ(last.status, 0) << last.out;
  EXPECT_TRUE(std::filesystem::exists(saved));
}

}  // namespace
}  // namespace importtest
