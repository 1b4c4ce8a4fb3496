/*
 * Resolves a UTF-16 POSIX path to an FSRef by way of a CFString and a CFURL, then changes the type
 * and creator codes in that file's catalog information. The change is a read, modify and write of
 * the Finder info, so whatever is not being set goes back as it was read. A path that does not
 * resolve ends the work before the catalog is touched.
 */
#include "file_mac_finder.h"

#include <CoreFoundation/CoreFoundation.h>

#include <cstring>

namespace scenedoc {
namespace macos {

Bool PathToFSRef(const Utf16Char* path, Int32 length, FSRef* ref) {
  if (!ref) return false;
  if (!path || length <= 0) {
    std::memset(ref, 0, sizeof(FSRef));
    return false;
  }
  // The string borrows the caller's units, and kCFAllocatorNull keeps CoreFoundation from freeing
  // them.
  CFStringRef text = CFStringCreateWithCharactersNoCopy(kCFAllocatorDefault, reinterpret_cast<const UniChar*>(path),
                                                        length, kCFAllocatorNull);
  if (!text) return false;
  CFURLRef url = CFURLCreateWithFileSystemPathRelativeToBase(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle,
                                                             false, nullptr);
  if (!url) {
    CFRelease(text);
    return false;
  }
  const Bool ok = CFURLGetFSRef(url, ref) != 0;
  CFRelease(url);
  CFRelease(text);
  return ok;
}

Bool SetFinderTypeAndCreator(const Utf16Char* path, Int32 length, Int32 type, Int32 creator) {
  FSRef ref;
  if (!PathToFSRef(path, length, &ref)) return false;
  FSCatalogInfo info;
  FSRef parent;
  if (FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags | kFSCatInfoFinderInfo, &info, nullptr, nullptr, &parent) != noErr) {
    return false;
  }
  // For a folder the same bytes hold a FolderInfo, which the FileInfo written below would corrupt.
  if (info.nodeFlags & kFSNodeIsDirectoryMask) return false;
  FileInfo finder;
  std::memcpy(&finder, info.finderInfo, sizeof(finder));
  if (type != 0) finder.fileType = static_cast<OSType>(type);
  if (creator != 0) finder.fileCreator = static_cast<OSType>(creator);
  std::memcpy(info.finderInfo, &finder, sizeof(finder));
  return FSSetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info) == noErr;
}

}  // namespace macos
}  // namespace scenedoc
