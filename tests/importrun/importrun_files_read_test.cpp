// The files a run reads, through vemro-host: a save over the scene the run imports is refused by
// whatever name it is written, a file that is no regular file is refused before anything runs, and
// a file of the kind another option reads is told with that option.
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "importrun_fixture.h"
#include "run_program.h"
#include "test_temp_folder.h"

namespace importtest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The plug-in's message for a file that is none of its scenes.
constexpr host::Int32 kNotAScene = 10008;

class FilesReadTest : public ImportTest {
 protected:
  vemrotest::ProgramRun RunHostWords(const std::vector<std::string>& words) const {
    std::vector<std::string> args{"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR};
    args.insert(args.end(), words.begin(), words.end());
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
  }

  // Nothing ran: neither the import's banner nor a saved document.
  static void ExpectNothingRan(const std::string& out) {
    EXPECT_THAT(out, Not(HasSubstr("File Opened from")));
    EXPECT_THAT(out, Not(HasSubstr("Saved ")));
  }
};

// The save target is the scene itself, written as it is or otherwise, or another name of the same
// file; the save would put the document in the scene's place.
TEST_F(FilesReadTest, ASaveOverTheImportedSceneIsRefusedByAnyName) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string bytes = vemrotest::FileBytes(scene);
  std::filesystem::create_directories(folder_ + "/sub");
  struct Case {
    std::string read, target;  // as given
    std::string shownRead, shownTarget;  // as the runner names them: full, in normal form
  };
  std::vector<Case> cases = {
      {scene, scene, scene, scene},
      {scene, folder_ + "/sub/../tower.VEMRO", scene, scene},
      {scene, folder_ + "//./tower.VEMRO", scene, scene},
  };
#if !defined(_WIN32)
  std::filesystem::create_hard_link(scene, folder_ + "/hard.VEMRO");
  std::filesystem::create_symlink(scene, folder_ + "/link.VEMRO");
  std::filesystem::create_directory_symlink(folder_, folder_ + "/sub/up");
  cases.push_back({scene, folder_ + "/hard.VEMRO", scene, folder_ + "/hard.VEMRO"});
  cases.push_back({scene, folder_ + "/link.VEMRO", scene, folder_ + "/link.VEMRO"});
  cases.push_back({folder_ + "/link.VEMRO", scene, folder_ + "/link.VEMRO", scene});
  cases.push_back({scene, folder_ + "/sub/up/tower.VEMRO", scene, folder_ + "/sub/up/tower.VEMRO"});
#endif
  for (const Case& c : cases) {
    for (const std::string action : {"--open", "--import"}) {
      SCOPED_TRACE(action + " " + c.read + " --save " + c.target);
      // The save before the import is as bad: the import then reads the document.
      for (const bool saveFirst : {false, true}) {
        const vemrotest::ProgramRun r = saveFirst ? RunHostWords({"--save", c.target, action, c.read})
                                                  : RunHostWords({action, c.read, "--tree", "--save", c.target});
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_THAT(r.out, HasSubstr("vemro-host: --save " + vemrotest::NativePath(c.shownTarget) +
                                     ": it is the scene file that " + action + " " +
                                     vemrotest::NativePath(c.shownRead) +
                                     " imports; the save would replace the scene: name the .c4d file to write\n"));
        ExpectNothingRan(r.out);
        EXPECT_EQ(vemrotest::FileBytes(scene), bytes);
      }
    }
  }
  // A document saved back over the document it was loaded from, and a save beside the scene.
  const std::string document = folder_ + "/tower.c4d";
  ASSERT_EQ(RunHostWords({"--open", scene, "--save", document}).status, 0);
  const vemrotest::ProgramRun r = RunHostWords({"--load", document, "--save", document});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_THAT(r.out, HasSubstr("Saved " + vemrotest::NativePath(document)));
  EXPECT_EQ(vemrotest::FileBytes(scene), bytes);
}

#if !defined(_WIN32)
// A fifo, a device or a link to one given to an action that reads a file: its open would wait for
// a writer for ever, or read what never ends. It is refused with its kind, before anything runs,
// and so is a folder.
TEST_F(FilesReadTest, FilesToReadThatAreNoRegularFileAreRefusedBeforeAnythingRuns) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  const std::string fifo = folder_ + "/pipe.VEMRO";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(fifo, folder_ + "/to-pipe.c4d");
  std::filesystem::create_directories(folder_ + "/folder.VEMRO");
  struct Case {
    std::string file, kind, shown;  // shown: the name told, the file's normal form
  };
  const Case cases[] = {
      {fifo, "a fifo", fifo},
      {folder_ + "/to-pipe.c4d", "a fifo", folder_ + "/to-pipe.c4d"},
      {"/dev/null", "a character device", "/dev/null"},
      {folder_ + "/folder.VEMRO", "a folder", folder_ + "/folder.VEMRO"},
      {folder_ + "/folder.VEMRO/.", "a folder", folder_ + "/folder.VEMRO"},
  };
  for (const Case& c : cases) {
    for (const std::string action : {"--open", "--import", "--load"}) {
      SCOPED_TRACE(action + " " + c.file);
      const std::string saved = folder_ + "/out.c4d";
      vemrotest::ProgramRun r;
      std::atomic<bool> done{false};
      std::thread run([&] {
        r = RunHostWords({"--open", scene, "--save", saved, action, c.file, "--tree"});
        done = true;
      });
      // The refusal comes at once; a run that waits in the open is let go after a while by a
      // writer that opens and closes the fifo, and the test fails on what it printed.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!done && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      while (!done) {
        const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) close(writer);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      run.join();
      EXPECT_EQ(r.status, 2) << r.out;
      EXPECT_THAT(r.out, HasSubstr("vemro-host: " + action + " " + c.shown + ": it is " + c.kind + "; " + action +
                                   " reads only a regular file\n"));
      ExpectNothingRan(r.out);
      EXPECT_FALSE(std::filesystem::exists(saved));
    }
  }
}

// A file that becomes a fifo after the check (here: one that was not there yet, made while the
// first import runs) is opened without waiting and refused by its kind, by whichever action reads
// it; its open never waits for a writer. A run that waits is ended by its time bound.
TEST_F(FilesReadTest, AFileThatBecomesAFifoAfterTheCheckIsRefusedByItsKind) {
  const std::string scene = Save("tower.VEMRO", vemro_test::WriteScene(SmallBuilding()));
  for (const std::string action : {"--load", "--open", "--import"}) {
    const std::string later = folder_ + "/later" + (action == "--load" ? ".c4d" : ".VEMRO");
    SCOPED_TRACE(action + " " + later);
    vemrotest::ProgramRun r;
    // The fifo is made once the checks are done, when the plug-in's banner shows; should the run's
    // first import be over before it is (a busy machine), the run finds no file and is repeated.
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::filesystem::remove(later);
      bool made = false;
      const auto makeFifo = [&](const std::string& out) {
        if (!made && out.find("Vemro importer for") != std::string::npos) made = mkfifo(later.c_str(), 0600) == 0;
      };
      vemrotest::Bounds bounds;
      bounds.seconds = 20;
      r = vemrotest::RunProgram(VEMRO_HOST_RUNNER,
                                {"--home", folder_ + "/runner-home", "--plugin", VEMRO_PLUGIN_DIR, "--import", scene,
                                 action, later, "--tree"},
                                {}, vemrotest::Streams::Both, makeFifo, "", bounds);
      if (r.out.find(later + ": No such file or directory") == std::string::npos) break;
    }
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_THAT(r.out, HasSubstr("Total Run Time:")) << r.out;
    EXPECT_THAT(r.out, HasSubstr("vemro-host: cannot read " + later + ": it is a fifo, not a regular file\n")) << r.out;
    EXPECT_THAT(r.out, HasSubstr("vemro-host: " + action + " " + later + " failed; the run stops here\n")) << r.out;
  }
}
#endif

// A document given to --open or --import and a scene given to --load name the option that reads
// them, also under the other kind's suffix; a scene under another suffix is told the one it needs.
// A file that cannot be read is told with the system's reason alone. The plug-in's own message for
// a file that is not its scene stays.
TEST_F(FilesReadTest, FilesOfTheOtherKindNameTheOptionThatReadsThem) {
  const vemro_test::Bytes bytes = vemro_test::WriteScene(SmallBuilding());
  const std::string scene = Save("tower.VEMRO", bytes);
  const std::string misnamedScene = vemrotest::NativePath(Save("scene.c4d", bytes));
  const std::string document = vemrotest::NativePath(folder_ + "/tower.c4d");
  ASSERT_EQ(RunHostWords({"--open", scene, "--save", document}).status, 0);
  const std::string misnamedDocument = vemrotest::NativePath(folder_ + "/document.VEMRO");
  std::filesystem::copy_file(document, misnamedDocument);
  const std::string missing = vemrotest::NativePath(folder_ + "/missing.c4d");
  const std::string suffix = ": it is a scene file; its suffix must be .VEMRO\n";
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {{"--open", document},
       {"vemro-host: --open " + document + ": it is a .c4d document, which --load reads; --open reads a scene file\n"}},
      {{"--import", document},
       {PluginString(kNotAScene), "vemro-host: --import " + document +
                                      ": it is a .c4d document, which --load reads; --import reads a scene file\n"}},
      {{"--load", scene},
       {"vemro-host: --load " + scene +
        ": it is a scene file, which --open or --import reads; --load reads a .c4d document\n"}},
      {{"--load", missing}, {"vemro-host: cannot read " + missing + ": No such file or directory\n"}},
      {{"--open", misnamedDocument},
       {PluginString(kNotAScene), "vemro-host: --open " + misnamedDocument +
                                      ": it is a .c4d document, which --load reads; --open reads a scene file\n"}},
      {{"--open", misnamedScene}, {"vemro-host: --open " + misnamedScene + suffix}},
      {{"--import", misnamedScene}, {PluginString(kNotAScene), "vemro-host: --import " + misnamedScene + suffix}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0] + " " + c.words[1]);
    const vemrotest::ProgramRun r = RunHostWords(c.words);
    EXPECT_EQ(r.status, 1) << r.out;
    size_t at = 0;
    for (const std::string& line : c.says) {
      at = r.out.find(line, at);
      EXPECT_NE(at, std::string::npos) << line << "\n" << r.out;
    }
    // Nothing but the reason: no guess at a damaged file.
    EXPECT_THAT(r.out, Not(HasSubstr("cannot load")));
    EXPECT_THAT(r.out, Not(HasSubstr("no scene loader")));
  }
}

}  // namespace
}  // namespace importtest
