// Starts a program the way a person's shell would and collects what it prints, on every platform
// the suite runs on: no shell in between, so the arguments reach the program exactly as given.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
// windows.h names its A and W functions' macros after words the tested classes use.
#undef LoadBitmap
#else
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cerrno>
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

// The program starts in workingFolder (empty: in this process's).
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<EnvChange>& env = {}, Streams streams = Streams::Both,
                             const OutputWatch& watch = OutputWatch(), const std::string& workingFolder = "") {
  ProgramRun run;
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
  const BOOL started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                      &environment[0], folder.empty() ? nullptr : folder.c_str(), &start,
                                      &process);
  CloseHandle(writeEnd);
  if (nowhere != INVALID_HANDLE_VALUE) CloseHandle(nowhere);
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
    DWORD code = 0;
    if (GetExitCodeProcess(process.hProcess, &code)) run.status = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(readEnd);
  return run;
}

#else

// The program starts in workingFolder (empty: in this process's).
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const std::vector<EnvChange>& env = {}, Streams streams = Streams::Both,
                             const OutputWatch& watch = OutputWatch(), const std::string& workingFolder = "") {
  ProgramRun run;
  int ends[2];
  if (pipe(ends) != 0) return run;
  const int nowhere = streams == Streams::OutputOnly ? open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  // The child's environment is made here: between fork and exec only plain system calls are safe.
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
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(&v[0]);
  envp.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], 1);
    dup2(nowhere >= 0 ? nowhere : ends[1], 2);
    close(ends[0]);
    close(ends[1]);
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
  char buffer[4096];
  ssize_t n;
  while ((n = read(ends[0], buffer, sizeof buffer)) != 0) {
    if (n > 0) {
      run.out.append(buffer, static_cast<size_t>(n));
      if (watch) watch(run.out);
    } else if (errno != EINTR) {
      break;
    }
  }
  close(ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

#endif

// A command line in shell form ("--home 'a b' --open x"), started without a shell.
inline ProgramRun RunProgram(const std::string& program, const std::string& argLine,
                             const std::vector<EnvChange>& env = {}, Streams streams = Streams::Both) {
  return RunProgram(program, SplitWords(argLine), env, streams);
}

}  // namespace vemrotest
