// DownloadToFile: one file fetched over HTTPS into a local file with libcurl.
#pragma once

#include <string>

#include "host_types.h"

struct DownloadLimits {
  // PEM file of the certificate authorities to trust in place of the system bundle; empty: the
  // system's.
  std::string caFile;
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  // A version file is a few lines; anything larger is not one.
  host::Int64 maxBytes = 64 * 1024;
};

// True for an https:// address with something after the scheme (any letter case).
host::Bool IsHttpsAddress(const char* address);

// Fetches address into localPath (UTF-8; created or truncated). Only https:// addresses are opened;
// certificates are verified, redirects are not followed and any status other than 200 fails.
// 1 on success; 0 on failure, with the reason on standard error and no local file left behind.
host::Int32 DownloadToFile(const char* localPath, const char* address, const DownloadLimits& limits);
