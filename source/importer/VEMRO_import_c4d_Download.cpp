#include "VEMRO_import_c4d_Download.h"

#include <curl/curl.h>
#if !defined(_WIN32)
#include <dlfcn.h>
#endif

#include <cctype>
#include <cstdio>
#include <memory>

using namespace host;

namespace {

struct CurlCleanup {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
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
  curl_easy_setopt(curl, CURLOPT_URL, address);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBlock);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  // Only HTTPS, also for anything the server might point at.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  // Time-outs without signals: the host has threads of its own.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (!limits.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, limits.caFile.c_str());

  const CURLcode code = curl_easy_perform(curl);
  if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    std::fprintf(stderr, "Version download failed: the file is larger than %lld bytes\n",
                 static_cast<long long>(limits.maxBytes));
    return false;
  }
  if (code != CURLE_OK) {
    std::fprintf(stderr, "curl_easy_perform() failed: %s\n", curl_easy_strerror(code));
    return false;
  }
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) {
    std::fprintf(stderr, "Version download failed: HTTP status %ld\n", status);
    return false;
  }
  return true;
}

}  // namespace

void KeepDownloadLibraryLoaded() {
#if !defined(_WIN32)
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&curl_easy_init), &info) != 0 && info.dli_fname != nullptr)
    dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

Bool IsHttpsAddress(const char* address) {
  if (address == nullptr) return false;
  const char* scheme = "https://";
  for (Int32 i = 0; scheme[i] != '\0'; ++i)
    if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
  return address[8] != '\0';
}

Int32 DownloadToFile(const char* localPath, const char* address, const DownloadLimits& limits) {
  if (localPath == nullptr || localPath[0] == '\0') return 0;
  if (!IsHttpsAddress(address)) {
    std::fprintf(stderr, "Version download refused: not an https:// address\n");
    return 0;
  }
  std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
  if (curl == nullptr) return 0;
  std::unique_ptr<FILE, FileClose> file(std::fopen(localPath, "wb"));
  if (file == nullptr) {
    std::fprintf(stderr, "Version download failed: cannot create the local copy\n");
    return 0;
  }
  Sink sink;
  sink.file = file.get();
  sink.limit = limits.maxBytes;
  Bool ok = Transfer(curl.get(), sink, address, limits);
  curl.reset();
  if (std::fclose(file.release()) != 0 && ok) {
    std::fprintf(stderr, "Version download failed: the local copy could not be written\n");
    ok = false;
  }
  // A failed download leaves nothing that a later reader could take for the version file.
  if (!ok) std::remove(localPath);
  return ok ? 1 : 0;
}
