// Host clock of the Core Audio stand-in: nanoseconds of the monotonic clock.
#include <CoreAudio/HostTime.h>

#include <time.h>

extern "C" {

uint64_t AudioGetCurrentHostTime(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

double AudioGetHostClockFrequency(void) { return 1e9; }

}  // extern "C"
