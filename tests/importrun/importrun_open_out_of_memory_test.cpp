// File > Open of a scene and a save over an older document, as scripts/import runs them, with one
// allocation failed at a time in a chosen step: the run either ends as the undisturbed one does (the
// same document and textures) or fails as out of memory, the older document kept, no texture
// written under a name the undisturbed run does not write, and no line naming a cause the lost
// allocation made up (a file that cannot be read or written, a loader's error, a dialog's gadget or
// row, a duplicate or missing entry of the mapping tables, a texture missing, refused or not
// written). The scene is a 2.13 house whose two textures are named "🏠.png" and "_.png": read, the
// first loses its character beyond 16 bits and meets the second, so one is written numbered. The
// runner built with the allocation failure switch says how many allocations lie before each
// console line; the steps are the ranges between two of them. Under the sanitizers fewer points of
// the larger ranges are tried, and the malloc family is not failed (alloc_fault_switch.cpp).
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fault_runner_lines.h"
#include "importrun_fixture.h"
#include "importrun_older_document.h"
#include "run_folders.h"
#include "run_program.h"
#include "sanitized_build.h"
#include "sweep_points.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kHouseScene = "house.VEMRO";
constexpr const char* kHouseDocument = "house.c4d";
constexpr const char* kOpenOomPrefix = "vemro_open_oom_";

vemro_test::SceneFile OpenOomHouse() {
  vemro_test::SceneFile file = importtest::SmallBuilding(20013);
  const struct {
    size_t shader;
    const char* name;
    const char* bytes;
  } images[] = {{1, "\xF0\x9F\x8F\xA0.png", "brick image"}, {4, "_.png", "plaster image"}};
  file.textures.clear();
  for (const auto& image : images) {
    const std::string bytes = image.bytes;
    file.textures.push_back({"t" + std::to_string(image.shader), image.name, vemro_test::Bytes(bytes.begin(), bytes.end())});
    vemro_test::SceneInternalShader& shader = file.internalShaders.at(image.shader);
    shader.hasSurface = true;
    shader.textureName = image.name;
    shader.width = shader.height = 1.0;
  }
  return file;
}

std::string ReadOpenOomFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct OpenOutcome {
  vemrotest::ProgramRun run;
  std::string document;  // with the run's folder named as the undisturbed run's
  std::map<std::string, std::string> textures;  // by name, their bytes
  // The material library's file left in the home's temporary folder, as vemro-host --materials
  // lists it read back, the run's folder named as the undisturbed run's; empty when there is none.
  std::string materialFile;
};

// Textures by name, their bytes.
using TextureFiles = std::map<std::string, std::string>;

// What a run of the runner gave, its folders named as reference's; the scene, the older document,
// the texture folder (empty, or holding texturesBefore) and the home (none, or a copy of
// homeBefore) are put back first.
OpenOutcome OpenFailingAt(const vemrotest::RunFolders& own, const vemrotest::RunFolders& reference, const char* kind,
                     const char* from, long point, const std::vector<std::string>& answers,
                     const vemro_test::Bytes& scene, const TextureFiles& texturesBefore = {},
                     const std::string& homeBefore = "") {
  fs::remove_all(own.home);
  if (!homeBefore.empty()) fs::copy(homeBefore, own.home, fs::copy_options::recursive);
  fs::remove_all(own.scene + "/tex");
  if (!texturesBefore.empty()) fs::create_directory(own.scene + "/tex");
  for (const auto& texture : texturesBefore) {
    std::ofstream out(own.scene + "/tex/" + texture.first, std::ios::binary | std::ios::trunc);
    out << texture.second;
  }
  vemro_test::SaveBytes(own.scene + "/" + kHouseScene, scene);
  {
    std::ofstream older(own.scene + "/" + kHouseDocument, std::ios::binary | std::ios::trunc);
    older << importtest::OlderDocument();
  }
  std::vector<std::string> args{"--home", own.home, "--plugin", VEMRO_PLUGIN_DIR};
  args.insert(args.end(), answers.begin(), answers.end());
  for (const std::string& a : {std::string("--open"), own.scene + "/" + kHouseScene, std::string("--save"),
                               own.scene + "/" + kHouseDocument})
    args.push_back(a);
  OpenOutcome o;
  o.run = vemrotest::RunProgram(VEMRO_HOST_FAULTS_RUNNER, args,
                                {{"VEMRO_FAULT_KIND", kind},
                                 {"VEMRO_FAULT_FROM", from},
                                 {"VEMRO_FAULT_AT", std::to_string(point)},
                                 {"SOURCE_DATE_EPOCH", "1700000000"}},
                                vemrotest::Streams::Both, vemrotest::OutputWatch(), own.work);
  o.run.out = vemrotest::SameFolderAs(o.run.out, own.top, reference.top);
  o.document = vemrotest::SameFolderAs(ReadOpenOomFile(own.scene + "/" + kHouseDocument), own.top, reference.top);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(own.scene + "/tex", ec))
    o.textures[entry.path().filename().string()] = ReadOpenOomFile(entry.path());
  const std::string materials = own.home + "/temp/VemroTempFolder/house_Vemro_materials_v20.c4d";
  if (fs::exists(materials)) {
    const vemrotest::ProgramRun listed = vemrotest::RunProgram(
        VEMRO_HOST_RUNNER, {"--home", own.home, "--plugin", VEMRO_PLUGIN_DIR, "--load", materials, "--materials"});
    o.materialFile = vemrotest::SameFolderAs(listed.out, own.top, reference.top);
  }
  return o;
}

// Each point's outcome, a few runs at once, each worker in folders of its own.
std::vector<OpenOutcome> OpenFailingAtEach(const vemrotest::RunFolders& reference, const char* kind, const char* from,
                               const std::vector<long>& points, const std::vector<std::string>& answers,
                               const vemro_test::Bytes& scene, const TextureFiles& texturesBefore,
                               const std::string& homeBefore = "") {
  std::vector<OpenOutcome> outcomes(points.size());
  const unsigned workers = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w) {
    threads.emplace_back([&, w] {
      const vemrotest::RunFolders own = vemrotest::MakeRunFolders(kOpenOomPrefix);
      for (size_t i = w; i < points.size(); i += workers)
        outcomes[i] = OpenFailingAt(own, reference, kind, from, points[i], answers, scene, texturesBefore, homeBefore);
      vemrotest::RemoveTree(own.top);
    });
  }
  for (std::thread& t : threads) t.join();
  return outcomes;
}

void ExpectUndisturbedOrOutOfMemory(const OpenOutcome& o, const OpenOutcome& undisturbed) {
  if (o.run.status == 0) {
    EXPECT_TRUE(o.document == undisturbed.document) << "a run that succeeded saved another document\n" << o.run.out;
    EXPECT_EQ(o.textures, undisturbed.textures) << o.run.out;
    return;
  }
  EXPECT_EQ(o.run.status, 1) << o.run.out;
  EXPECT_THAT(o.run.out, ::testing::HasSubstr("failed: yes"));
  EXPECT_TRUE(o.run.out.find("vemro-host: out of memory") != std::string::npos ||
              o.run.out.find("Not enough memory for the import.") != std::string::npos ||
              o.run.out.find("Not enough memory to read the scene file.") != std::string::npos)
      << o.run.out;
  EXPECT_TRUE(o.document == importtest::OlderDocument()) << "the older document was replaced\n" << o.run.out;
  for (const auto& texture : o.textures) {
    const auto kept = undisturbed.textures.find(texture.first);
    EXPECT_TRUE(kept != undisturbed.textures.end() && kept->second == texture.second)
        << texture.first << " is no texture the undisturbed run writes under that name\n" << o.run.out;
  }
  EXPECT_THAT(importtest::OtherCausesTold(o.run.out, undisturbed.run.out), ::testing::IsEmpty()) << o.run.out;
}

class OpenOutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override { reference_ = vemrotest::MakeRunFolders(kOpenOomPrefix); }
  void TearDown() override { vemrotest::RemoveTree(reference_.top); }

  // The undisturbed run of that kind counted from there, its console lines with the allocations
  // before each.
  OpenOutcome Undisturbed(const char* kind, const char* from, const std::vector<std::string>& answers = {}) {
    OpenOutcome o = OpenFailingAt(reference_, reference_, kind, from, 0, answers, scene_, texturesBefore_, homeBefore_);
    EXPECT_EQ(o.run.status, 0) << o.run.out;
    lines_ = importtest::CountedLines(o.run.out);
    return o;
  }
  long Before(const std::string& text, bool lineAhead = false) const {
    return importtest::CountBefore(lines_, text, lineAhead);
  }
  // The count before the line after the first that begins with text.
  long AfterLine(const std::string& text) const {
    for (size_t i = 0; i + 1 < lines_.size(); ++i)
      if (lines_[i].second.rfind(text, 0) == 0) return lines_[i + 1].first;
    return -1;
  }
  void Sweep(const char* kind, const char* from, const std::vector<long>& points, const OpenOutcome& undisturbed,
             const std::vector<std::string>& answers = {}) {
    const std::vector<OpenOutcome> outcomes =
        OpenFailingAtEach(reference_, kind, from, points, answers, scene_, texturesBefore_, homeBefore_);
    for (size_t i = 0; i < outcomes.size(); ++i) {
      SCOPED_TRACE(std::string(kind) + " " + std::to_string(points[i]));
      ExpectUndisturbedOrOutOfMemory(outcomes[i], undisturbed);
    }
  }

  vemrotest::RunFolders reference_;
  vemro_test::Bytes scene_ = vemro_test::WriteScene(OpenOomHouse());
  // What the texture folder holds as each run starts: nothing, or an earlier import's textures.
  TextureFiles texturesBefore_;
  // What the home holds as each run starts (a copy of this folder): nothing when empty.
  std::string homeBefore_;
  std::vector<std::pair<long, std::string>> lines_;
};

// From the open's start to the import's first line: the file read and its loader found, the
// hand-over to an event (the world container, the event posted), the events run, and the host's
// record of the hidden import command it runs. With answers given, as scripts/import runs it: no
// gadget is blamed for a dialog that never opened.
TEST_F(OpenOutOfMemory, AFailedAllocationOfTheHandOverFailsTheOpenAsOutOfMemory) {
  const std::vector<std::string> answers{"--answer", "12105=on"};
  std::vector<const char*> kinds{"new"};
  if (!vemrotest::kSanitizedBuild) kinds.push_back("malloc");
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    const OpenOutcome undisturbed = Undisturbed(kind, "action", answers);
    const long end = Before("Binary file version");
    ASSERT_GT(end, 10) << undisturbed.run.out;
    Sweep(kind, "action", vemrotest::SweepPoints(1, end, 60, 20), undisturbed, answers);
  }
}

// From the line ahead of the scene's first to that line, every point: the events run, the hidden
// import command and the import's modules made. Modules made from less would tell of it as the
// import goes on: an import that fails for want of memory stopped short of its end, and prints no
// timing table. Nor does a run lose its whole import, textures written, to an allocation lost
// before it began that the import never needed: a run that fails here fails before the import
// runs.
TEST_F(OpenOutOfMemory, AFailedAllocationAsTheImportsModulesAreMadeStopsTheImportShortOfItsEnd) {
  for (const char* kind : {"hooks", "new"}) {
    SCOPED_TRACE(kind);
    const OpenOutcome undisturbed = Undisturbed(kind, "console");
    ASSERT_THAT(undisturbed.run.out, ::testing::HasSubstr("Total Run Time")) << undisturbed.run.out;
    const long begin = Before("Binary file version", true);
    const long end = Before("Binary file version");
    ASSERT_GT(begin, 0) << undisturbed.run.out;
    ASSERT_GT(end - begin, 5) << undisturbed.run.out;
    std::vector<long> points;
    for (long n = begin + 1; n <= end; ++n) points.push_back(n);
    const std::vector<OpenOutcome> outcomes = OpenFailingAtEach(reference_, kind, "console", points, {}, scene_, {});
    for (size_t i = 0; i < outcomes.size(); ++i) {
      SCOPED_TRACE(points[i]);
      ExpectUndisturbedOrOutOfMemory(outcomes[i], undisturbed);
      if (outcomes[i].run.status != 0) {
        EXPECT_THAT(outcomes[i].run.out, ::testing::Not(::testing::HasSubstr("Total Run Time")));
        EXPECT_THAT(outcomes[i].textures, ::testing::IsEmpty()) << outcomes[i].run.out;
      }
    }
  }
}

// The textures named and written: a name chosen while an allocation failed is none to write a
// texture under, and a texture not written for want of memory is not told as missing, refused or
// not written.
TEST_F(OpenOutOfMemory, AFailedAllocationWhileTexturesAreNamedAndWrittenWritesNoOtherName) {
  for (const char* kind : {"hooks", "new"}) {
    SCOPED_TRACE(kind);
    const OpenOutcome undisturbed = Undisturbed(kind, "console");
    ASSERT_EQ(undisturbed.textures.size(), 2u) << undisturbed.run.out;
    ASSERT_EQ(undisturbed.textures.count("_-2.png"), 1u) << undisturbed.run.out;
    const long begin = Before("Material Use texture: ");
    const long end = AfterLine("Warning: Texture written under another name");
    ASSERT_GT(begin, 0) << undisturbed.run.out;
    ASSERT_GT(end - begin, 5) << undisturbed.run.out;
    Sweep(kind, "console", vemrotest::SweepPoints(begin + 1, end, 200, 40), undisturbed);
  }
}

// The runner keeps the first warning the console receives, to quote at the end: an allocation lost
// as it is kept leaves no quote cut short.
TEST_F(OpenOutOfMemory, AFailedAllocationAsTheFirstWarningIsKeptCutsNoQuoteShort) {
  for (const char* kind : {"hooks", "new"}) {
    SCOPED_TRACE(kind);
    const OpenOutcome undisturbed = Undisturbed(kind, "console");
    const long begin = Before("Warning:");
    const long end = AfterLine("Warning:");
    ASSERT_GT(begin, 0) << undisturbed.run.out;
    ASSERT_GT(end, begin) << undisturbed.run.out;
    Sweep(kind, "console", vemrotest::SweepPoints(begin + 1, end, 200, 40), undisturbed);
  }
}

// The polygon objects made and named: a failed run adds no line but its failure, none left empty
// by a text the loss cut short.
TEST_F(OpenOutOfMemory, AFailedAllocationWhilePolygonObjectsAreNamedAddsNoOtherLine) {
  std::vector<const char*> kinds{"hooks"};
  if (!vemrotest::kSanitizedBuild) kinds.push_back("malloc");
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    const OpenOutcome undisturbed = Undisturbed(kind, "console");
    const long begin = Before("Polygon Name:", true);
    const long end = AfterLine("Polygon Name:");
    ASSERT_GT(begin, 0) << undisturbed.run.out;
    ASSERT_GT(end, begin) << undisturbed.run.out;
    const std::vector<long> points = vemrotest::SweepPoints(begin + 1, end, 120, 30);
    const std::vector<OpenOutcome> outcomes =
        OpenFailingAtEach(reference_, kind, "console", points, {}, scene_, texturesBefore_);
    // Each line with how often the undisturbed run prints it: a line printed once more is added.
    std::map<std::string, int> before;
    for (const std::string& line : importtest::OutputLines(undisturbed.run.out)) ++before[line];
    for (size_t i = 0; i < outcomes.size(); ++i) {
      SCOPED_TRACE(points[i]);
      ExpectUndisturbedOrOutOfMemory(outcomes[i], undisturbed);
      if (outcomes[i].run.status == 0) continue;
      std::map<std::string, int> printed;
      for (const std::string& line : importtest::OutputLines(outcomes[i].run.out)) {
        if (++printed[line] <= before[line] || line.rfind("vemro-host", 0) == 0 || line.rfind("[message] ", 0) == 0)
          continue;
        ADD_FAILURE() << "a line the undisturbed run does not print: \"" << line << "\"\n" << outcomes[i].run.out;
      }
    }
  }
}

// A second import over the textures the first wrote: a file compared with the scene's image while
// an allocation failed (its name cut short) is not told as another image than the scene's.
TEST_F(OpenOutOfMemory, AFailedAllocationOverTheScenesOwnTexturesTellsNoOtherImage) {
  {
    const OpenOutcome first = Undisturbed("hooks", "console");
    ASSERT_EQ(first.textures.size(), 2u) << first.run.out;
    texturesBefore_ = first.textures;
  }
  for (const char* kind : {"hooks", "new"}) {
    SCOPED_TRACE(kind);
    const OpenOutcome undisturbed = Undisturbed(kind, "console");
    EXPECT_EQ(undisturbed.textures, texturesBefore_) << undisturbed.run.out;
    EXPECT_THAT(undisturbed.run.out, ::testing::Not(::testing::HasSubstr("Warning: Texture file kept")));
    const long begin = Before("Material Use texture: ");
    const long end = AfterLine("Warning: Texture written under another name");
    ASSERT_GT(begin, 0) << undisturbed.run.out;
    ASSERT_GT(end - begin, 5) << undisturbed.run.out;
    Sweep(kind, "console", vemrotest::SweepPoints(begin + 1, end, 200, 40), undisturbed);
  }
}

// The settings dialog shows the last import's settings and, confirmed, tells those it keeps that
// are not the defaults: every point from the dialog shown to that line. A value read, copied or
// taken from a gadget short for want of memory is neither a stored setting told in use nor one
// left out: the line is the undisturbed run's, or it is not told.
TEST_F(OpenOutOfMemory, AFailedAllocationInTheSettingsDialogTellsNoOtherStoredSettings) {
  static const std::string kStored = "Stored settings of the last import in use";
  homeBefore_ = reference_.top + "/stored-home";
  ASSERT_TRUE(vemro_test::SaveBytes(reference_.scene + "/" + kHouseScene, scene_));
  const vemrotest::ProgramRun storing = vemrotest::RunProgram(
      VEMRO_HOST_RUNNER, {"--home", homeBefore_, "--plugin", VEMRO_PLUGIN_DIR, "--answer", "12112=~~", "--answer",
                          "12405=2", "--open", reference_.scene + "/" + kHouseScene});
  ASSERT_EQ(storing.status, 0) << storing.out;
  const OpenOutcome undisturbed = Undisturbed("hooks", "console");
  const std::vector<std::string> told = importtest::OutputLines(undisturbed.run.out);
  const auto kept =
      std::find_if(told.begin(), told.end(), [](const std::string& l) { return l.rfind(kStored, 0) == 0; });
  ASSERT_NE(kept, told.end()) << undisturbed.run.out;
  EXPECT_THAT(*kept, ::testing::EndsWith(": 12405=2, 12112=~~"));
  const long begin = Before("[dialog] Vemro importer for Cinema4D");
  const long end = Before(kStored);
  ASSERT_GT(begin, 0) << undisturbed.run.out;
  ASSERT_GT(end - begin, 10) << undisturbed.run.out;
  // Every point in a plain build, a spread of them under the sanitizers.
  const std::vector<long> points = vemrotest::SweepPoints(begin + 1, end, 400, 60);
  const std::vector<OpenOutcome> outcomes =
      OpenFailingAtEach(reference_, "hooks", "console", points, {}, scene_, texturesBefore_, homeBefore_);
  for (size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(points[i]);
    ExpectUndisturbedOrOutOfMemory(outcomes[i], undisturbed);
    for (const std::string& line : importtest::OutputLines(outcomes[i].run.out)) {
      if (line.rfind(kStored, 0) == 0) {
        EXPECT_EQ(line, *kept);
      }
    }
  }
}

const std::vector<std::string> kInstanceAnswers{"--answer", "12105=on", "--instance", "Ceiling lamp=instance"};

// The scene read: a texture's name or bytes read while an allocation failed are no texture to write.
TEST_F(OpenOutOfMemory, AFailedAllocationWhileTheSceneIsReadWritesNoTexture) {
  const OpenOutcome undisturbed = Undisturbed("hooks", "console");
  const long begin = Before("[status] Reading the scene file...");
  const long end = AfterLine("[status] Reading the scene file...");
  ASSERT_GT(begin, 0) << undisturbed.run.out;
  ASSERT_GT(end - begin, 10) << undisturbed.run.out;
  Sweep("hooks", "console", vemrotest::SweepPoints(begin + 1, end, 200, 40), undisturbed);
}

// The same over the sample building whose materials are made inside (material mode 2), its
// shader naming its texture without the suffix: a name the loss cut short as the scene was read
// finds no texture when the material seeks it, yet the scene holds it. Nothing is told missing:
// the import fails as out of memory.
TEST_F(OpenOutOfMemory, AFailedAllocationWhileTheSceneIsReadTellsNoTextureMissing) {
  vemro_test::SampleOptions options;
  options.polygons = 1;
  vemro_test::SceneFile sample = vemro_test::BuildSampleBuilding(options);
  sample.materialMode = 2;
  scene_ = vemro_test::WriteScene(sample);
  std::vector<const char*> kinds{"hooks"};
  if (!vemrotest::kSanitizedBuild) kinds.push_back("malloc");
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    const OpenOutcome undisturbed = Undisturbed(kind, "console");
    ASSERT_THAT(undisturbed.run.out, ::testing::HasSubstr("Material Use texture: brick")) << undisturbed.run.out;
    ASSERT_THAT(undisturbed.run.out, ::testing::Not(::testing::HasSubstr("Texture missing"))) << undisturbed.run.out;
    const long begin = Before("[status] Reading the scene file...");
    const long end = AfterLine("[status] Reading the scene file...");
    ASSERT_GT(begin, 0) << undisturbed.run.out;
    ASSERT_GT(end - begin, 10) << undisturbed.run.out;
    Sweep(kind, "console", vemrotest::SweepPoints(begin + 1, end, 200, 40), undisturbed);
  }
}

// The runner keeps two kinds of console line to tell again at the end, the stored settings an
// import used and why the C4D-engine material mode was not used: each is kept whole or not at
// all, every allocation from the line to the next failing in turn (a spread of them under the
// sanitizers). A run tells no such line the undisturbed run does not.
TEST_F(OpenOutOfMemory, AFailedAllocationAsALineToTellAgainIsKeptTellsNoneCutShort) {
  vemro_test::SampleOptions options;
  options.polygons = 1;
  const struct {
    const char* what;
    std::vector<std::string> storing;  // answers of an earlier import into the same home
    std::string sceneName;
    vemro_test::Bytes scene;
    std::string console;  // the line kept
    std::string told;     // how the runner's lines telling it again begin
  } cases[] = {
      {"stored settings", {"--answer", "12405=2"}, kHouseScene, scene_,
       "Stored settings of the last import in use", "vemro-host: the import used settings"},
      // The material file's name, the scene's and 24 bytes more, is longer than a file name.
      {"engine mode", {}, std::string(240, 'h') + ".VEMRO",
       vemro_test::WriteScene(vemro_test::BuildSampleBuilding(options)), "Warning: C4D Engine Material Mode not used",
       "vemro-host: warning: "},
  };
  const std::string stored = reference_.top + "/stored-home";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(stored);
    const std::string scene = reference_.scene + "/" + c.sceneName;
    ASSERT_TRUE(vemro_test::SaveBytes(scene, c.scene));
    if (!c.storing.empty()) {
      std::vector<std::string> args{"--home", stored, "--plugin", VEMRO_PLUGIN_DIR};
      args.insert(args.end(), c.storing.begin(), c.storing.end());
      args.insert(args.end(), {"--open", scene});
      const vemrotest::ProgramRun first = vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
      ASSERT_EQ(first.status, 0) << first.out;
    }
    const auto runAt = [&](long point) {
      fs::remove_all(reference_.home);
      fs::remove_all(reference_.scene + "/tex");
      if (fs::exists(stored)) fs::copy(stored, reference_.home, fs::copy_options::recursive);
      return vemrotest::RunProgram(VEMRO_HOST_FAULTS_RUNNER,
                                   {"--home", reference_.home, "--plugin", VEMRO_PLUGIN_DIR, "--open", scene},
                                   {{"VEMRO_FAULT_KIND", "hooks"},
                                    {"VEMRO_FAULT_FROM", "console"},
                                    {"VEMRO_FAULT_AT", std::to_string(point)}},
                                   vemrotest::Streams::Both, vemrotest::OutputWatch(), reference_.work);
    };
    const vemrotest::ProgramRun undisturbed = runAt(0);
    ASSERT_EQ(undisturbed.status, 0) << undisturbed.out;
    const std::vector<std::pair<long, std::string>> lines = importtest::CountedLines(undisturbed.out);
    long begin = -1, end = -1;
    for (size_t i = 0; i + 1 < lines.size() && begin < 0; ++i)
      if (lines[i].second.rfind(c.console, 0) == 0) begin = lines[i].first, end = lines[i + 1].first;
    ASSERT_GT(begin, 0) << undisturbed.out;
    ASSERT_GT(end, begin) << undisturbed.out;
    const std::vector<std::string> told = importtest::OutputLines(undisturbed.out);
    for (const long point : vemrotest::SweepPoints(begin + 1, end, 400, 40)) {
      SCOPED_TRACE(point);
      const vemrotest::ProgramRun run = runAt(point);
      for (const std::string& line : importtest::OutputLines(run.out)) {
        if (line.rfind(c.told, 0) == 0) {
          EXPECT_NE(std::find(told.begin(), told.end(), line), told.end()) << line << "\n" << run.out;
        }
      }
    }
  }
}

// The mapping tables registered: what a lost allocation leaves out of them is no duplicate or
// missing entry.
TEST_F(OpenOutOfMemory, AFailedAllocationOfTheMappingTablesTellsNoDuplicateOrMissingEntry) {
  const std::vector<std::string>& answers = kInstanceAnswers;
  const OpenOutcome undisturbed = Undisturbed("new", "console", answers);
  const long begin = Before("       Xml Mapper");
  const long end = Before("[dialog] Instances");
  ASSERT_GT(begin, 0) << undisturbed.run.out;
  ASSERT_GT(end - begin, 50) << undisturbed.run.out;
  Sweep("new", "console", vemrotest::SweepPoints(begin + 1, end, 60, 16), undisturbed, answers);
}

// The instance groups gathered and their dialog made, a row of it answered: a group or a name the
// loss left out is no row the answer names in vain.
TEST_F(OpenOutOfMemory, AFailedAllocationOfTheInstanceGroupsBlamesNoRowAnswered) {
  const OpenOutcome undisturbed = Undisturbed("hooks", "console", kInstanceAnswers);
  const long end = Before("[dialog] Instances");
  ASSERT_GT(end, 100) << undisturbed.run.out;
  Sweep("hooks", "console", vemrotest::SweepPoints(end - 99, end, 100, 25), undisturbed, kInstanceAnswers);
}

// A 2.50 scene asking for the material library's materials (material mode 3): a library not found
// or not loaded, or its file's lock not had, once an allocation failed is not told so; and the
// mapping says nothing of parameters read short while the scene was read.
TEST_F(OpenOutOfMemory, AFailedAllocationOnTheWayToTheMaterialLibraryTellsNoOtherCause) {
  vemro_test::SceneFile file = importtest::SmallBuilding(20500);
  file.materialMode = 3;
  scene_ = vemro_test::WriteScene(file);
  {
    SCOPED_TRACE("the library found and loaded");
    const OpenOutcome undisturbed = Undisturbed("new", "console");
    const long begin = Before("Dll path: ", true);
    const long end = Before("Dylib loaded: ");
    ASSERT_GT(begin, 0) << undisturbed.run.out;
    ASSERT_GT(end - begin, 5) << undisturbed.run.out;
    Sweep("new", "console", vemrotest::SweepPoints(begin - 99, end, 120, 12), undisturbed);
  }
  const OpenOutcome undisturbed = Undisturbed("hooks", "console");
  {
    SCOPED_TRACE("the scene read");
    const long begin = Before("[status] Reading the scene file...");
    const long end = AfterLine("[status] Reading the scene file...");
    ASSERT_GT(end - begin, 10) << undisturbed.run.out;
    Sweep("hooks", "console", vemrotest::SweepPoints(begin + 1, end, 150, 16), undisturbed);
  }
  // A material copied out of the library's file for want of memory is neither missing from it
  // nor a reason to build the material inside.
  SCOPED_TRACE("the library's materials taken");
  const long begin = Before("[status] Creating polygon objects...");
  const long end = Before("[status] Creating cameras...");
  ASSERT_GT(end - begin, 10) << undisturbed.run.out;
  Sweep("hooks", "console", vemrotest::SweepPoints(begin + 1, end, 150, 16), undisturbed);
}

// The material library given the texture folder and the material file's path: a text of them
// that a lost allocation left short is given to no library, so the material file a failed run
// leaves in the temporary folder names its textures where the undisturbed run's does, or the run
// leaves none.
TEST_F(OpenOutOfMemory, AFailedAllocationAsTheLibraryIsGivenItsPathsLeavesNoMaterialFileMadeFromLess) {
  vemro_test::SceneFile file = importtest::SmallBuilding(20500);
  file.materialMode = 3;
  scene_ = vemro_test::WriteScene(file);
  const OpenOutcome undisturbed = Undisturbed("hooks", "console");
  ASSERT_THAT(undisturbed.materialFile, ::testing::HasSubstr("brick.bmp")) << undisturbed.materialFile;
  const long begin = Before("Dylib loaded: ");
  ASSERT_GT(begin, 0) << undisturbed.run.out;
  std::vector<long> points;
  for (long n = begin + 1; n <= begin + 24; ++n) points.push_back(n);
  const std::vector<OpenOutcome> outcomes =
      OpenFailingAtEach(reference_, "hooks", "console", points, {}, scene_, texturesBefore_);
  for (size_t i = 0; i < outcomes.size(); ++i) {
    SCOPED_TRACE(points[i]);
    ExpectUndisturbedOrOutOfMemory(outcomes[i], undisturbed);
    if (!outcomes[i].materialFile.empty()) {
      EXPECT_EQ(outcomes[i].materialFile, undisturbed.materialFile) << outcomes[i].run.out;
    }
  }
}

// The save: a write that lost an allocation is told as out of memory, not as a file that cannot
// be written for a reason the loss made up.
TEST_F(OpenOutOfMemory, AFailedAllocationOfTheSaveIsToldAsOutOfMemoryAlone) {
  std::vector<const char*> kinds{"new"};
  if (!vemrotest::kSanitizedBuild) kinds.push_back("malloc");
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    const OpenOutcome undisturbed = Undisturbed(kind, "save-write");
    static const std::string kCounted = "vemro-host-faults: ";
    const size_t at = undisturbed.run.out.rfind(" allocations, failed: no");
    ASSERT_NE(at, std::string::npos) << undisturbed.run.out;
    const size_t start = undisturbed.run.out.rfind(kCounted, at) + kCounted.size();
    const long end = std::atol(undisturbed.run.out.c_str() + start);
    ASSERT_GT(end, 5) << undisturbed.run.out;
    Sweep(kind, "save-write", vemrotest::SweepPoints(1, end, 60, 20), undisturbed);
  }
}

}  // namespace
