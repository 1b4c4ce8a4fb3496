// Debug report of the Linux build: break into an attached debugger, otherwise nothing.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform_system.h"

namespace scenedoc {
namespace platform {

Bool IsDebuggerAttached() {
  // A traced process names its tracer in /proc/self/status; 0 means none.
  FILE* f = std::fopen("/proc/self/status", "re");
  if (!f) return false;
  char line[256];
  Bool attached = false;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "TracerPid:", 10) == 0) {
      attached = std::strtol(line + 10, nullptr, 10) != 0;
      break;
    }
  }
  std::fclose(f);
  return attached;
}

void BreakIntoDebugger() { raise(SIGTRAP); }

void DebugReport(Int32, const char*) {
  if (IsDebuggerAttached()) BreakIntoDebugger();
}

}  // namespace platform
}  // namespace scenedoc
