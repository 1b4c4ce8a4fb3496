// Console, status bar and mouse pointer: recorded for tests, echoed by the runner.
#include "host_console.h"

#include "host_runtime_internal.h"

namespace host {

namespace {

void ShowStatus(HostRuntime& rt) {
  if (!rt.Options().statusChanged) return;
  const auto& texts = rt.Records().status;
  rt.Options().statusChanged(texts.empty() ? String() : texts.back(), rt.Records().statusPercent);
}

}  // namespace

void ConsoleOutput(const String& line, Int32) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return;
  rt->Records().console.push_back(line);
  rt->Echo(line);
}

void StatusSetText(const String& text) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return;
  rt->Records().status.push_back(text);
  if (text.Content()) rt->Echo(String("[status] ") + text);
  ShowStatus(*rt);
}

void StatusClear() {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return;
  rt->Records().status.push_back(String());
  rt->Records().statusPercent = -1;
  ShowStatus(*rt);
}

void StatusSetSpin() {}

void StatusSetBar(Int32 percent) {
  HostRuntime* rt = Runtime();
  if (rt == nullptr) return;
  rt->Records().statusPercent = percent;
  ShowStatus(*rt);
}

void SetMousePointer(Int32 kind) {
  if (HostRuntime* rt = Runtime()) rt->Records().mousePointers.push_back(kind);
}

}  // namespace host
