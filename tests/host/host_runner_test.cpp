// vemro-host as a person runs it: options, actions, exit status and the echoed console.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>

#include "host_test_support.h"
#include "run_program.h"

namespace hosttest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct RunResult {
  int status = -1;
  std::string out;
};

RunResult RunHost(const std::string& args) {
  const vemrotest::ProgramRun run = vemrotest::RunProgram(HOST_RUNNER, args);
  return RunResult{run.status, run.out};
}

bool FileExists(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f != nullptr) std::fclose(f);
  return f != nullptr;
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  std::fclose(f);
  return bytes;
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

TEST_F(Runner, ListsTheRegisteredPluginsInIdOrder) {
  const RunResult r = RunHost(Base() + " --plugins");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("plugin 1000001 command "));
  EXPECT_THAT(r.out, HasSubstr("plugin 1000006 command \"Build\""));
  EXPECT_LT(r.out.find("plugin 1000001 "), r.out.find("plugin 1000006 "));
}

TEST_F(Runner, OpenGoesThroughTheSceneLoaderAndItsEvent) {
  const std::string scene = home_ + "/model.HTEST";
  FILE* f = std::fopen(scene.c_str(), "wb");
  std::fputs("scene", f);
  std::fclose(f);
  // The loader posts an event; the message plug-in runs the file command, whose file dialog has
  // no answer from a person accepting the defaults: the command fails once the event has run,
  // and so does the open, before anything after it.
  const std::string saved = home_ + "/model.c4d";
  RunResult r = RunHost(Base() + " --open '" + scene + "' --save '" + saved + "'");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, HasSubstr("no file"));
  // The runner names the file by the full path it made of it, in the system's own form.
  std::string shown = scene;
#ifdef _WIN32
  std::replace(shown.begin(), shown.end(), '/', '\\');
#endif
  EXPECT_THAT(r.out, HasSubstr("--open " + shown + " failed"));
  EXPECT_FALSE(FileExists(saved));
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
      {Base() + " --instance Door", 2, "GROUP=CHOICE"},
      {Base() + " --instance Door=twice --command 1000001", 2, "\"twice\" is not one of"},
      // Answers are checked against the plug-ins' dialog resources before anything runs, and
      // against the dialogs that opened once the run is over.
      {Base() + " --answer 5099=1 --command 1000001", 2, "--answer 5099: no dialog of the plug-ins has gadget"},
      {Base() + " --answer 5002=wide --command 1000001", 2,
       "--answer 5002: \"wide\" is not a decimal number (dialog \"Test\")"},
      {Base() + " --answer 5001=on --command 1000006", 1, "--answer 5001: no dialog of this run"},
      {Base() + " --instance Door=object --command 1000001", 1,
       "--instance Door: no instance dialog opened"},
      {Base() + " --command 999", 1, "no command 999"},
      {"--home '" + home_ + "' --plugin '" HOST_TEST_PLUGIN_OLD "' --command 1000001", 1, "20016"},
      // A file that cannot be read: the system's reason alone.
      {Base() + " --load '" + home_ + "/missing.c4d'", 1, "cannot read "},
      // A save target that cannot be written is known before anything runs.
      {Base() + " --command 1000006 --save '" + home_ + "/no/such/folder/out.c4d'", 2, "folder does not exist"},
  };
  for (const Case& c : cases) {
    const RunResult r = RunHost(c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
    EXPECT_THAT(r.out, HasSubstr(c.text)) << c.args;
  }
}

// The printed listings of a run: from the object tree up to the plug-in's farewell.
std::string Listing(const std::string& out) {
  const size_t start = out.find("Object tree:");
  if (start == std::string::npos) return std::string();
  const size_t end = out.find("test plug-in ended", start);
  return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

TEST_F(Runner, SavedDocumentLoadsBackWithItsTreeAndMaterials) {
  const std::string file = home_ + "/built.c4d";
  RunResult built = RunHost(Base() + " --command 1000006 --tree --materials --save '" + file + "'");
  ASSERT_EQ(built.status, 0) << built.out;
  EXPECT_THAT(built.out, HasSubstr("Object tree:\n"
                                   "  \"Building\" (Null Object)\n"
                                   "    \"Story 1\" (Null Object) tags: Test tag\n"
                                   "    \"Story 2\" (Null Object)\n"
                                   "Materials:\n"
                                   "  \"Wall\" (Cinema Material) channels on: 0 2 3"
                                   " colour: (0.8, 0.8, 0.8)\n"));
  // A fresh host: the loaded file becomes the active document and shows the same.
  RunResult loaded = RunHost(Base() + " --tree --load '" + file + "' --tree --materials");
  ASSERT_EQ(loaded.status, 0) << loaded.out;
  EXPECT_THAT(loaded.out, HasSubstr("Object tree: empty\nLoaded "));
  const std::string before = Listing(built.out);
  const std::string after = Listing(loaded.out.substr(loaded.out.find("Loaded ")));
  EXPECT_EQ(after, before.substr(0, before.find("Saved ")));
  // Saved again from the loaded document, the file loads once more.
  const std::string again = home_ + "/again.c4d";
  RunResult resaved = RunHost(Base() + " --load '" + file + "' --save '" + again + "' --load '" +
                              again + "' --materials");
  EXPECT_EQ(resaved.status, 0) << resaved.out;
  EXPECT_THAT(resaved.out, HasSubstr("\"Wall\" (Cinema Material) channels on: 0 2 3"));
}

TEST_F(Runner, FirstFailedActionEndsTheRunAndNothingIsSaved) {
  RunResult r = RunHost(Base() + " --load '" + home_ + "/missing.c4d' --tree");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_THAT(r.out, Not(HasSubstr("Object tree:")));

  // A good file from an earlier run is not replaced by the document of a failed one: neither
  // after a cancelled dialog nor when an answer found no gadget.
  const std::string file = home_ + "/kept.c4d";
  ASSERT_EQ(RunHost(Base() + " --command 1000006 --save '" + file + "'").status, 0);
  const std::string before = ReadFile(file);
  ASSERT_FALSE(before.empty());
  for (const std::string& failing :
       {std::string(" --cancel-dialog --command 1000001"), std::string(" --answer 5001=on --command 1000006")}) {
    r = RunHost(Base() + failing + " --save '" + file + "'");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_THAT(r.out, Not(HasSubstr("Saved ")));
    EXPECT_EQ(ReadFile(file), before);
  }
}

TEST_F(Runner, HelpTellsTheUsageAndEveryRunWhereTheSettingsLive) {
  RunResult r = RunHost("--help");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("usage: vemro-host"));
  EXPECT_THAT(r.out, HasSubstr("--instance"));
  EXPECT_THAT(r.out, Not(HasSubstr("stored settings in")));  // nothing done, nothing said

  r = RunHost(Base() + " --command 1000001");
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string line = "stored settings in " + vemrotest::NativePath(home_) + "\n";
  ASSERT_THAT(r.out, HasSubstr(line));
  EXPECT_EQ(r.out.find(line), r.out.rfind(line));  // once
  // Not a terminal: no progress line drawn.
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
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
