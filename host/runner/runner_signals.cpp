#include "runner_signals.h"

#include "runner_utf8.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#endif

#include <atomic>

#include "c4d_string.h"
#include "c4d_wholefile.h"
#include "platform_file.h"

namespace runner {

namespace {

// The handler reads the path only while it is marked whole; the library's saves change it one at a
// time, on the thread that writes. It is marked whole only once the file is made and known by its
// identity: the handler removes the name only while it still leads to that file, never to one
// moved or linked there since, nor to what takes the name once the file has moved.
std::atomic<bool> g_temporaryWhole{false};
scenedoc::PlatformFileIdentity g_made;
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only use lock-free atomics");

#if defined(_WIN32)

// The longest path the wide-character calls take.
wchar_t g_temporary[32768];

void NoteTemporary(const scenedoc::String* temporary, int, const scenedoc::String*,
                   const scenedoc::PlatformFileIdentity* made) {
  g_temporaryWhole = false;
  constexpr scenedoc::Int32 kRoom = static_cast<scenedoc::Int32>(sizeof g_temporary / sizeof g_temporary[0]);
  if (temporary == nullptr || made == nullptr || temporary->GetLength() >= kRoom) return;
  temporary->GetUtf16(reinterpret_cast<scenedoc::UInt16*>(g_temporary), temporary->GetLength() + 1);
  g_made = *made;
  g_temporaryWhole = true;
}

// Runs on a thread of its own while the save goes on: the file, opened so that its name may be
// deleted, goes once the process ends and closes it.
BOOL WINAPI OnConsoleEnd(DWORD event) {
  if ((event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) && g_temporaryWhole)
    scenedoc::PlatformFileRemoveIdentified(reinterpret_cast<const scenedoc::Utf16Char*>(g_temporary), g_made);
  // The system's own handler ends the process, as without this one.
  return FALSE;
}

#else

#if defined(PATH_MAX)
// Longer paths cannot be opened at all.
char g_temporary[PATH_MAX + 1];
#else
char g_temporary[4096 + 1];
#endif

// The temporary's name in the folder its write opened, and that folder's descriptor (-1: the
// temporary is removed by its path).
char g_name[sizeof g_temporary];
int g_folder = -1;

// A text's UTF-16 units, staged here: noting a path allocates nothing, so it cannot fail.
scenedoc::UInt16 g_units[sizeof g_temporary];

// The system's UTF-8 form of text into out, which holds sizeof g_temporary bytes (a pair of
// surrogates is one character); false when it does not fit or holds a lone surrogate, which names
// no file.
bool Encode(const scenedoc::String& text, char* out) {
  const scenedoc::Int32 count = text.GetLength();
  if (count >= static_cast<scenedoc::Int32>(sizeof g_units / sizeof g_units[0])) return false;
  text.GetUtf16(g_units, count + 1);
  size_t at = 0;
  for (scenedoc::Int32 i = 0; i < count; ++i) {
    bool pair = false;
    const long c = CharacterOfUnits(g_units[i], i + 1 < count ? g_units[i + 1] : 0, &pair);
    if (c < 0) return false;
    if (pair) ++i;
    if (at + Utf8Length(static_cast<unsigned long>(c)) >= sizeof g_temporary) return false;
    at += PutUtf8(static_cast<unsigned long>(c), out + at);
  }
  out[at] = '\0';
  return at > 0;
}

// The ending signals, held back on the writing thread from the moment a temporary is named until
// the file its open made is known, or it is gone: one that arrives while the file may be there but
// cannot yet be told from one put at its name is handled as that moment ends.
sigset_t g_ending;
sigset_t g_beforeHeld;
bool g_held = false;

void HoldEndingSignals(bool hold) {
  if (hold == g_held) return;
  if (hold) pthread_sigmask(SIG_BLOCK, &g_ending, &g_beforeHeld);
  else pthread_sigmask(SIG_SETMASK, &g_beforeHeld, nullptr);
  g_held = hold;
}

void NoteTemporary(const scenedoc::String* temporary, int folder, const scenedoc::String* name,
                   const scenedoc::PlatformFileIdentity* made) {
  g_temporaryWhole = false;
  if (temporary == nullptr || made == nullptr) {
    HoldEndingSignals(temporary != nullptr);
    return;
  }
  g_made = *made;
  // Made in a folder the save opened, it is removed there: that folder's path may lead elsewhere
  // by the time the run ends, or nowhere.
  if (folder >= 0 && name != nullptr) {
    g_folder = folder;
    g_temporaryWhole = Encode(*name, g_name);
  } else {
    g_folder = -1;
    g_temporaryWhole = Encode(*temporary, g_temporary);
  }
  HoldEndingSignals(false);
}

extern "C" void OnEndingSignal(int number) {
  if (g_temporaryWhole) {
    const int folder = g_folder >= 0 ? g_folder : AT_FDCWD;
    const char* name = g_folder >= 0 ? g_name : g_temporary;
    struct stat there;
    if (fstatat(folder, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(there.st_mode) &&
        static_cast<scenedoc::UInt64>(there.st_dev) == g_made.device &&
        static_cast<scenedoc::UInt64>(there.st_ino) == g_made.number)
      unlinkat(folder, name, 0);
  }
  // The default action again, raised anew: the run ends as that signal ends a program (blocked in
  // here, it arrives as the handler returns).
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(number, &action, nullptr);
  raise(number);
}

#endif

}  // namespace

void RemoveTemporaryFilesOnSignals() {
  scenedoc::SetTemporaryFileWatch(NoteTemporary);
#if defined(_WIN32)
  SetConsoleCtrlHandler(OnConsoleEnd, TRUE);
#else
  // QUIT (Ctrl-\) ends a run as TERM does, with a core dump where the system makes one.
  const int ending[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  sigemptyset(&g_ending);
  for (const int number : ending) sigaddset(&g_ending, number);
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  for (const int number : ending) sigaddset(&action.sa_mask, number);
  for (const int number : ending) {
    struct sigaction before {};
    if (sigaction(number, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) sigaction(number, &action, nullptr);
  }
  signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace runner
