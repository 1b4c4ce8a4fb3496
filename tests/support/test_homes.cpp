#include "test_homes.h"

#include <cstdlib>
#include <filesystem>

namespace vemrotest {

namespace {

void SetVariable(const char* name, const std::string& value) {
#if defined(_WIN32)
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

struct HomesOfTheBuild {
  HomesOfTheBuild() {
    const std::string homes = TestHomes();
#if defined(_WIN32)
    SetVariable("USERPROFILE", homes + "/user");
#else
    SetVariable("HOME", homes + "/user");
#endif
    SetVariable("VEMRO_HOST_HOME", homes + "/vemro-host");
  }
} const kHomesOfTheBuild;

}  // namespace

std::string TestHomes() {
  // Absolute on the drive the program starts on, where the build's path has none.
  static const std::string homes = std::filesystem::absolute(VEMRO_TEST_HOMES).string();
  return homes;
}

}  // namespace vemrotest
