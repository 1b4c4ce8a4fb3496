// Program launch of the Windows build: CreateProcessW with a quoted program path.
#ifdef _WIN32

#include <windows.h>

#include <vector>

#include "platform_system.h"

namespace scenedoc {
namespace platform {

namespace {

void Append(std::vector<wchar_t>& line, const Utf16Char* text) {
  for (const Utf16Char* p = text; *p; ++p) line.push_back(static_cast<wchar_t>(*p));
}

}  // namespace

Bool LaunchProgram(const Utf16Char* program, const Utf16Char* const* arguments, Int32 argumentCount) {
  if (!program || argumentCount < 0 || (argumentCount > 0 && !arguments)) return false;
  // The caller has checked the length; the line is built whole, never cut.
  std::vector<wchar_t> line;
  line.push_back(L'"');
  Append(line, program);
  line.push_back(L'"');
  for (Int32 i = 0; i < argumentCount; ++i) {
    if (!arguments[i]) return false;
    line.push_back(L' ');
    Append(line, arguments[i]);
  }
  line.push_back(0);

  STARTUPINFOW startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process;
  ZeroMemory(&process, sizeof process);
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return true;
}

}  // namespace platform
}  // namespace scenedoc

#endif  // _WIN32
