// Test hooks of the stand-ins: what a developer would watch in a debugger on the real system.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Receives every text handed to DebugStr (length byte first). Null restores the default, which
// writes the text to standard error.
typedef void (*StandinDebugStrSink)(const unsigned char* message, void* user);
void StandinSetDebugStrSink(StandinDebugStrSink sink, void* user);

#ifdef __cplusplus
}
#endif
