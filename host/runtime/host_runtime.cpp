#include "host_runtime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "c4d_largepages.h"
#include "c4d_memory.h"
#include "c4d_utf8_names.h"
#include "host_console.h"
#include "host_dialog.h"
#include "host_library.h"
#include "host_native_files.h"
#include "host_object_names.h"
#include "host_runtime_internal.h"

namespace host {

namespace {

HostRuntime* g_current = nullptr;

Int64 NowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Filename DefaultHome() {
  if (const std::string env = NativeVariable("VEMRO_HOST_HOME"); !env.empty()) return PathFilename(env);
#if defined(_WIN32)
  const std::string home = NativeVariable("USERPROFILE");
#else
  const std::string home = NativeVariable("HOME");
#endif
  const std::string base = !home.empty() ? home : "/tmp";
  return PathFilename(base + "/.vemro-host");
}

// The host's heap: blocks from a quarter of a large page on are mapped on their own and given
// back when freed. Left to its default, the C library moves that bound up to 32 MB as blocks are
// freed and serves the arrays of an import from its heap instead, where pages already touched
// around a block keep the system from backing it with large pages. Freed memory at the heap's
// top is kept up to 64 MB for the next blocks.
void TuneHeap() {
#if defined(__GLIBC__)
  static const bool tuned = [] {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(scenedoc::LARGE_PAGE_BYTES / 4));
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    return true;
  }();
  (void)tuned;
#endif
}

}  // namespace

HostRuntime::Plugin* CurrentPluginRecord() {
  HostRuntime* rt = Runtime();
  return rt != nullptr ? rt->CurrentPlugin() : nullptr;
}

Bool HostRuntime::Plugin::Message(Int32 id, void* data) {
  if (entry == nullptr) return false;
  PluginScope scope(this);
  return entry(PLUGIN_ACTION_MESSAGE, &id, data, nullptr) == PLUGIN_RESULT_TRUE;
}

PluginScope::PluginScope(HostRuntime::Plugin* plugin) {
  if (HostRuntime* rt = Runtime()) _old = rt->SwitchPlugin(plugin);
}

PluginScope::~PluginScope() {
  if (HostRuntime* rt = Runtime()) rt->SwitchPlugin(_old);
}

HostRuntime* HostRuntime::Current() { return g_current; }

HostRuntime::HostRuntime(const HostOptions& options)
    : _options(options), _user(true), _startMillis(NowMillis()) {
  TuneHeap();
  const scenedoc::Int failed = scenedoc::GetFailedAllocationCount();
  // Taken from the options given, not from the copy kept of them: a copy that a failed allocation
  // left empty must not turn the home the caller named into the default one.
  _home = options.home.Content() ? PathFilename(options.home) : DefaultHome();
  // A name cut short by a failed allocation could name another folder, the working one among
  // them: such a run has no home, and its settings are neither read nor stored.
  if (scenedoc::GetFailedAllocationCount() != failed) _home = Filename();
  g_current = this;
  scenedoc::SetNewObjectHook(&NameNewObject);
  BuildDefaultMenus();
  LoadPreferences();
}

HostRuntime::~HostRuntime() {
  // A destructor must not throw: a failed allocation here costs the stored settings, not the run.
  try {
    UnloadPlugins();
    const scenedoc::Int failed = scenedoc::GetFailedAllocationCount();
    int reason = 0;
    std::string inTheWay;
    const Bool stored = SavePreferences(reason, inTheWay);
    if (_options.settingsEnd)
      _options.settingsEnd(stored, !stored && scenedoc::GetFailedAllocationCount() != failed, reason, inTheWay);
  } catch (...) {
    std::fprintf(stderr, "host: out of memory while closing; the settings were not stored\n");
    if (_options.settingsEnd) _options.settingsEnd(false, true, 0, std::string());
  }
  if (g_current == this) {
    g_current = nullptr;
    scenedoc::SetNewObjectHook(nullptr);
  }
}

void HostRuntime::Echo(const String& line) const {
  if (!_options.echo) return;
  if (_options.beforeEcho) _options.beforeEcho();
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  const std::string text = ToUtf8(line);
  // A line that could not be spelt for want of memory is not shown cut short; the action fails.
  if (scenedoc::GetFailedAllocationCount() != failedBefore) return;
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

Int32 HostRuntime::LoadPlugin(const Filename& given, String* error) {
  // A host finds its plug-ins by their native paths; the folder is taken from the path.
  const scenedoc::Int failed = scenedoc::GetFailedAllocationCount();
  const Filename library = PathFilename(given);
  auto fail = [&](Int32 code, const std::string& why) {
    if (error != nullptr) *error = FromUtf8(why);
    return code;
  };
  // A plug-in that could not start for want of memory tells the library so (NoteFailedAllocation):
  // then that is the reason given, not the step it failed.
  auto failedStart = [&](const std::string& why) {
    return fail(LOADPLUGIN_NOT_STARTED, scenedoc::GetFailedAllocationCount() != failed ? "out of memory" : why);
  };
  const std::string path = scenedoc::Utf8NameOf(library.GetString());
  // A name cut short by a failed allocation names another library ("" the program itself).
  if (scenedoc::GetFailedAllocationCount() != failed || path.empty())
    return fail(LOADPLUGIN_NOT_OPENED, "out of memory");
  std::string why;
  void* handle = OpenLibrary(path, &why);
  if (handle == nullptr)
    return fail(LOADPLUGIN_NOT_OPENED, scenedoc::GetFailedAllocationCount() != failed ? "out of memory" : why);
  auto entry = reinterpret_cast<PluginEntry>(LibrarySymbol(handle, HOST_ENTRY_SYMBOL));
  auto version = static_cast<const Int32*>(LibrarySymbol(handle, HOST_API_VERSION_SYMBOL));
  if (entry == nullptr || version == nullptr) {
    CloseLibrary(handle);
    return fail(LOADPLUGIN_NO_ENTRY, path + " is not a plug-in of this host");
  }
  if (*version < HOST_API_VERSION_MIN) {
    const Int32 v = *version;
    CloseLibrary(handle);
    return fail(LOADPLUGIN_BAD_VERSION, path + " was built for API " + std::to_string(v) +
                                            ", this host needs " +
                                            std::to_string(HOST_API_VERSION_MIN) + " or later");
  }

  auto plugin = std::make_unique<Plugin>();
  plugin->handle = handle;
  plugin->entry = entry;
  plugin->library = library;
  plugin->folder = library.GetDirectory();
  plugin->apiVersion = *version;
  if (auto id = static_cast<const char*>(LibrarySymbol(handle, HOST_MODULE_ID_SYMBOL)))
    plugin->moduleId = FromUtf8(id);
  Plugin* p = plugin.get();
  _plugins.push_back(std::move(plugin));

  PluginScope scope(p);
  Int32 hostVersion = _options.apiVersion;
  if (entry(PLUGIN_ACTION_INIT_SYS, &hostVersion, nullptr, nullptr) != PLUGIN_RESULT_TRUE)
    return fail(LOADPLUGIN_BAD_VERSION, path + " refuses host API " + std::to_string(hostVersion));
  Int32 priority = 0;
  p->Message(PLUGIN_MSG_PRIORITY, &priority);
  // A dialog resource this host cannot read leaves its dialogs out, which the plug-in finds only
  // when it opens one: the console says which file and line at the start.
  String unreadDialogs;
  const Bool dialogsRead = LoadDialogResources(p->folder, p->dialogs, &unreadDialogs);
  // Dialogs left out for want of memory are no start: the plug-in would miss them unawares.
  if (scenedoc::GetFailedAllocationCount() != failed) return failedStart(std::string());
  if (!dialogsRead) ConsoleOutput(FromUtf8(path + ": its dialogs cannot be loaded: ") + unreadDialogs, 0);
  if (!p->Message(PLUGIN_MSG_INIT_RESOURCES, nullptr)) return failedStart(path + ": its resources cannot be loaded");
  const Int32 started = entry(PLUGIN_ACTION_START, &hostVersion, nullptr, nullptr);
  if (started == PLUGIN_RESULT_BAD_VERSION)
    return fail(LOADPLUGIN_BAD_VERSION, path + " refuses host API " + std::to_string(hostVersion));
  if (started != PLUGIN_RESULT_TRUE) return failedStart(path + " did not start");
  p->started = true;
  return LOADPLUGIN_OK;
}

Bool HostRuntime::FinishStart() {
  Bool all = true;
  for (auto& p : _plugins)
    if (p->started && !p->Message(PLUGIN_MSG_BUILD_MENUS, nullptr)) all = false;
  return all;
}

void HostRuntime::UnloadPlugins() {
  // Plug-in objects live in the plug-in's code: they go before the libraries do. Documents carry
  // plug-in payloads (tags, nodes) whose destructors are plug-in code too.
  for (GeDialog* d : std::vector<GeDialog*>(_openDialogs)) d->Close(false);
  FreeDocuments();
  for (auto it = _plugins.rbegin(); it != _plugins.rend(); ++it) {
    Plugin* p = it->get();
    if (p->started) {
      PluginScope scope(p);
      p->entry(PLUGIN_ACTION_END, nullptr, nullptr, nullptr);
      p->started = false;
    }
  }
  _registry.clear();
  _current = nullptr;
  for (auto it = _plugins.rbegin(); it != _plugins.rend(); ++it)
    if ((*it)->handle != nullptr) CloseLibrary((*it)->handle);
  _plugins.clear();
}

}  // namespace host
