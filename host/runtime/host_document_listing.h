// Readable listings of a document: its object tree and its materials, one line each, as the
// runner prints them and tests read them.
#pragma once

#include <string>
#include <vector>

#include "host_types.h"

namespace host {

// "Object tree:" and one line per object, indented two blanks per level below the top:
// name, "(" type name ")", then " tags: " and the tags' kind names when it has tags. A
// document without objects gives the single line "Object tree: empty".
std::vector<std::string> ListObjectTree(const BaseDocument* doc);

// "Materials:" and one line per material: name, "(" type name ")", and for standard materials
// " channels on: " with the indices of the channels that are on ("none" when no channel is) and
// " colour: (r, g, b)", followed by a line "    channel N texture: "FILE"" per channel that has a
// texture file, its name quoted as object names are. A document without materials gives the
// single line "Materials: none".
std::vector<std::string> ListMaterials(const BaseDocument* doc);

// The readable name of a node type: the registered plug-in's name, else the library's type
// name, else the host's own name of the kind ("Instance"), else "type " and the id.
std::string NodeTypeName(Int32 type);

}  // namespace host
