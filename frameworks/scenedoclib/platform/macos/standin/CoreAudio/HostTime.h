// Stand-in for the host clock of Core Audio, over the monotonic POSIX clock.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

uint64_t AudioGetCurrentHostTime(void);
double AudioGetHostClockFrequency(void);

#ifdef __cplusplus
}
#endif
