/*
 * Gives a plug-in its own strings and parameter descriptions. Strings and description files are
 * looked up for the plug-in whose code runs now, so InitPluginResources must succeed in that
 * plug-in's scope before GeLoadString finds text. A Description fills its entries from a
 * registration or a file, then reads and overwrites them by id.
 */
#include "host_resources.h"

#include "host_runtime_internal.h"

namespace host {

Bool InitPluginResources() {
  HostRuntime* rt = Runtime();
  HostRuntime::Plugin* p = CurrentPluginRecord();
  if (rt == nullptr || p == nullptr) return false;
  StringTable table;
  if (!LoadStringTables(p->folder, rt->Options().language, table)) return false;
  // Swapped in only after a full load, so a failed one leaves the earlier strings in place.
  p->strings.swap(table);
  p->resourcesLoaded = true;
  return true;
}

String GeLoadString(Int32 id) {
  HostRuntime::Plugin* p = CurrentPluginRecord();
  if (p == nullptr) return String();
  auto it = p->strings.find(id);
  return it == p->strings.end() ? String() : it->second;
}

Bool Description::LoadDescription(Int32 id) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return false;
  auto it = rt->Registry().find(id);
  // A registration without a loaded description falls through to the file: id 1001 is then looked
  // up as the name "1001".
  if (it != rt->Registry().end() && it->second->description.loaded) {
    _entries.clear();
    for (const DescriptionEntry& e : it->second->description.entries) {
      BaseContainer bc(e.id);
      bc.SetString(DESC_NAME, e.name);
      bc.SetString(DESC_TYPE, e.type);
      _entries[e.id] = bc;
    }
    return true;
  }
  // A description resource may also be named by its id.
  return LoadDescription(String::FromInt32(id));
}

Bool Description::LoadDescription(const String& resourceName) {
  HostRuntime::Plugin* p = CurrentPluginRecord();
  if (p == nullptr) return false;
  DescriptionResource res;
  if (!LoadDescriptionResource(p->folder, resourceName, res)) return false;
  // Cleared only once the file has been read, so a failure keeps the old entries.
  _entries.clear();
  for (const DescriptionEntry& e : res.entries) {
    BaseContainer bc(e.id);
    bc.SetString(DESC_NAME, e.name);
    bc.SetString(DESC_TYPE, e.type);
    _entries[e.id] = bc;
  }
  return true;
}

Bool Description::GetParameter(Int32 id, BaseContainer* out) const {
  auto it = _entries.find(id);
  if (it == _entries.end() || out == nullptr) return false;
  *out = it->second;
  return true;
}

Bool Description::SetParameter(Int32 id, const BaseContainer& entry) {
  auto it = _entries.find(id);
  // Replaces existing entries only; an unknown id is refused, not added.
  if (it == _entries.end()) return false;
  it->second = entry;
  return true;
}

}  // namespace host
