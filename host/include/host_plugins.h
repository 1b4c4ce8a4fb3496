// Plug-in kinds and their registration. Command and message plug-ins hand the host one object;
// tag, node and scene-loader plug-ins hand it an allocator, as the host makes one payload per node.
#pragma once

#include "host_bitmap.h"
#include "host_types.h"

namespace host {

class Description;

// Kinds of registered plug-ins.
enum : Int32 {
  PLUGINTYPE_COMMAND = 1,
  PLUGINTYPE_TAG = 2,
  PLUGINTYPE_MESSAGE = 3,
  PLUGINTYPE_NODE = 4,
  PLUGINTYPE_SCENELOADER = 5,
};

// Info flags the host reads.
enum : Int32 {
  PLUGINFLAG_TAG_VISIBLE = 1,
  PLUGINFLAG_HIDE = 0x20000000,           // not listed in the plug-in menus
  PLUGINFLAG_HIDEPLUGINMENU = 0x10000000,
};

// Description flags of GetDDescription.
enum : Int32 {
  DESCFLAGS_DESC_LOADED = 2,
};

// Base of the plug-in objects that are not node payloads.
class BaseData {
 public:
  virtual ~BaseData() = default;
};

// Bits of CommandData::GetState.
enum : Int32 {
  CMD_ENABLED = 1,
  CMD_VALUE = 2,  // shown checked
};

class CommandData : public BaseData {
 public:
  virtual Bool Execute(BaseDocument* doc) = 0;
  // CMD_* bits for the active document; the default is enabled.
  virtual Int32 GetState(BaseDocument* doc);
};

class MessageData : public BaseData {
 public:
  // Milliseconds between timer messages; 0 asks for none.
  virtual Int32 GetTimer();
  // Core messages: the host's own and the events posted with SpecialEventAdd.
  virtual Bool CoreMessage(Int32 id, const BaseContainer& msg);
};

// What a description request asks for: everything (id 0) or one parameter.
struct DescriptionRequest {
  Int32 id = 0;
  Bool All() const { return id == 0; }
};

// Payload of a plug-in tag. The host makes one per tag with the registered allocator.
class TagData : public NodeData {
 public:
  // Initialisation of a new tag; node is the tag, container its data container.
  virtual Bool InitTag(GeListNode* node, BaseContainer* container);
  virtual Bool GetDDescription(GeListNode* node, Description* description, Int32& flags,
                               const DescriptionRequest& request);
  virtual Bool GetDEnabling(GeListNode* node, Int32 parameter, const GeData& value, Int32 flags);
  // Tag execution; 0 when done.
  virtual Int32 ExecuteTag(GeListNode* tag, BaseDocument* doc, BaseObject* op);
};

// Payload of a scene loader.
class SceneLoaderData : public NodeData {
 public:
  virtual Bool Identify(GeListNode* node, const Filename& name, const UChar* probe, Int32 size);
  // Loads the file into doc; 0 on success, else a file error code.
  virtual Int32 Load(GeListNode* node, const Filename& name, BaseDocument* doc, Int32 flags,
                     String* error);
};

// Makes one payload. Nodes free their payloads through the scene document library's memory
// hooks (destroyed in place, then released), so allocators make them with scenedoc::NewObj.
using NodeDataAllocator = NodeData* (*)();

// Registrations. The host takes ownership of the data objects also when a registration fails.
// Ids must be unique over all kinds; a second registration of an id fails.
Bool RegisterCommandPlugin(Int32 id, const String& name, Int32 info, HostBitmap* icon,
                           const String& help, CommandData* data);
Bool RegisterMessagePlugin(Int32 id, const String& name, Int32 info, MessageData* data);
// The description resource is loaded first; the registration fails when it cannot be.
Bool RegisterTagPlugin(Int32 id, const String& name, Int32 info, NodeDataAllocator allocator,
                       const String& description, HostBitmap* icon, Int32 diskLevel);
Bool RegisterNodePlugin(Int32 id, const String& name, Int32 info, NodeDataAllocator allocator,
                        HostBitmap* icon, Int32 diskLevel);
Bool RegisterSceneLoaderPlugin(Int32 id, const String& name, Int32 info,
                               NodeDataAllocator allocator, const String& description);

// The command object of a registered command, null when none.
CommandData* FindCommandPlugin(Int32 id);
// A new payload made by a registered tag or node plug-in's allocator; null when unknown. A tag
// payload is initialised through TagData::InitTag with the given node and container; one that
// refuses is freed again. The caller owns the payload: it hands it to a node (SetNodeData) or
// frees it as a node would (Free, then scenedoc::DeleteObj).
NodeData* AllocPluginData(Int32 id, GeListNode* node, BaseContainer* container);
// The registered name of a plug-in (empty when unknown).
String GetPluginName(Int32 id);

// True when the command is registered and its state for the active document has CMD_ENABLED.
Bool IsCommandEnabled(Int32 id);
// Runs a registered command on the active document; false when unknown, disabled (not run) or
// when it fails.
Bool CallCommand(Int32 id, Int32 subId = 0);
// Sends a plug-in message to every loaded plug-in; true when one answered true.
Bool SendPluginMessage(Int32 id, void* data);

}  // namespace host
