// The homes the test programs run with: folders of the build, set before main, so that nothing a
// test starts (a host without a home of its own, a runner, a script) reads or writes the home of
// whoever runs the tests.
#pragma once

#include <string>

namespace vemrotest {

// The folder that holds them: user/ is the user's home (HOME, on Windows USERPROFILE), vemro-host/
// the host's (VEMRO_HOST_HOME). The suite's check at its end finds no host home made in either.
std::string TestHomes();

}  // namespace vemrotest
