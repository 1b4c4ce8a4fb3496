// The SDK part of every plug-in: the exported entry the host calls and the API version the plug-in
// was built for. It forwards the host's actions to the plug-in's PluginStart, PluginMessage and
// PluginEnd.
#include "host_entry.h"

#ifndef HOST_SDK_API_VERSION
#define HOST_SDK_API_VERSION 20017
#endif

HOST_PLUGIN_EXPORT const host::Int32 host_plugin_api_version =
    HOST_SDK_API_VERSION;

namespace {

// The host passes its API version with the first actions; an older host is refused.
bool HostIsRecentEnough(const void* p1) {
  if (p1 == nullptr) return false;
  return *static_cast<const host::Int32*>(p1) >= host::HOST_API_VERSION_MIN;
}

}  // namespace

HOST_PLUGIN_EXPORT host::Int32 c4d_main(host::Int32 action, void* p1, void* p2, void*) {
  switch (action) {
    case host::PLUGIN_ACTION_INIT_SYS:
      return HostIsRecentEnough(p1) ? host::PLUGIN_RESULT_TRUE : host::PLUGIN_RESULT_BAD_VERSION;
    case host::PLUGIN_ACTION_START:
      if (!HostIsRecentEnough(p1)) return host::PLUGIN_RESULT_BAD_VERSION;
      return host::PluginStart() ? host::PLUGIN_RESULT_TRUE : host::PLUGIN_RESULT_FALSE;
    case host::PLUGIN_ACTION_MESSAGE:
      if (p1 == nullptr) return host::PLUGIN_RESULT_FALSE;
      return host::PluginMessage(*static_cast<const host::Int32*>(p1), p2)
                 ? host::PLUGIN_RESULT_TRUE
                 : host::PLUGIN_RESULT_FALSE;
    case host::PLUGIN_ACTION_END:
      host::PluginEnd();
      return host::PLUGIN_RESULT_TRUE;
    default:
      return host::PLUGIN_RESULT_FALSE;
  }
}
