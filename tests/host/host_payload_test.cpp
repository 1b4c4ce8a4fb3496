// Plug-in payloads cross from the host to the library: the library frees a node's payload through
// its memory hooks, so every payload the host hands over must come from them too, and must be
// released by the host the same way when it keeps it.
#include <gmock/gmock.h>

#include "c4d_basedocument.h"
#include "c4d_baseobject.h"
#include "c4d_basetag.h"
#include "c4d_memory.h"
#include "host_alloc_tracker.h"
#include "host_documents.h"
#include "host_plugins.h"
#include "host_tags.h"
#include "host_test_support.h"

namespace hosttest {
namespace {

class Payloads : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    mismatchesBefore_ = DeleteMismatches();
  }
  // Under AddressSanitizer a mismatch has already stopped the program.
  void ExpectNoMismatch() { EXPECT_EQ(DeleteMismatches(), mismatchesBefore_); }

  long mismatchesBefore_ = 0;
};

TEST_F(Payloads, TagPayloadComesFromTheHooksAndGoesWithItsTag) {
  Start();
  host::BaseObject* op = host::BaseObject::Alloc(scenedoc::OBJECT_NULL);
  ASSERT_NE(op, nullptr);
  host::BaseTag* tag = host::MakePluginTag(op, ID_TAG);
  ASSERT_NE(tag, nullptr);
  ASSERT_NE(tag->GetNodeData(), nullptr);
  EXPECT_FALSE(MadeWithNew(tag->GetNodeData()));
  EXPECT_TRUE(tag->GetDataInstance()->GetBool(1000));  // initialised by the plug-in
  host::BaseObject::Free(op);  // the library frees the tag and its payload
  ExpectNoMismatch();
}

TEST_F(Payloads, PayloadsTheHostFreesAreReleasedThroughTheHooks) {
  Start();
  // Kept by the caller, freed as a node frees its payload.
  host::BaseContainer data;
  host::NodeData* payload = host::AllocPluginData(ID_TAG, nullptr, &data);
  ASSERT_NE(payload, nullptr);
  EXPECT_FALSE(MadeWithNew(payload));
  payload->Free();
  scenedoc::DeleteObj(payload);
  // Refused by the tag's initialisation: the host frees it again.
  EXPECT_EQ(host::AllocPluginData(ID_TAG, nullptr, nullptr), nullptr);
  ExpectNoMismatch();
}

TEST_F(Payloads, DocumentsWithPluginTagsGoBeforeThePluginUnloads) {
  Start();
  host::BaseDocument* doc = runtime_->NewDocument(true);
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(host::CallCommand(1000006));  // builds nulls, one with the plug-in's tag
  host::BaseObject* building = dynamic_cast<host::BaseObject*>(doc->GetFirstObject());
  ASSERT_NE(building, nullptr);
  ASSERT_NE(building->GetDown(), nullptr);
  EXPECT_NE(building->GetDown()->GetTag(ID_TAG), nullptr);
  // The tag's destructor is plug-in code: freeing the document after unloading would crash.
  runtime_->UnloadPlugins();
  EXPECT_EQ(host::GetFirstDocument(), nullptr);
  runtime_.reset();
  ExpectNoMismatch();
}

TEST(PayloadTracker, SeesBlocksOfOperatorNew) {
  if (!AllocTrackerActive()) GTEST_SKIP() << "AddressSanitizer checks allocations itself";
  auto* made = new int(4);
  EXPECT_TRUE(MadeWithNew(made));
  void* hooked = scenedoc::MemAlloc(16);
  EXPECT_FALSE(MadeWithNew(hooked));
  scenedoc::MemFree(hooked);
  delete made;
  EXPECT_FALSE(MadeWithNew(made));
}

}  // namespace
}  // namespace hosttest
