/*
 * Fetches one https address into a local file through a libcurl bound at run time. DownloadToFile
 * checks its arguments, takes the function table from Curl(), opens a handle and the target file,
 * and passes both on to Transfer. Transfer sets the options, runs the request and judges the
 * outcome, while libcurl hands the received blocks to WriteBlock. WriteBlock and Transfer share a
 * Sink, which carries the file, the byte count and the reason for a refusal.
 */
#include "VEMRO_import_c4d_Download.h"

#include <curl/curl.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <cctype>
#include <cstdio>
#include <memory>

#include "VEMRO_import_c4d_WidePath.h"

using namespace host;

namespace {

// libcurl is loaded when the first download runs, not with the plug-in: most sessions never check
// for updates, and libcurl with the TLS libraries below it keeps per-thread state that does not
// survive being unloaded, so once loaded it stays for the life of the process.
struct CurlApi {
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  // True only when all six pointers were found; until then some may be null and none may be
  // called.
  Bool loaded = false;
};

template <typename Fn>
Bool Resolve(void* library, const char* name, Fn& fn) {
#if defined(_WIN32)
  fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)));
#else
  fn = reinterpret_cast<Fn>(dlsym(library, name));
#endif
  return fn != nullptr;
}

CurlApi LoadCurl() {
  CurlApi api;
#if defined(_WIN32)
  void* library = LoadLibraryA("libcurl-4.dll");
  if (library == nullptr) library = LoadLibraryA("libcurl.dll");
#elif defined(__APPLE__)
  // RTLD_NOW binds the symbols at load, so an unusable library fails here and not in the middle of
  // a transfer.
  void* library = dlopen("libcurl.4.dylib", RTLD_NOW | RTLD_NODELETE);
#else
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NODELETE);
#endif
  if (library == nullptr) return api;
  // The chain stops at the first missing export, leaving the later pointers null and loaded false.
  api.loaded = Resolve(library, "curl_easy_init", api.easyInit) &&
               Resolve(library, "curl_easy_setopt", api.easySetopt) &&
               Resolve(library, "curl_easy_perform", api.easyPerform) &&
               Resolve(library, "curl_easy_getinfo", api.easyGetinfo) &&
               Resolve(library, "curl_easy_cleanup", api.easyCleanup) &&
               Resolve(library, "curl_easy_strerror", api.easyStrerror);
  return api;
}

const CurlApi& Curl() {
  // Initialised once, even with several threads calling. A failed load is kept too: later
  // downloads in this process fail without another try.
  static const CurlApi api = LoadCurl();
  return api;
}

struct CurlCleanup {
  void operator()(CURL* handle) const { Curl().easyCleanup(handle); }
};
struct FileClose {
  void operator()(FILE* file) const { std::fclose(file); }
};

struct Sink {
  FILE* file = nullptr;
  Int64 written = 0;
  Int64 limit = 0;
  Bool tooLarge = false;
};

// Writes one received block; a short count makes libcurl stop the transfer.
size_t WriteBlock(char* data, size_t size, size_t count, void* user) {
  Sink* sink = static_cast<Sink*>(user);
  const size_t bytes = size * count;
  // Checked before writing, so the file never grows past the limit, even if the server announces
  // no size. With a limit of 1000 and 900 written, a block of 100 passes and one of 101 is
  // refused.
  if (sink->written + static_cast<Int64>(bytes) > sink->limit) {
    sink->tooLarge = true;
    return 0;
  }
  const size_t done = std::fwrite(data, 1, bytes, sink->file);
  sink->written += static_cast<Int64>(done);
  return done;
}

// The transfer itself; false with the reason printed.
Bool Transfer(CURL* curl, Sink& sink, const char* address, const DownloadLimits& limits) {
  const CurlApi& api = Curl();
  api.easySetopt(curl, CURLOPT_URL, address);
  api.easySetopt(curl, CURLOPT_WRITEFUNCTION, WriteBlock);
  api.easySetopt(curl, CURLOPT_WRITEDATA, &sink);
  // Only HTTPS, also for anything the server might point at.
  api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  api.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  api.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  api.easySetopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // The option call is variadic and converts nothing, so the value must already have the type
  // libcurl reads, here curl_off_t.
  api.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  // Time-outs without signals: the host has threads of its own.
  api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (!limits.caFile.empty()) api.easySetopt(curl, CURLOPT_CAINFO, limits.caFile.c_str());

  const CURLcode code = api.easyPerform(curl);
  // Tested before the general case because a refusal by WriteBlock reaches libcurl as a mere write
  // error, which would hide the real reason.
  if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    std::fprintf(stderr, "Version download failed: the file is larger than %lld bytes\n",
                 static_cast<long long>(limits.maxBytes));
    return false;
  }
  if (code != CURLE_OK) {
    std::fprintf(stderr, "curl_easy_perform() failed: %s\n", api.easyStrerror(code));
    return false;
  }
  long status = 0;
  // libcurl reports success for an error page as well, and redirects are not followed, so a 404 or
  // 301 is turned down here, after its body may have been written.
  api.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) {
    std::fprintf(stderr, "Version download failed: HTTP status %ld\n", status);
    return false;
  }
  return true;
}

}  // namespace

Bool IsHttpsAddress(const char* address) {
  if (address == nullptr) return false;
  const char* scheme = "https://";
  for (Int32 i = 0; scheme[i] != '\0'; ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
  return address[8] != '\0';
}

// Returns 1 on success, 0 otherwise. Refusals before the file is opened leave an existing local
// copy untouched; opening it empties it.
Int32 DownloadToFile(const char* localPath, const char* address, const DownloadLimits& limits) {
  if (localPath == nullptr || localPath[0] == '\0') return 0;
  if (!IsHttpsAddress(address)) {
    std::fprintf(stderr, "Version download refused: not an https:// address\n");
    return 0;
  }
  if (!Curl().loaded) {
    std::fprintf(stderr, "Version download failed: libcurl cannot be loaded\n");
    return 0;
  }
  std::unique_ptr<CURL, CurlCleanup> curl(Curl().easyInit());
  if (curl == nullptr) return 0;
#if defined(_WIN32)
  std::unique_ptr<FILE, FileClose> file(_wfopen(vemro::WidePathFromUtf8(localPath).c_str(), L"wb"));
#else
  std::unique_ptr<FILE, FileClose> file(std::fopen(localPath, "wb"));
#endif
  if (file == nullptr) {
    std::fprintf(stderr, "Version download failed: cannot create the local copy\n");
    return 0;
  }
  Sink sink;
  sink.file = file.get();
  sink.limit = limits.maxBytes;
  Bool ok = Transfer(curl.get(), sink, address, limits);
  // The handle goes first, as it still refers to the sink and its file.
  curl.reset();
  // The close comes first in the condition, so it also happens after a failed transfer and before
  // the removal below, which Windows refuses for an open file. Buffered bytes may only reach the
  // disk here, so a full disk can show up this late.
  if (std::fclose(file.release()) != 0 && ok) {
    std::fprintf(stderr, "Version download failed: the local copy could not be written\n");
    ok = false;
  }
  // A failed download leaves nothing that a later reader could take for the version file.
  if (!ok) {
#if defined(_WIN32)
    _wremove(vemro::WidePathFromUtf8(localPath).c_str());
#else
    std::remove(localPath);
#endif
  }
  return ok ? 1 : 0;
}
