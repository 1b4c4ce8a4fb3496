// Loading a plug-in: its entry, registrations, messages and the API version check.
#include <gmock/gmock.h>

#include "c4d_memory.h"
#include "host_bitmap.h"
#include "host_entry.h"
#include "host_plugins.h"
#include "host_runtime_internal.h"
#include "host_test_support.h"

namespace hosttest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST_F(HostTest, StartsPluginAndKeepsItsRegistrations) {
  host::HostRuntime& rt = Start();
  ASSERT_EQ(loadResult_, host::LOADPLUGIN_OK) << Utf8(loadError_);
  // Resources come before the start, the menus after every plug-in has started.
  EXPECT_THAT(Console(), ElementsAre("test plug-in started", "menus"));

  ASSERT_EQ(rt.Plugins().size(), 1u);
  EXPECT_EQ(Utf8(rt.Plugins()[0]->moduleId), "net.vemro.hosttest");
  EXPECT_NE(host::FindCommandPlugin(ID_DIALOG_COMMAND), nullptr);
  EXPECT_NE(host::FindCommandPlugin(ID_FILE_COMMAND), nullptr);
  EXPECT_EQ(host::FindCommandPlugin(ID_TAG), nullptr);  // a tag is not a command
  EXPECT_EQ(Utf8(host::GetPluginName(ID_DIALOG_COMMAND)), "Test dialog command");
  EXPECT_EQ(Utf8(host::GetPluginName(ID_TAG)), "Test tag");

  // The icon is the registered region; the command's icon is the whole automatic bitmap.
  host::IconData icon;
  ASSERT_TRUE(host::GetIcon(ID_ICON, &icon));
  EXPECT_EQ(icon.x, 16);
  EXPECT_EQ(icon.w, 16);
  EXPECT_EQ(icon.bitmap->GetBw(), 32);
  ASSERT_TRUE(host::GetIcon(ID_DIALOG_COMMAND, &icon));
  EXPECT_EQ(icon.w, 32);
  EXPECT_EQ(icon.h, 16);
}

TEST_F(HostTest, TagPayloadIsMadeAndInitialisedByTheRegisteredAllocator) {
  Start();
  host::BaseContainer data;
  host::NodeData* payload = host::AllocPluginData(ID_TAG, nullptr, &data);
  ASSERT_NE(payload, nullptr);
  EXPECT_TRUE(data.GetBool(1000));
  // Payloads come from the library's memory hooks and go back there, as a node frees them.
  payload->Free();
  scenedoc::DeleteObj(payload);
  // The tag refuses a node without a data container: no payload is handed out.
  EXPECT_EQ(host::AllocPluginData(ID_TAG, nullptr, nullptr), nullptr);
  EXPECT_EQ(host::AllocPluginData(424242, nullptr, &data), nullptr);
}

TEST_F(HostTest, RegistrationsRefuseTakenIdsAndMissingParts) {
  Start();
  // Registrations from outside a plug-in still go through the same checks.
  struct Cmd : host::CommandData {
    host::Bool Execute(host::BaseDocument*) override { return true; }
  };
  EXPECT_FALSE(host::RegisterCommandPlugin(ID_DIALOG_COMMAND, host::String("again"), 0, nullptr,
                                           host::String(), new Cmd()));
  EXPECT_FALSE(host::RegisterCommandPlugin(777, host::String(), 0, nullptr, host::String(),
                                           new Cmd()));  // no name
  EXPECT_FALSE(host::RegisterCommandPlugin(778, host::String("x"), 0, nullptr, host::String(),
                                           nullptr));
  EXPECT_TRUE(host::RegisterCommandPlugin(779, host::String("x"), 0, nullptr, host::String(),
                                          new Cmd()));
  EXPECT_TRUE(host::CallCommand(779));
  EXPECT_FALSE(host::CallCommand(780));
}

TEST_F(HostTest, PluginMessagesReachThePlugin) {
  Start();
  host::Int32 value = 41;
  EXPECT_TRUE(host::SendPluginMessage(4242, &value));
  EXPECT_EQ(value, 42);
  // A message the plug-in does not know is answered false and leaves the data alone.
  value = 5;
  EXPECT_FALSE(host::SendPluginMessage(99, &value));
  EXPECT_EQ(value, 5);
}

TEST_F(HostTest, EndMessageRunsWhenTheHostGoesAway) {
  Start();
  host::HostRuntime* rt = runtime_.get();
  rt->UnloadPlugins();
  EXPECT_EQ(Console().back(), "test plug-in ended");
  EXPECT_EQ(host::FindCommandPlugin(ID_DIALOG_COMMAND), nullptr);
}

TEST_F(HostTest, RefusesPluginBuiltForAnOlderApi) {
  host::HostOptions options;
  options.home = host::Filename(host::FromUtf8(home_));
  runtime_ = std::make_unique<host::HostRuntime>(options);
  host::String error;
  EXPECT_EQ(runtime_->LoadPlugin(host::Filename(HOST_TEST_PLUGIN_OLD), &error),
            host::LOADPLUGIN_BAD_VERSION);
  EXPECT_THAT(Utf8(error), HasSubstr("20016"));
  // Nothing of it ran: no start banner, no registration.
  EXPECT_TRUE(Console().empty());
  EXPECT_EQ(host::FindCommandPlugin(ID_DIALOG_COMMAND), nullptr);
}

TEST_F(HostTest, PluginRefusesAnOlderHost) {
  Start(20016);
  EXPECT_EQ(loadResult_, host::LOADPLUGIN_BAD_VERSION);
  EXPECT_TRUE(Console().empty());
  EXPECT_EQ(host::FindCommandPlugin(ID_DIALOG_COMMAND), nullptr);
}

class HostEntry : public HostTest {};

TEST_F(HostEntry, EntryAnswersActionsByVersion) {
  // The SDK part linked into the test plug-in, called directly.
  host::HostOptions options;
  options.home = host::Filename(host::FromUtf8(home_));
  host::HostRuntime rt(options);
  void* lib = nullptr;
  {
    host::String error;
    ASSERT_EQ(rt.LoadPlugin(host::Filename(HOST_TEST_PLUGIN), &error), host::LOADPLUGIN_OK)
        << host::ToUtf8(error);
    lib = rt.Plugins()[0]->handle;
  }
  auto entry = rt.Plugins()[0]->entry;
  ASSERT_NE(lib, nullptr);
  struct Case {
    host::Int32 action;
    host::Int32 version;
    host::Int32 expected;
  };
  for (const Case& c : {Case{host::PLUGIN_ACTION_INIT_SYS, 20017, 1},
                        Case{host::PLUGIN_ACTION_INIT_SYS, 20016, -3},
                        Case{host::PLUGIN_ACTION_INIT_SYS, 30000, 1},
                        Case{host::PLUGIN_ACTION_START, 20016, -3}, Case{77, 20017, 0}}) {
    host::Int32 v = c.version;
    EXPECT_EQ(entry(c.action, &v, nullptr, nullptr), c.expected)
        << "action " << c.action << " version " << c.version;
  }
  EXPECT_EQ(entry(host::PLUGIN_ACTION_INIT_SYS, nullptr, nullptr, nullptr), -3);
  host::Int32 priority = 0, id = host::PLUGIN_MSG_PRIORITY;
  EXPECT_EQ(entry(host::PLUGIN_ACTION_MESSAGE, &id, &priority, nullptr), 1);
  EXPECT_EQ(priority, 10100);
}

TEST_F(HostTest, MissingLibraryOrNonPluginIsReported) {
  host::HostOptions options;
  options.home = host::Filename(host::FromUtf8(home_));
  runtime_ = std::make_unique<host::HostRuntime>(options);
  host::String error;
  EXPECT_EQ(runtime_->LoadPlugin(host::Filename("/nonexistent/plugin.so"), &error),
            host::LOADPLUGIN_NOT_OPENED);
  EXPECT_TRUE(error.Content());
  // A system library without the entry.
#if defined(_WIN32)
  const char* library = "kernel32.dll";
#else
  const char* library = "libm.so.6";
#endif
  EXPECT_EQ(runtime_->LoadPlugin(host::Filename(library), &error), host::LOADPLUGIN_NO_ENTRY);
}

}  // namespace
}  // namespace hosttest
