// The names the embedded textures are written under are chosen once per import. Names chosen while
// an allocation failed may be cut short, or numbered past a name that was free: they are not kept,
// and a texture asked for again, with memory to spare, has the name an undisturbed import gives it.
// No texture is written under another name.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../reader/reader_fixture.h"
#include "VEMRO_import_c4d_Attrib.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "host_types.h"
#include "memory_testing.h"
#include "test_temp_folder.h"
#include "vemro_sample_building.h"

namespace {

// A 2.13 house whose two textures are named "🏠.png" and "_.png": read, the first loses its
// character beyond 16 bits and meets the second, so one of them is written under a numbered name.
vemro_test::SceneFile MeetingNamesHouse() {
  vemro_test::SampleOptions options;
  options.polygons = 60;
  options.version = 20013;
  vemro_test::SceneFile file = vemro_test::BuildSampleBuilding(options);
  file.textures = {{"t1", "\xF0\x9F\x8F\xA0.png", {'b'}}, {"t4", "_.png", {'p'}}};
  return file;
}

TEST(TextureNamesOutOfMemory, NamesChosenWhileAnAllocationFailedAreNotKept) {
  ReaderRun run(vemro_test::WriteScene(MeetingNamesHouse()));
  ASSERT_EQ(run.Load(), 0);
  ASSERT_EQ(run.loader->Textures().size(), 2u);
  const std::string folder = vemrotest::MakeTempFolder("vemro_texture_names_oom_");
  cParameters parameters;
  // A host hands the plug-in its own form of a path.
  parameters.textureFolder = host::Filename(host::FromUtf8(vemrotest::NativePath(folder + "/tex")));
  // Both textures, asked for by the bytes a scene's values name them with: the house's name, which
  // reads as "_.png" and is written under a numbered name, and the one that is "_.png" as written.
  // The names they are written under.
  const auto askAll = [](cAttrib& attrib) {
    std::vector<std::string> named;
    for (const char* value : {"\xF0\x9F\x8F\xA0.png", "_.png"}) {
      host::String written;
      attrib.ExtractTextureOfValue(value, &written);
      named.push_back(host::ToUtf8(written));
    }
    return named;
  };
  std::vector<std::string> undisturbed;
  {
    cAttrib attrib(run.loader.get(), &parameters);
    undisturbed = askAll(attrib);
  }
  ASSERT_EQ(undisturbed, (std::vector<std::string>{"_-2.png", "_.png"}));
  const std::set<std::string> written = vemrotest::FolderNames(folder + "/tex");
  ASSERT_EQ(written, (std::set<std::string>{"_-2.png", "_.png"}));
  for (scenedoc::Int point = 1;; ++point) {
    SCOPED_TRACE(point);
    cAttrib attrib(run.loader.get(), &parameters);
    host::String first;
    scenedoc::SetMemoryFailureCountdown(point);
    attrib.ExtractTextureOfValue("\xF0\x9F\x8F\xA0.png", &first);
    const bool failed = scenedoc::GetMemoryFailureCountdown() == 0;
    scenedoc::SetMemoryFailureCountdown(0);
    if (!failed) break;
    EXPECT_EQ(askAll(attrib), undisturbed);
    EXPECT_EQ(vemrotest::FolderNames(folder + "/tex"), written);
  }
  vemrotest::RemoveTree(folder);
}

}  // namespace
