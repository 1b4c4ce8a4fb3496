// The folders an import made on its way (the texture folder and the parents it needed). When the
// import fails, those it left empty are removed again, so a failed import leaves no new folder
// beside the user's scene; a folder that was there before, or that holds anything, stays.
#pragma once

#include <string>
#include <vector>

#include "host_types.h"

class cMadeFolders {
 public:
  // Makes one folder whose parent exists; true when it is a folder afterwards. A folder this call
  // made is remembered.
  host::Bool Make(const host::Filename& folder);
  // Removes the remembered folders that are empty, the last made first, and forgets them all.
  void RemoveEmpty() noexcept;

 private:
  // In the form the system's calls take, so that removing needs no memory.
#if defined(_WIN32)
  using NativePath = std::wstring;
#else
  using NativePath = std::string;
#endif
  std::vector<NativePath> _made;  // in the order they were made
};
