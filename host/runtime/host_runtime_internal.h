// State the runtime keeps per loaded plug-in and per registration; private to the runtime.
#pragma once

#include <map>
#include <memory>

#include "host_plugins.h"
#include "host_resource_files.h"
#include "host_runtime.h"

namespace host {

using PluginEntry = Int32 (*)(Int32 action, void* p1, void* p2, void* p3);

struct HostRuntime::Plugin {
  void* handle = nullptr;
  PluginEntry entry = nullptr;
  Filename library;
  Filename folder;
  String moduleId;
  Int32 apiVersion = 0;
  Bool started = false;
  Bool resourcesLoaded = false;
  StringTable strings;
  std::map<Int32, DialogResource> dialogs;

  // Sends a message through the entry; false when the plug-in answers false.
  Bool Message(Int32 id, void* data);
};

struct RegisteredPlugin {
  Int32 id = 0;
  Int32 type = 0;
  String name;
  Int32 info = 0;
  HostRuntime::Plugin* owner = nullptr;
  std::unique_ptr<CommandData> command;
  std::unique_ptr<MessageData> message;
  NodeDataAllocator allocator = nullptr;
  const HostBitmap* icon = nullptr;
  String help;
  DescriptionResource description;
};

// The runtime or null; every SDK function copes with null (no host: nothing happens).
inline HostRuntime* Runtime() { return HostRuntime::Current(); }

// The plug-in record of the code running now; null outside plug-in code.
HostRuntime::Plugin* CurrentPluginRecord();

}  // namespace host

namespace host {

// Frees a document the host owns, with its undo groups.
void FreeHostDocument(BaseDocument* doc);

// Frees a plug-in payload the way the library frees a node's payload (Free, then destroyed in
// place and released through the library's memory hooks): payloads come from NewObj. The
// pointer becomes null.
void FreePluginData(NodeData*& data);

// Creates a folder and its missing parents; true when it exists afterwards.
Bool EnsureFolder(const Filename& folder);

}  // namespace host
