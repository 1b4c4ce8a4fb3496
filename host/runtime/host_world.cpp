// World plug-in containers: kept between runs in the host's preferences (host_settings_file.cpp).
#include "host_runtime_internal.h"
#include "host_world.h"

namespace host {

// Gives the stored container itself, so changes through the pointer change what is kept; null when
// the id has none.
BaseContainer* GetWorldPluginData(Int32 id) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return nullptr;
  auto it = rt->World().find(id);
  return it == rt->World().end() ? nullptr : &it->second;
}

Bool SetWorldPluginData(Int32 id, const BaseContainer& bc, Bool add) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return false;
  auto it = rt->World().find(id);
  if (add && it != rt->World().end()) {
    it->second.MergeContainer(bc);
  } else {
    // Also reached with add set when the id is new. The id is set on a copy because bc is const.
    BaseContainer copy(bc);
    copy.SetId(id);
    rt->World()[id] = copy;
  }
  return true;
}

}  // namespace host
