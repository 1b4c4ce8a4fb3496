// A save of a large document, or the write of a large texture an import extracts, cut short from
// outside. The signals that end a run (Ctrl-C, a kill, a closed terminal) take the file being
// written with them and leave an older file at the target as it was. What no handler sees
// (SIGKILL) leaves that file; the next save to the same target, or the next import writing into
// the same texture folder, removes it, but never the file of a run that still writes it.
#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "importrun_older_document.h"
#include "preloaded_run.h"
#include "run_program.h"
#include "test_temp_folder.h"
#include "vemro_sample_building.h"
#include "vemro_scene_writer.h"

namespace {

namespace fs = std::filesystem;

const std::string kOlderScene = importtest::OlderDocument();
constexpr const char* kTarget = "target.c4d";
constexpr const char* kTemporaryStart = "target.c4d.~save";

// The names in folder that hold mark: the temporaries of the target, or with ".~save" of any write.
std::vector<std::string> Temporaries(const std::string& folder, const std::string& mark = kTemporaryStart) {
  std::vector<std::string> names;
  for (const std::string& name : vemrotest::FolderNames(folder))
    if (name.find(mark) != std::string::npos) names.push_back(name);
  return names;
}

// How a run that was sent a signal while it wrote ended.
struct SignalledRun {
  bool caughtWriting = false;  // the signal reached it while its temporary file was there
  int status = 0;              // as waitpid gives it
  std::string log;
};

// Starts the program words name, its output into log (with the changes env makes to this
// process's environment); the moment writing() holds, the run is stopped, and once writing() is
// seen to hold still, sent the signal and let go on. A run that ended first is not caught writing.
SignalledRun SignalWhileWriting(std::vector<std::string> words, const std::string& log, int signal,
                                const std::function<bool()>& writing,
                                const std::vector<vemrotest::EnvChange>& env = {}) {
  SignalledRun run;
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  // The environment within bounds, made before the fork.
  std::vector<std::string> vars = vemrotest::BoundedEnvironment(env);
  std::vector<char*> envp;
  for (std::string& v : vars) envp.push_back(&v[0]);
  envp.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    vemrotest::BoundChild();
    // As a person's shell starts it: these signals at their defaults, none blocked; a core dump
    // that QUIT asks for is not written.
    for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(s, SIG_DFL);
    const struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (child < 0) return run;
  bool stopped = false;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!stopped && std::chrono::steady_clock::now() < deadline) {
    if (writing()) {
      kill(child, SIGSTOP);
      stopped = true;
    } else if (waitpid(child, &status, WNOHANG) == child) {
      break;  // done before its file was seen
    }
  }
  if (stopped) {
    // Stopped, it cannot finish its file any more: still there, the signal lands mid-write.
    run.caughtWriting = writing();
    kill(child, run.caughtWriting ? signal : SIGKILL);
    kill(child, SIGCONT);
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  } else if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  run.status = status;
  run.log = vemrotest::FileBytes(log);
  return run;
}

// The environment of a run that stops itself right before it moves a file whose name holds mark
// into place (the preloaded library), so that a signal lands in that write however fast it is:
// the test does not depend on catching it. Without that library the tests try to catch it.
std::vector<vemrotest::EnvChange> HoldMoveOf(const std::string& mark) {
  std::vector<vemrotest::EnvChange> env;
#if defined(VEMRO_HOLD_MOVE_LIBRARY)
  env = vemrotest::PreloadedRun(VEMRO_HOLD_MOVE_LIBRARY);
  env.push_back({"VEMRO_HOLD_MOVE_OF", mark});
#else
  (void)mark;
#endif
  return env;
}

class InterruptedSave : public ::testing::Test {
 protected:
  // One large document for every test: its save takes long enough to be caught at it.
  static void SetUpTestSuite() {
    shared_ = vemrotest::MakeTempFolder("vemro_interrupted_doc_");
    vemro_test::SampleOptions options;
    options.polygons = 1000000;
    const std::string scene = shared_ + "/large.VEMRO";
    ASSERT_TRUE(vemro_test::SaveBytes(scene, vemro_test::WriteScene(vemro_test::BuildSampleBuilding(options))));
    const vemrotest::ProgramRun r = vemrotest::RunProgram(
        VEMRO_HOST_RUNNER, {"--home", shared_ + "/home", "--plugin", VEMRO_PLUGIN_DIR, "--open", scene, "--save",
                            Large()});
    ASSERT_EQ(r.status, 0) << r.out;
    fs::remove(scene);
  }
  static void TearDownTestSuite() { vemrotest::RemoveTree(shared_); }
  static std::string Large() { return shared_ + "/large.c4d"; }

  void SetUp() override {
    folder_ = vemrotest::MakeTempFolder("vemro_interrupted_save_");
    fs::create_directory(Folder());
  }
  void TearDown() override { vemrotest::RemoveTree(folder_); }
  // The target's folder holds nothing else.
  std::string Folder() const { return folder_ + "/out"; }
  std::string Target() const { return Folder() + "/" + kTarget; }
  void WriteOlder() const {
    std::ofstream out(Target(), std::ios::binary | std::ios::trunc);
    out << kOlderScene;
  }
  std::vector<std::string> Args() const {
    return {VEMRO_HOST_RUNNER, "--home", folder_ + "/home", "--plugin", VEMRO_PLUGIN_DIR};
  }

  // Loads the large document and saves it to the target; the moment its temporary file shows,
  // the run is stopped and signalled (SignalWhileWriting). A run that finished its save first is
  // tried again.
  SignalledRun SaveInterruptedBy(int signal) const {
    SignalledRun run;
    for (int attempt = 0; attempt < 5 && !run.caughtWriting; ++attempt) {
      std::vector<std::string> words = Args();
      for (const std::string& w : {std::string("--load"), Large(), std::string("--save"), Target()})
        words.push_back(w);
      run = SignalWhileWriting(words, folder_ + "/log.txt", signal,
                               [this] { return !Temporaries(Folder()).empty(); }, HoldMoveOf(kTemporaryStart));
      if (!run.caughtWriting) {
        for (const std::string& name : Temporaries(Folder())) fs::remove(Folder() + "/" + name);
        WriteOlder();
      }
    }
    return run;
  }

  static std::string shared_;
  std::string folder_;
};

std::string InterruptedSave::shared_;

TEST_F(InterruptedSave, EndingSignalsTakeTheTemporaryFileWithThemAndEndTheRunAsTheyAsk) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    WriteOlder();
    const SignalledRun run = SaveInterruptedBy(signal);
    ASSERT_TRUE(run.caughtWriting) << run.log;
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == signal) << run.status << "\n" << run.log;
    EXPECT_EQ(vemrotest::FolderNames(Folder()), std::set<std::string>{kTarget});
    EXPECT_EQ(vemrotest::FileBytes(Target()), kOlderScene);
  }
}

// Holds a file in another process as a save that still writes it does: by its lock.
class LockingProcess {
 public:
  explicit LockingProcess(const std::string& path) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(release_) != 0) return;
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      close(release_[1]);
      const int fd = open(path.c_str(), O_RDONLY);
      const char locked = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
      if (write(ready[1], &locked, 1) != 1) _exit(1);
      char done;
      while (read(release_[0], &done, 1) < 0 && errno == EINTR) {
      }
      _exit(0);
    }
    close(ready[1]);
    close(release_[0]);
    char locked = 'n';
    held_ = child_ > 0 && read(ready[0], &locked, 1) == 1 && locked == 'y';
    close(ready[0]);
  }
  ~LockingProcess() { Release(); }
  LockingProcess(const LockingProcess&) = delete;
  LockingProcess& operator=(const LockingProcess&) = delete;
  bool held() const { return held_; }
  void Release() {
    if (child_ <= 0) return;
    close(release_[1]);
    waitpid(child_, nullptr, 0);
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
  int release_[2] = {-1, -1};
  bool held_ = false;
};

TEST_F(InterruptedSave, TheNextSaveRemovesWhatAKilledSaveLeftButNotWhatARunningSaveHolds) {
  WriteOlder();
  const SignalledRun killed = SaveInterruptedBy(SIGKILL);
  ASSERT_TRUE(killed.caughtWriting) << killed.log;
  ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL);
  const std::vector<std::string> left = Temporaries(Folder());
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(vemrotest::FileBytes(Target()), kOlderScene);

  // A save of the same target under way in another run.
  const std::string running = std::string(kTemporaryStart) + "00000000cafef00d";
  {
    std::ofstream out(Folder() + "/" + running, std::ios::binary);
    out << "being written";
  }
  LockingProcess writer(Folder() + "/" + running);
  ASSERT_TRUE(writer.held());

  // A run that saves its empty document there.
  std::vector<std::string> args = Args();
  args.erase(args.begin());
  args.insert(args.end(), {"--save", Target()});
  vemrotest::ProgramRun r = vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(vemrotest::FolderNames(Folder()), (std::set<std::string>{kTarget, running}));
  EXPECT_EQ(vemrotest::FileBytes(Folder() + "/" + running), "being written");
  const std::string saved = vemrotest::FileBytes(Target());
  EXPECT_NE(saved, kOlderScene);

  // Once that run has gone, its file is a leftover too.
  writer.Release();
  r = vemrotest::RunProgram(VEMRO_HOST_RUNNER, args);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(vemrotest::FolderNames(Folder()), std::set<std::string>{kTarget});
}

// The files of texture writes under way in a texture folder.
std::vector<std::string> TextureParts(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& name : vemrotest::FolderNames(folder))
    if (name.rfind(".vemro-part-", 0) == 0) names.push_back(name);
  return names;
}

class InterruptedTexture : public ::testing::Test {
 protected:
  // A small building whose one texture is large: its write takes long enough to be caught at it.
  // And the same building as it comes, whose texture is the small one of the same name.
  static void SetUpTestSuite() {
    shared_ = vemrotest::MakeTempFolder("vemro_interrupted_texture_");
    vemro_test::SampleOptions options;
    options.polygons = 200;
    vemro_test::SceneFile scene = vemro_test::BuildSampleBuilding(options);
    ASSERT_TRUE(vemro_test::SaveBytes(shared_ + "/small.VEMRO", vemro_test::WriteScene(scene)));
    ASSERT_EQ(scene.textures.size(), 1u);
    scene.textures[0].bytes.resize(std::size_t(128) << 20, 0x5A);
    ASSERT_TRUE(vemro_test::SaveBytes(shared_ + "/large.VEMRO", vemro_test::WriteScene(scene)));
  }
  static void TearDownTestSuite() { vemrotest::RemoveTree(shared_); }

  // The scenes beside each other in a folder of the test's own, where the imports make tex/.
  void SetUp() override {
    folder_ = vemrotest::MakeTempFolder("vemro_interrupted_import_");
    for (const char* scene : {"/small.VEMRO", "/large.VEMRO"}) {
      std::error_code ec;
      fs::create_hard_link(shared_ + scene, folder_ + scene, ec);
      if (ec) fs::copy_file(shared_ + scene, folder_ + scene);
    }
  }
  void TearDown() override { vemrotest::RemoveTree(folder_); }
  std::string Tex() const { return folder_ + "/tex"; }
  std::vector<std::string> ImportArgs(const std::string& scene) const {
    return {"--home", folder_ + "/home", "--plugin", VEMRO_PLUGIN_DIR, "--open", folder_ + scene};
  }

  // Imports the large scene; the moment its texture's new file shows, the run is stopped and
  // signalled (SignalWhileWriting). A run that wrote its texture first is tried again.
  SignalledRun ImportInterruptedBy(int signal) const {
    SignalledRun run;
    for (int attempt = 0; attempt < 5 && !run.caughtWriting; ++attempt) {
      vemrotest::RemoveTree(Tex());
      std::vector<std::string> words = ImportArgs("/large.VEMRO");
      words.insert(words.begin(), VEMRO_HOST_RUNNER);
      run = SignalWhileWriting(words, folder_ + "/log.txt", signal,
                               [this] { return !TextureParts(Tex()).empty(); }, HoldMoveOf(".vemro-part-"));
    }
    return run;
  }

  static std::string shared_;
  std::string folder_;
};

std::string InterruptedTexture::shared_;

TEST_F(InterruptedTexture, AnEndingSignalTakesTheTexturesNewFileWithIt) {
  const SignalledRun run = ImportInterruptedBy(SIGTERM);
  ASSERT_TRUE(run.caughtWriting) << run.log;
  EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGTERM) << run.status << "\n" << run.log;
  EXPECT_EQ(vemrotest::FolderNames(Tex()), std::set<std::string>());
}

TEST_F(InterruptedTexture, TheNextImportRemovesWhatAKilledTextureWriteLeftButNotWhatARunningOneHolds) {
  const SignalledRun killed = ImportInterruptedBy(SIGKILL);
  ASSERT_TRUE(killed.caughtWriting) << killed.log;
  ASSERT_TRUE(WIFSIGNALED(killed.status) && WTERMSIG(killed.status) == SIGKILL);
  ASSERT_EQ(TextureParts(Tex()).size(), 1u);

  // A texture write under way in another run.
  const std::string running = ".vemro-part-00000000cafe";
  {
    std::ofstream out(Tex() + "/" + running, std::ios::binary);
    out << "being written";
  }
  LockingProcess writer(Tex() + "/" + running);
  ASSERT_TRUE(writer.held());

  // An import of the small scene writes its texture into the same folder.
  vemrotest::ProgramRun r = vemrotest::RunProgram(VEMRO_HOST_RUNNER, ImportArgs("/small.VEMRO"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(vemrotest::FolderNames(Tex()), (std::set<std::string>{"brick.bmp", running}));
  EXPECT_EQ(vemrotest::FileBytes(Tex() + "/" + running), "being written");

  // Once that run has gone, its file is a leftover too, even for an import that finds its texture
  // there already.
  writer.Release();
  r = vemrotest::RunProgram(VEMRO_HOST_RUNNER, ImportArgs("/small.VEMRO"));
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(vemrotest::FolderNames(Tex()), std::set<std::string>{"brick.bmp"});
}

// A building of thousands of materials: the material file the material-file library writes for it
// in the home's temporary folder takes long enough to be caught at it.
class InterruptedMaterialFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shared_ = vemrotest::MakeTempFolder("vemro_interrupted_materials_");
    vemro_test::SampleOptions options;
    options.polygons = 200;
    vemro_test::SceneFile scene = vemro_test::BuildSampleBuilding(options);
    ASSERT_FALSE(scene.materials.empty());
    constexpr int kMaterials = 3000;
    for (int i = 0; i < kMaterials; ++i) {
      vemro_test::SceneShader shader = scene.shaders[0];
      shader.name += " " + std::to_string(i);
      shader.internalIndex = static_cast<std::int32_t>(scene.internalShaders.size());
      scene.shaders.push_back(shader);
      scene.internalShaders.push_back(vemro_test::SceneInternalShader());
      scene.materials.push_back(scene.materials[0]);
    }
    ASSERT_TRUE(vemro_test::SaveBytes(Scene(), vemro_test::WriteScene(scene)));
  }
  static void TearDownTestSuite() { vemrotest::RemoveTree(shared_); }
  static std::string Scene() { return shared_ + "/materials.VEMRO"; }

  void SetUp() override { folder_ = vemrotest::MakeTempFolder("vemro_interrupted_material_file_"); }
  void TearDown() override { vemrotest::RemoveTree(folder_); }
  std::string MaterialFolder() const { return folder_ + "/home/temp/VemroTempFolder"; }

  // Imports the building; the moment the material file's temporary shows, the run is stopped and
  // signalled (SignalWhileWriting). A run that wrote the file first is tried again.
  SignalledRun ImportInterruptedBy(int signal) const {
    SignalledRun run;
    for (int attempt = 0; attempt < 5 && !run.caughtWriting; ++attempt) {
      vemrotest::RemoveTree(folder_ + "/home");
      run = SignalWhileWriting({VEMRO_HOST_RUNNER, "--home", folder_ + "/home", "--plugin", VEMRO_PLUGIN_DIR,
                                "--import", Scene()},
                               folder_ + "/log.txt", signal,
                               [this] { return !Temporaries(MaterialFolder(), ".~save").empty(); },
                               HoldMoveOf("_Vemro_materials_v20.c4d.~save"));
    }
    return run;
  }

  static std::string shared_;
  std::string folder_;
};

std::string InterruptedMaterialFile::shared_;

TEST_F(InterruptedMaterialFile, EndingSignalsTakeTheLibrarysTemporaryFileWithThem) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    const SignalledRun run = ImportInterruptedBy(signal);
    ASSERT_TRUE(run.caughtWriting) << run.log;
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == signal) << run.status << "\n" << run.log;
    EXPECT_EQ(Temporaries(MaterialFolder(), ".~save"), std::vector<std::string>()) << run.log;
  }
}

#if defined(VEMRO_HOLD_MOVE_LIBRARY)
// The stored settings are written at the run's end as a save writes its file. A run ended from
// outside while it writes them takes their new file with it and ends as the signal asks; the file
// of the settings is not made. The run is held right before the written file moves into place, so
// that the signal lands in the write however small the file. QUIT (Ctrl-\) ends a run as TERM does.
TEST(InterruptedSettings, EndingSignalsTakeTheSettingsNewFileWithThem) {
  const std::string mark = "world_plugins.prefs.~save";
  const std::vector<vemrotest::EnvChange> env = HoldMoveOf(mark);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal));
    const std::string folder = vemrotest::MakeTempFolder("vemro_interrupted_settings_");
    const std::string prefs = folder + "/home/prefs";
    const SignalledRun run = SignalWhileWriting(
        {VEMRO_HOST_RUNNER, "--home", folder + "/home", "--plugin", VEMRO_PLUGIN_DIR, "--plugins"}, folder + "/log.txt",
        signal, [&] { return !Temporaries(prefs, mark).empty(); }, env);
    ASSERT_TRUE(run.caughtWriting) << run.log;
    EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == signal) << run.status << "\n" << run.log;
    EXPECT_EQ(vemrotest::FolderNames(prefs), std::set<std::string>()) << run.log;
    vemrotest::RemoveTree(folder);
  }
}
#endif

}  // namespace
