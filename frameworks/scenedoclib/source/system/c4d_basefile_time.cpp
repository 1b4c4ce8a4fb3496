// Creation, modification and access times of a file.
#include <vector>

#include "c4d_basefile.h"
#include "c4d_basefile_path.h"
#include "c4d_filename.h"
#include "c4d_string.h"
#include "platform_file.h"

namespace scenedoc {

Bool GetFileDateTime(const Filename& name, Int32 which, FileDateTime& out) {
  if (name.IsPreset()) return false;
  return QueryFileDateTime(name, which, out);
}

Bool QueryFileDateTime(const Filename& name, Int32 which, FileDateTime& out) {
  const String path = name.GetString();
  const std::vector<Utf16Char> units = ToPlatformPath(path);
  PlatformFileTime time{};
  // The path length is tested on its own because an empty path still converts to one unit, the
  // closing zero; units.empty() catches only a failed allocation.
  const Bool ok = path.GetLength() > 0 && !units.empty() && PlatformFileQueryTime(units.data(), which, time);
  // Drops whatever a failed query left in time, so that out never carries a partial date.
  if (!ok) time = PlatformFileTime{};
  out.year = time.year;
  out.month = time.month;
  out.day = time.day;
  out.hour = time.hour;
  out.minute = time.minute;
  out.second = time.second;
  return ok;
}

}  // namespace scenedoc
