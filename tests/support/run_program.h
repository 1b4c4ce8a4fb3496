// Starts a program the way a person's shell would and collects what it prints, on every platform
// the suite runs on: no shell in between, so the arguments reach the program exactly as given.
#pragma once

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sanitized_build.h"

#if defined(_WIN32)
#include <mutex>
#include <thread>

#include <windows.h>
// windows.h names its A and W functions' macros after words the tested classes use.
#undef LoadBitmap
#else
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern char** environ;
#endif

namespace vemrotest {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program could not start or did not exit
  std::string out;  // standard output and standard error together, in the order written
};

// What the run collects: both streams, or standard output alone (standard error then goes nowhere).
enum class Streams { Both, OutputOnly };

// Every program a test starts runs within bounds, so that a change that makes it hang or grow
// fails its test within a minute instead of taking the machine: past its time it is killed with
// everything it started, and each of its processes may take so much memory.
struct Bounds {
  unsigned seconds = 60;
  unsigned long long megabytes = 4096;
};

// Called with the output so far each time more of it arrives, while the program runs.
using OutputWatch = std::function<void(const std::string&)>;

// A variable set for the started program only; an unset value removes it there.
struct EnvChange {
  std::string name;
  std::string value;
  bool unset = false;
};

// Words of a command line written as in a shell: blanks separate, single quotes group.
inline std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (const char c : line) {
    if (c == '\'') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t' || c == '\n')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

#if defined(_WIN32)

inline std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
  return wide;
}

// One argument quoted so that the program's start-up code splits it back unchanged.
inline void AppendQuoted(std::wstring& line, const std::wstring& arg) {
  if (!line.empty()) line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

// The environment block of this process with the changes applied (names compare without case).
inline std::wstring ChangedEnvironment(const std::vector<EnvChange>& changes) {
  std::vector<std::wstring> entries;
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* p = block; *p != L'\0'; p += wcslen(p) + 1) entries.emplace_back(p);
    FreeEnvironmentStringsW(block);
  }
  for (const EnvChange& change : changes) {
    const std::wstring name = WideFromUtf8(change.name);
    for (size_t i = 0; i < entries.size();) {
      const std::wstring& e = entries[i];
      const size_t eq = e.find(L'=', 1);
      if (eq == name.size() && CompareStringOrdinal(e.c_str(), static_cast<int>(eq), name.c_str(),
                                                     static_cast<int>(name.size()), TRUE) == CSTR_EQUAL)
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
      else
        ++i;
    }
    if (!change.unset) entries.push_back(name + L"=" + WideFromUtf8(change.value));
  }
  std::wstring block;
  for (const std::wstring& e : entries) block += e + L'\0';
  block += L'\0';
  return block;
}

// Held from a run's pipe to its program's start: a program started from another thread meanwhile
// would inherit the pipe's end and keep this run waiting for the end of its output.
inline std::mutex& InheritedHandlesLock() {
  static std::mutex lock;
  return lock;
}

// The program starts in workingFolder (empty: in this process's).
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<EnvChange>& env = {}, Streams streams = Streams::Both,
                             const OutputWatch& watch = OutputWatch(), const std::string& workingFolder = "",
                             const Bounds& bounds = Bounds()) {
  ProgramRun run;
  std::unique_lock<std::mutex> inheriting(InheritedHandlesLock());
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return run;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  std::wstring line;
  AppendQuoted(line, WideFromUtf8(program));
  for (const std::string& a : args) AppendQuoted(line, WideFromUtf8(a));
  std::wstring environment = ChangedEnvironment(env);
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  start.hStdOutput = writeEnd;
  HANDLE nowhere = INVALID_HANDLE_VALUE;
  if (streams == Streams::OutputOnly)
    nowhere = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                          nullptr);
  start.hStdError = streams == Streams::OutputOnly ? nowhere : writeEnd;
  PROCESS_INFORMATION process{};
  const std::wstring folder = WideFromUtf8(workingFolder);
  // Started held, so that it is in its job (the memory ceiling, and what it starts ends with it)
  // before it runs.
  // Wine now and then fails to start a program that starts on the next try: a start that failed
  // is tried twice more before the run counts as one that could not start.
  BOOL started = FALSE;
  for (int attempt = 0; attempt < 3 && !started; ++attempt)
    started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT | CREATE_SUSPENDED,
                             &environment[0], folder.empty() ? nullptr : folder.c_str(), &start, &process);
  CloseHandle(writeEnd);
  if (nowhere != INVALID_HANDLE_VALUE) CloseHandle(nowhere);
  inheriting.unlock();
  HANDLE job = nullptr;
  if (started) {
    job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY | JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    limits.ProcessMemoryLimit = static_cast<SIZE_T>(bounds.megabytes) << 20;
    if (job != nullptr && (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
                           !AssignProcessToJobObject(job, process.hProcess))) {
      CloseHandle(job);
      job = nullptr;
    }
    ResumeThread(process.hThread);
  }
  // Past its time the program is ended, which closes its end of the pipe and so ends the reading.
  bool late = false;
  std::thread watchdog;
  if (started) {
    watchdog = std::thread([&] {
      if (WaitForSingleObject(process.hProcess, bounds.seconds * 1000u) != WAIT_TIMEOUT) return;
      late = true;
      if (job == nullptr || !TerminateJobObject(job, 1)) TerminateProcess(process.hProcess, 1);
    });
  }
  if (started) {
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &n, nullptr) && n > 0) {
      run.out.append(buffer, n);
      if (watch) watch(run.out);
    }
    // A console program's text output ends its lines with CR LF here.
    for (size_t at = run.out.find("\r\n"); at != std::string::npos; at = run.out.find("\r\n", at))
      run.out.erase(at, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    watchdog.join();
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) run.status = late ? -1 : static_cast<int>(code);
    if (late) run.out += "\n[the program ran past its " + std::to_string(bounds.seconds) + " s and was ended]\n";
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (job != nullptr) CloseHandle(job);
  CloseHandle(readEnd);
  return run;
}

#else

// In a started child, before exec: an alarm that ends the program once its time is up (alarms
// outlast exec) and a ceiling on its address space. Plain system calls only, as after a fork.
inline void BoundChild(const Bounds& bounds = Bounds()) {
  alarm(bounds.seconds);
  // A sanitized program reserves far more address space than it uses: its sanitizer's ceiling on
  // resident memory stands in (BoundedEnvironment).
  if (!kSanitizedBuild) {
    const rlim_t bytes = static_cast<rlim_t>(bounds.megabytes) << 20;
    const struct rlimit limit = {bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
  }
}

// The sanitizer options a started program runs with: the given ones (or this process's) and the
// ceiling on resident memory, which the sanitizer checks while the program runs.
inline std::string BoundedSanitizerOptions(const std::string& given, const Bounds& bounds) {
  std::string options = given;
  if (!options.empty()) options += ':';
  return options + "hard_rss_limit_mb=" + std::to_string(bounds.megabytes);
}

// This process's environment with the changes applied, for a program started within bounds.
inline std::vector<std::string> BoundedEnvironment(const std::vector<EnvChange>& env = {},
                                                   const Bounds& bounds = Bounds()) {
  std::vector<std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    const char* eq = std::strchr(*e, '=');
    const std::string name = eq != nullptr ? std::string(*e, static_cast<size_t>(eq - *e)) : *e;
    bool changed = false;
    for (const EnvChange& change : env) changed = changed || change.name == name;
    if (!changed) vars.emplace_back(*e);
  }
  for (const EnvChange& change : env)
    if (!change.unset) vars.push_back(change.name + "=" + change.value);
  if (kSanitizedBuild) {
    static const std::string kOptions = "ASAN_OPTIONS=";
    bool found = false;
    for (std::string& v : vars) {
      if (v.compare(0, kOptions.size(), kOptions) != 0) continue;
      v = kOptions + BoundedSanitizerOptions(v.substr(kOptions.size()), bounds);
      found = true;
    }
    if (!found) vars.push_back(kOptions + BoundedSanitizerOptions("", bounds));
  }
  return vars;
}

// A pipe whose ends close on exec: a program that another thread starts meanwhile holds neither,
// so it cannot keep this run waiting for the end of its output.
inline bool CloseOnExecPipe(int ends[2]) {
#if defined(__APPLE__)
  // No pipe2 there: a fork in the moment between the two calls is the one way left to leak an end.
  if (pipe(ends) != 0) return false;
  fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  fcntl(ends[1], F_SETFD, FD_CLOEXEC);
  return true;
#else
  return pipe2(ends, O_CLOEXEC) == 0;
#endif
}

// The program starts in workingFolder (empty: in this process's).
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<EnvChange>& env = {}, Streams streams = Streams::Both,
                             const OutputWatch& watch = OutputWatch(), const std::string& workingFolder = "",
                             const Bounds& bounds = Bounds()) {
  ProgramRun run;
  int ends[2];
  if (!CloseOnExecPipe(ends)) return run;
  const int nowhere = streams == Streams::OutputOnly ? open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  // The child's environment is made here: between fork and exec only plain system calls are safe.
  std::vector<std::string> vars = BoundedEnvironment(env, bounds);
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(&v[0]);
  envp.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    // A group of its own, so that what it starts ends with it when its time is up.
    setpgid(0, 0);
    // Its alarm only backs up the deadline below, for a program that closes its output and goes on.
    Bounds backstop = bounds;
    backstop.seconds += 5;
    BoundChild(backstop);
    // The copies keep no close-on-exec flag; the ends themselves close with the exec.
    dup2(ends[1], 1);
    dup2(nowhere >= 0 ? nowhere : ends[1], 2);
    if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(127);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(ends[1]);
  if (nowhere >= 0) close(nowhere);
  if (child < 0) {
    close(ends[0]);
    return run;
  }
  setpgid(child, child);  // whichever of the two comes first
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(bounds.seconds);
  bool late = false;
  char buffer[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      late = true;
      break;
    }
    pollfd ready{ends[0], POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
    if (polled < 0 && errno != EINTR) break;
    if (polled <= 0) continue;
    const ssize_t n = read(ends[0], buffer, sizeof buffer);
    if (n == 0) break;
    if (n > 0) {
      run.out.append(buffer, static_cast<size_t>(n));
      if (watch) watch(run.out);
    } else if (errno != EINTR) {
      break;
    }
  }
  close(ends[0]);
  if (late) {
    kill(-child, SIGKILL);
    kill(child, SIGKILL);
  }
  // Whatever the program left running ends with it, also after a run in time (a child that let go
  // of the output). The group is ended while the program is not yet reaped, so that its number
  // cannot have passed to a group of another's.
  siginfo_t ended{};
  while (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
  }
  kill(-child, SIGKILL);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  late = late || (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM);
  if (late) run.out += "\n[the program ran past its " + std::to_string(bounds.seconds) + " s and was killed]\n";
  run.status = WIFEXITED(status) && !late ? WEXITSTATUS(status) : -1;
  return run;
}

#endif

// A command line in shell form ("--home 'a b' --open x"), started without a shell.
inline ProgramRun RunProgram(const std::string& program, const std::string& argLine,
                             const std::vector<EnvChange>& env = {}, Streams streams = Streams::Both) {
  return RunProgram(program, SplitWords(argLine), env, streams);
}

}  // namespace vemrotest
