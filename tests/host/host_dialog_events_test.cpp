// Core messages reach open dialogs: under a modal dialog after each step of the scripted user,
// and when the host is idle; each dialog sees each message once.
#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "host_dialog.h"
#include "host_events.h"
#include "host_test_support.h"

namespace hosttest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr host::Int32 kPost = 5001;     // button: posts one core message
constexpr host::Int32 kEvent = 777001;  // the message it posts

// A dialog that posts a core message from a button and keeps, for each message it receives,
// its second parameter and how many steps of the person were still waiting.
class EventDialog : public host::GeDialog {
 public:
  explicit EventDialog(host::HostRuntime& rt) : _rt(rt) {}

  host::Bool CreateLayout() override { return SetBool(kPost, false); }
  host::Bool Command(host::Int32 id, const host::BaseContainer&) override {
    if (id == kPost) host::SpecialEventAdd(kEvent, 0, static_cast<host::UInt>(++_posted));
    if (id == host::IDC_OK) Close(true);
    return true;
  }
  host::Bool CoreMessage(host::Int32 id, const host::BaseContainer& msg) override {
    if (id == kEvent)
      received.emplace_back(static_cast<int>(msg.GetInt64(host::COREMSG_PAR2)),
                            _rt.User().PendingSteps());
    return true;
  }

  std::vector<std::pair<int, int>> received;  // (message number, steps still waiting)

 private:
  host::HostRuntime& _rt;
  int _posted = 0;
};

TEST_F(HostTest, ModalDialogGetsItsMessagesBeforeTheNextStep) {
  host::HostRuntime& rt = Start();
  EventDialog dialog(rt);
  rt.User().Click(kPost).Click(kPost).PressOk();
  EXPECT_TRUE(dialog.Open(host::DLG_TYPE_MODAL));
  EXPECT_THAT(dialog.received, ElementsAre(std::make_pair(1, 2), std::make_pair(2, 1)));
  // The messages are still the message plug-ins' when the host is idle again, and the closed
  // dialog is not called a second time.
  EXPECT_EQ(rt.PendingEvents().size(), 2u);
  rt.ProcessEvents();
  EXPECT_TRUE(rt.PendingEvents().empty());
  EXPECT_EQ(dialog.received.size(), 2u);
  EXPECT_THAT(Failures(), IsEmpty());
}

TEST_F(HostTest, OpenDialogGetsIdleMessagesOnce) {
  host::HostRuntime& rt = Start();
  EventDialog dialog(rt);
  rt.User().Click(kPost);
  EXPECT_TRUE(dialog.Open(host::DLG_TYPE_ASYNC));
  ASSERT_EQ(dialog.received.size(), 1u);
  // Posted from outside any step: delivered when the host is idle, alongside the one the dialog
  // has already had.
  host::SpecialEventAdd(kEvent, 0, 42);
  rt.ProcessEvents();
  rt.ProcessEvents();
  EXPECT_THAT(dialog.received, ElementsAre(std::make_pair(1, 0), std::make_pair(42, 0)));
  EXPECT_THAT(Failures(), IsEmpty());
}

}  // namespace
}  // namespace hosttest
