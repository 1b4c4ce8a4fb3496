// Catalog information of the Core Services stand-in. The 16 bytes of Finder information of a
// file are kept in an extended attribute, as a file system without a resource fork would.
#include <CoreServices/CoreServices.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "standin_fsref.h"

namespace {

constexpr char kFinderInfoAttr[] = "user.standin.finderinfo";
constexpr uint8_t kRefTag[4] = {'F', 'S', 'R', 'F'};

// Guards gRefPaths. Paths are only ever appended, so an index stored in a reference keeps its
// meaning for the life of the process.
std::mutex gRefMutex;
std::vector<std::string> gRefPaths;

}  // namespace

namespace standin {

bool MakeFSRef(const std::string& resolvedPath, FSRef* ref) {
  // Search and append share one lock, or two threads could both miss the same path and add it
  // twice.
  std::lock_guard<std::mutex> lock(gRefMutex);
  uint32_t index = 0;
  while (index < gRefPaths.size() && gRefPaths[index] != resolvedPath) ++index;
  if (index == gRefPaths.size()) gRefPaths.push_back(resolvedPath);
  // Layout: four tag bytes, the four-byte index, then zeros. A path seen before gets its old
  // index, so its references are equal byte for byte.
  std::memset(ref->hidden, 0, sizeof(ref->hidden));
  std::memcpy(ref->hidden, kRefTag, sizeof(kRefTag));
  std::memcpy(ref->hidden + 4, &index, sizeof(index));
  return true;
}

bool PathOfFSRef(const FSRef* ref, std::string& path) {
  // The tag turns away references that MakeFSRef did not fill, such as zeroed ones.
  if (!ref || std::memcmp(ref->hidden, kRefTag, sizeof(kRefTag)) != 0) return false;
  uint32_t index = 0;
  std::memcpy(&index, ref->hidden + 4, sizeof(index));
  std::lock_guard<std::mutex> lock(gRefMutex);
  if (index >= gRefPaths.size()) return false;
  path = gRefPaths[index];
  return true;
}

}  // namespace standin

extern "C" {

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef) {
  (void)outName;
  (void)fsSpec;
  std::string path;
  if (!standin::PathOfFSRef(ref, path)) return paramErr;
  struct stat st;
  // Checked on each call, since the file may have gone after the reference was made.
  if (stat(path.c_str(), &st) != 0) return fnfErr;
  if (catalogInfo) {
    if (whichInfo & kFSCatInfoNodeFlags) catalogInfo->nodeFlags = S_ISDIR(st.st_mode) ? kFSNodeIsDirectoryMask : 0;
    if (whichInfo & kFSCatInfoFinderInfo) {
      // Cleared first, so a file without the attribute, or on a file system without attributes,
      // reports zeros and noErr.
      std::memset(catalogInfo->finderInfo, 0, sizeof(catalogInfo->finderInfo));
      const ssize_t got = getxattr(path.c_str(), kFinderInfoAttr, catalogInfo->finderInfo,
                                   sizeof(catalogInfo->finderInfo));
      if (got < 0 && errno != ENODATA && errno != ENOTSUP) return ioErr;
    }
  }
  if (parentRef) {
    const size_t slash = path.find_last_of('/');
    // "/a/b" gives "/a", while "/a" gives "/"; the root is its own parent.
    const std::string parent = (slash == 0 || slash == std::string::npos) ? std::string("/") : path.substr(0, slash);
    // Takes gRefMutex again, which works because PathOfFSRef released it on return; the mutex is
    // not recursive.
    standin::MakeFSRef(parent, parentRef);
  }
  return noErr;
}

OSErr FSSetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo) {
  std::string path;
  if (!catalogInfo || !standin::PathOfFSRef(ref, path)) return paramErr;
  // Other bits are ignored and still give noErr. Flag 0 below creates the attribute or replaces an
  // existing one.
  if (whichInfo & kFSCatInfoFinderInfo) {
    if (setxattr(path.c_str(), kFinderInfoAttr, catalogInfo->finderInfo, sizeof(catalogInfo->finderInfo), 0) != 0) {
      return ioErr;
    }
  }
  return noErr;
}

}  // extern "C"
