// World plug-in containers and their file in the host's preferences folder. The file is one
// HyperFile holding a container whose entries are the plug-ins' containers keyed by plug-in id.
#include "c4d_memory.h"
#include "host_paths.h"
#include "host_runtime_internal.h"
#include "host_world.h"

namespace host {

namespace {

constexpr Int32 WORLD_FILE_IDENT = 0x56485750;  // "VHWP"

// Empty without a home or when the name could not be made whole: the settings are then neither
// read nor stored, rather than read or written somewhere else.
Filename WorldFile(const Filename& home) {
  if (!home.Content()) return Filename();
  const scenedoc::Int failed = scenedoc::GetFailedAllocationCount();
  Filename file(Filename(home, Filename("prefs")), Filename("world_plugins.prefs"));
  return scenedoc::GetFailedAllocationCount() == failed ? file : Filename();
}

}  // namespace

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
    BaseContainer copy(bc);
    copy.SetId(id);
    rt->World()[id] = copy;
  }
  return true;
}

Bool HostRuntime::LoadPreferences() {
  const Filename file = WorldFile(_home);
  if (!file.Content()) return false;
  std::string probe;
  if (!ReadTextFile(file, probe)) return false;  // none yet, or too large to be ours
  HyperFile hf;
  if (!hf.Open(WORLD_FILE_IDENT, file, scenedoc::HYPERFILE_MODE_READ)) return false;
  BaseContainer all;
  const Bool ok = hf.ReadContainer(all, true);
  hf.Close();
  if (!ok) return false;
  for (Int32 i = 0; all.GetIndexData(i) != nullptr; ++i) {
    const Int32 id = all.GetIndexId(i);
    if (BaseContainer* bc = all.GetContainerInstance(id)) _world[id] = *bc;
  }
  return true;
}

Bool HostRuntime::SavePreferences() {
  BaseContainer all;
  for (const auto& entry : _world) all.SetContainer(entry.first, entry.second);
  const Filename file = WorldFile(_home);
  if (!file.Content()) return false;
  if (!EnsureFolder(file.GetDirectory())) return false;
  HyperFile hf;
  if (!hf.Open(WORLD_FILE_IDENT, file, scenedoc::HYPERFILE_MODE_WRITE)) return false;
  const Bool ok = hf.WriteContainer(all);
  return hf.Close() && ok;
}

}  // namespace host
