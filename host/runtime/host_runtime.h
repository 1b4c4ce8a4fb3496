// The host process: options, the loaded plug-ins, the scripted user and the record of what the
// user saw (console, status bar, message boxes, opened pages). One runtime exists at a time; the
// SDK functions act on it. Destroying it ends the plug-ins and saves the preferences.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host_bitmap.h"
#include "host_entry.h"
#include "host_scripted_user.h"
#include "host_types.h"

namespace host {

class BaseData;
class MessageData;
class CommandData;
class GeDialog;
struct LoadedPlugin;
struct RegisteredPlugin;

struct HostOptions {
  // The folder of the host's preferences and path-selector folders. Empty: the environment
  // variable VEMRO_HOST_HOME, else ".vemro-host" in the user's home folder.
  Filename home;
  // API version the host announces to plug-ins.
  Int32 apiVersion = HOST_API_VERSION;
  // Write console lines, status texts, message boxes and opened pages to standard output.
  Bool echo = false;
  // Language folder of the string tables: res/strings_<language>.
  String language = String("us");
  // Called whenever the status bar changes, with its text and percent (-1: no bar; an empty
  // text and -1 once cleared), so a front end can draw it.
  std::function<void(const String& text, Int32 percent)> statusChanged;
  // Called before an echoed line is written, so a front end can take away what it drew.
  std::function<void()> beforeEcho;
  // Called with each console line once it is recorded.
  std::function<void(const String& line)> consoleLine;
  // Called as the runtime ends, once it has stored the settings: whether the settings file of
  // the home holds this run's settings (written, or unchanged since they were read), and whether
  // they were not stored for want of memory (an allocation failed or threw on the way), and the
  // system's reason (errno) the file could not be written for, 0 where none is known, and what
  // stands in the way of the file with the way out, where that is the cause (else empty).
  std::function<void(Bool stored, Bool outOfMemory, int reason, const std::string& inTheWay)> settingsEnd;
};

// Results of HostRuntime::LoadPlugin.
enum : Int32 {
  LOADPLUGIN_OK = 0,
  LOADPLUGIN_NOT_OPENED = -1,     // the library cannot be loaded
  LOADPLUGIN_NO_ENTRY = -2,       // no entry or no API version in the library
  LOADPLUGIN_BAD_VERSION = -3,    // built for an API older than this host's minimum, or refused us
  LOADPLUGIN_NOT_STARTED = -4,    // its resources or its start failed
};

// A command run through CallCommand or a plug-in message sent through SendPluginMessage, and
// what it answered.
struct CallRecord {
  enum Kind : Int32 { Command, PluginMessage };
  Kind kind = Command;
  Int32 id = 0;
  Bool result = false;
};

struct MessageBoxRecord {
  String text;
  Int32 flags = 0;
  Int32 answer = 0;
};

// One call of StartUndo, AddUndo or EndUndo, in the order the calls came.
struct UndoRecord {
  BaseDocument* doc = nullptr;
  Int32 type = 0;  // 0 start, -1 end, else the undo kind
  const void* node = nullptr;
};

// One recorded step of an undo group. The node is kept for its identity only (a deleted node is
// gone by the time anyone looks); its name and type are taken when the step is recorded.
struct UndoStep {
  Int32 type = 0;
  const void* node = nullptr;
  String name;
  Int32 nodeType = 0;
};

struct UndoGroup {
  std::vector<UndoStep> steps;
  Bool open = true;
  // Closed by a later StartUndo instead of its own EndUndo.
  Bool leftOpen = false;
};

// What the host showed, in order.
struct HostRecords {
  std::vector<String> console;
  std::vector<String> status;  // texts set; an empty entry for each clear
  Int32 statusPercent = -1;
  std::vector<MessageBoxRecord> messageBoxes;
  std::vector<String> urls;
  std::vector<String> dialogTitles;  // dialogs opened, by title at the time they showed
  std::vector<Int32> mousePointers;
  std::vector<Int32> commandsRun;
  std::vector<CallRecord> calls;
  std::vector<Int32> viewRedraws;  // flags of each DrawViews
  std::vector<UndoRecord> undo;
  Int32 eventUpdates = 0;
  Int32 stopThreads = 0;
  Int32 menuUpdates = 0;
};

class HostRuntime {
 public:
  explicit HostRuntime(const HostOptions& options = HostOptions());
  ~HostRuntime();
  HostRuntime(const HostRuntime&) = delete;
  HostRuntime& operator=(const HostRuntime&) = delete;

  // The runtime in use; null when none exists.
  static HostRuntime* Current();

  // Loads a plug-in library and starts it: INIT_SYS, priority, resources, START. The menus are
  // built by FinishStart once every plug-in is loaded. error receives a readable reason.
  Int32 LoadPlugin(const Filename& library, String* error = nullptr);
  // Sends the menu message to every started plug-in. False when one of them failed it: a plug-in
  // answers it as long as it can build its menus, and fails it only when it runs out of memory.
  Bool FinishStart();
  // Frees the documents, then ends and unloads every plug-in (done by the destructor too).
  void UnloadPlugins();

  // Delivers the posted core messages to the open dialogs and the message plug-ins until none
  // is left.
  void ProcessEvents();
  // ProcessEvents as a step that succeeds or fails: false when a command or plug-in message the
  // events ran failed (an import that File > Open handed on to an event, for one), or when an
  // allocation failed on their way. A receiver's result is not taken, so the library's count is
  // what tells of a failure the receiver caught (a command it could not start, a record the host
  // could not make). May throw std::bad_alloc.
  Bool RunPostedEvents();
  // Hands the core messages posted since the last call to every open dialog (CoreMessage); they
  // stay queued for the message plug-ins. Run after each step of the scripted user, as a real
  // host's event loop keeps running under a modal dialog.
  void DeliverEventsToDialogs();

  ScriptedUser& User() { return _user; }
  HostRecords& Records() { return _records; }
  const HostOptions& Options() const { return _options; }
  Filename Home() const { return _home; }
  // Saves the world plug-in containers now (also done by the destructor): the file is replaced
  // whole, and only when its contents change. False, with a console line, when they could not be
  // stored; also when the file could not be read at the start, which leaves it as it is, and
  // after DropSettingsChanges. reason: the system's reason (errno) the file could not be written
  // for, 0 where none is known; inTheWay: what stands where the preferences folder or the file
  // would be, with the way out, where that is why (empty otherwise).
  Bool SavePreferences(int& reason, std::string& inTheWay);
  // The world plug-in containers as this run changed them are not stored: the file stays as it
  // was (a run that failed keeps no settings of its own).
  void DropSettingsChanges() { _settingsKept = true; }

  // Echo of one recorded item.
  void Echo(const String& line) const;

  // --- Internal state of the SDK functions.
  struct Plugin;
  // The plug-in whose code runs now (resources and plug-in folder follow it); null for the host.
  Plugin* CurrentPlugin() const { return _current; }
  Plugin* SwitchPlugin(Plugin* plugin) {
    Plugin* old = _current;
    _current = plugin;
    return old;
  }
  std::vector<std::unique_ptr<Plugin>>& Plugins() { return _plugins; }
  std::map<Int32, std::unique_ptr<RegisteredPlugin>>& Registry() { return _registry; }
  std::map<Int32, BaseContainer>& World() { return _world; }
  std::map<Int32, IconData>& Icons() { return _icons; }
  std::vector<std::unique_ptr<HostBitmap>>& Bitmaps() { return _bitmaps; }
  std::vector<std::pair<Int32, BaseContainer>>& PendingEvents() { return _events; }
  std::vector<BaseDocument*>& Documents() { return _documents; }
  BaseDocument*& ActiveDocument() { return _active; }
  // The undo groups of each document, oldest first; a document's groups go with it.
  std::map<const BaseDocument*, std::vector<UndoGroup>>& UndoGroups() { return _undoGroups; }
  // A new empty document of the library, put in the list; made active when asked. Null when
  // out of memory.
  BaseDocument* NewDocument(Bool activate);
  // Frees every listed document (done before plug-ins unload: their payloads live in the
  // plug-ins' code).
  void FreeDocuments();
  BaseContainer& EditorMenu() { return _editorMenu; }
  std::vector<GeDialog*>& OpenDialogs() { return _openDialogs; }
  Int64 StartMillis() const { return _startMillis; }

 private:
  Bool LoadPreferences();
  void BuildDefaultMenus();

  HostOptions _options;
  Filename _home;
  ScriptedUser _user;
  HostRecords _records;
  std::vector<std::unique_ptr<Plugin>> _plugins;
  Plugin* _current = nullptr;
  std::map<Int32, std::unique_ptr<RegisteredPlugin>> _registry;
  std::map<Int32, BaseContainer> _world;
  // The preferences file as read at the start: a run that changed nothing leaves it untouched.
  std::string _settingsBytes;
  Bool _settingsRead = false;
  // A file there that could not be read, or changes dropped: never replaced.
  Bool _settingsKept = false;
  std::map<Int32, IconData> _icons;
  std::vector<std::unique_ptr<HostBitmap>> _bitmaps;
  std::vector<std::pair<Int32, BaseContainer>> _events;
  // How many of the queued events the open dialogs have had.
  size_t _eventsSeenByDialogs = 0;
  std::vector<BaseDocument*> _documents;
  BaseDocument* _active = nullptr;
  BaseContainer _editorMenu;
  std::vector<GeDialog*> _openDialogs;
  std::map<const BaseDocument*, std::vector<UndoGroup>> _undoGroups;
  Int64 _startMillis = 0;
};

// Runs code as a plug-in's: resources and the plug-in folder follow it while the scope lasts.
class PluginScope {
 public:
  explicit PluginScope(HostRuntime::Plugin* plugin);
  ~PluginScope();
  PluginScope(const PluginScope&) = delete;
  PluginScope& operator=(const PluginScope&) = delete;

 private:
  HostRuntime::Plugin* _old = nullptr;
};

}  // namespace host
