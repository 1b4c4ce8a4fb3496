// File > Open of a scene file: the import runs in direct mode into the document chosen from the
// hand-over, and the host's new document is closed only while it is empty.
#include <gmock/gmock.h>

#include "VEMRO_import_c4d_Direct.h"
#include "host_events.h"
#include "host_runtime_internal.h"
#include "importrun_fixture.h"

namespace importtest {
namespace {

constexpr host::Int32 kKeepNewDocumentFlag = 32;

class DirectImportTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    path_ = Save("plan.VEMRO", vemro_test::WriteScene(SmallBuilding()));
    created_ = runtime_->NewDocument(false);
  }

  // What the host does for File > Open: the loader loads into its new document, the posted event
  // is delivered, then the host asks the plug-ins to close what the load left behind.
  void Open(host::Int32 flags) {
    Load(flags);
    Deliver();
  }
  void Load(host::Int32 flags) {
    {
      host::PluginScope scope(runtime_->Plugins().front().get());
      host::NodeData* data = CreateDirectMethod();
      auto* loader = static_cast<host::SceneLoaderData*>(data);
      ASSERT_NE(loader, nullptr);
      const host::Filename name(host::FromUtf8(path_));
      EXPECT_TRUE(loader->Identify(nullptr, name, nullptr, 0));
      EXPECT_EQ(loader->Load(nullptr, name, created_, flags, nullptr), 0);
      host::FreePluginData(data);
    }
    host::SetActiveDocument(created_);
  }
  void Deliver() {
    runtime_->ProcessEvents();
    closed_ = host::SendPluginMessage(kCloseLoaderDocument, nullptr);
  }

  bool Listed(host::BaseDocument* doc) const {
    for (host::BaseDocument* d = host::GetFirstDocument(); d != nullptr; d = host::GetNextDocument(d))
      if (d == doc) return true;
    return false;
  }

  std::string path_;
  host::BaseDocument* created_ = nullptr;
  bool closed_ = false;
};

TEST_F(DirectImportTest, ImportsIntoTheEarlierDocumentAndDropsTheNewOne) {
  Open(0);
  EXPECT_TRUE(MessageTexts().empty()) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(host::GetActiveDocument(), doc_);
  ASSERT_NE(FirstObject(doc_), nullptr);
  EXPECT_EQ(Utf8(FirstObject(doc_)->GetName()), "plan");
  EXPECT_FALSE(Listed(created_));
  EXPECT_FALSE(closed_);
  // No file dialog in direct mode: only the settings and instance dialogs showed.
  EXPECT_EQ(runtime_->Records().dialogTitles.size(), 2u);
}

TEST_F(DirectImportTest, KeepFlagImportsIntoTheNewDocumentWhichThenStaysOpen) {
  Open(kKeepNewDocumentFlag);
  EXPECT_TRUE(MessageTexts().empty()) << ::testing::PrintToString(MessageTexts());
  EXPECT_EQ(FirstObject(doc_), nullptr);
  ASSERT_TRUE(Listed(created_));
  ASSERT_NE(FirstObject(created_), nullptr);
  EXPECT_EQ(Utf8(FirstObject(created_)->GetName()), "plan");
  // The close message leaves a document that holds the import.
  EXPECT_FALSE(closed_);
  EXPECT_TRUE(Listed(created_));
}

TEST_F(DirectImportTest, ClosedEarlierDocumentGivesAFreshTarget) {
  Load(0);
  // The user closes the earlier document before the import runs.
  host::KillDocument(doc_);
  doc_ = nullptr;
  // Marked by name: once closed, its address may be handed to the next document.
  created_->SetDocumentName(host::Filename(host::FromUtf8("opened-by-file-menu")));
  Deliver();
  host::BaseDocument* target = host::GetActiveDocument();
  ASSERT_NE(target, nullptr);
  EXPECT_NE(Utf8(target->GetDocumentName().GetString()), "opened-by-file-menu");
  ASSERT_NE(FirstObject(target), nullptr);
  EXPECT_EQ(Utf8(FirstObject(target)->GetName()), "plan");
}

}  // namespace
}  // namespace importtest
