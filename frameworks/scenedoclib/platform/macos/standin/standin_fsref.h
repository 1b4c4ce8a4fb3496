// File references of the stand-in: the 80 opaque bytes hold a tag and the index of the resolved
// path in a process-wide table. Private to the stand-in.
#pragma once

#include <CoreServices/CoreServices.h>

#include <string>

namespace standin {

bool MakeFSRef(const std::string& resolvedPath, FSRef* ref);
bool PathOfFSRef(const FSRef* ref, std::string& path);

}  // namespace standin
