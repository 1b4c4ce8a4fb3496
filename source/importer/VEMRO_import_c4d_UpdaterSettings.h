// Settings of the version check, kept in the host's preferences under the updater's id: where the
// version file is fetched from, which certificate authorities are trusted (the system's by default),
// and how long the download may take. Missing or unusable entries give the defaults.
#pragma once

#include <string>

#include "VEMRO_import_c4d_Download.h"
#include "host_types.h"

enum : host::Int32 {
  UPDATER_SETTING_ADDRESS = 1,          // String: https:// address of the version file
  UPDATER_SETTING_CA_FILE = 2,          // String: PEM file of the certificate authorities to trust
  UPDATER_SETTING_CONNECT_TIMEOUT = 3,  // Int32: milliseconds to connect
  UPDATER_SETTING_TOTAL_TIMEOUT = 4,    // Int32: milliseconds for the whole download
};

// The host release whose version file is asked for.
constexpr host::Int32 UPDATER_HOST_RELEASE = 20;

struct UpdaterSettings {
  std::string address;
  DownloadLimits limits;  // unset entries keep the download's defaults
};

// The maker's address of this release's version file.
std::string DefaultVersionFileAddress();
UpdaterSettings ReadUpdaterSettings();
