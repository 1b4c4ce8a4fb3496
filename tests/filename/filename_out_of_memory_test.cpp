// A path put together while memory runs out is either the whole path or failed and empty, never a
// shorter path that names another place: a folder name without its parent is relative to wherever
// the process runs, one without its separator names a sibling, one without its last part names the
// parent.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "c4d_filename.h"
#include "c4d_string.h"
#include "memory_testing.h"

using scenedoc::Filename;
using scenedoc::String;

namespace {

#ifdef _WIN32
const std::string kOomSeparator = "\\";
const std::string kOomRoot = "C:";
#else
const std::string kOomSeparator = "/";
const std::string kOomRoot = "";
#endif

std::string TextOf(const String& s) {
  std::string out(static_cast<size_t>(s.GetCStringLen(scenedoc::STRING_ENCODING_UTF8)) + 1, '\0');
  s.GetCString(&out[0], static_cast<scenedoc::Int32>(out.size()), scenedoc::STRING_ENCODING_UTF8);
  out.pop_back();
  return out;
}

Filename PathNamed(const std::string& text) { return Filename(text.c_str()); }

TEST(FilenameOutOfMemory, EveryPathMadeWhileAnAllocationFailsIsWholeOrFailed) {
  const std::string scene = kOomRoot + kOomSeparator + "work" + kOomSeparator + "scenes" + kOomSeparator + "house.VEMRO";
  const std::string home = kOomRoot + kOomSeparator + "home" + kOomSeparator + "user" + kOomSeparator + ".vemro-host";
  const struct {
    const char* what;
    std::function<Filename()> make;  // every allocation of it is failed in turn
    std::string whole;
  } cases[] = {
      {"texture folder beside the scene",
       [&] { return Filename(PathNamed(scene).GetDirectory(), PathNamed("tex")); },
       kOomRoot + kOomSeparator + "work" + kOomSeparator + "scenes" + kOomSeparator + "tex"},
      {"temporary folder in the home",
       [&] { return Filename(Filename(PathNamed(home), PathNamed("temp")), Filename(String("VemroTempFolder"))); },
       home + kOomSeparator + "temp" + kOomSeparator + "VemroTempFolder"},
      {"material file with its suffix",
       [&] {
         Filename base = PathNamed(scene).GetFile();
         base.ClearSuffix();
         Filename file(PathNamed(home + kOomSeparator + "temp"), Filename(base.GetString() + String("_Vemro_materials_v20")));
         file.SetSuffix(String("c4d"));
         return file;
       },
       home + kOomSeparator + "temp" + kOomSeparator + "house_Vemro_materials_v20.c4d"},
      {"lock beside a file", [&] { return Filename(PathNamed(scene).GetString() + String(".lock")); }, scene + ".lock"},
      {"AddFile", [&] { Filename f = PathNamed(home); f.AddFile(PathNamed("prefs")); return f; }, home + kOomSeparator + "prefs"},
      {"SetFile", [&] { Filename f = PathNamed(scene); f.SetFile(PathNamed("out.c4d")); return f; },
       kOomRoot + kOomSeparator + "work" + kOomSeparator + "scenes" + kOomSeparator + "out.c4d"},
      {"SetDirectory", [&] { Filename f = PathNamed("house.VEMRO"); f.SetDirectory(PathNamed(home)); return f; },
       home + kOomSeparator + "house.VEMRO"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scenedoc::Int failures = 0;
    for (scenedoc::Int point = 1;; ++point) {
      SCOPED_TRACE(point);
      scenedoc::SetMemoryFailureCountdown(point);
      const Filename made = c.make();
      const bool failedHere = scenedoc::GetMemoryFailureCountdown() == 0;
      scenedoc::SetMemoryFailureCountdown(0);
      if (!failedHere) {
        EXPECT_EQ(TextOf(made.GetString()), c.whole);
        EXPECT_FALSE(made.Failed());
        break;
      }
      ++failures;
      const std::string text = TextOf(made.GetString());
      EXPECT_TRUE(text == c.whole || (made.Failed() && text.empty())) << "made " << text;
      // Nothing joined to a failed path leaves it: a file name alone would be relative.
      if (made.Failed()) {
        const Filename joined(made, PathNamed("more"));
        EXPECT_TRUE(joined.Failed());
        EXPECT_EQ(TextOf(joined.GetString()), "");
        EXPECT_TRUE(made.GetDirectory().Failed());
      }
    }
    EXPECT_GE(failures, 3) << "the path is made with the library's allocations";
  }
}

}  // namespace
