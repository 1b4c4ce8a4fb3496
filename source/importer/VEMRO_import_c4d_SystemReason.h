// Why a file or folder an import writes could not be had, in the system's words: the user can
// only act on a texture that is missing when told what stood in the way.
#pragma once

#include "host_types.h"

// An errno value (on Windows the system's error turned into one), or one of these.
enum : int {
  REASON_NONE = 0,
  REASON_SYSTEM_FOLDER = -1,  // in /dev, /proc or /sys or on their file systems
};

#if defined(_WIN32)
// The errno value that says what the Windows error (GetLastError) says.
int ReasonOfWindowsError(unsigned long error);
#endif

// The reason as the console shows it ("Permission denied", "No space left on device").
host::String ReasonText(int reason);
