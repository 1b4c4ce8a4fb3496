// An advisory lock that runs of the importer take on a lock file before they write a file of a
// shared name and hold until they have read it back, so that no other run replaces the file in
// between. The lock file is opened without following links and is never removed (removing it
// would let two runs lock two different files of one name); the system drops the lock of a run
// that ends.
#pragma once

#include <functional>

#include "host_types.h"

enum class FileLockResult {
  Locked,
  IsLink,       // the lock file's name is taken by a link; nothing was opened through it
  NameTooLong,  // the file system takes no name of that length
  SystemFolder,  // its folder is /dev, /proc or /sys or on their file systems; nothing was made there
  Failed,       // it could not be opened, is no plain file, or the lock was refused: on POSIX
                // systems errno then holds the system's reason, 0 where none is known
};

class cFileLock {
 public:
  cFileLock() = default;
  ~cFileLock() { Release(); }
  cFileLock(const cFileLock&) = delete;
  cFileLock& operator=(const cFileLock&) = delete;
  cFileLock(cFileLock&& other) noexcept;
  cFileLock& operator=(cFileLock&& other) noexcept;

  // Opens or creates the lock file and takes its lock, waiting while another run holds it;
  // waiting is called once before such a wait. A lock held already is released first.
  // On POSIX systems the lock file's folder is opened once and judged by what it is; the lock
  // file is made in the folder opened, which stays open with the lock.
  FileLockResult Lock(const host::Filename& path, const std::function<void()>& waiting);
  void Release() noexcept;
  host::Bool Held() const;
  // Removes the file of that path, which lies beside the lock file held, from the folder the lock
  // was taken in (POSIX), whatever the folder's path names by now. True when it is gone.
  host::Bool RemoveBeside(const host::Filename& path);

 private:
#if defined(_WIN32)
  void* _handle = nullptr;
#else
  int _fd = -1;
  int _folder = -1;
#endif
};
