// Stand-in for the Core Services calls the macOS layer makes: catalog information (Finder type
// and creator) and the debugger string. Implemented over POSIX in ../cs_*.cpp; the Finder
// information lives in an extended attribute of the file.
#pragma once

#include <stdint.h>

#include <CoreFoundation/CoreFoundation.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int16_t OSErr;
typedef int32_t OSStatus;
typedef uint32_t OSType;
typedef uint32_t FSCatalogInfoBitmap;
typedef unsigned char Str255[256];
typedef const unsigned char* ConstStr255Param;

enum { noErr = 0, paramErr = -50, fnfErr = -43, ioErr = -36 };

// An opaque 80-byte file reference.
struct FSRef {
  uint8_t hidden[80];
};
typedef struct FSRef FSRef;

enum {
  kFSCatInfoNodeFlags = 0x00000002,
  kFSCatInfoFinderInfo = 0x00000800,
};

enum { kFSNodeIsDirectoryMask = 0x0010 };

typedef struct {
  int16_t v;
  int16_t h;
} Point;

typedef struct {
  OSType fileType;
  OSType fileCreator;
  uint16_t finderFlags;
  Point location;
  uint16_t reservedField;
} FileInfo;

typedef struct {
  uint16_t nodeFlags;
  uint8_t finderInfo[16];  // a FileInfo for files
} FSCatalogInfo;

typedef struct HFSUniStr255 HFSUniStr255;
typedef struct FSSpec FSSpec;

OSErr FSGetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef);
OSErr FSSetCatalogInfo(const FSRef* ref, FSCatalogInfoBitmap whichInfo, const FSCatalogInfo* catalogInfo);

// Hands a length-prefixed text to the debugger.
void DebugStr(ConstStr255Param debuggerMsg);

#ifdef __cplusplus
}
#endif
