// Stand-in for the system's UUID generator: random (version 4) identifiers.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char uuid_t[16];

void uuid_generate(uuid_t out);

#ifdef __cplusplus
}
#endif
