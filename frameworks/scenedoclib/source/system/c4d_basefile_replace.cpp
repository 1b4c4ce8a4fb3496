// Replacing and deleting whole files on disk.
#include <vector>

#include "c4d_basefile.h"
#include "c4d_basefile_path.h"
#include "c4d_filename.h"
#include "c4d_string.h"
#include "platform_file.h"

namespace scenedoc {

namespace {

Bool IsDiskName(const Filename& name) { return !name.IsMemoryFile() && name.Content(); }

}  // namespace

Bool ReplaceDiskFile(const Filename& from, const Filename& to) {
  // Both names are tested before either is converted, so the move is only tried between two disk
  // paths.
  if (!IsDiskName(from) || !IsDiskName(to)) return false;
  const std::vector<Utf16Char> source = ToPlatformPath(from.GetString());
  const std::vector<Utf16Char> target = ToPlatformPath(to.GetString());
  // A successful conversion holds at least the closing zero, so an empty vector here means that
  // memory ran out, not that the name was empty.
  if (source.empty() || target.empty()) return false;
  return PlatformFileReplace(source.data(), target.data());
}

Bool RemoveDiskFile(const Filename& name) {
  if (!IsDiskName(name)) return false;
  const std::vector<Utf16Char> path = ToPlatformPath(name.GetString());
  // Without this check a failed conversion would hand on a pointer with no zero-terminated path
  // behind it.
  if (path.empty()) return false;
  return PlatformFileRemove(path.data());
}

}  // namespace scenedoc
