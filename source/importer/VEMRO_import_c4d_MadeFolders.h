// The folders an import made on its way (the texture folder and the parents it needed). When the
// import fails, those it left empty are removed again, so a failed import leaves no new folder
// beside the user's scene; a folder that was there before, or that holds anything, stays.
#pragma once

#include <string>
#include <vector>

#include "host_types.h"

class cMadeFolders {
 public:
  cMadeFolders() = default;
  // Closes what it holds; removes nothing.
  ~cMadeFolders();
  // It holds the folders made open: one copy closing them would leave the other's stale.
  cMadeFolders(const cMadeFolders&) = delete;
  cMadeFolders& operator=(const cMadeFolders&) = delete;

  // Makes one folder whose parent exists; true when it is a folder afterwards. A folder this call
  // made is remembered; on POSIX systems it is held open until it is removed or forgotten, as a
  // folder's identity (device and inode number) is free again once it is gone and no longer open,
  // and one made under its name could be given it. It is held only while the process has
  // descriptors to spare; one not held is still removed, told by the identity taken as it was made.
  // Nothing is made in /dev, /proc or /sys or on their file systems (POSIX): false then. On false,
  // reason (when given) says why (VEMRO_import_c4d_SystemReason.h). On POSIX systems the folder
  // gets mode less the umask; a folder that was there keeps its own.
  host::Bool Make(const host::Filename& folder, int* reason = nullptr, int mode = 0777);
  // Removes the remembered folders that are empty, the last made first, and forgets them all. A
  // folder is removed only while its name still leads to the very folder that was made (same
  // device and identity, the folder itself no link, and on POSIX systems reached through the same
  // parent): one that another program put in its place, or one that a parent swapped for a link
  // leads to, stays.
  void RemoveEmpty() noexcept;

 private:
  // In the form the system's calls take, so that removing needs no memory.
#if defined(_WIN32)
  struct Made {
    std::wstring path;
    unsigned long volume = 0;  // the volume's serial number and the file's index on it
    // The file index holds the number of times its record on the volume was used, so a folder
    // made later in a reused record has another index: nothing needs to be held open (a folder
    // held open here keeps its name after it is deleted, until it is closed).
    unsigned long long index = 0;
  };
#else
  struct Made {
    std::string parent;  // the folder it was made in, "." for the current one
    std::string name;
    unsigned long long parentDevice = 0, parentInode = 0;
    unsigned long long device = 0, inode = 0;
    // The folder made, open, or -1. The folder alone is enough: while it is open no other folder
    // can have its identity, whichever parent leads to it.
    int fd = -1;
  };
#endif
  // Closes what the entry holds.
  static void Release(Made& made) noexcept;

  std::vector<Made> _made;  // in the order they were made
};
