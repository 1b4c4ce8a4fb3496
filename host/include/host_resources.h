// The plug-in's resources in its "res" folder: string tables, dialog layouts and parameter
// descriptions, in the host's own text formats (see res/FORMAT.md).
#pragma once

#include <map>

#include "host_types.h"

namespace host {

// Loads the string tables of the plug-in's "res" folder; false when none can be read.
Bool InitPluginResources();
// The string of an id; empty when unknown.
String GeLoadString(Int32 id);

// Fields of a description entry.
enum : Int32 {
  DESC_NAME = 1,
  DESC_TYPE = 2,
};

// A parameter description: one container per parameter id (DESC_NAME, DESC_TYPE, ...).
class Description {
 public:
  // Loads the description registered for a plug-in id (or the resource of that id's name).
  Bool LoadDescription(Int32 id);
  Bool LoadDescription(const String& resourceName);
  // Copy of a parameter's entry; false when absent.
  Bool GetParameter(Int32 id, BaseContainer* out) const;
  Bool SetParameter(Int32 id, const BaseContainer& entry);
  Bool HasParameter(Int32 id) const { return _entries.count(id) != 0; }
  Int32 GetCount() const { return static_cast<Int32>(_entries.size()); }

 private:
  std::map<Int32, BaseContainer> _entries;
};

}  // namespace host
