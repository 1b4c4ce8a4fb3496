// The numbers of the test programs' options, read strictly: a value that is not a whole number in
// decimal digits within the option's range, or a version the scene writer does not write, is
// refused with what is wrong, rather than read as some other number (as atoll would).
#pragma once

#include <cstdint>
#include <string>

namespace vemro_test {

// The value after the option argv[i], i moved past it: what is wrong with it, or nothing.
std::string ReadWholeOption(int argc, char** argv, int& i, std::int64_t low, std::int64_t high, std::int64_t& out);
// The same for a version: only the versions WriteScene writes.
std::string ReadVersionOption(int argc, char** argv, int& i, std::int32_t& out);

}  // namespace vemro_test
