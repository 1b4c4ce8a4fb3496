// Debug report of the Windows build: break into an attached debugger, otherwise nothing.
#ifdef _WIN32

#include <windows.h>

#include "platform_system.h"

namespace scenedoc {
namespace platform {

Bool IsDebuggerAttached() { return IsDebuggerPresent() != FALSE; }

void BreakIntoDebugger() { DebugBreak(); }

void DebugReport(Int32, const char*) {
  if (IsDebuggerAttached()) BreakIntoDebugger();
}

}  // namespace platform
}  // namespace scenedoc

#endif  // _WIN32
