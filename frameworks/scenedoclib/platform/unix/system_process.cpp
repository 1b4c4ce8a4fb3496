// Program launch of the Linux build: posix_spawn with an argument vector, no shell.
#include <errno.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <string>
#include <thread>
#include <vector>

#include "platform_system.h"
#include "platform_utf8.h"

extern char** environ;

namespace scenedoc {
namespace platform {

Bool LaunchProgram(const Utf16Char* program, const Utf16Char* const* arguments, Int32 argumentCount) {
  if (!program || argumentCount < 0 || (argumentCount > 0 && !arguments)) return false;
  std::vector<std::string> texts(static_cast<size_t>(argumentCount) + 1);
  if (!Utf16ToUtf8(program, Utf16Length(program), texts[0]) || texts[0].empty()) return false;
  for (Int32 i = 0; i < argumentCount; ++i) {
    const Utf16Char* argument = arguments[i];
    if (!argument || !Utf16ToUtf8(argument, Utf16Length(argument), texts[static_cast<size_t>(i) + 1])) return false;
  }
  std::vector<char*> argv;
  for (std::string& t : texts) argv.push_back(&t[0]);
  argv.push_back(nullptr);

  pid_t pid = 0;
  // glibc's posix_spawn reports a failed exec as its result, so a missing program is false here.
  if (posix_spawn(&pid, texts[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;

  // The program runs on independently; a detached waiter collects its exit status so that no
  // zombie process is left behind.
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (...) {
    // Without a waiter the child stays a zombie until this process exits; it was started anyway.
  }
  return true;
}

}  // namespace platform
}  // namespace scenedoc
