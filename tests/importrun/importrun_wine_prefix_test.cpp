// The Windows pass's Wine prefix (scripts/wine-prefix.bash, sourced by scripts/test): wineboot
// may leave a prefix without its system files, its failure unsaid; such a prefix is made once
// more, and where that too is not whole the pass fails saying so.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "run_program.h"
#include "test_temp_folder.h"

namespace importtest {
namespace {

#if !defined(_WIN32)

namespace fs = std::filesystem;
// A stand-in wine64 whose Nth wineboot (N counted in wineboot.calls) makes the prefix whole where
// the Nth letter of $MAKES is "w", else half of it: a system32 of two entries, no kernel32.dll.
// A stand-in wineserver notes each call.
const char kWine64[] = R"sh(#!/bin/sh
dir=$(dirname "$0")
echo "$*" >>"$dir/wineboot.calls"
n=$(wc -l <"$dir/wineboot.calls")
sys="$WINEPREFIX/drive_c/windows/system32"
mkdir -p "$sys"
: >"$sys/ntdll.dll"; : >"$sys/half-$n"
[ "$(echo "$MAKES" | cut -c"$n")" = w ] && : >"$sys/kernel32.dll"
exit 1
)sh";

TEST(WinePrefixTest, AHalfMadePrefixIsMadeOnceMoreAndFailsTheRunWhereItStaysSo) {
  const std::string folder = vemrotest::MakeTempFolder("vemro_wine_prefix_");
  fs::create_directories(folder + "/bin");
  std::ofstream(folder + "/bin/wine64") << kWine64;
  std::ofstream(folder + "/bin/wineserver") << "#!/bin/sh\necho \"$*\" >>\"$(dirname \"$0\")/wineserver.calls\"\n";
  for (const char* tool : {"wine64", "wineserver"}) fs::permissions(folder + "/bin/" + tool, fs::perms::owner_all);
  const std::string script = (fs::path(VEMRO_IMPORT_SCRIPT).parent_path() / "wine-prefix.bash").string();
  const struct {
    const char* makes;
    int status;
    const char* wineboots;
    const char* servers;  // the wineserver calls, in order
    bool saysRemade, saysFailed;
    const char* leftOf;  // the half-made prefix whose mark must be gone, if any
  } cases[] = {
      {"w", 0, "wineboot --init\n", "-p\n", false, false, nullptr},
      {"hw", 0, "wineboot --init\nwineboot --init\n", "-p\n-k\n-w\n-p\n", true, false, "half-1"},
      {"hh", 1, "wineboot --init\nwineboot --init\n", "-p\n-k\n-w\n-p\n", true, true, "half-1"},
  };
  const char* path = std::getenv("PATH");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.makes);
    const std::string prefix = folder + "/prefix-" + c.makes;
    for (const char* calls : {"/bin/wineboot.calls", "/bin/wineserver.calls"}) fs::remove(folder + calls);
    // As scripts/test runs it: under set -e, the prefix in WINEPREFIX.
    const vemrotest::ProgramRun r = vemrotest::RunProgram(
        "/bin/bash", {"-c", "set -euo pipefail; . \"$0\"; make_wine_prefix \"$1\"; echo made", script,
                      folder + "/bin/wine64"},
        {{"WINEPREFIX", prefix},
         {"MAKES", c.makes},
         {"PATH", folder + "/bin:" + (path != nullptr ? path : "/usr/bin:/bin")}});
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_EQ(vemrotest::FileBytes(folder + "/bin/wineboot.calls"), c.wineboots);
    EXPECT_EQ(vemrotest::FileBytes(folder + "/bin/wineserver.calls"), c.servers);
    const std::string remade = "test: Wine's prefix " + prefix + " is not whole";
    EXPECT_EQ(r.out.find(remade) != std::string::npos, c.saysRemade) << r.out;
    const std::string failed = "test: Wine's prefix could not be made: " + prefix;
    EXPECT_EQ(r.out.find(failed) != std::string::npos, c.saysFailed) << r.out;
    EXPECT_EQ(r.out.find("made\n") != std::string::npos, c.status == 0) << r.out;
    if (c.leftOf != nullptr) {
      EXPECT_FALSE(fs::exists(prefix + "/drive_c/windows/system32/" + c.leftOf)) << "the half-made prefix is kept";
    }
    EXPECT_EQ(fs::exists(prefix + "/drive_c/windows/system32/kernel32.dll"), c.status == 0);
  }
  vemrotest::RemoveTree(folder);
}

#endif

}  // namespace
}  // namespace importtest
