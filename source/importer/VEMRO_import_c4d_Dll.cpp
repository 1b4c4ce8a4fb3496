// cDll: the material-file library loaded at run time. Linux follows the macOS rules (dlopen,
// "/" separators, only GetDllVersion checked) with the Linux suffix; Windows has its own branch.
#include "VEMRO_import_c4d_Dll.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "VEMRO_import_c4d_Guard.h"
#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Parameters.h"
#include "VEMRO_import_c4d_WidePath.h"
#include "c4d_memory.h"
#include "c4d_system.h"
#include "c4d_utf8_names.h"
#include "c4d_wholefile.h"
#include "host_paths.h"
#include "tolvek_Console.h"
#include "tolvek_StringUtil.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace host;

namespace {

using GetIntFn = Int32 (*)();
using CreateFn = Int32 (*)(const char* output, const char* textures, const void* records,
                           Int32 count, Float64 lengthScale, Float64 unitScale, Int32 unit);
extern "C" {
struct LibraryFileIdentity {
  std::uint64_t device;
  std::uint64_t number;
};
using TemporaryWatchFn = void (*)(const std::uint16_t* temporary, int folder, const std::uint16_t* name,
                                  const LibraryFileIdentity* made);
using SetWatchFn = void (*)(TemporaryWatchFn watch);
}

// The library's temporaries, told to the host's watch as the host's own are: a run that ends on a
// signal while the library writes removes the library's file too, in the folder the library made
// it in and only while its name leads to the file the library made. A path or name the host's
// copy could not take whole (memory ran short) is told as none: one cut short could name another
// file.
extern "C" void TellHostOfLibraryTemporary(const std::uint16_t* temporary, int folder, const std::uint16_t* name,
                                           const LibraryFileIdentity* made) {
  if (temporary == nullptr) {
    scenedoc::WatchTemporaryFile(nullptr);
    return;
  }
  const scenedoc::Int failedBefore = scenedoc::GetFailedAllocationCount();
  const String path(reinterpret_cast<const scenedoc::UInt16*>(temporary));
  String leaf;
  if (name != nullptr) leaf = String(reinterpret_cast<const scenedoc::UInt16*>(name));
  if (scenedoc::GetFailedAllocationCount() != failedBefore) {
    scenedoc::WatchTemporaryFile(nullptr);
    return;
  }
  scenedoc::PlatformFileIdentity identity;
  if (made != nullptr) identity = {made->device, made->number};
  scenedoc::WatchTemporaryFile(&path, name != nullptr ? folder : -1, name != nullptr ? &leaf : nullptr,
                               made != nullptr ? &identity : nullptr);
}

// The library's watch set for one call, and cleared again before the library may be unloaded. A
// library without the export (an older one) writes unwatched.
class LibraryTemporaryWatch {
 public:
  explicit LibraryTemporaryWatch(SetWatchFn set) : _set(set) {
    if (_set != nullptr) _set(TellHostOfLibraryTemporary);
  }
  ~LibraryTemporaryWatch() {
    if (_set != nullptr) _set(nullptr);
  }
  LibraryTemporaryWatch(const LibraryTemporaryWatch&) = delete;
  LibraryTemporaryWatch& operator=(const LibraryTemporaryWatch&) = delete;

 private:
  SetWatchFn _set;
};

}  // namespace

String cDll::LibraryFileName(Int32 version) {
#if defined(_WIN32)
  return String("VEMRO_scenedoc_v") + String::FromInt32(version) + String("_vc14_x64.dll");
#elif defined(__APPLE__)
  return String("VEMRO_scenedoc_v") + String::FromInt32(version) + String(".dylib");
#else
  return String("VEMRO_scenedoc_v") + String::FromInt32(version) + String(".so");
#endif
}

void cDll::BuildDllPath(cLoader* loader, cParameters* parameters, Int32 version) {
  _loader = loader;
  _parameters = parameters;
  _version = version;
  _handle = nullptr;
  _watch = cAllocationWatch();
  _path = Filename(Filename(GetPluginPath(), Filename(String("scenedoc"))),
                   Filename(LibraryFileName(version)));
  // A path that lost an allocation, or its text made for the line, may be cut short: the import
  // fails as out of memory, and the line is not told.
  const std::string shown = StringToUtf8(_path.GetString());
  if (!_watch.Lost()) ConsolePrint("Dll path: %s", shown.c_str());
}

Bool cDll::LoadMaterialLibrary() {
  // A library not found or not loaded once an allocation failed is not told so: the path or the
  // name may be cut short. The import fails as out of memory.
  const auto lost = [this] {
    if (_watch.Lost()) _outOfMemory = true;
    return _watch.Lost();
  };
  if (!_path.Content()) {
    if (lost()) return false;
    ConsolePrint("Error: Dll Location is empty");
    return false;
  }
  if (!GeFExist(_path, false)) {
    if (lost()) return false;
    ConsolePrint("Error: Dll file not exist");
    return false;
  }
  if (_handle != nullptr) return true;
  // The console reads its text back as the library does; the system takes the name exact.
  const std::string path = StringToUtf8(_path.GetString());
  const std::string name = scenedoc::Utf8NameOf(_path.GetString());
  // Either cut short would load another file, or name it wrongly on the console.
  if (lost()) return false;
#if defined(_WIN32)
  HMODULE module = LoadLibraryW(vemro::WidePathFromUtf8(name).c_str());
  if (module == nullptr) {
    const DWORD code = GetLastError();
    // A loader that ran out of memory gave no reason of the file's: the import fails as out of
    // memory alone.
    if (code == ERROR_NOT_ENOUGH_MEMORY || code == ERROR_OUTOFMEMORY) {
      _outOfMemory = true;
      scenedoc::NoteFailedAllocation();
      return false;
    }
    ConsolePrint("Vemro failed to load DLL: [%s] [%d]", path.c_str(), static_cast<int>(code));
    return false;
  }
  _handle = module;
#else
  dlerror();
  void* handle = name.empty() ? nullptr : dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
  const char* error = dlerror();
  if (handle == nullptr || error != nullptr) {
    if (handle == nullptr && lost()) return false;
    // Kept before the loader is asked again, which replaces its text.
    const std::string said = error != nullptr ? error : "";
    if (handle != nullptr) {
      ConsolePrint("Vemro failed to load Dylib: [%s]", said.c_str());
      dlclose(handle);
      return false;
    }
    // A loader that ran out of memory (in its own words, or failing where a second try loads the
    // file) gave no reason of the file's: the import fails as out of memory alone, with no other
    // materials in place of the library's.
    if (scenedoc::LibraryLackedMemory(error != nullptr ? said.c_str() : nullptr, name.c_str(),
                                      RTLD_LAZY | RTLD_LOCAL)) {
      _outOfMemory = true;
      return false;
    }
    ConsolePrint("Vemro failed to load Dylib: [%s]", said.c_str());
    // The loader does not leave its reason in errno: a process out of descriptors shows when the
    // file itself cannot be opened for that.
    const int file = name.empty() ? -1 : open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (file >= 0) close(file);
    else if (errno == EMFILE || errno == ENFILE) _systemReason = errno;
    return false;
  }
  _handle = handle;
  ConsolePrint("Dylib loaded: %s", path.c_str());
#endif
  return true;
}

void* cDll::FindExport(const char* name) {
  if (_handle == nullptr) return nullptr;
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(_handle), name));
#else
  dlerror();
  return dlsym(_handle, name);
#endif
}

Bool cDll::CheckDllVersions() {
#if defined(_WIN32)
  struct Check {
    const char* name;
    Int32 required;
    const char* missing;
    const char* different;
  };
  static const Check kChecks[] = {
      {"GetDllVersion", DLL_VERSION_REQUIRED, "Vemro failed to get dll version: [%d]",
       "Different DLL version"},
      {"GetCompilerVersion", DLL_COMPILER_REQUIRED, "Vemro failed to get compiler version: [%d]",
       "Different Compiler version"},
      {"GetPlatform", DLL_PLATFORM_REQUIRED, "Vemro failed to get platform: [%d]",
       "Different Platform version"},
  };
  for (const Check& check : kChecks) {
    GetIntFn fn = reinterpret_cast<GetIntFn>(FindExport(check.name));
    if (fn == nullptr) {
      ConsolePrint(check.missing, static_cast<int>(GetLastError()));
      return false;
    }
    if (fn() != check.required) {
      ConsolePrint("%s", check.different);
      return false;
    }
  }
  return true;
#else
  GetIntFn fn = reinterpret_cast<GetIntFn>(FindExport("GetDllVersion"));
  if (fn == nullptr) {
    const char* error = dlerror();
    ConsolePrint("Vemro failed to get dll version: [%s]", error != nullptr ? error : "");
    return false;
  }
  if (fn() != DLL_VERSION_REQUIRED) {
    ConsolePrint("Different DLL version");
    return false;
  }
  return true;
#endif
}

Bool cDll::CallCreateMaterialFile(const Filename& output, Float64& unitScale, Int32& unit) {
  _outOfMemory = false;
  _ran = false;
  _systemReason = 0;
  if (!LoadMaterialLibrary() || !CheckDllVersions()) return false;
  // The records actually read: the header's count may promise more than the array holds.
  std::vector<MaterialRecord>& records = _loader->Materials();
  const Int32 count = static_cast<Int32>(records.size());
  const Float64 lengthScale = _parameters->lengthFactor;
  CreateFn create = reinterpret_cast<CreateFn>(FindExport("CreateScenedocMaterialFile"));
  if (create == nullptr) {
#if defined(_WIN32)
    ConsolePrint("Vemro failed to get Create Materials: [%d]", static_cast<int>(GetLastError()));
#endif
    return false;
  }
  // The export decodes its paths as encoding 4, which gives each unit written on its own back
  // exactly: a pair of a name beyond the 16-bit range reaches the library whole.
  const cAllocationWatch pathWatch;
  const std::string textures = StringToUtf8(_parameters->textureFolder.GetString());
  const std::string path = StringToUtf8(output.GetString());
  // A path cut short by a lost allocation would have the library write elsewhere, or fail and be
  // told as failing for a reason of its own: the import fails as out of memory.
  if (pathWatch.Lost()) {
    _outOfMemory = true;
    return false;
  }
  Int32 result = 0;
  {
    const LibraryTemporaryWatch watch(reinterpret_cast<SetWatchFn>(FindExport("SetScenedocTemporaryFileWatch")));
    errno = 0;
    result = create(path.c_str(), textures.c_str(), records.empty() ? nullptr : records.data(), count,
                    lengthScale, unitScale, unit);
    _systemReason = errno;
  }
  _ran = true;
  // The paths given were whole; what the host loses during the call (the temporary's path for its
  // watch) fails nothing of the library's: only the library's answer tells its want of memory.
  if (result == DLL_CREATE_OUT_OF_MEMORY) {
    ConsolePrint("Vemro failed to Create Scenedoc Materials: out of memory");
    _outOfMemory = true;
    return false;
  }
  if (result != 1) {
    ConsolePrint("Vemro failed to Create Scenedoc Materials");
    return false;
  }
  return true;
}

void cDll::UnloadMaterialLibrary() {
  if (_handle != nullptr) {
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(_handle));
#else
    dlclose(_handle);
#endif
  }
  _handle = nullptr;
  _path = Filename();
}
