// Program launch of the Linux build: posix_spawn with an argument vector, no shell.
#include <errno.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <string>
#include <thread>
#include <vector>

#include "platform_system.h"

extern char** environ;

namespace scenedoc {
namespace platform {

namespace {

// UTF-16 to UTF-8; false for an unpaired surrogate, which names no character.
Bool ToUtf8(const Utf16Char* units, std::string& out) {
  out.clear();
  for (const Utf16Char* p = units; *p; ++p) {
    UInt32 c = *p;
    if (c >= 0xD800 && c <= 0xDBFF) {
      UInt32 low = p[1];
      if (low < 0xDC00 || low > 0xDFFF) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      ++p;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

}  // namespace

Bool LaunchProgram(const Utf16Char* program, const Utf16Char* const* arguments, Int32 argumentCount) {
  if (!program || argumentCount < 0 || (argumentCount > 0 && !arguments)) return false;
  std::vector<std::string> texts(static_cast<size_t>(argumentCount) + 1);
  if (!ToUtf8(program, texts[0]) || texts[0].empty()) return false;
  for (Int32 i = 0; i < argumentCount; ++i) {
    if (!arguments[i] || !ToUtf8(arguments[i], texts[static_cast<size_t>(i) + 1])) return false;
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
