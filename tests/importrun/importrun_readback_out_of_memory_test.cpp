// The read-back of a saved document (--load DOC --tree --materials, as a person checks a save) with
// one allocation failed at a time in its listings: each listing is printed whole, as the undisturbed
// run prints it, or not at all, and a run that leaves one out fails as out of memory. A listing built
// on from a lost allocation would tell what the document does not hold: an object without its name,
// a tag kind by its number, a light's profile or a channel's texture without its file, a colour of
// zeros. The document is a 2.50 house opened and saved by the runner: lights, one with a photometric
// profile the scene embeds, materials with textures on their channels and the plug-in's own tags.
// The runner built with the allocation failure switch counts from the load on and says how many
// allocations lie before each later action; every kind the sweeps fail is failed in turn (the malloc
// family not under the sanitizers, alloc_fault_switch.cpp).
#include <gmock/gmock.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fault_runner_lines.h"
#include "importrun_fixture.h"
#include "run_folders.h"
#include "run_program.h"
#include "sanitized_build.h"
#include "sweep_points.h"

namespace {
namespace readback {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kScene = "house.VEMRO";
constexpr const char* kDocument = "house.c4d";

// A profile of three vertical angles in one plane.
constexpr char kProfile[] =
    "IESNA:LM-63-1995\r\n[LAMP] Hall\r\nTILT=NONE\r\n1 1000 1.0 3 1 1 2 -0.5 0 0\r\n1.0 1.0 60\r\n"
    "0 45 90\r\n0\r\n100 80 10\r\n";

// The listings of a run's output in order: each "Object tree:" or "Materials:" line (or their
// "empty" and "none" forms) with the lines below it, which begin with two blanks.
std::vector<std::vector<std::string>> Listings(const std::string& out) {
  std::vector<std::vector<std::string>> listings;
  bool within = false;
  for (const std::string& line : importtest::OutputLines(out)) {
    if (line == "Object tree:" || line == "Object tree: empty" || line == "Materials:" || line == "Materials: none") {
      listings.push_back({line});
      within = true;
    } else if (within && line.rfind("  ", 0) == 0) {
      listings.back().push_back(line);
    } else {
      within = false;
    }
  }
  return listings;
}

// The allocations the run counted in all, as the switch says at its exit; -1 when it did not.
long CountedInAll(const std::string& out) {
  static const std::string kKey = "vemro-host-faults: ";
  const size_t at = out.rfind(kKey);
  return at == std::string::npos ? -1 : std::atol(out.c_str() + at + kKey.size());
}

class ReadBackOutOfMemory : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (vemrotest::kSanitizedBuild && std::string(GetParam()) == "malloc") {
      GTEST_SKIP() << "the malloc family is not failed under the sanitizers";
    }
    folders_ = vemrotest::MakeRunFolders("vemro_readback_oom_");
    vemro_test::SceneFile file = importtest::SmallBuilding(20500);
    file.textures.push_back({"ies1", "Lamp.ies", vemro_test::Bytes(kProfile, kProfile + sizeof kProfile - 1)});
    vemro_test::SceneLight hall;
    hall.name = "Hall";
    hall.kindCode = 1;
    hall.fileValue = -1;
    hall.params = {vemro_test::TextParam("C4D_PHO_FILE", "Lamp.ies"), vemro_test::NumberParam("C4D_PHO_USEIES", 1.0)};
    file.lights.push_back(hall);
    ASSERT_TRUE(vemro_test::SaveBytes(folders_.scene + "/" + kScene, vemro_test::WriteScene(file)));
    const vemrotest::ProgramRun opened = vemrotest::RunProgram(
        VEMRO_HOST_FAULTS_RUNNER,
        {"--home", folders_.home, "--plugin", VEMRO_PLUGIN_DIR, "--open", folders_.scene + "/" + kScene, "--save",
         Document()},
        {{"SOURCE_DATE_EPOCH", "1700000000"}}, vemrotest::Streams::Both, vemrotest::OutputWatch(), folders_.work);
    ASSERT_EQ(opened.status, 0) << opened.out;
  }
  void TearDown() override {
    if (!folders_.top.empty()) vemrotest::RemoveTree(folders_.top);
  }

  std::string Document() const { return folders_.scene + "/" + kDocument; }

  // The read-back with the allocation at point (0: none) failed, counted from the load on; sites:
  // where the switch writes the site of each allocation (none when empty).
  vemrotest::ProgramRun ReadBackFailingAt(long point, const std::string& sites = "") const {
    std::vector<vemrotest::EnvChange> env{{"VEMRO_FAULT_KIND", GetParam()},
                                          {"VEMRO_FAULT_FROM", "action"},
                                          {"VEMRO_FAULT_AT", std::to_string(point)}};
    if (!sites.empty()) env.push_back({"VEMRO_FAULT_SITES", sites});
    return vemrotest::RunProgram(VEMRO_HOST_FAULTS_RUNNER,
                                 {"--home", folders_.home, "--plugin", VEMRO_PLUGIN_DIR, "--load", Document(),
                                  "--tree", "--materials"},
                                 env, vemrotest::Streams::Both, vemrotest::OutputWatch(), folders_.work);
  }

  vemrotest::RunFolders folders_;
};

TEST_P(ReadBackOutOfMemory, EachListingIsPrintedWholeOrNotAtAll) {
  const std::string sitesFile = folders_.top + "/sites";
  const vemrotest::ProgramRun undisturbed = ReadBackFailingAt(0, sitesFile);
  ASSERT_EQ(undisturbed.status, 0) << undisturbed.out;
  const std::vector<std::vector<std::string>> whole = Listings(undisturbed.out);
  ASSERT_EQ(whole.size(), 2u) << undisturbed.out;
  // What the document holds, as the scene gave it: the lamp's profile, the brick's texture and
  // colour, the plug-in's settings tag by its name.
  EXPECT_THAT(undisturbed.out, HasSubstr("\"Hall\" (Light Object)")) << undisturbed.out;
  EXPECT_THAT(undisturbed.out, HasSubstr("Lamp.ies\"\n")) << undisturbed.out;
  EXPECT_THAT(undisturbed.out, HasSubstr("; photometric file: \"")) << undisturbed.out;
  EXPECT_THAT(undisturbed.out, HasSubstr("tags: Vemro Settings")) << undisturbed.out;
  EXPECT_THAT(undisturbed.out, HasSubstr("colour: (0.7, 0.3, 0.2)\n    channel 0 texture: \"")) << undisturbed.out;
  EXPECT_THAT(undisturbed.out, HasSubstr("brick.bmp\"\n")) << undisturbed.out;

  // From the first allocation of --tree to the run's last.
  const long first = importtest::BeforeAction(undisturbed.out, 1) + 1;
  const long last = CountedInAll(undisturbed.out);
  ASSERT_GT(first, 1) << undisturbed.out;
  ASSERT_GT(last, first) << undisturbed.out;
  const std::vector<int> sites = vemrotest::sites::ReadSequence(sitesFile);
  ASSERT_EQ(static_cast<long>(sites.size()), last) << undisturbed.out;
  for (long point : vemrotest::SweepPoints(first, last, 200, 20, sites, 200)) {
    SCOPED_TRACE(std::string(GetParam()) + " " + std::to_string(point));
    const vemrotest::ProgramRun run = ReadBackFailingAt(point);
    const std::vector<std::vector<std::string>> listed = Listings(run.out);
    if (run.status == 0) {
      EXPECT_EQ(listed, whole) << run.out;
      continue;
    }
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr("failed: yes"));
    EXPECT_THAT(run.out, HasSubstr("vemro-host: out of memory")) << run.out;
    // The tree alone whole, where --materials lost the allocation; else none.
    ASSERT_LE(listed.size(), 1u) << run.out;
    if (!listed.empty()) {
      EXPECT_EQ(listed[0], whole[0]) << run.out;
    }
    EXPECT_THAT(importtest::OtherCausesTold(run.out, undisturbed.out), IsEmpty()) << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadBackOutOfMemory, ::testing::Values("hooks", "new", "malloc"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace readback
}  // namespace
