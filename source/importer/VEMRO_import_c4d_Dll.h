// cDll: one call of the material-file library. The plug-in does not link against the library: it
// loads it from the "scenedoc" folder beside the plug-in, checks its version exports, calls
// CreateScenedocMaterialFile once and unloads it again before the written file is loaded.
#pragma once

#include "VEMRO_import_c4d_Guard.h"
#include "host_types.h"

class cLoader;
class cParameters;

// What the plug-in requires of the library's exports.
enum : host::Int32 {
  DLL_VERSION_REQUIRED = 262,
  DLL_COMPILER_REQUIRED = 1900,  // Windows only
  DLL_PLATFORM_REQUIRED = 64,    // Windows only
  DLL_LIBRARY_VERSION = 20,
  // CreateScenedocMaterialFile's answer when memory ran out in the library.
  DLL_CREATE_OUT_OF_MEMORY = -1,
};

class cDll {
 public:
  cDll() = default;
  ~cDll() { UnloadMaterialLibrary(); }
  cDll(const cDll&) = delete;
  cDll& operator=(const cDll&) = delete;

  void BuildDllPath(cLoader* loader, cParameters* parameters, host::Int32 version);
  host::Bool LoadMaterialLibrary();
  host::Bool CheckDllVersions();
  host::Bool CallCreateMaterialFile(const host::Filename& output, host::Float64& unitScale,
                                    host::Int32& unit);
  // The last call failed because memory ran out (in the library or here), not because the library
  // refused the records.
  host::Bool OutOfMemory() const { return _outOfMemory; }
  // The last call reached the library's export: a failure then is the library's, not its loading's.
  host::Bool Ran() const { return _ran; }
  // The system's reason the library's last call, or its loading, was given where it failed (errno
  // as the call returned; 0 for none): a file it could not open says why there alone.
  int SystemReason() const { return _systemReason; }
  void UnloadMaterialLibrary();

  const host::Filename& GetPath() const { return _path; }
  // The library's file name for a version on this platform.
  static host::String LibraryFileName(host::Int32 version);

 private:
  void* FindExport(const char* name);

  void* _handle = nullptr;
  cLoader* _loader = nullptr;
  cParameters* _parameters = nullptr;
  host::Int32 _version = 0;
  host::Filename _path;
  // Allocations lost since the path was built: a path cut short names no library that is missing.
  cAllocationWatch _watch;
  host::Bool _outOfMemory = false;
  host::Bool _ran = false;
  int _systemReason = 0;
};
