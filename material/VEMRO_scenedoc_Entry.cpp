// The library's load and unload entry: nothing to set up or tear down, so it only reports
// success. Other platforms need no entry.
#if defined(_WIN32)
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
