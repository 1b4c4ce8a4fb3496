// Registration of plug-ins and the calls the host makes into them.
#include <new>
#include <string>

#include "c4d_memory.h"
#include "host_console.h"
#include "host_documents.h"
#include "host_frame_scene.h"
#include "host_plugins.h"
#include "host_resources.h"
#include "host_runtime_internal.h"
#include "host_views.h"

namespace host {

Int32 CommandData::GetState(BaseDocument*) { return CMD_ENABLED; }
Int32 MessageData::GetTimer() { return 0; }
Bool MessageData::CoreMessage(Int32, const BaseContainer&) { return true; }
Bool TagData::InitTag(GeListNode*, BaseContainer*) { return true; }
Bool TagData::GetDDescription(GeListNode*, Description*, Int32&, const DescriptionRequest&) {
  return true;
}
Bool TagData::GetDEnabling(GeListNode*, Int32, const GeData&, Int32) { return true; }
Int32 TagData::ExecuteTag(GeListNode*, BaseDocument*, BaseObject*) { return 0; }
Bool SceneLoaderData::Identify(GeListNode*, const Filename&, const UChar*, Int32) { return false; }
Int32 SceneLoaderData::Load(GeListNode*, const Filename&, BaseDocument*, Int32, String*) {
  return -1;
}

namespace {

// A new registration of the id, or null (and the object discarded) when the id is taken or no
// host exists.
RegisteredPlugin* NewRegistration(Int32 id, Int32 type, const String& name, Int32 info) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr || id <= 0 || rt->Registry().count(id) != 0) return nullptr;
  auto reg = std::make_unique<RegisteredPlugin>();
  reg->id = id;
  reg->type = type;
  reg->name = name;
  reg->info = info;
  reg->owner = rt->CurrentPlugin();
  RegisteredPlugin* r = reg.get();
  rt->Registry()[id] = std::move(reg);
  return r;
}

RegisteredPlugin* FindRegistration(Int32 id) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return nullptr;
  auto it = rt->Registry().find(id);
  return it == rt->Registry().end() ? nullptr : it->second.get();
}

// Registrations that carry a description load it first; without it the kind cannot be shown.
Bool LoadRegistrationDescription(RegisteredPlugin* reg, const String& description) {
  if (!description.Content()) return true;
  HostRuntime::Plugin* p = reg->owner;
  return p != nullptr && LoadDescriptionResource(p->folder, description, reg->description);
}

}  // namespace

Bool RegisterCommandPlugin(Int32 id, const String& name, Int32 info, HostBitmap* icon,
                           const String& help, CommandData* data) {
  std::unique_ptr<CommandData> owned(data);
  if (data == nullptr || !name.Content()) return false;
  RegisteredPlugin* reg = NewRegistration(id, PLUGINTYPE_COMMAND, name, info);
  if (reg == nullptr) return false;
  reg->command = std::move(owned);
  reg->icon = icon;
  reg->help = help;
  return true;
}

Bool RegisterMessagePlugin(Int32 id, const String& name, Int32 info, MessageData* data) {
  std::unique_ptr<MessageData> owned(data);
  if (data == nullptr) return false;
  RegisteredPlugin* reg = NewRegistration(id, PLUGINTYPE_MESSAGE, name, info);
  if (reg == nullptr) return false;
  reg->message = std::move(owned);
  return true;
}

namespace {

Bool RegisterNodeKind(Int32 id, Int32 type, const String& name, Int32 info,
                      NodeDataAllocator allocator, const String& description, HostBitmap* icon) {
  if (allocator == nullptr || !name.Content()) return false;
  RegisteredPlugin* reg = NewRegistration(id, type, name, info);
  if (reg == nullptr) return false;
  reg->allocator = allocator;
  reg->icon = icon;
  if (!LoadRegistrationDescription(reg, description)) {
    Runtime()->Registry().erase(id);
    return false;
  }
  return true;
}

}  // namespace

Bool RegisterTagPlugin(Int32 id, const String& name, Int32 info, NodeDataAllocator allocator,
                       const String& description, HostBitmap* icon, Int32) {
  return RegisterNodeKind(id, PLUGINTYPE_TAG, name, info, allocator, description, icon);
}

Bool RegisterNodePlugin(Int32 id, const String& name, Int32 info, NodeDataAllocator allocator,
                        HostBitmap* icon, Int32) {
  return RegisterNodeKind(id, PLUGINTYPE_NODE, name, info, allocator, String(), icon);
}

Bool RegisterSceneLoaderPlugin(Int32 id, const String& name, Int32 info,
                               NodeDataAllocator allocator, const String& description) {
  return RegisterNodeKind(id, PLUGINTYPE_SCENELOADER, name, info, allocator, description,
                          nullptr);
}

CommandData* FindCommandPlugin(Int32 id) {
  RegisteredPlugin* reg = FindRegistration(id);
  return reg != nullptr ? reg->command.get() : nullptr;
}

NodeData* AllocPluginData(Int32 id, GeListNode* node, BaseContainer* container) {
  RegisteredPlugin* reg = FindRegistration(id);
  if (reg == nullptr || reg->allocator == nullptr) return nullptr;
  PluginScope scope(reg->owner);
  NodeData* data = reg->allocator();
  if (data == nullptr) return nullptr;
  if (reg->type == PLUGINTYPE_TAG && !static_cast<TagData*>(data)->InitTag(node, container)) {
    FreePluginData(data);
    return nullptr;
  }
  return data;
}

void FreePluginData(NodeData*& data) {
  if (data == nullptr) return;
  data->Free();
  scenedoc::DeleteObj(data);
}

String GetPluginName(Int32 id) {
  RegisteredPlugin* reg = FindRegistration(id);
  return reg != nullptr ? reg->name : String();
}

namespace {

// The host's own commands: they act on the active document.
using HostCommand = Bool (*)(BaseDocument* doc);
HostCommand FindHostCommand(Int32 id) { return id == COMMAND_FRAME_SCENE ? &FrameScene : nullptr; }

}  // namespace

Bool IsCommandEnabled(Int32 id) {
  if (FindHostCommand(id) != nullptr) return GetActiveDocument() != nullptr;
  RegisteredPlugin* reg = FindRegistration(id);
  if (reg == nullptr || reg->command == nullptr) return false;
  PluginScope scope(reg->owner);
  return (reg->command->GetState(GetActiveDocument()) & CMD_ENABLED) != 0;
}

Bool CallCommand(Int32 id, Int32) {
  // A greyed-out menu entry cannot be chosen: a disabled command is not run.
  if (!IsCommandEnabled(id)) return false;
  HostRuntime* rt = Runtime();
  // A call the host cannot record fails for want of memory, told by the library's count: a plug-in
  // calling from an event would otherwise leave whoever waits on the events with no record of it,
  // and a command unrecorded no result to judge. Not run when not even its start can be recorded.
  try {
    rt->Records().commandsRun.push_back(id);
  } catch (const std::bad_alloc&) {
    scenedoc::NoteFailedAllocation();
    return false;
  }
  Bool result;
  if (HostCommand command = FindHostCommand(id)) {
    result = command(GetActiveDocument());
  } else {
    RegisteredPlugin* reg = FindRegistration(id);
    PluginScope scope(reg->owner);
    result = reg->command->Execute(GetActiveDocument());
  }
  try {
    rt->Records().calls.push_back({CallRecord::Command, id, result});
  } catch (const std::bad_alloc&) {
    scenedoc::NoteFailedAllocation();
    return false;
  }
  return result;
}

Bool SendPluginMessage(Int32 id, void* data) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return false;
  Bool any = false;
  for (auto& p : rt->Plugins())
    if (p->started && p->Message(id, data)) any = true;
  rt->Records().calls.push_back({CallRecord::PluginMessage, id, any});
  return any;
}

}  // namespace host
