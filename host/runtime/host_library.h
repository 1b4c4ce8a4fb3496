#pragma once
// Plug-in libraries opened, looked into and closed: dlopen on POSIX systems, LoadLibrary on
// Windows.
#include <string>

namespace host {

// A handle to the opened library, or nullptr with the reason in *error.
void* OpenLibrary(const std::string& utf8Path, std::string* error);
void* LibrarySymbol(void* library, const char* name);
void CloseLibrary(void* library);

}  // namespace host
