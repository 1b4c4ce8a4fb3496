// A document load (--load) that runs out of memory fails as out of memory and leaves nothing
// behind, also when the document was read and only the host's list of documents cannot take it
// (under the sanitizers, a leak of the document and its scene hooks' nodes would be reported). The
// runner built with the allocation failure switch counts operator new from its first action, the
// load, and says how many lie before the next one; each of those fails in turn.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "c4d_basedocument.h"
#include "c4d_docsave.h"
#include "run_folders.h"
#include "run_program.h"

namespace {

using ::testing::HasSubstr;

constexpr const char* kLoadedDocument = "site.c4d";
constexpr const char* kSavedAfterLoad = "out.c4d";

vemrotest::ProgramRun LoadFailingAt(const vemrotest::RunFolders& folders, long point) {
  return vemrotest::RunProgram(VEMRO_HOST_FAULTS_RUNNER,
                               {"--home", folders.home, "--plugin", VEMRO_PLUGIN_DIR, "--load",
                                folders.scene + "/" + kLoadedDocument, "--save", folders.scene + "/" + kSavedAfterLoad},
                               {{"VEMRO_FAULT_KIND", "new"},
                                {"VEMRO_FAULT_FROM", "action"},
                                {"VEMRO_FAULT_AT", std::to_string(point)}},
                               vemrotest::Streams::Both, vemrotest::OutputWatch(), folders.work);
}

TEST(LoadOutOfMemory, AFailedAllocationOfTheLoadFailsItAndLeavesNothing) {
  const vemrotest::RunFolders folders = vemrotest::MakeRunFolders("vemro_load_oom_");
  {
    scenedoc::BaseDocument* doc = scenedoc::NewSceneDocument();
    ASSERT_NE(doc, nullptr);
    const std::string path = folders.scene + "/" + kLoadedDocument;
    const bool written = scenedoc::WriteSceneFile(doc, scenedoc::Filename(scenedoc::String(path.c_str())), 0);
    scenedoc::FreeSceneDocument(doc);
    ASSERT_TRUE(written);
  }
  const vemrotest::ProgramRun undisturbed = LoadFailingAt(folders, 0);
  ASSERT_EQ(undisturbed.status, 0) << undisturbed.out;
  static const std::string kActionBefore = "vemro-host-faults: action after ";
  const size_t at = undisturbed.out.find(kActionBefore);
  ASSERT_NE(at, std::string::npos) << undisturbed.out;
  const long load = std::atol(undisturbed.out.c_str() + at + kActionBefore.size());
  ASSERT_GE(load, 1) << "the load makes nothing of operator new\n" << undisturbed.out;

  for (long point = 1; point <= load; ++point) {
    SCOPED_TRACE(point);
    std::filesystem::remove(folders.scene + "/" + kSavedAfterLoad);
    const vemrotest::ProgramRun run = LoadFailingAt(folders, point);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_THAT(run.out, HasSubstr("failed: yes"));
    EXPECT_THAT(run.out, HasSubstr("vemro-host: out of memory in --load"));
    EXPECT_FALSE(std::filesystem::exists(folders.scene + "/" + kSavedAfterLoad));
    EXPECT_EQ(run.out.find("LeakSanitizer"), std::string::npos) << run.out;
  }
  vemrotest::RemoveTree(folders.top);
}

}  // namespace
