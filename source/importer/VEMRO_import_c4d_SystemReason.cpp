/*
 * Words the reason why a file or folder could not be had. Windows errors are first mapped to errno
 * values, so that ReasonText can serve every platform with one set of codes.
 */
#include "VEMRO_import_c4d_SystemReason.h"

#if defined(_WIN32)
#include <windows.h>
#endif

#include <cerrno>
#include <cstring>

#include "c4d_string.h"

#if defined(_WIN32)
int ReasonOfWindowsError(unsigned long error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    // Any error not listed is reported as a general input/output failure.
    default:
      return EIO;
  }
}
#endif

host::String ReasonText(int reason) {
  // Tested first because this code is negative and no errno value. Other values that are not
  // positive, REASON_NONE included, get the text of EIO.
  if (reason == REASON_SYSTEM_FOLDER)
    return host::String("it leads into /dev, /proc or /sys or onto their file systems, the system's own folders");
  // An unknown reason is the system's failure to say one.
  return host::String(std::strerror(reason > 0 ? reason : EIO));
}
