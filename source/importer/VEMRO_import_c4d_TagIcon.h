// Icons of the tag registrations, loaded by file name from the plug-in's "res" folder.
#pragma once

#include "host_bitmap.h"

// The host-kept bitmap of the file; null when it is missing or unreadable (the tag is then
// registered without an icon).
inline host::HostBitmap* LoadTagIcon(const char* fileName) {
  return host::AutoBitmap(host::String(fileName));
}
