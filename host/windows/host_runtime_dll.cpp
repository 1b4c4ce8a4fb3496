// The host runtime's Windows library: its code is the runtime's and the scene document library's
// archives, linked whole; this file only gives the library its entry.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
