// Images of the host: plug-in icons and the pictures of dialogs, loaded by file name. The host
// only needs their size and their bytes; pixels are never shown by this headless host.
#pragma once

#include <vector>

#include "host_types.h"

namespace host {

// Results of HostBitmap::InitFromFile.
enum : Int32 {
  IMAGE_OK = 1,
  IMAGE_NOT_OPENED = -1,
  IMAGE_WRONG_FORMAT = -2,
};

class HostBitmap {
 public:
  HostBitmap() = default;
  // Loads the image file: IMAGE_OK, IMAGE_NOT_OPENED for a missing or unreadable file,
  // IMAGE_WRONG_FORMAT when no size can be found in it. The frame is accepted for the first image.
  Int32 InitFromFile(const Filename& name, Int32 frame = 0);
  Int32 GetBw() const { return _width; }
  Int32 GetBh() const { return _height; }
  const Filename& GetSource() const { return _source; }
  void FlushAll();

  static HostBitmap* Alloc() { return new HostBitmap(); }
  static void Free(HostBitmap*& bitmap) {
    delete bitmap;
    bitmap = nullptr;
  }

 private:
  Int32 _width = 0;
  Int32 _height = 0;
  Filename _source;
};

// An icon: a region of a bitmap.
struct IconData {
  const HostBitmap* bitmap = nullptr;
  Int32 x = 0;
  Int32 y = 0;
  Int32 w = 0;
  Int32 h = 0;
  Int32 flags = 0;  // bit 0: the icon has its own alpha
};

// Registers icon id as the region of the bitmap; the host keeps its own copy of the bitmap.
Bool RegisterIcon(Int32 id, const HostBitmap* bitmap, Int32 x, Int32 y, Int32 w, Int32 h);
// The icon of an id (registered icons, then plug-ins' icons); false when unknown.
Bool GetIcon(Int32 id, IconData* out);
// A bitmap loaded from the plug-in's "res" folder by file name and kept by the host; null when the
// file cannot be loaded. Used for command icons.
HostBitmap* AutoBitmap(const String& fileName);

}  // namespace host
