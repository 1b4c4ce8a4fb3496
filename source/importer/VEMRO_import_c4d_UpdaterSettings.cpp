/*
 * Builds the version check's settings by starting from defaults and overriding them with usable
 * entries from the host's stored data. Without stored data, the defaults are returned as they are.
 */
#include "VEMRO_import_c4d_UpdaterSettings.h"

#include <cstdio>

#include "VEMRO_import_c4d_Ids.h"
#include "host_world.h"
#include "tolvek_StringUtil.h"

using namespace host;

std::string DefaultVersionFileAddress() {
  char path[256];
  // With release 20, the file name contains "R20".
  std::snprintf(path, sizeof path, "/files/updates/VEMRO_importer_for_C4D_R%d_version.ini",
                static_cast<int>(UPDATER_HOST_RELEASE));
  return std::string(vemro::MAKER_ADDRESS) + path;
}

UpdaterSettings ReadUpdaterSettings() {
  UpdaterSettings s;
  s.address = DefaultVersionFileAddress();
  const BaseContainer* bc = GetWorldPluginData(vemro::ID_UPDATER);
  if (bc == nullptr) return s;
  const std::string address = StringToUtf8(bc->GetString(UPDATER_SETTING_ADDRESS));
  if (!address.empty()) s.address = address;
  s.limits.caFile = StringToUtf8(bc->GetString(UPDATER_SETTING_CA_FILE));
  const Int32 connect = bc->GetInt32(UPDATER_SETTING_CONNECT_TIMEOUT);
  // Zero or a negative number keeps the default from DownloadLimits, as for the total time below.
  if (connect > 0) s.limits.connectTimeoutMs = connect;
  const Int32 total = bc->GetInt32(UPDATER_SETTING_TOTAL_TIMEOUT);
  if (total > 0) s.limits.totalTimeoutMs = total;
  return s;
}
