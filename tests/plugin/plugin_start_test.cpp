// Loading and starting the plug-in: the API check, the registrations in their order, the banner,
// where the start stops when a resource is missing, and a start that lost an allocation.
#include <algorithm>

#include "VEMRO_import_c4d_Ids.h"
#include "c4d_memory.h"
#include "host_plugins.h"
#include "memory_testing.h"
#include "plugin_fixture.h"
#include "sweep_points.h"

namespace plugintest {
namespace {

using host::Int32;

struct Expected {
  Int32 id;
  Int32 type;
};

// Every registration, in the order of the start.
const Expected kRegistrations[] = {
    {vemro::ID_SETTINGS_TAG, host::PLUGINTYPE_TAG},
    {vemro::ID_NEWNULL_TAG, host::PLUGINTYPE_TAG},
    {vemro::ID_NOSORT_TAG, host::PLUGINTYPE_TAG},
    {vemro::ID_NOUPDATE_TAG, host::PLUGINTYPE_TAG},
    {vemro::ID_IMPORT_COMMAND, host::PLUGINTYPE_COMMAND},
    {vemro::ID_IMPORT_HIDDEN, host::PLUGINTYPE_COMMAND},
    {vemro::ID_SORTER, host::PLUGINTYPE_COMMAND},
    {vemro::ID_CLEANER, host::PLUGINTYPE_COMMAND},
    {vemro::ID_UPDATER, host::PLUGINTYPE_COMMAND},
    {vemro::ID_SCENE_LOADER, host::PLUGINTYPE_SCENELOADER},
    {vemro::ID_MESSAGE_PLUGIN, host::PLUGINTYPE_MESSAGE},
    {vemro::ID_OBJECT_NODE, host::PLUGINTYPE_NODE},
};

TEST_F(PluginTest, StartsRegistersEverythingAndPrintsTheBanner) {
  Start();
  ASSERT_EQ(loadResult_, host::LOADPLUGIN_OK) << Utf8(loadError_);
  EXPECT_EQ(Utf8(Plugin()->moduleId), "net.vemro.importer");
  for (const Expected& e : kRegistrations) {
    ASSERT_TRUE(IsRegistered(e.id)) << e.id;
    EXPECT_EQ(runtime_->Registry()[e.id]->type, e.type) << e.id;
  }
  EXPECT_EQ(runtime_->Registry().size(), std::size(kRegistrations));
  const std::vector<std::string> console = Console();
  ASSERT_GE(console.size(), kBanner.size());
  EXPECT_EQ(std::vector<std::string>(console.begin(), console.begin() + kBanner.size()), kBanner);

  // Icons of the command: two halves of Vemro_type.tif and the menu logo.
  host::IconData icon;
  ASSERT_TRUE(host::GetIcon(vemro::ICON_COMMAND_RIGHT, &icon));
  EXPECT_EQ(icon.x, 16);
  EXPECT_EQ(icon.w, 16);
  ASSERT_TRUE(host::GetIcon(vemro::ICON_MENU_LOGO, &icon));
  EXPECT_EQ(icon.w, 50);
  // The importer-null tag is hidden; the no-sort tag is a visible tag with an icon.
  EXPECT_NE(runtime_->Registry()[vemro::ID_NEWNULL_TAG]->info & host::PLUGINFLAG_HIDE, 0);
  EXPECT_EQ(runtime_->Registry()[vemro::ID_NEWNULL_TAG]->icon, nullptr);
  EXPECT_EQ(runtime_->Registry()[vemro::ID_NOSORT_TAG]->info, host::PLUGINFLAG_TAG_VISIBLE);
  EXPECT_NE(runtime_->Registry()[vemro::ID_NOSORT_TAG]->icon, nullptr);
}

TEST_F(PluginTest, AHostOlderThanTheApiIsRefused) {
  Start(VEMRO_PLUGIN_LIBRARY, 20016);
  EXPECT_EQ(loadResult_, host::LOADPLUGIN_BAD_VERSION);
  EXPECT_TRUE(runtime_->Registry().empty());
  EXPECT_TRUE(Console().empty());
}

// What a missing resource does to the start: the console lines it prints last and the first
// registration that is missing afterwards (0: the start completes).
struct MissingCase {
  const char* name;
  const char* removeFile;  // relative to res/
  Int32 removeString;
  std::vector<std::string> lastLines;
  Int32 firstUnregistered;
};

class MissingResourceTest : public PluginTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingResourceTest, StopsTheStartAtTheRightStep) {
  const MissingCase& c = GetParam();
  CopyPlugin();
  if (c.removeFile != nullptr) RemoveFile(copy_ + "/res/" + c.removeFile);
  if (c.removeString != 0) RemoveString(c.removeString);
  Start(CopiedLibrary());

  const std::vector<std::string> console = Console();
  ASSERT_GE(console.size(), c.lastLines.size());
  EXPECT_EQ(std::vector<std::string>(console.end() - c.lastLines.size(), console.end()), c.lastLines);
  EXPECT_EQ(std::search(console.begin(), console.end(), kBanner.begin(), kBanner.end()) != console.end(),
            c.firstUnregistered == 0);
  EXPECT_EQ(loadResult_, c.firstUnregistered == 0 ? host::LOADPLUGIN_OK : host::LOADPLUGIN_NOT_STARTED);

  // Everything before the failing step stays registered, nothing after it is.
  bool before = true;
  for (const Expected& e : kRegistrations) {
    if (e.id == c.firstUnregistered) before = false;
    EXPECT_EQ(IsRegistered(e.id), before) << e.id;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Resources, MissingResourceTest,
    ::testing::Values(
        MissingCase{"TypeImage", "Vemro_type.tif", 0,
                    {"Vemro failed to load image: Vemro_type.tif", "Vemro failed to register 'LoaderCommand'"},
                    vemro::ID_IMPORT_COMMAND},
        MissingCase{"StatusString", nullptr, vemro::IDS_STATUSCLICK,
                    {"Vemro failed to load str: IDS_STATUSCLICK", "Vemro failed to register 'LoaderCommand'"},
                    vemro::ID_IMPORT_COMMAND},
        MissingCase{"NameString", nullptr, vemro::IDS_IMPORTNAME,
                    {"Vemro failed to load str: IDS_IMPORTNAME", "Vemro failed to register 'LoaderCommand'"},
                    vemro::ID_IMPORT_COMMAND},
        MissingCase{"SettingsTagName", nullptr, vemro::IDS_TAG_VEMRO,
                    {"Vemro failed to register 'VemroTag'"}, vemro::ID_SETTINGS_TAG},
        MissingCase{"SettingsTagDescription", "description/tvemrotag.res", 0,
                    {"Vemro failed to register 'VemroTag'"}, vemro::ID_SETTINGS_TAG},
        MissingCase{"NoSortTagName", nullptr, vemro::IDS_TAG_NOSORT,
                    {"Vemro failed to register 'SortTag'"}, vemro::ID_NOSORT_TAG},
        MissingCase{"SorterHelp", nullptr, vemro::IDS_SORTERSTATUS,
                    {"Vemro failed to load str: IDS_SORTERSTATUS", "Vemro failed to register 'Sorter'"},
                    vemro::ID_SORTER},
        MissingCase{"CleanerName", nullptr, vemro::IDS_CLEANERNAME,
                    {"Vemro failed to load str: IDS_CLEANERNAME", "Vemro failed to register 'Cleaner'"},
                    vemro::ID_CLEANER},
        MissingCase{"UpdaterHelp", nullptr, vemro::IDS_UPDATERSTATUS,
                    {"Vemro failed to load str: IDS_UPDATERSTATUS", "Vemro failed to register 'Updater'"},
                    vemro::ID_UPDATER},
        MissingCase{"LoaderName", nullptr, vemro::IDS_LOADERNAME,
                    {"Vemro failed to register 'LoaderDirect'"}, vemro::ID_SCENE_LOADER},
        // Tag icons are optional; the tag is registered without one.
        MissingCase{"TagIcon", "Vemro_nosort.tif", 0, {}, 0},
        // The logo is only needed for the menu, which is built after the start.
        MissingCase{"Logo", "Vemro_logo.tif", 0, {"Vemro failed to load image: Vemro_logo.tif",
                    "! Vemro use enhanced menus", "! -------------------------------------"}, 0}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST_F(PluginTest, TheRunnerStartsThePluginAndBuildsTheMenusOnce) {
  const RunResult r = RunHostLines("--home '" + home_ +
                          "' --plugin '" VEMRO_PLUGIN_DIR "' --tree");
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> expected = kBanner;
  expected.push_back("! Vemro use enhanced menus");
  expected.push_back("! -------------------------------------");
  expected.push_back("Object tree: empty");
  EXPECT_EQ(r.lines, expected);
}

// What the host's registry held at each allocation of a plug-in's load, noted by the hooks'
// observer.
host::HostRuntime* g_observed = nullptr;
std::vector<std::size_t> g_registered;

void NoteRegistered(const void* caller) {
  vemrotest::sites::Note(caller);
  g_registered.push_back(g_observed->Registry().size());
}

// The registrations of the start lose a part when an allocation fails (a name cut short) and may
// still answer that they registered: the start is then no start, and says why. From the first
// registration on, every allocation of the load is the start's.
TEST_F(PluginTest, AStartThatLostAnAllocationDoesNotStart) {
  StartEmpty();
  g_observed = runtime_.get();
  g_registered.clear();
  g_registered.reserve(1 << 16);
  vemrotest::sites::Start();
  scenedoc::SetMemoryAllocationObserver(NoteRegistered);
  ASSERT_EQ(runtime_->LoadPlugin(host::Filename(host::FromUtf8(VEMRO_PLUGIN_LIBRARY)), &loadError_),
            host::LOADPLUGIN_OK);
  scenedoc::SetMemoryAllocationObserver(nullptr);
  const std::vector<int> sites = vemrotest::sites::Finish();
  const long total = static_cast<long>(g_registered.size());
  const long first = static_cast<long>(
      std::find_if(g_registered.begin(), g_registered.end(), [](std::size_t n) { return n > 0; }) - g_registered.begin() + 1);
  ASSERT_LT(first, total);
  for (const long n : vemrotest::SweepPoints(first, total, 60, 20, sites)) {
    SCOPED_TRACE(n);
    StartEmpty();
    scenedoc::SetMemoryFailureCountdown(n);
    const Int32 result = runtime_->LoadPlugin(host::Filename(host::FromUtf8(VEMRO_PLUGIN_LIBRARY)), &loadError_);
    const bool failed = scenedoc::GetMemoryFailureCountdown() == 0;
    scenedoc::SetMemoryFailureCountdown(0);
    ASSERT_TRUE(failed);
    EXPECT_EQ(result, host::LOADPLUGIN_NOT_STARTED);
    EXPECT_EQ(Utf8(loadError_), "out of memory");
    const std::vector<std::string> console = Console();
    EXPECT_NE(std::find(console.begin(), console.end(), "Vemro failed to start: out of memory"), console.end());
  }
}

// The host loads the plug-in's string tables in the resources' message: a string cut short by a
// failed allocation leaves the tables short whatever the loading answered, so the message fails
// and says why. Each allocation of one message is failed in turn.
long g_allocations = 0;

void CountAllocation(const void* caller) {
  vemrotest::sites::Note(caller);
  ++g_allocations;
}

TEST_F(PluginTest, ResourcesThatLostAnAllocationAreNotLoaded) {
  Start();
  ASSERT_EQ(loadResult_, host::LOADPLUGIN_OK) << Utf8(loadError_);
  host::HostRuntime::Plugin* plugin = runtime_->Plugins().back().get();
  g_allocations = 0;
  vemrotest::sites::Start();
  scenedoc::SetMemoryAllocationObserver(CountAllocation);
  ASSERT_TRUE(plugin->Message(host::PLUGIN_MSG_INIT_RESOURCES, nullptr));
  scenedoc::SetMemoryAllocationObserver(nullptr);
  const std::vector<int> sites = vemrotest::sites::Finish();
  ASSERT_GT(g_allocations, 0);
  for (const long n : vemrotest::SweepPoints(1, g_allocations, 60, 20, sites)) {
    SCOPED_TRACE(n);
    runtime_->Records().console.clear();
    scenedoc::SetMemoryFailureCountdown(n);
    const bool loaded = plugin->Message(host::PLUGIN_MSG_INIT_RESOURCES, nullptr);
    const bool failed = scenedoc::GetMemoryFailureCountdown() == 0;
    scenedoc::SetMemoryFailureCountdown(0);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(loaded);
    const std::vector<std::string> console = Console();
    EXPECT_NE(std::find(console.begin(), console.end(), "Vemro failed to load its resources: out of memory"),
              console.end());
  }
}

}  // namespace
}  // namespace plugintest
