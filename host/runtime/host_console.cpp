// Console, status bar and mouse pointer: recorded for tests, echoed by the runner.
#include "host_console.h"

#include <new>

#include "c4d_memory.h"
#include "host_runtime_internal.h"

namespace host {

namespace {

void ShowStatus(HostRuntime& rt) {
  if (!rt.Options().statusChanged) return;
  const auto& texts = rt.Records().status;
  rt.Options().statusChanged(texts.empty() ? String() : texts.back(), rt.Records().statusPercent);
}

// The host's console and status bar never throw into a plug-in (a destructor may call them): a
// record that cannot be kept counts as a failed allocation, which fails the running action.
template <typename Record>
void Recorded(Record&& record) noexcept {
  try {
    record();
  } catch (const std::bad_alloc&) {
    scenedoc::NoteFailedAllocation();
  }
}

}  // namespace

void ConsoleOutput(const String& line, Int32) {
  // A line its writer could not make whole for want of memory (the loss counted then) is not shown
  // empty or cut short: a line is shown whole or not at all.
  if (line.Failed()) return;
  Recorded([&] {
    HostRuntime* rt = Runtime();
    if (rt == nullptr) return;
    rt->Records().console.push_back(line);
    rt->Echo(line);
    if (rt->Options().consoleLine) rt->Options().consoleLine(line);
  });
}

void StatusSetText(const String& text) {
  Recorded([&] {
    HostRuntime* rt = Runtime();
    if (rt == nullptr) return;
    rt->Records().status.push_back(text);
    if (text.Content()) rt->Echo(String("[status] ") + text);
    ShowStatus(*rt);
  });
}

void StatusClear() {
  Recorded([&] {
    HostRuntime* rt = Runtime();
    if (rt == nullptr) return;
    rt->Records().status.push_back(String());
    rt->Records().statusPercent = -1;
    ShowStatus(*rt);
  });
}

void StatusSetSpin() {}

void StatusSetBar(Int32 percent) {
  Recorded([&] {
    HostRuntime* rt = Runtime();
    if (rt == nullptr) return;
    rt->Records().statusPercent = percent;
    ShowStatus(*rt);
  });
}

void SetMousePointer(Int32 kind) {
  Recorded([&] {
    if (HostRuntime* rt = Runtime()) rt->Records().mousePointers.push_back(kind);
  });
}

}  // namespace host
