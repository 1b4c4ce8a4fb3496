// The debugger string of the Core Services stand-in: written to standard error, or handed to the
// sink a test installed.
#include <CoreServices/CoreServices.h>

#include <atomic>
#include <cstdio>

#include "standin_hooks.h"

namespace {
std::atomic<StandinDebugStrSink> gSink{nullptr};
std::atomic<void*> gSinkUser{nullptr};
}  // namespace

extern "C" {

void StandinSetDebugStrSink(StandinDebugStrSink sink, void* user) {
  gSinkUser.store(user);
  gSink.store(sink);
}

void DebugStr(ConstStr255Param debuggerMsg) {
  if (!debuggerMsg) return;
  if (StandinDebugStrSink sink = gSink.load()) {
    sink(debuggerMsg, gSinkUser.load());
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(debuggerMsg[0]), reinterpret_cast<const char*>(debuggerMsg + 1));
}

}  // extern "C"
