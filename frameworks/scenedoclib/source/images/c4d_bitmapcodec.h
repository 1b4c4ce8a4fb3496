// Image loaders and savers: small objects without data, chosen by format id, that read an image
// file into a bitmap or write a bitmap as an image file through the library's file layer.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseBitmap;
class BaseContainer;
class BaseFile;
class Filename;

// Format ids of the savers and loaders.
constexpr Int32 FILTER_BMP = 1102;
constexpr Int32 FILTER_JPG = 1104;
// Saver settings: JPEG quality (Int32) and BMP resolution in dots per inch (Int32).
constexpr Int32 JPGSAVER_QUALITY = 10021;
constexpr Int32 BMPSAVER_DPI = 10022;
// Saver flag: write a one-component (grey) JPEG.
constexpr Int32 SAVEBIT_GREYSCALE = 0x10;

class BitmapLoaderData {
 public:
  virtual ~BitmapLoaderData() = default;
  // Whether the first probeSize bytes of the file look like the loader's format.
  virtual Bool Identify(const Filename& name, const UChar* probe, Int32 probeSize) = 0;
  // Fills the bitmap from the file; an image result.
  virtual Int32 Load(const Filename& name, BaseBitmap* bitmap, Int32 flags) = 0;
  virtual Int32 GetFormat() const = 0;
};

class BitmapSaverData {
 public:
  virtual ~BitmapSaverData() = default;
  // Writes the bitmap to the file; an image result.
  virtual Int32 Save(const Filename& name, const BaseBitmap* bitmap, const BaseContainer* settings, Int32 flags) = 0;
  // The largest width and height the format takes.
  virtual Int32 GetMaxResolution() const = 0;

 protected:
  // 1 when the bitmap has pixels within the maximum resolution, else -3 or -7.
  Int32 CheckSize(const BaseBitmap* bitmap) const;
};

// Closes a codec's file: the codec's result, or -4 when it was 1 but the file reports an error.
Int32 FinishImageFile(BaseFile& file, Int32 result);

// Saves with the saver of the format: its image result, or -3 for a format without a saver.
Int32 SaveBitmap(const BaseBitmap* bitmap, const Filename& name, Int32 format, const BaseContainer* settings,
                 Int32 flags);

}  // namespace scenedoc
