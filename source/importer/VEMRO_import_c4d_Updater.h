// The version check: fetches the maker's version file, compares the version it announces with the
// plug-in's own and tells the user, offering the download page when a newer version exists.
#pragma once

#include <string>

#include "host_types.h"

// The plug-in's own version as a number: 2.62.
constexpr host::Int32 UPDATER_OWN_VERSION = 262;
constexpr const char* UPDATER_OWN_VERSION_TEXT = "2.62";
// File name of the local copy in the host's preferences folder.
constexpr const char* UPDATER_LOCAL_FILE_NAME = "VEMRO_importer_for_C4D_version.ini";

// Results of UpdateCheck.
enum : host::Int32 {
  UPDATE_CHECK_FAILED = 0,
  UPDATE_CHECK_SAME = 1,
  UPDATE_CHECK_NEWER = 2,  // the server has a newer version
  UPDATE_CHECK_OLDER = 3,  // the server's version is older than this one
};

// A version text such as "2.62" as the number 262 (x 100, the small offset keeping 2.55 at 255
// despite binary rounding, then truncated); false unless the text is digits with at most one
// decimal point and a sensible size.
host::Bool ParseVersionNumber(const host::String& text, host::Int32& number);

class cUpdater {
 public:
  cUpdater();
  // Deletes the local copy.
  ~cUpdater();
  cUpdater(const cUpdater&) = delete;
  cUpdater& operator=(const cUpdater&) = delete;

  // Checks and shows the outcome; true unless the update dialog could not be shown or was left
  // without choosing the download.
  host::Bool Run();

  host::String name;
  host::String version;
  host::String date;
  host::String download;
  std::string url;
  host::Filename localFile;
};

// One UPDATE_CHECK_* result; fills the updater's four texts from the version file.
host::Int32 UpdateCheck(cUpdater& updater);
