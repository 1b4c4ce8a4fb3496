/*
 * Loads a library from a UTF-8 path, looks names up in it and releases it, through the Windows
 * loader or dlopen; the handle from OpenLibrary is what the other two functions take.
 */
#include "host_library.h"

#include "c4d_memory.h"
#include "c4d_system.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host {

#if defined(_WIN32)

void* OpenLibrary(const std::string& utf8Path, std::string* error) {
  // This first call only measures. With length -1 the count includes the closing zero, so "a.dll"
  // gives 6; 0 means the conversion failed.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8Path.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8Path.c_str(), -1, &wide[0], n);
  // The library's own folder is searched for the libraries it needs, as the host does.
  HMODULE module = LoadLibraryExW(wide.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) {
    // Read before any other call, since a later system call may replace the thread's error code.
    const DWORD code = GetLastError();
    if (code == ERROR_NOT_ENOUGH_MEMORY || code == ERROR_OUTOFMEMORY) scenedoc::NoteFailedAllocation();
    if (error != nullptr) *error = "cannot load " + utf8Path + " (error " + std::to_string(code) + ")";
  }
  return reinterpret_cast<void*>(module);
}

void* LibrarySymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void CloseLibrary(void* library) { FreeLibrary(static_cast<HMODULE>(library)); }

#else

void* OpenLibrary(const std::string& utf8Path, std::string* error) {
  // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL keeps
  // the library's symbols from serving libraries loaded later.
  void* handle = dlopen(utf8Path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle != nullptr) return handle;
  // The loader's text goes with its next call: what it said is kept first.
  const char* said = dlerror();
  const std::string why = said != nullptr ? said : "cannot load " + utf8Path;
  scenedoc::LibraryLackedMemory(said, utf8Path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (error != nullptr) *error = why;
  return nullptr;
}

void* LibrarySymbol(void* library, const char* name) { return dlsym(library, name); }

void CloseLibrary(void* library) { dlclose(library); }

#endif

}  // namespace host
