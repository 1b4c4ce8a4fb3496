// Settings of the version check, kept in the host's preferences under the updater's id: where the
// version file is fetched from, which certificate authorities are trusted besides the system's,
// and how long the download may take. Missing or unusable entries give the defaults.
#pragma once

#include <string>

#include "VEMRO_import_c4d_Download.h"
#include "host_types.h"

enum : host::Int32 {
  UPDATER_SETTING_ADDRESS = 1,          // String: https:// address of the version file
  UPDATER_SETTING_CA_FILE = 2,          // String: PEM file of extra certificate authorities
  UPDATER_SETTING_CONNECT_TIMEOUT = 3,  // Int32: milliseconds to connect
  UPDATER_SETTING_TOTAL_TIMEOUT = 4,    // Int32: milliseconds for the whole download
};

// The host release whose version file is asked for.
constexpr host::Int32 UPDATER_HOST_RELEASE = 20;
constexpr host::Int32 UPDATER_DEFAULT_CONNECT_TIMEOUT_MS = 10000;
constexpr host::Int32 UPDATER_DEFAULT_TOTAL_TIMEOUT_MS = 30000;
// A version file is a few lines; anything larger is not one.
constexpr host::Int64 UPDATER_MAX_FILE_BYTES = 64 * 1024;

struct UpdaterSettings {
  std::string address;
  DownloadLimits limits;
};

// The maker's address of this release's version file.
std::string DefaultVersionFileAddress();
UpdaterSettings ReadUpdaterSettings();
