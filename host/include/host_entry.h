// The plug-in entry. The host loads the plug-in library, reads the two symbols the SDK part of the
// plug-in exports (its module identifier and the API version it was built for) and then calls
// c4d_main with the actions below. The SDK part forwards them to PluginStart, PluginMessage and
// PluginEnd, which every plug-in defines.
#pragma once

#include "host_types.h"

namespace host {

// API version of this host; plug-ins built for an older API are refused.
constexpr Int32 HOST_API_VERSION = 20017;
constexpr Int32 HOST_API_VERSION_MIN = 20017;

// Actions of c4d_main, in the order the host sends them: INIT_SYS, the messages
// PLUGIN_MSG_PRIORITY and PLUGIN_MSG_INIT_RESOURCES, START, PLUGIN_MSG_BUILD_MENUS once every
// plug-in has started, further messages, END.
enum : Int32 {
  PLUGIN_ACTION_INIT_SYS = 0,  // p1: const Int32* host API version; before any message
  PLUGIN_ACTION_START = 1,     // p1: const Int32* host API version
  PLUGIN_ACTION_MESSAGE = 2,  // p1: const Int32* message id, p2: message data
  PLUGIN_ACTION_END = 3,
};

// Results of c4d_main.
enum : Int32 {
  PLUGIN_RESULT_FALSE = 0,
  PLUGIN_RESULT_TRUE = 1,
  PLUGIN_RESULT_BAD_VERSION = -3,  // the host is older than the plug-in's API
};

// Plug-in messages the host sends.
enum : Int32 {
  PLUGIN_MSG_PRIORITY = 0,               // data: Int32* receiving the start priority
  PLUGIN_MSG_INIT_RESOURCES = 1,         // data: null
  PLUGIN_MSG_BUILD_MENUS = 1001188,      // data: null
};

// Defined by every plug-in.
Bool PluginStart();
Bool PluginMessage(Int32 id, void* data);
void PluginEnd();

}  // namespace host

// What a plug-in library makes visible to the host that loads it.
#if defined(_WIN32)
#define HOST_PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define HOST_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Symbol names the host looks up in a plug-in library.
#define HOST_ENTRY_SYMBOL "c4d_main"
#define HOST_MODULE_ID_SYMBOL "host_module_identifier"
#define HOST_API_VERSION_SYMBOL "host_plugin_api_version"

extern "C" host::Int32 c4d_main(host::Int32 action, void* p1, void* p2, void* p3);

// Declares the plug-in's module identifier; write it once in one source file of the plug-in.
#define HOST_MODULE_IDENTIFIER(text) \
  HOST_PLUGIN_EXPORT const char host_module_identifier[] = text
