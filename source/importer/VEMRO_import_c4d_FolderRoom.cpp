/*
 * Asks the system for the space open to the current user and caps it at the largest Int64, so that
 * no huge count turns negative and reads as the -1 of a failed query.
 */
#include "VEMRO_import_c4d_FolderRoom.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/statvfs.h>
#endif

#include <cstdint>
#include <limits>
#include <string>

#include "VEMRO_import_c4d_WidePath.h"
#include "c4d_filename.h"
#include "c4d_utf8_names.h"

host::Int64 FreeBytesIn(const host::Filename& folder) {
  const std::string path = scenedoc::Utf8NameOf(folder.GetString());
  if (path.empty()) return -1;
  constexpr std::uint64_t kMost = static_cast<std::uint64_t>(std::numeric_limits<host::Int64>::max());
#if defined(_WIN32)
  ULARGE_INTEGER available;
  if (!GetDiskFreeSpaceExW(vemro::WidePathFromUtf8(path).c_str(), &available, nullptr, nullptr)) return -1;
  const std::uint64_t bytes = available.QuadPart;
#else
  struct statvfs info;
  if (::statvfs(path.c_str(), &info) != 0) return -1;
  // File systems that keep no inode count report 0 for both fields, which must not read as full.
  if (info.f_favail == 0 && info.f_files != 0) return 0;
  const std::uint64_t blocks = info.f_bavail;
  const std::uint64_t size = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
  // Divides first, as the product could wrap: 2^51 blocks of 4096 bytes make 2^63, one above
  // kMost, and are capped.
  const std::uint64_t bytes = size != 0 && blocks > kMost / size ? kMost : blocks * size;
#endif
  return static_cast<host::Int64>(bytes > kMost ? kMost : bytes);
}
