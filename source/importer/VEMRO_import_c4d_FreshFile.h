// Files an import extracts into a folder beside the user's scene (the embedded textures). The
// folder may come out of an archive together with the scene file, so nothing in it is trusted:
// the bytes go into a new file that cannot exist before (exclusive create, links not followed)
// and that file is renamed into place, so a link planted under any name never has its target
// written.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "host_types.h"

enum class FreshFileResult {
  Written,       // the file holds the bytes
  Kept,          // a plain file of that name was there already and stays as it was
  FolderIsLink,  // the folder itself is a link; nothing was written
  TargetIsLink,  // the name is taken by a link; nothing was written
  Failed,        // the folder, the new file or the rename failed, or the folder is /dev, /proc or /sys
                 // or on their file systems; nothing is left behind
};

// Candidate names for the file being written before its rename; each call gives a new one.
using FreshNameSource = std::function<std::string()>;

// Writes the bytes as folder/name (a plain file name) unless a file of that name exists, one put
// there while the bytes were written included: the new file never replaces an entry. Without a
// name source, candidates are random (".vemro-part-" and 12 hex digits). The new file is held (a
// lock, or on Windows its open handle) from its creation until it has moved or is removed; the
// runner's signal handler knows its path from before the creation (a signal may come right after
// it) until then, or until the name is found taken. On Failed, reason (when given) says why
// (VEMRO_import_c4d_SystemReason.h): ENOMEM, counted as a failed allocation of the library's, when
// memory ran out on the way.
FreshFileResult WriteFreshFile(const host::Filename& folder, const host::String& name,
                               const void* bytes, std::size_t size,
                               const FreshNameSource& names = FreshNameSource(), int* reason = nullptr);

// True when folder/name is a plain file holding exactly these bytes. Read in small blocks, so a
// large file costs no memory; a file of another size is not read at all. A link, a folder or a
// file that cannot be read gives false.
host::Bool FileHoldsBytes(const host::Filename& folder, const host::String& name, const void* bytes,
                          std::size_t size);

// Removes the new files of earlier writes into folder whose writer is gone (a run killed while it
// wrote): random candidate names that no writer holds. A file a live run holds, a link, a folder or
// any other name stays. Nothing is removed through a folder that is a link, nor in the system's own
// folders.
void RemoveAbandonedFreshFiles(const host::Filename& folder) noexcept;

// True when the folder's own entry is a link (links further up its path are the user's).
host::Bool IsFolderLink(const host::Filename& folder);
