// vemro-host as a person runs it: options, actions, exit status and the echoed console.
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <cstdio>

#include "host_test_support.h"

namespace hosttest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct RunResult {
  int status = -1;
  std::string out;
};

RunResult RunHost(const std::string& args) {
  RunResult r;
  const std::string cmd = std::string(HOST_RUNNER) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.out.append(buffer, n);
  const int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class Runner : public HostTest {
 protected:
  std::string Base() const {
    return "--home '" + home_ + "' --plugin '" + std::string(HOST_TEST_PLUGIN) + "'";
  }
};

TEST_F(Runner, CommandWithDefaultsAndAnswers) {
  RunResult r = RunHost(Base() + " --command 1000001");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("test plug-in started\nmenus\nrun 1\n"));
  EXPECT_THAT(r.out, HasSubstr("ok flag=0 number=2.5 text=start"));

  // Same home: the world container counts on; answers preset the gadgets.
  r = RunHost(Base() + " --answer 5003=hello --answer 5001=on --command 1000001");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("run 2"));
  EXPECT_THAT(r.out, HasSubstr("ok flag=1 number=2.5 text=hello"));

  r = RunHost(Base() + " --cancel-dialog --command 1000001");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("run 3"));
  EXPECT_THAT(r.out, HasSubstr("cancelled"));
}

TEST_F(Runner, OpenGoesThroughTheSceneLoaderAndItsEvent) {
  const std::string scene = home_ + "/model.HTEST";
  FILE* f = std::fopen(scene.c_str(), "wb");
  std::fputs("scene", f);
  std::fclose(f);
  // The loader posts an event; the message plug-in runs the file command, whose file dialog has
  // no answer from a person accepting the defaults.
  RunResult r = RunHost(Base() + " --open '" + scene + "'");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("no file"));
  r = RunHost(Base() + " --open '" + home_ + "/missing.HTEST'");
  EXPECT_EQ(r.status, 1) << r.out;
}

TEST_F(Runner, BadCommandLinesAndRefusedPlugins) {
  struct Case {
    std::string args;
    int status;
    const char* text;
  };
  const Case cases[] = {
      {Base(), 2, "no action given"},
      {Base() + " --command", 2, "needs a value"},
      {Base() + " --command abc", 2, "plug-in id"},
      {Base() + " --answer 5003", 2, "ID=VALUE"},
      {Base() + " --bogus", 2, "unknown option"},
      {Base() + " --command 999", 1, "no command 999"},
      {"--home '" + home_ + "' --plugin '" HOST_TEST_PLUGIN_OLD "' --command 1000001", 1, "20016"},
      {Base() + " --tree", 1, "document model"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunHost(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.text)) << c.args;
  }
}

TEST_F(Runner, FolderOfPluginsLoadsTheCurrentOneAndRefusesTheOld) {
  RunResult r = RunHost("--home '" + home_ + "' --plugin '" HOST_TEST_PLUGIN_DIR "' --command 1000001");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("20016"));  // the old build is refused with its reason
  EXPECT_THAT(r.out, HasSubstr("ok flag=0"));
  EXPECT_THAT(r.out, Not(HasSubstr("failed to register")));
}

}  // namespace
}  // namespace hosttest
