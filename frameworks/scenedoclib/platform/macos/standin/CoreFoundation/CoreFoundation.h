// Stand-in for the few Core Foundation calls the macOS layer makes, so that layer builds and is
// tested on machines without the framework. Implemented over POSIX in ../cf_*.cpp.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char Boolean;
typedef long CFIndex;
typedef uint16_t UniChar;
typedef double CFAbsoluteTime;
typedef double CFTimeInterval;

typedef const void* CFTypeRef;
typedef const struct StandinCFAllocator* CFAllocatorRef;
typedef const struct StandinCFObject* CFStringRef;
typedef const struct StandinCFObject* CFURLRef;
typedef const struct StandinCFObject* CFTimeZoneRef;

typedef struct {
  CFIndex location;
  CFIndex length;
} CFRange;

static inline CFRange CFRangeMake(CFIndex location, CFIndex length) {
  CFRange r;
  r.location = location;
  r.length = length;
  return r;
}

extern const CFAllocatorRef kCFAllocatorDefault;
// Passed as deallocator: the caller keeps ownership of the bytes.
extern const CFAllocatorRef kCFAllocatorNull;

void CFRelease(CFTypeRef object);

// Strings of UTF-16 units.
CFStringRef CFStringCreateWithCharactersNoCopy(CFAllocatorRef alloc, const UniChar* chars, CFIndex numChars,
                                               CFAllocatorRef contentsDeallocator);
CFIndex CFStringGetLength(CFStringRef string);
// The units in place, or null when the string cannot give direct access.
const UniChar* CFStringGetCharactersPtr(CFStringRef string);
void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer);

// File-system URLs.
typedef CFIndex CFURLPathStyle;
enum { kCFURLPOSIXPathStyle = 0, kCFURLHFSPathStyle = 1, kCFURLWindowsPathStyle = 2 };

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef alloc, CFStringRef filePath, CFURLPathStyle pathStyle,
                                       Boolean isDirectory);
CFURLRef CFURLCreateWithFileSystemPathRelativeToBase(CFAllocatorRef alloc, CFStringRef filePath,
                                                     CFURLPathStyle pathStyle, Boolean isDirectory,
                                                     CFURLRef baseURL);
CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle pathStyle);

struct FSRef;
Boolean CFURLGetFSRef(CFURLRef url, struct FSRef* fsRef);

// Time and calendar. Absolute times count seconds from 2001-01-01 00:00:00 UTC.
typedef struct {
  int32_t year;
  int8_t month;
  int8_t day;
  int8_t hour;
  int8_t minute;
  double second;
} CFGregorianDate;

CFAbsoluteTime CFAbsoluteTimeGetCurrent(void);
// The stand-in's system zone is the process's local zone (TZ) as it is when asked.
CFTimeZoneRef CFTimeZoneCopySystem(void);
CFTimeInterval CFTimeZoneGetSecondsFromGMT(CFTimeZoneRef tz, CFAbsoluteTime at);
// A null zone means UTC.
CFAbsoluteTime CFGregorianDateGetAbsoluteTime(CFGregorianDate gdate, CFTimeZoneRef tz);
CFGregorianDate CFAbsoluteTimeGetGregorianDate(CFAbsoluteTime at, CFTimeZoneRef tz);

#ifdef __cplusplus
}
#endif
