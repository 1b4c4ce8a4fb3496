// How a whole-file write (c4d_wholefile.cpp) learns of the temporary file its writer creates: it
// asks, on its thread, that the open which creates that path keeps a hold on the file, so that the
// file stays held from its creation until it has moved, across the writer's own close.
#pragma once

#include <vector>

#include "platform_file.h"
#include "scenedoc_types.h"

namespace scenedoc {

// A folder a write opened once, and the document the write replaces there, looked at before the
// write began (platform_unix_hold.h); none on Windows, which writes by path.
struct PlatformFolder;
struct PlatformReplaced;

struct CreatedFileHold {
  const std::vector<Utf16Char>* path = nullptr;  // the temporary's zero-terminated path
  const PlatformFolder* folder = nullptr;        // the folder it is created in; null: by its path
  const std::vector<Utf16Char>* name = nullptr;  // its zero-terminated name in folder
  const PlatformReplaced* replaced = nullptr;    // the document in folder it is moved onto
  const String* watched = nullptr;               // its path and its name in folder, as the watch is told them
  const String* watchedName = nullptr;
  Bool created = false;                          // an open of the path created the file
  Bool identified = false;                       // made is known
  PlatformFileIdentity made;                     // the file that open created, whatever names it later
  PlatformHold* hold = nullptr;                  // the hold that open took; null if it could not
  int holdError = 0;                             // the system's reason it could not (errno)
};

// Until called again with null, the opens in BASEFILE_MODE_WRITENEW of this thread that create
// request's path fill it in.
void AskCreatedFileHold(CreatedFileHold* request);

// The open in BASEFILE_MODE_WRITENEW of path: in the request's folder when path is its path.
PlatformFile* OpenNewFile(const std::vector<Utf16Char>& path, Int32 type, Int32 creator);

// Called by such an open once it has created the file named by path.
void NoteCreatedFile(PlatformFile* file, const std::vector<Utf16Char>& path);

}  // namespace scenedoc
