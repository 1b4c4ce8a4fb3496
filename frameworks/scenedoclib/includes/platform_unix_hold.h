// The part of the file holds (platform_file.h) that the Linux and the macOS layers share: both lock
// with flock, whose lock belongs to the open file and lasts while any descriptor of it is open.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

struct PlatformHold;

// A hold on the open file of the descriptor fd (which stays the caller's), named path.
PlatformHold* HoldOpenDescriptor(int fd, const Utf16Char* path);

}  // namespace scenedoc
