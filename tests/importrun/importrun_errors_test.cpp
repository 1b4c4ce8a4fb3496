// Every way an import fails reaches the user as the message of its code, leaves no undo group
// open and adds nothing to the document.
#include <gmock/gmock.h>

#include <filesystem>

#include "VEMRO_import_c4d_Import.h"
#include "host_events.h"
#include "host_prompts.h"
#include "importrun_fixture.h"
#include "memory_testing.h"

namespace importtest {
namespace {

using ::testing::Contains;


constexpr host::Int32 kMaterialFailed = 10035;
constexpr host::Int32 kNewDocumentGadget = 11304;
constexpr host::Int32 kTextureFolderGadget = 12205;

struct FailureCase {
  const char* what;
  host::Int32 messageId;
};

class ImportFailure : public ImportTest {
 protected:
  // The import fails with exactly the message of id, no open undo group and an empty document.
  void ExpectFailure(bool result, host::Int32 messageId, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_FALSE(result);
    const std::string expected = PluginString(messageId);
    EXPECT_FALSE(expected.empty()) << "no string for " << messageId;
    EXPECT_EQ(MessageTexts(), FailureMessages(messageId));
    EXPECT_EQ(UndoStarts(), UndoEnds());
    EXPECT_EQ(FirstObject(doc_), nullptr);
  }

  // The import of file with the n-th allocation from the command on failing (0: none); what was
  // left of the countdown (0 once the failure happened).
  scenedoc::Int ImportFailingAt(const host::Filename& file, scenedoc::Int n, bool* result) {
    runtime_->Records() = host::HostRecords();
    runtime_->User().ChooseFile(file);
    scenedoc::SetMemoryFailureCountdown(n);
    *result = host::CallCommand(kImportCommand);
    const scenedoc::Int left = scenedoc::GetMemoryFailureCountdown();
    scenedoc::SetMemoryFailureCountdown(0);
    return left;
  }

  // The allocations of an undisturbed import (importFailingAt(n, &result), as ImportFailingAt),
  // after a first one that stores the settings the later ones read.
  template <typename ImportFailing>
  static scenedoc::Int CountAllocations(ImportFailing&& importFailingAt) {
    bool result = false;
    importFailingAt(0, &result);
    EXPECT_TRUE(result);
    constexpr scenedoc::Int kBudget = scenedoc::Int(1) << 40;
    const scenedoc::Int total = kBudget - importFailingAt(kBudget, &result);
    EXPECT_TRUE(result);
    return total;
  }
};

TEST_F(ImportFailure, BadFilesGiveTheirMessages) {
  const vemro_test::Bytes good = vemro_test::WriteScene(SmallBuilding());
  vemro_test::Bytes badMagic = good;
  badMagic[0] = 'X';
  vemro_test::Bytes truncated(good.begin(), good.begin() + good.size() / 2);
  const vemro_test::Bytes shortFile = {'V', 'M', 'R', 'X', 'B', 'I', 'N', 0, 1, 2};
  vemro_test::SceneFile noUvws = SmallBuilding();
  noUvws.uvws = vemro_test::SceneUvwList();

  struct Case {
    const char* what;
    vemro_test::Bytes bytes;
    host::Int32 messageId;
  };
  const Case cases[] = {
      {"version 2.00", WithVersion(good, 20000), 10006},
      {"version 2.01", WithVersion(good, 20001), 10006},
      {"version 2.05", WithVersion(good, 20005), 10006},
      {"version 2.06", WithVersion(good, 20006), 10006},
      {"unknown version", WithVersion(good, 20300), 10007},
      {"wrong magic", badMagic, 10008},
      {"shorter than the probe", shortFile, 10008},
      {"truncated", truncated, 10009},  // the trailer's counts are gone
      {"no UVW records", vemro_test::WriteScene(noUvws), 10014},
  };
  for (const Case& c : cases) {
    runtime_->Records() = host::HostRecords();
    const std::string path = Save("case.VEMRO", c.bytes);
    ExpectFailure(Import(path), c.messageId, c.what);
  }
}

TEST_F(ImportFailure, EveryCodeHasAMessage) {
  // File layer and reader codes through the table, the run's own codes as they are.
  const host::Int32 codes[] = {-1,    -2,    -3,    -4,    -5,    -6,    -7,    -8,    -100,
                               -102,  -103,  -104,  -105,  10002, 10003, 10004, 10005, 10006,
                               10007, 10008, 10009, 10011, 10012, 10013, 10014, 10015, 10022,
                               10025, 10043, 14001};
  for (host::Int32 code : codes) {
    const host::Int32 id = ImportErrorStringId(code);
    EXPECT_GT(id, 0) << code;
    EXPECT_FALSE(PluginString(id).empty()) << code;
  }
  EXPECT_EQ(ImportErrorStringId(-104), 10811);
  EXPECT_EQ(ImportErrorStringId(10008), 10008);
}

TEST_F(ImportFailure, RefusedFileOpensNoDialog) {
  vemro_test::Bytes bytes = vemro_test::WriteScene(SmallBuilding());
  bytes[3] = '?';
  ExpectFailure(Import(Save("fake.VEMRO", bytes)), 10008, "wrong magic");
  EXPECT_TRUE(runtime_->Records().dialogTitles.empty());
}

TEST_F(ImportFailure, MissingFileGivesTheOpenMessage) {
  ExpectFailure(Import(folder_ + "/missing.VEMRO"), ImportErrorStringId(-1), "missing file");
}

TEST_F(ImportFailure, CancelInEitherDialogIsShownAsCancel) {
  runtime_->User().CancelFile();
  ExpectFailure(host::CallCommand(kImportCommand), 14001, "file dialog");

  runtime_->Records() = host::HostRecords();
  runtime_->User().SetCancelDialogs(true);
  ExpectFailure(Import(Save("house.VEMRO", vemro_test::WriteScene(SmallBuilding()))), 14001,
                "settings dialog");
}

TEST_F(ImportFailure, EscWhileReadingStopsTheImport) {
  const std::string path = Save("house.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  runtime_->User().ChooseFile(host::Filename(host::FromUtf8(path)));
  runtime_->User().PressKey(host::KEY_ESC).Answer(host::MSGBOX_ANSWER_YES);
  const bool result = host::CallCommand(kImportCommand);
  EXPECT_FALSE(result);
  EXPECT_EQ(UndoStarts(), UndoEnds());
  EXPECT_EQ(FirstObject(doc_), nullptr);
  // The cancel question, then the message of the reader's break code.
  const std::vector<std::string> texts = MessageTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], PluginString(14000));
  EXPECT_EQ(texts[1], PluginString(ImportErrorStringId(-8)));
}

// A failed allocation anywhere in the import fails it with the out-of-memory message alone:
// never success with less, never another message (a dialog that could not be built is no cancel).
TEST_F(ImportFailure, AnyFailedAllocationGivesTheMemoryMessage) {
  const host::Filename file(host::FromUtf8(Save("house.VEMRO", vemro_test::WriteScene(SmallBuilding()))));
  const auto importFailingAt = [&](scenedoc::Int n, bool* result) { return ImportFailingAt(file, n, result); };
  const scenedoc::Int total = CountAllocations(importFailingAt);
  ASSERT_GT(total, 1000);
  bool result = false;
  // Sixty-one points spread over the whole run, its first and last allocation among them.
  for (scenedoc::Int k = 0; k <= 60; ++k) {
    const scenedoc::Int n = 1 + k * (total - 1) / 60;
    SCOPED_TRACE(n);
    ASSERT_EQ(importFailingAt(n, &result), 0);
    EXPECT_FALSE(result);
    EXPECT_EQ(MessageTexts(), FailureMessages(10005));
    EXPECT_EQ(UndoStarts(), UndoEnds());
  }
}

// A failed import takes back the folders it made and left empty: the texture folder and the
// parents it needed. A folder that was there before stays, and so does one that holds what the
// import wrote.
TEST_F(ImportFailure, FailedImportRemovesTheFoldersItMadeAndLeftEmpty) {
  namespace fs = std::filesystem;
  const std::string kept = folder_ + "/kept";
  const std::string made = kept + "/made";
  fs::create_directory(kept);
  const std::string textures = vemrotest::NativePath(made + "/tex");
  runtime_->User().PresetGadget(kTextureFolderGadget, host::FromUtf8(textures));
  // Internal materials name their texture as the scene does: one whose suffix alone is longer
  // than a file name may be cannot be written, and its material fails the import once the
  // folder is made.
  vemro_test::SceneFile scene = SmallBuilding();
  scene.materialMode = 2;
  const std::string tooLong = "b." + std::string(300, 'b');
  scene.textures[0].fileName = tooLong;
  for (vemro_test::SceneInternalShader& shader : scene.internalShaders)
    if (!shader.textureName.empty()) shader.textureName = tooLong;
  EXPECT_FALSE(Import(Save("long.VEMRO", vemro_test::WriteScene(scene))));
  EXPECT_EQ(MessageTexts(), FailureMessages(kMaterialFailed));
  EXPECT_THAT(Console(), Contains("Project texture path:" + textures));
  EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(fs::is_directory(kept));

  // The same import with a texture it can write, failing at its last allocation: the folders
  // hold the texture and stay.
  const host::Filename file(host::FromUtf8(Save("house.VEMRO", vemro_test::WriteScene(SmallBuilding()))));
  runtime_->User().PresetGadget(kNewDocumentGadget, host::String("on"));
  // Every run makes the folders anew, so all take the same allocations.
  const auto importFailingAt = [&](scenedoc::Int n, bool* result) {
    fs::remove_all(made);
    return ImportFailingAt(file, n, result);
  };
  const scenedoc::Int total = CountAllocations(importFailingAt);
  bool result = true;
  ASSERT_EQ(importFailingAt(total, &result), 0);
  EXPECT_FALSE(result);
  EXPECT_EQ(MessageTexts(), FailureMessages(10005));
  EXPECT_TRUE(fs::exists(made + "/tex/brick.bmp"));
}

}  // namespace
}  // namespace importtest
