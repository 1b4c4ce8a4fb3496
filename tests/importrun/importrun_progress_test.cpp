// The progress line of vemro-host as a person sees it on a terminal: standard error on a
// pseudo-terminal, every redraw counted and read back.
#include <gmock/gmock.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "importrun_fixture.h"
#include "run_program.h"

namespace importtest {
namespace {

constexpr char kEraseLine[] = "\r\033[K";

struct TerminalRun {
  int status = -1;
  std::string terminal;  // all that reached the terminal
  double seconds = 0;
};

// Runs the program with standard error on a pseudo-terminal of 120 columns (standard output goes
// nowhere) and collects what it writes there, byte for byte.
TerminalRun RunOnTerminal(const std::string& program, const std::vector<std::string>& args) {
  TerminalRun run;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return run;
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  const int nowhere = open("/dev/null", O_WRONLY);
  if (slave < 0 || nowhere < 0) return run;
  // Raw: the terminal passes the bytes on as written (no CR before each LF).
  termios mode {};
  tcgetattr(slave, &mode);
  cfmakeraw(&mode);
  tcsetattr(slave, TCSANOW, &mode);
  winsize size {};
  size.ws_row = 24;
  size.ws_col = 120;
  ioctl(slave, TIOCSWINSZ, &size);

  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  // The environment within bounds, made before the fork.
  std::vector<std::string> vars = vemrotest::BoundedEnvironment();
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(&v[0]);
  envp.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    vemrotest::BoundChild();
    dup2(nowhere, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    close(master);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  close(slave);
  close(nowhere);
  char buffer[4096];
  ssize_t n;
  // The read fails (EIO) once the program and its terminal are gone.
  while ((n = read(master, buffer, sizeof buffer)) > 0) run.terminal.append(buffer, static_cast<size_t>(n));
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  close(master);
  return run;
}

struct Redraw {
  int percent = -1;
  std::string text;
};

// Each line drawn: what follows an erase and starts with the bar "[###---] NN% text".
std::vector<Redraw> Redraws(const std::string& terminal) {
  std::vector<Redraw> redraws;
  const std::string erase = kEraseLine;
  for (size_t at = terminal.find(erase); at != std::string::npos;) {
    const size_t from = at + erase.size();
    const size_t next = terminal.find(erase, from);
    const std::string line = terminal.substr(from, next == std::string::npos ? std::string::npos : next - from);
    const size_t close = line.find("] ");
    if (!line.empty() && line[0] == '[' && close != std::string::npos) {
      Redraw r;
      r.percent = std::atoi(line.c_str() + close + 2);
      const size_t sign = line.find("% ", close);
      r.text = sign == std::string::npos ? std::string() : line.substr(sign + 2);
      redraws.push_back(r);
    }
    at = next;
  }
  return redraws;
}

TEST_F(ImportTest, ProgressLineRedrawsSparinglyFollowsThePhasesAndIsErased) {
  vemro_test::SampleOptions options;
  options.polygons = 60000;
  const std::string scene = Save("large.VEMRO", vemro_test::WriteScene(BuildSampleBuilding(options)));
  const std::vector<std::string> args{"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR, "--open",
                                      scene};
  const TerminalRun run = RunOnTerminal(VEMRO_HOST_RUNNER, args);
  ASSERT_EQ(run.status, 0) << run.terminal;

  const std::vector<Redraw> redraws = Redraws(run.terminal);
  ASSERT_GE(redraws.size(), 2u) << run.terminal;
  int texts = 0;
  for (size_t i = 0; i < redraws.size(); ++i) {
    SCOPED_TRACE(redraws[i].text);
    const bool newText = i == 0 || redraws[i].text != redraws[i - 1].text;
    texts += newText ? 1 : 0;
    if (i == 0) continue;
    EXPECT_GE(redraws[i].percent, redraws[i - 1].percent);
    // Every phase after the first starts further along the bar.
    if (newText) {
      EXPECT_GT(redraws[i].percent, 0);
    }
  }
  EXPECT_EQ(redraws.back().percent, 100);
  // Ten a second, one per status text, and the full bar at the end.
  EXPECT_LE(static_cast<double>(redraws.size()), 10 * run.seconds + texts + 2)
      << redraws.size() << " redraws in " << run.seconds << " s";
  // The line is taken away at the end: nothing of it is left on the terminal. Only the run's own
  // last line follows, once the settings are stored.
  const std::string erase = kEraseLine;
  const size_t erased = run.terminal.rfind(erase);
  ASSERT_NE(erased, std::string::npos) << run.terminal;
  EXPECT_EQ(run.terminal.substr(erased + erase.size()), "vemro-host: stored settings in " + folder_ + "/runner-home\n");

  // Standard error on a pipe: no line drawn at all.
  const vemrotest::ProgramRun piped = vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
  EXPECT_EQ(piped.status, 0) << piped.out;
  EXPECT_EQ(piped.out.find('\033'), std::string::npos);
  EXPECT_EQ(piped.out.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace importtest
