/*
 * Runs one version check from download to message. The constructor fixes the address and the local
 * path, UpdateCheck downloads to that path, reads the texts back and compares versions, and Run
 * turns the result into a message or the update dialog. The updater object carries the state
 * between these steps, and its destructor removes the local file.
 */
#include "VEMRO_import_c4d_Updater.h"

#include <charconv>
#include <cmath>

#include "VEMRO_import_c4d_Download.h"
#include "VEMRO_import_c4d_Ids.h"
#include "VEMRO_import_c4d_IniReader.h"
#include "VEMRO_import_c4d_UpdateDialog.h"
#include "VEMRO_import_c4d_UpdaterSettings.h"
#include "c4d_utf8_names.h"
#include "host_console.h"
#include "host_paths.h"
#include "host_resources.h"
#include "tolvek_Console.h"
#include "tolvek_HostString.h"
#include "tolvek_HostWrappers.h"
#include "tolvek_StringUtil.h"

using namespace host;

namespace {

// Far above any real version; keeps the product inside Int32.
constexpr double kMaxVersion = 1.0e6;

Bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Leaves number untouched on failure. The text is read as a decimal fraction, not as separate
// parts: "2.10" gives 210 and so ranks below "2.9", which gives 290.
Bool ParseVersionNumber(const String& text, Int32& number) {
  const std::string t = StringToUtf8(text);
  if (t.empty() || t.size() > 32) return false;
  Int32 points = 0;
  Int32 digits = 0;
  for (char c : t) {
    if (c == '.') ++points;
    else if (IsDigit(c)) ++digits;
    else return false;
  }
  if (digits == 0 || points > 1 || !IsDigit(t.front())) return false;
  double value = 0.0;
  const auto parsed = std::from_chars(t.data(), t.data() + t.size(), value);
  if (parsed.ec != std::errc() || parsed.ptr != t.data() + t.size()) return false;
  // With the value below 1.0e6, the product stays below 1.0e8 and fits Int32.
  if (!std::isfinite(value) || value >= kMaxVersion) return false;
  // Further decimals are cut off: "2.629" becomes 262 and counts as equal to 2.62.
  number = static_cast<Int32>(value * 100.0 + 0.0001);
  return true;
}

cUpdater::cUpdater() : url(ReadUpdaterSettings().address) {
  // Without the host's folder the copy would land wherever the host runs: then there is none.
  const Filename folder = GetHostFolder(HOSTPATH_PREFS);
  if (!FilenameIsEmpty(folder)) localFile = Filename(folder, Filename(UPDATER_LOCAL_FILE_NAME));
}

cUpdater::~cUpdater() {
  if (!FilenameIsEmpty(localFile)) GeFKill(localFile);
}

Int32 UpdateCheck(cUpdater& updater) {
  if (FilenameIsEmpty(updater.localFile)) return UPDATE_CHECK_FAILED;
  // Clears a copy left by an earlier check before the new one is written.
  GeFKill(updater.localFile);
  // Only the limits are taken from this second read; the address stays the one read in the
  // constructor.
  const UpdaterSettings settings = ReadUpdaterSettings();
  // The named string keeps the UTF-8 bytes alive while the download uses their pointer.
  const std::string local = scenedoc::Utf8NameOf(updater.localFile.GetString());
  if (DownloadToFile(local.c_str(), updater.url.c_str(), settings.limits) == 0)
    return UPDATE_CHECK_FAILED;

  IniReader reader;
  reader.Open(updater.localFile);
  if (reader.GetError() != 0) return UPDATE_CHECK_FAILED;
  updater.name = reader.GetString("name", String());
  updater.version = reader.GetString("version", String());
  updater.date = reader.GetString("date", String());
  updater.download = reader.GetString("download", String());
  reader.Close();

  // A file without a usable version says nothing about updates: that is a failed check.
  Int32 v = 0;
  if (!ParseVersionNumber(updater.version, v)) {
    ConsolePrint("Network Version: the version file holds no version number");
    return UPDATE_CHECK_FAILED;
  }
  if (v == UPDATER_OWN_VERSION) {
    ConsolePrint("Network Version: You already have the newest version");
    return UPDATE_CHECK_SAME;
  }
  if (v > UPDATER_OWN_VERSION) {
    ConsolePrint("Network Version: You are running an OLD version, Updating...");
    return UPDATE_CHECK_NEWER;
  }
  ConsolePrint("Network Version: Bigger! Interesting");
  return UPDATE_CHECK_OLDER;
}

Bool cUpdater::Run() {
  SetMousePointer(MOUSE_BUSY);
  const Int32 r = UpdateCheck(*this);
  // Restored before any message or dialog appears, on every result.
  SetMousePointer(MOUSE_NORMAL);
  if (r == UPDATE_CHECK_FAILED) {
    MessageBoxError(GeLoadString(vemro::IDS_UPDATE_FAILED));
    return true;
  }
  // Covers both an equal and an older version on the server; only the console tells them apart.
  if (r != UPDATE_CHECK_NEWER) {
    MessageBoxInfo(GeLoadString(vemro::IDS_UPDATE_NOTHING_NEW));
    return true;
  }
  // The dialog borrows this updater, which outlives it because the dialog is a local object.
  cUpdateDialog dialog(this);
  dialog.Open();
  return dialog.DownloadChosen();
}
