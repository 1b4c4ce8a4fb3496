// System values and small services of the library: processor count, timer, local time,
// nearly-equal comparison of floating-point values and the launching of another program.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class Filename;
class String;

// Upper bound of GetCpuCount: thread pools sized from it stay reasonable on very large machines.
constexpr Int32 CPU_COUNT_MAX = 256;

// Logical processors available to the process: 1 to CPU_COUNT_MAX.
Int32 GetCpuCount();

// Milliseconds of a clock that never goes backwards; only differences are meaningful.
Int64 GetTimerMilliseconds();
inline Int64 GetMilliseconds() { return GetTimerMilliseconds(); }

// Local date and time, six UInt16 in this order.
struct SystemLocalTime {
  UInt16 year = 0;
  UInt16 month = 0;
  UInt16 day = 0;
  UInt16 hour = 0;
  UInt16 minute = 0;
  UInt16 second = 0;
};

void GetSystemLocalTime(SystemLocalTime& record);

// True when the bit patterns, read as signed integers of the same width, differ by less than 8
// (so +0.0 and -0.0 are not nearly equal).
Bool FloatsNearlyEqual(Float32 a, Float32 b);
Bool DoublesNearlyEqual(Float64 a, Float64 b);

// Longest command line ExecuteProgram accepts, in UTF-16 units: the quoted program path, and
// when there are arguments a blank and the argument text. Longer lines are refused, not cut.
constexpr Int32 EXECUTE_COMMANDLINE_MAX = 1023;

// Starts program with the argument text (none when the argument name is empty) and does not
// wait for it. No shell interprets the texts. False when the line is too long, the program
// cannot be started or a text cannot be converted.
Bool ExecuteProgram(const Filename& program, const Filename& arguments);

// The argument is the file's path, prefixed with "$$$MERGE$$$" when merge is set.
Bool ExecuteProgramWithFile(const Filename& program, const Filename& file, Bool merge);

// The arguments are the file's path and the more text (one blank between them on a command line).
Bool ExecuteProgramWithArguments(const Filename& program, const Filename& file, const String& more);

#if !defined(_WIN32)
// Whether the library at path failed to load (dlopen with flags) for want of memory, said being
// the loader's text on it (dlerror): the loader tells a lack of memory in words of its own, not
// always with the system's error, and may even leave an older text behind (a file "not found"),
// so a library that loads at once when tried again failed for memory too. Counts a failed
// allocation when it did. The loader's text goes with the second try: read it before.
Bool LibraryLackedMemory(const char* said, const char* path, int flags);
#endif

}  // namespace scenedoc
