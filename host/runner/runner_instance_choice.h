// The instance dialog's choice for one group (object, instance, protected instance or none), as
// the clicks a person makes in the state columns of the import's instance dialog.
#pragma once

#include <string>
#include <vector>

#include "host_types.h"

namespace runner {

constexpr host::Int32 ColumnId(char a, char b, char c, char d) {
  return (host::Int32(a) << 24) | (host::Int32(b) << 16) | (host::Int32(c) << 8) | host::Int32(d);
}

// The import's instance dialog: its tree of groups and the tree's state columns.
constexpr host::Int32 INSTANCE_TREE = 20002;
constexpr host::Int32 COLUMN_OBJECT = ColumnId('c', 'o', 'b', 'j');
constexpr host::Int32 COLUMN_INSTANCE = ColumnId('c', 'i', 'n', 's');
constexpr host::Int32 COLUMN_PROTECTED = ColumnId('c', 'u', 'p', 'd');

// A click in a state column toggles it from whatever the row shows, so each choice starts with
// clicks that end in "object" from every state (instance, then object), then goes on from there.
// False for an unknown choice.
inline bool ClicksForChoice(const std::string& choice, std::vector<host::Int32>& columns) {
  columns = {COLUMN_INSTANCE, COLUMN_OBJECT};
  if (choice == "object") return true;
  if (choice == "none") {
    columns.push_back(COLUMN_OBJECT);
    return true;
  }
  if (choice == "instance" || choice == "protected") {
    columns.push_back(COLUMN_INSTANCE);
    if (choice == "protected") columns.push_back(COLUMN_PROTECTED);
    return true;
  }
  return false;
}

}  // namespace runner
