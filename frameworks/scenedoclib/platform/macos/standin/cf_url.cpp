// File-system URLs of the Core Foundation stand-in: POSIX and classic Mac (colon-separated)
// path styles, and file references of existing files.
#include <CoreFoundation/CoreFoundation.h>
#include <CoreServices/CoreServices.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform_utf8.h"
#include "standin_fsref.h"
#include "standin_object.h"

using standin::CFStringObject;
using standin::CFURLObject;

namespace {

// The lead byte tells how many continuation bytes follow, and each of them adds six bits. Code
// points from 0x10000 up become a surrogate pair: F0 9F 98 80 collects to 0x1F600, less 0x10000 is
// 0xF600, which gives D83D DE00.
std::u16string FromUtf8(const std::string& text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    uint32_t c = b;
    size_t extra = 0;
    if (b >= 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else if (b >= 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if (b >= 0xC0) {
      c = b & 0x1F;
      extra = 1;
    }
    ++i;
    // The second condition ends a sequence cut off by the end of the text without reading past it.
    for (size_t k = 0; k < extra && i < text.size(); ++k, ++i) {
      c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

// "Volume:Folder:File" names a file on a mounted volume; a leading colon makes the path
// relative; an empty element ("::") climbs one folder; a '/' inside an element is a plain
// character there and becomes ':' in POSIX form.
std::string HfsToPosix(const std::string& hfs) {
  std::vector<std::string> parts;
  std::string cur;
  for (char ch : hfs) {
    if (ch == ':') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += (ch == '/') ? ':' : ch;
    }
  }
  // The last element has no colon after it and is added here. This also leaves at least one
  // element in parts, which back() and parts[0] below rely on.
  parts.push_back(cur);
  if (parts.size() > 1 && parts.back().empty()) parts.pop_back();  // trailing colon: a folder

  std::string out;
  size_t first = 0;
  // "Disk:Folder:File" becomes "/Volumes/Disk/Folder/File", and ":Folder:File" becomes
  // "Folder/File". "::File" splits into two empty elements and "File"; the first only marks the
  // path as relative, the second climbs, giving "../File".
  if (parts.size() > 1 && parts[0].empty()) {
    first = 1;  // relative
  } else {
    out = "/Volumes/" + parts[0];
    first = 1;
  }
  for (size_t i = first; i < parts.size(); ++i) {
    if (!out.empty()) out += '/';
    out += parts[i].empty() ? std::string("..") : parts[i];
  }
  if (out.empty()) out = ".";
  return out;
}

// Shared by both create calls. The result is a new object that the caller must release; null
// stands for a missing, empty or unconvertible path, an unsupported style or a lack of memory.
CFURLRef MakeUrl(CFStringRef filePath, CFURLPathStyle style, Boolean isDirectory) {
  if (!filePath) return nullptr;
  const auto* s = static_cast<const CFStringObject*>(filePath);
  std::string utf8;
  // The units are the library's UTF-16 text, handed over as UniChar.
  const auto* units = reinterpret_cast<const scenedoc::Utf16Char*>(s->Units());
  const std::size_t count = s->length > 0 ? static_cast<std::size_t>(s->length) : 0;
  if (!scenedoc::platform::Utf16ToUtf8(units, count, utf8) || utf8.empty()) return nullptr;
  // The path is later passed to realpath as a C string, which would end at an embedded zero and
  // name another file.
  if (utf8.find('\0') != std::string::npos) return nullptr;
  auto* url = new (std::nothrow) CFURLObject;
  if (!url) return nullptr;
  if (style == kCFURLPOSIXPathStyle) {
    url->posixPath = utf8;
  } else if (style == kCFURLHFSPathStyle) {
    url->posixPath = HfsToPosix(utf8);
  } else {
    // The object already exists when the style turns out to be unsupported, so it has to be freed
    // before returning.
    delete url;
    return nullptr;
  }
  url->isDirectory = isDirectory != 0;
  return url;
}

}  // namespace

extern "C" {

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory) {
  return MakeUrl(filePath, pathStyle, isDirectory);
}

CFURLRef CFURLCreateWithFileSystemPathRelativeToBase(CFAllocatorRef, CFStringRef filePath,
                                                     CFURLPathStyle pathStyle, Boolean isDirectory,
                                                     CFURLRef baseURL) {
  CFURLRef url = MakeUrl(filePath, pathStyle, isDirectory);
  if (url && baseURL) {
    auto* u = const_cast<CFURLObject*>(static_cast<const CFURLObject*>(url));
    const auto* base = static_cast<const CFURLObject*>(baseURL);
    // Only a relative path takes the base; an absolute one ignores it. The join is plain text:
    // base "/a" and "../b" give "/a/../b", and the ".." stays until realpath resolves it in
    // CFURLGetFSRef. Writing through the const_cast is possible because the object was just made
    // and nobody else holds it yet.
    if (!u->posixPath.empty() && u->posixPath[0] != '/') u->posixPath = base->posixPath + "/" + u->posixPath;
  }
  return url;
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle pathStyle) {
  if (!url || pathStyle != kCFURLPOSIXPathStyle) return nullptr;
  auto* s = new (std::nothrow) CFStringObject;
  if (!s) return nullptr;
  s->owned = FromUtf8(static_cast<const CFURLObject*>(url)->posixPath);
  // CFStringGetLength reports this field, not the size of owned, so the two must be set together.
  s->length = static_cast<CFIndex>(s->owned.size());
  return s;
}

Boolean CFURLGetFSRef(CFURLRef url, FSRef* fsRef) {
  if (!url || !fsRef) return false;
  // A reference exists only for an existing file system object.
  char* resolved = realpath(static_cast<const CFURLObject*>(url)->posixPath.c_str(), nullptr);
  if (!resolved) return false;
  // The reference is made from the resolved path, so different spellings of a file, or a symbolic
  // link to it, end up with the same reference.
  const bool ok = standin::MakeFSRef(resolved, fsRef);
  // realpath allocated this buffer with malloc; MakeFSRef worked on a std::string copy, so it can
  // go now.
  std::free(resolved);
  return ok;
}

}  // extern "C"
