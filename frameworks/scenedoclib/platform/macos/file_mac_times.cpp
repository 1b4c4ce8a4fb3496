// Creation, write and access times of files, as local date and time.
#include <sys/stat.h>
#if !defined(__APPLE__)
#include <fcntl.h>
#endif

#include <ctime>
#include <string>

#include "mac_utf8.h"
#include "platform_file.h"

namespace scenedoc {

namespace {

// Whole seconds of the requested time; false when the file system does not keep it.
bool FileSeconds(const char* path, Int32 which, std::time_t& seconds) {
#if defined(__APPLE__)
  struct stat st;
  if (stat(path, &st) != 0) return false;
  switch (which) {
    case 0: seconds = st.st_birthtimespec.tv_sec; return true;
    case 1: seconds = st.st_mtimespec.tv_sec; return true;
    case 2: seconds = st.st_atimespec.tv_sec; return true;
    default: return false;
  }
#else
  // Built over the stand-ins: the creation time comes from statx.
  struct statx sx;
  if (statx(AT_FDCWD, path, 0, STATX_BTIME | STATX_MTIME | STATX_ATIME, &sx) != 0) return false;
  switch (which) {
    case 0:
      if (!(sx.stx_mask & STATX_BTIME)) return false;
      seconds = static_cast<std::time_t>(sx.stx_btime.tv_sec);
      return true;
    case 1: seconds = static_cast<std::time_t>(sx.stx_mtime.tv_sec); return true;
    case 2: seconds = static_cast<std::time_t>(sx.stx_atime.tv_sec); return true;
    default: return false;
  }
#endif
}

}  // namespace

Bool PlatformFileQueryTime(const Utf16Char* path, Int32 which, PlatformFileTime& out) {
  out = PlatformFileTime{};
  if (!path) return false;
  std::string utf8;
  if (!macos::Utf16ToUtf8(path, macos::Utf16Length(path), utf8) || utf8.empty()) return false;
  std::time_t seconds = 0;
  if (!FileSeconds(utf8.c_str(), which, seconds) || seconds == 0) return false;
  struct tm local;
  if (!localtime_r(&seconds, &local)) return false;
  if (local.tm_year + 1900 < 0 || local.tm_year + 1900 > 65535) return false;
  out.year = static_cast<UInt16>(local.tm_year + 1900);
  out.month = static_cast<UInt16>(local.tm_mon + 1);
  out.day = static_cast<UInt16>(local.tm_mday);
  out.hour = static_cast<UInt16>(local.tm_hour);
  out.minute = static_cast<UInt16>(local.tm_min);
  out.second = static_cast<UInt16>(local.tm_sec);
  return true;
}

}  // namespace scenedoc
