/*
 * Reads a file name stored as a byte count and UTF-16 units, and turns the colon-separated HFS
 * paths of old file versions into POSIX paths. ReadFileNameValue checks the count against the rest
 * of the file before it allocates, builds the units and converts them. PlatformStoredFileName
 * applies the same version test and conversion to a name already held in a String. In both, a name
 * the system cannot convert stays as stored.
 */
#include "file_mac_oldname.h"

#include <CoreFoundation/CoreFoundation.h>

#include <new>
#include <vector>

#include "c4d_basefile.h"
#include "c4d_debug.h"
#include "c4d_filename.h"
#include "c4d_string.h"
#include "platform_file.h"

namespace scenedoc {
namespace macos {

namespace {

constexpr Int32 kErrorValue = -100;
constexpr Int32 kErrorMemory = -7;

Int32 Fail(BaseFile& file, Int32 error) {
  SCENEDOC_DEBUGSTOP("file_mac_oldname");
  // An error of 0 means the caller has no code of its own: the file's error is used, or a read
  // error where the file reports none.
  if (error == 0) error = file.GetError() != 0 ? file.GetError() : BASEFILE_ERROR_READ;
  return error;
}

}  // namespace

// One slash or backslash anywhere rules a name out, even beside a colon: "Disk:Folder:a" passes,
// while "C:\a" and a plain "a" do not.
Bool IsOldMacFileName(const Utf16Char* units, Int32 count) {
  if (!units || count <= 0) return false;
  Bool colon = false;
  for (Int32 i = 0; i < count; ++i) {
    if (units[i] == u'/' || units[i] == u'\\') return false;
    if (units[i] == u':') colon = true;
  }
  return colon;
}

Bool ConvertOldMacFileName(const Utf16Char* units, Int32 count, std::u16string& out) {
  if (!units || count <= 0) return false;
  CFStringRef hfs = CFStringCreateWithCharactersNoCopy(kCFAllocatorDefault, reinterpret_cast<const UniChar*>(units),
                                                       count, kCFAllocatorNull);
  if (!hfs) return false;
  Bool ok = false;
  if (CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, hfs, kCFURLHFSPathStyle, false)) {
    if (CFStringRef posix = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle)) {
      const CFIndex length = CFStringGetLength(posix);
      if (length > 0) {
        // Every unit is taken, however long the converted path is.
        if (const UniChar* direct = CFStringGetCharactersPtr(posix)) {
          out.assign(reinterpret_cast<const char16_t*>(direct), static_cast<std::size_t>(length));
          ok = true;
        } else {
          // CFStringGetCharactersPtr may give null for a valid string, when its units are not
          // directly accessible, so they are copied out instead.
          std::vector<UniChar> copy;
          try {
            copy.resize(static_cast<std::size_t>(length));
          } catch (const std::bad_alloc&) {
            // The empty buffer marks the failed allocation: ok stays false and the releases below
            // still run.
            copy.clear();
          }
          if (!copy.empty()) {
            CFStringGetCharacters(posix, CFRangeMake(0, length), copy.data());
            out.assign(reinterpret_cast<const char16_t*>(copy.data()), copy.size());
            ok = true;
          }
        }
      }
      CFRelease(posix);
    }
    CFRelease(url);
  }
  CFRelease(hfs);
  return ok;
}

// Returns 0 or an error code. The name is set only on the paths that return 0, so a failure leaves
// the caller's value alone.
Int32 ReadFileNameValue(BaseFile& file, Int32 fileVersion, Filename& name) {
  if (file.GetError() != 0) return file.GetError();
  Int32 count = 0;
  if (!file.ReadInt32(&count)) return Fail(file, 0);
  if (count < 0) return Fail(file, kErrorValue);
  if (count == 0) {
    name.SetString(String());
    return 0;
  }
  // Never allocate for bytes the file does not hold.
  const Int64 length = file.GetLength();
  const Int64 position = file.GetPosition();
  // With length 100 and position 95, 5 bytes are left, so a count of 6 is refused here.
  if (length < 0 || position < 0 || count > length - position) {
    file.SetError(BASEFILE_ERROR_READ);
    return Fail(file, BASEFILE_ERROR_READ);
  }
  // Names are stored as whole UTF-16 units: an odd count would lose its last byte.
  if (count % 2 != 0) return Fail(file, kErrorValue);

  std::vector<UChar> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    return Fail(file, kErrorMemory);
  }
  // All n bytes or failure: a partly read name is never taken.
  if (file.ReadBytes(bytes.data(), count, false) != count) return Fail(file, 0);

  const Int32 unitCount = count / 2;
  std::u16string units(static_cast<std::size_t>(unitCount), u'\0');
  for (Int32 i = 0; i < unitCount; ++i) {
    // The high byte comes first whatever the machine's byte order: 0x00 0x41 gives 0x0041, "A".
    units[static_cast<std::size_t>(i)] = static_cast<char16_t>((bytes[2 * i] << 8) | bytes[2 * i + 1]);
  }

  if (fileVersion <= kLastOldNameVersion && IsOldMacFileName(units.data(), unitCount)) {
    std::u16string converted;
    // A name the system cannot convert is kept as stored rather than lost.
    if (ConvertOldMacFileName(units.data(), unitCount, converted)) units.swap(converted);
  }
  if (units.size() > 0x7FFFFFFF) return Fail(file, kErrorMemory);
  const String text(reinterpret_cast<const UInt16*>(units.data()), static_cast<Int32>(units.size()));
  // A length that differs means the String did not take all the units, so a shortened name is
  // never handed on.
  if (text.GetLength() != static_cast<Int32>(units.size())) return Fail(file, kErrorMemory);
  name.SetString(text);
  return 0;
}

}  // namespace macos

// Works in place: each early return leaves the name as it was.
void PlatformStoredFileName(Int32 fileVersion, String& name) {
  const Int32 count = name.GetLength();
  if (fileVersion > macos::kLastOldNameVersion || count <= 0) return;
  std::u16string units(static_cast<std::size_t>(count), u'\0');
  name.CopyUnits(reinterpret_cast<UInt16*>(&units[0]), count);
  if (!macos::IsOldMacFileName(units.data(), count)) return;
  std::u16string converted;
  if (!macos::ConvertOldMacFileName(units.data(), count, converted) || converted.size() > 0x7FFFFFFF)
    return;
  const String text(reinterpret_cast<const UInt16*>(converted.data()), static_cast<Int32>(converted.size()));
  // A conversion the string cannot take keeps the stored name.
  if (text.GetLength() == static_cast<Int32>(converted.size())) name = text;
}

}  // namespace scenedoc
