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

#include "standin_fsref.h"
#include "standin_object.h"

using standin::CFStringObject;
using standin::CFURLObject;

namespace {

// UTF-16 to UTF-8; false on an unpaired surrogate, which no file-system path can hold.
bool ToUtf8(const UniChar* units, CFIndex count, std::string& out) {
  out.clear();
  for (CFIndex i = 0; i < count; ++i) {
    uint32_t c = units[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= count || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return false;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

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
  parts.push_back(cur);
  if (parts.size() > 1 && parts.back().empty()) parts.pop_back();  // trailing colon: a folder

  std::string out;
  size_t first = 0;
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

CFURLRef MakeUrl(CFStringRef filePath, CFURLPathStyle style, Boolean isDirectory) {
  if (!filePath) return nullptr;
  const auto* s = static_cast<const CFStringObject*>(filePath);
  std::string utf8;
  if (!ToUtf8(s->Units(), s->length, utf8) || utf8.empty()) return nullptr;
  if (utf8.find('\0') != std::string::npos) return nullptr;
  auto* url = new (std::nothrow) CFURLObject;
  if (!url) return nullptr;
  if (style == kCFURLPOSIXPathStyle) {
    url->posixPath = utf8;
  } else if (style == kCFURLHFSPathStyle) {
    url->posixPath = HfsToPosix(utf8);
  } else {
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
    if (!u->posixPath.empty() && u->posixPath[0] != '/') u->posixPath = base->posixPath + "/" + u->posixPath;
  }
  return url;
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle pathStyle) {
  if (!url || pathStyle != kCFURLPOSIXPathStyle) return nullptr;
  auto* s = new (std::nothrow) CFStringObject;
  if (!s) return nullptr;
  s->owned = FromUtf8(static_cast<const CFURLObject*>(url)->posixPath);
  s->length = static_cast<CFIndex>(s->owned.size());
  return s;
}

Boolean CFURLGetFSRef(CFURLRef url, FSRef* fsRef) {
  if (!url || !fsRef) return false;
  // A reference exists only for an existing file system object.
  char* resolved = realpath(static_cast<const CFURLObject*>(url)->posixPath.c_str(), nullptr);
  if (!resolved) return false;
  const bool ok = standin::MakeFSRef(resolved, fsRef);
  std::free(resolved);
  return ok;
}

}  // extern "C"
