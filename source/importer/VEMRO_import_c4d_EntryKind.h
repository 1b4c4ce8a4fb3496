// What stands at a path the import wanted for a file or a folder of its own, for telling the user
// what is in the way and what to do about it.
#pragma once

#include "host_types.h"

struct cEntryFound {
  // Its last part not followed: "a folder", "a file", "a link", "a link that leads nowhere", or what
  // else it is ("a fifo", "a socket", ...); nullptr where nothing is there or it cannot be looked at.
  const char* kind = nullptr;
  // Another user's (POSIX; never on Windows, where rights are not told so).
  bool othersOwn = false;
};

cEntryFound EntryAt(const host::Filename& path);
