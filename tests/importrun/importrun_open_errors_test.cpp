// File > Open of a bad scene file: the scene loader takes the file, the import it starts fails
// with the same message as the import command, nothing is added and the loader's new document
// does not stay behind.
#include <gmock/gmock.h>

#include "VEMRO_import_c4d_Direct.h"
#include "host_events.h"
#include "host_runtime_internal.h"
#include "importrun_fixture.h"

namespace importtest {
namespace {


struct BadFile {
  const char* what;
  vemro_test::Bytes bytes;
  host::Int32 messageId;
};

std::vector<BadFile> BadFiles() {
  const vemro_test::Bytes good = vemro_test::WriteScene(SmallBuilding());
  vemro_test::Bytes badMagic = good;
  badMagic[0] = 'X';
  return {
      {"version 2.00", WithVersion(good, 20000), 10006},
      {"version 2.01", WithVersion(good, 20001), 10006},
      {"version 2.05", WithVersion(good, 20005), 10006},
      {"version 2.06", WithVersion(good, 20006), 10006},
      {"unknown version", WithVersion(good, 20300), 10007},
      {"unknown number among the refused", WithVersion(good, 20003), 10007},
      {"unknown older version", WithVersion(good, 19000), 10007},
      {"wrong magic", badMagic, 10008},
      {"shorter than the probe", {'V', 'M', 'R', 'X', 'B', 'I', 'N', 0, 1, 2}, 10008},
      {"empty", {}, 10008},
      // Cut in half the file loses its trailer, whose counts are read first.
      {"truncated", vemro_test::Bytes(good.begin(), good.begin() + good.size() / 2), 10009},
  };
}

class OpenFailure : public ImportTest {
 protected:
  // The host's File > Open: the loader loads into a new document, the posted event runs the
  // import, then the plug-ins are asked to close what the load left behind.
  void Open(const std::string& path) {
    created_ = runtime_->NewDocument(false);
    {
      host::PluginScope scope(runtime_->Plugins().front().get());
      host::NodeData* data = CreateDirectMethod();
      auto* loader = static_cast<host::SceneLoaderData*>(data);
      ASSERT_NE(loader, nullptr);
      const host::Filename name(host::FromUtf8(path));
      EXPECT_TRUE(loader->Identify(nullptr, name, nullptr, 0));
      EXPECT_EQ(loader->Load(nullptr, name, created_, 0, nullptr), 0);
      host::FreePluginData(data);
    }
    host::SetActiveDocument(created_);
    runtime_->ProcessEvents();
    host::SendPluginMessage(kCloseLoaderDocument, nullptr);
  }

  int Documents() const {
    int n = 0;
    for (host::BaseDocument* d = host::GetFirstDocument(); d != nullptr; d = host::GetNextDocument(d)) {
      EXPECT_EQ(FirstObject(d), nullptr);
      ++n;
    }
    return n;
  }

  host::BaseDocument* created_ = nullptr;
};

TEST_F(OpenFailure, BadFilesGiveTheMessagesOfTheImportCommand) {
  for (const BadFile& c : BadFiles()) {
    SCOPED_TRACE(c.what);
    runtime_->Records() = host::HostRecords();
    Open(Save("case.VEMRO", c.bytes));
    const std::string expected = PluginString(c.messageId);
    ASSERT_FALSE(expected.empty()) << "no string for " << c.messageId;
    EXPECT_EQ(MessageTexts(), FailureMessages(c.messageId));
    EXPECT_EQ(UndoStarts(), UndoEnds());
    // Only the document open before File > Open is left, as active document and still empty.
    EXPECT_EQ(Documents(), 1);
    EXPECT_EQ(host::GetActiveDocument(), doc_);
    // The refused file reaches no dialog: neither settings nor instances.
    EXPECT_TRUE(runtime_->Records().dialogTitles.empty());
  }
}

}  // namespace
}  // namespace importtest
