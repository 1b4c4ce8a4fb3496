// File > Open of a scene file: the scene loader's hand-over, the hidden import command it leads
// to, and the closing of the document the host made for the load.
#include "VEMRO_import_c4d_Direct.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_Plugin.h"
#include "c4d_basedocument.h"
#include "host_documents.h"
#include "host_events.h"
#include "host_world.h"
#include "plugin_fixture.h"

namespace plugintest {
namespace {

using host::BaseContainer;
using host::BaseDocument;
using host::Int32;
using host::String;

constexpr Int32 kKeepNewDocumentFlag = 32;

class DirectLoadTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    Start();
    before_ = NewDocument();
    created_ = NewDocument();
    host::SetActiveDocument(before_);
  }

  static BaseDocument* NewDocument() {
    BaseDocument* doc = scenedoc::NewSceneDocument();
    host::InsertBaseDocument(doc);
    return doc;
  }

  // File > Open as the host does it: the loader loads into the new document, then the host
  // delivers the posted events.
  void Open(const char* file, Int32 flags) {
    host::PluginScope scope(Plugin());
    struct PayloadFree {
      void operator()(host::NodeData* d) const { host::FreePluginData(d); }
    };
    std::unique_ptr<host::NodeData, PayloadFree> data(CreateDirectMethod());
    auto* loader = static_cast<host::SceneLoaderData*>(data.get());
    ASSERT_TRUE(loader->Identify(nullptr, host::Filename(String(file)), nullptr, 0));
    EXPECT_EQ(loader->Load(nullptr, host::Filename(String(file)), created_, flags, nullptr), 0);
    runtime_->ProcessEvents();
  }

  // Runs of the hidden import: the files named here do not exist, so each run ends with the
  // open-failure message.
  Int32 ImportRuns() const {
    Int32 n = 0;
    for (const auto& box : runtime_->Records().messageBoxes)
      n += Utf8(box.text) == "The scene file could not be opened.";
    return n;
  }

  BaseDocument* before_ = nullptr;
  BaseDocument* created_ = nullptr;
};

TEST_F(DirectLoadTest, IdentifiesScenesBySuffixOnly) {
  host::PluginScope scope(Plugin());
  cDirectMethod loader;
  const char magic[] = "VMRXBIN";
  EXPECT_TRUE(loader.Identify(nullptr, host::Filename(String("/a/b.VEMRO")), nullptr, 0));
  EXPECT_FALSE(loader.Identify(nullptr, host::Filename(String("/a/b.c4d")),
                               reinterpret_cast<const host::UChar*>(magic), 7));
}

TEST_F(DirectLoadTest, HandOverRunsTheHiddenImportOnceAndClosesTheNewDocument) {
  Open("/models/house.VEMRO", 0);
  const BaseContainer* bc = host::GetWorldPluginData(vemro::WORLD_DIRECT_LOAD);
  ASSERT_NE(bc, nullptr);
  EXPECT_EQ(Utf8(bc->GetFilename(1000).GetString()), "/models/house.VEMRO");
  EXPECT_FALSE(bc->GetBool(1003, true));

  const std::vector<std::string> console = Console();
  const std::vector<std::string> tail = {"=====================================",
                                         "File Opened from File Menu: /models/house.VEMRO",
                                         "=====================================",
                                         "Not Found BaseContainer: Direct Loader",
                                         "====================================="};
  ASSERT_GE(console.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(console.end() - tail.size(), console.end()), tail);
  // One run of the hidden command, asked of the host, into the document that was active before;
  // the host's new document is gone.
  EXPECT_EQ(ImportRuns(), 1);
  EXPECT_EQ(runtime_->Records().commandsRun, std::vector<Int32>{vemro::ID_IMPORT_HIDDEN});
  EXPECT_EQ(host::GetActiveDocument(), before_);
  EXPECT_FALSE(IsDocumentInList(created_));
  // Nothing left to close afterwards.
  host::PluginScope scope(Plugin());
  EXPECT_FALSE(VemroPluginMessage(vemro::MSG_CLOSE_DIRECT_DOCUMENT, nullptr));
}

TEST_F(DirectLoadTest, KeepFlagImportsIntoTheNewDocumentAndClosesItLater) {
  host::SetActiveDocument(created_);
  Open("/models/house.VEMRO", kKeepNewDocumentFlag);
  EXPECT_TRUE(host::GetWorldPluginData(vemro::WORLD_DIRECT_LOAD)->GetBool(1003));
  EXPECT_EQ(ImportRuns(), 1);
  EXPECT_TRUE(IsDocumentInList(created_));
  host::PluginScope scope(Plugin());
  EXPECT_TRUE(VemroPluginMessage(vemro::MSG_CLOSE_DIRECT_DOCUMENT, nullptr));
  EXPECT_FALSE(IsDocumentInList(created_));
  EXPECT_TRUE(IsDocumentInList(before_));
}

TEST_F(DirectLoadTest, ClosedEarlierDocumentGivesAFreshTarget) {
  {
    host::PluginScope scope(Plugin());
    cDirectMethod loader;
    loader.Load(nullptr, host::Filename(String("/m.VEMRO")), created_, 0, nullptr);
  }
  host::KillDocument(before_);
  host::PluginScope scope(Plugin());
  BaseDocument* target = GetDirectLoadDocument(true);
  ASSERT_NE(target, nullptr);
  EXPECT_NE(target, created_);
  EXPECT_EQ(host::GetActiveDocument(), target);
  EXPECT_TRUE(IsDocumentInList(target));
  EXPECT_FALSE(IsDocumentInList(created_));
}

TEST_F(DirectLoadTest, NothingHappensWithoutAHandOver) {
  host::PluginScope scope(Plugin());
  EXPECT_EQ(GetDirectLoadDocument(true), nullptr);
  EXPECT_FALSE(VemroPluginMessage(vemro::MSG_RUN_HIDDEN_IMPORT, nullptr));
  EXPECT_FALSE(VemroPluginMessage(vemro::MSG_CLOSE_DIRECT_DOCUMENT, nullptr));
  EXPECT_FALSE(IsDocumentInList(nullptr));
  EXPECT_EQ(ImportRuns(), 0);
  // Other core events do nothing.
  host::SpecialEventAdd(4242);
  runtime_->ProcessEvents();
  EXPECT_EQ(ImportRuns(), 0);
}

}  // namespace
}  // namespace plugintest
