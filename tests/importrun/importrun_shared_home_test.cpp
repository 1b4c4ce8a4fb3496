// Runs of vemro-host side by side with one home: two scene files of one name in different folders
// have one material file name in the home's temporary folder, and each run must build its
// materials from the file it wrote itself.
#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "VEMRO_import_c4d_FileLock.h"
#include "importrun_fixture.h"
#include "run_program.h"
#include "vemro_sample_building.h"

namespace importtest {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr int kPairs = 20;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SharedHome : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    home_ = folder_ + "/shared-home";
    // A and B: the sample building, B with another colour on its first material.
    vemro_test::SampleOptions options;
    options.polygons = 600;
    vemro_test::SceneFile a = vemro_test::BuildSampleBuilding(options);
    vemro_test::SceneFile b = a;
    b.shaders[0].red = 0.1;
    b.shaders[0].green = 0.2;
    b.shaders[0].blue = 0.9;
    for (vemro_test::SceneParam& p : b.materials[0])
      if (p.name == "C4D_CHCOL_COLOR") p = vemro_test::VectorParam(p.name, 0.1, 0.2, 0.9);
    for (const char* sub : {"A", "B"}) std::filesystem::create_directories(folder_ + "/" + sub);
    sceneA_ = Save("A/house.VEMRO", vemro_test::WriteScene(a));
    sceneB_ = Save("B/house.VEMRO", vemro_test::WriteScene(b));
  }

  // An import of scene saved as saved, in the shared home, on a standing clock.
  vemrotest::ProgramRun Run(const std::string& scene, const std::string& saved,
                            const vemrotest::OutputWatch& watch = vemrotest::OutputWatch()) const {
    return vemrotest::RunProgram(VEMRO_HOST_RUNNER,
                                 {"--home", home_, "--plugin", VEMRO_PLUGIN_DIR, "--open", scene, "--save", saved},
                                 {{"SOURCE_DATE_EPOCH", "1700000000"}}, vemrotest::Streams::Both, watch);
  }

  // The lock file beside the material file of house.VEMRO in the home's temporary folder.
  std::string LockFile(const std::string& home) const {
    return home + "/temp/VemroTempFolder/house_Vemro_" + PluginString(kMaterialFileTag) + "_v20.c4d.lock";
  }

  static constexpr host::Int32 kMaterialFileTag = 42000;
  std::string home_;
  std::string sceneA_;
  std::string sceneB_;
};

constexpr const char* kWaiting = "Waiting for another import that writes the material file ";

size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(SharedHome, TwoRunsAtOnceSaveWhatEachSavesAlone) {
  const std::string aloneA = folder_ + "/alone-A.c4d";
  const std::string aloneB = folder_ + "/alone-B.c4d";
  ASSERT_EQ(Run(sceneA_, aloneA).status, 0);
  ASSERT_EQ(Run(sceneB_, aloneB).status, 0);
  const std::string bytesA = ReadBytes(aloneA);
  const std::string bytesB = ReadBytes(aloneB);
  ASSERT_FALSE(bytesA.empty());
  // The colours differ, so a run that took the other's file saves other bytes.
  ASSERT_NE(bytesA, bytesB);

  int wrong = 0;
  for (int pair = 0; pair < kPairs; ++pair) {
    const std::string savedA = folder_ + "/pair-A.c4d";
    const std::string savedB = folder_ + "/pair-B.c4d";
    vemrotest::ProgramRun runA;
    std::thread other([&] { runA = Run(sceneA_, savedA); });
    const vemrotest::ProgramRun runB = Run(sceneB_, savedB);
    other.join();
    EXPECT_EQ(runA.status, 0) << runA.out;
    EXPECT_EQ(runB.status, 0) << runB.out;
    const bool sameA = ReadBytes(savedA) == bytesA;
    const bool sameB = ReadBytes(savedB) == bytesB;
    EXPECT_TRUE(sameA) << "pair " << pair << ", A";
    EXPECT_TRUE(sameB) << "pair " << pair << ", B";
    wrong += !sameA + !sameB;
    std::filesystem::remove(savedA);
    std::filesystem::remove(savedB);
  }
  EXPECT_EQ(wrong, 0) << "of " << 2 * kPairs << " saves";
}

// While another run holds the material file's lock, a run says once that it waits, then goes on
// when the lock is free and saves what it saves alone.
TEST_F(SharedHome, ARunThatWaitsSaysSoOnce) {
  const std::string alone = folder_ + "/alone-A.c4d";
  ASSERT_EQ(Run(sceneA_, alone).status, 0);
  EXPECT_THAT(ReadBytes(alone), Not(IsEmpty()));

  cFileLock other;
  ASSERT_EQ(other.Lock(host::Filename(host::FromUtf8(LockFile(home_))), nullptr), FileLockResult::Locked);
  // The run's output frees the lock; should the line never come, the lock is freed after a minute
  // so that the test fails instead of hanging.
  std::mutex mutex;
  std::condition_variable released;
  bool saidItWaits = false;
  const auto release = [&](bool said) {
    std::lock_guard<std::mutex> guard(mutex);
    if (!other.Held()) return;
    saidItWaits = said;
    other.Release();
    released.notify_all();
  };
  std::thread timeout([&] {
    std::unique_lock<std::mutex> guard(mutex);
    if (!released.wait_for(guard, std::chrono::minutes(1), [&] { return !other.Held(); })) {
      guard.unlock();
      release(false);
    }
  });
  const std::string saved = folder_ + "/waited-A.c4d";
  const vemrotest::ProgramRun run = Run(sceneA_, saved, [&](const std::string& out) {
    if (out.find(kWaiting) != std::string::npos) release(true);
  });
  release(false);
  timeout.join();
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(saidItWaits) << run.out;
  EXPECT_EQ(CountOf(run.out, kWaiting), 1u) << run.out;
  EXPECT_TRUE(ReadBytes(saved) == ReadBytes(alone));

  // Alone, it does not wait.
  const vemrotest::ProgramRun free = Run(sceneA_, saved);
  EXPECT_EQ(free.status, 0) << free.out;
  EXPECT_EQ(CountOf(free.out, kWaiting), 0u) << free.out;
}

// The lock file is opened as the other files an import writes are: a link planted under its name
// is refused, never followed, and the import goes on without the material file.
TEST_F(SharedHome, ALinkInPlaceOfTheLockFileIsNeverFollowed) {
#if defined(_WIN32)
  GTEST_SKIP() << "symbolic links need rights a Windows test run does not have";
#endif
  const std::string home = folder_ + "/home";
  const std::string target = folder_ + "/elsewhere.txt";
  std::filesystem::create_directories(home + "/temp/VemroTempFolder");
  std::filesystem::create_symlink(target, LockFile(home));
  EXPECT_TRUE(Import(sceneA_));
  const std::vector<std::string> console = Console();
  EXPECT_THAT(console, Contains("Error: Material file not written, its lock file is a link: " + LockFile(home)));
  EXPECT_THAT(console, Contains("CreateMaterialFile: failed"));
  EXPECT_THAT(console, Contains("Internal Engine Material Mode!"));
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(std::filesystem::is_symlink(LockFile(home)));
}

}  // namespace
}  // namespace importtest
