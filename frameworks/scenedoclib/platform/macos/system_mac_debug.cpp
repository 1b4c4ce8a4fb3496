// Internal-failure reports of the macOS build: an alert text handed to the debugger.
#include "system_mac_debug.h"

#include <CoreServices/CoreServices.h>
#include <signal.h>
#include <unistd.h>
#if !SCENEDOC_MACOS_STANDIN
#include <sys/sysctl.h>
#include <sys/types.h>
#endif

#include <cstdio>
#include <cstring>

#include "platform_system.h"

namespace scenedoc {
namespace macos {

void FormatDebugAlert(unsigned char (&alert)[kAlertSize], Int32 line, const char* source) {
  if (!source) source = "";
  char tail[32];
  const int tailLength = std::snprintf(tail, sizeof(tail), ", Line %d", static_cast<int>(line));
  static const char kHead[] = "ALERT: ";
  const std::size_t headLength = sizeof(kHead) - 1;
  const std::size_t maxText = kAlertSize - 2;  // length byte and terminator
  std::size_t room = maxText - headLength - static_cast<std::size_t>(tailLength);
  std::size_t sourceLength = std::strlen(source);
  if (sourceLength > room) {
    sourceLength = room;
    // Do not leave half a character behind.
    while (sourceLength > 0 && (static_cast<unsigned char>(source[sourceLength]) & 0xC0) == 0x80) --sourceLength;
  }
  char* text = reinterpret_cast<char*>(alert + 1);
  std::memcpy(text, kHead, headLength);
  std::memcpy(text + headLength, source, sourceLength);
  std::memcpy(text + headLength + sourceLength, tail, static_cast<std::size_t>(tailLength));
  const std::size_t total = headLength + sourceLength + static_cast<std::size_t>(tailLength);
  text[total] = '\0';
  alert[0] = static_cast<unsigned char>(total);
}

}  // namespace macos

namespace platform {

void DebugReport(Int32 line, const char* source) {
  unsigned char alert[macos::kAlertSize];
  macos::FormatDebugAlert(alert, line, source);
  DebugStr(alert);
}

Bool IsDebuggerAttached() {
#if SCENEDOC_MACOS_STANDIN
  // The stand-in system has no process-information query: treated as not being debugged.
  return false;
#else
  int mib[4] = {CTL_KERN, KERN_PROC, KERN_PROC_PID, getpid()};
  struct kinfo_proc info;
  std::memset(&info, 0, sizeof(info));
  size_t size = sizeof(info);
  if (sysctl(mib, 4, &info, &size, nullptr, 0) != 0) return false;
  return (info.kp_proc.p_flag & P_TRACED) != 0;
#endif
}

void BreakIntoDebugger() { raise(SIGTRAP); }

}  // namespace platform
}  // namespace scenedoc
