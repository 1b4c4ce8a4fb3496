// A stand-in for the material-file library whose answers a test chooses when it is built: the
// version it reports and what its material-file export returns. It writes nothing.
#if defined(_WIN32)
#define FAKE_LIBRARY_EXPORT extern "C" __declspec(dllexport)
#else
#define FAKE_LIBRARY_EXPORT extern "C" __attribute__((visibility("default")))
#endif

FAKE_LIBRARY_EXPORT int GetDllVersion() { return FAKE_DLL_VERSION; }
FAKE_LIBRARY_EXPORT int GetCompilerVersion() { return 1900; }
FAKE_LIBRARY_EXPORT int GetPlatform() { return 64; }
FAKE_LIBRARY_EXPORT int CreateScenedocMaterialFile(const char*, const char*, const void*, int, double, double,
                                                   int) {
  return FAKE_CREATE_RESULT;
}
