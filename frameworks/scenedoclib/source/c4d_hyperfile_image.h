// The bitmap operations an image item needs. The bitmap type and its savers live outside the
// file layer; they hand these operations in once, so the item stream does not depend on imaging.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class BaseBitmap;
class BaseContainer;
class Filename;

struct HyperFileBitmapOps {
  // The encoded image bytes the bitmap keeps (null or a size of 0 or less: none).
  void (*GetEncodedImage)(const BaseBitmap* bitmap, const void*& bytes, Int64& size);
  // Width in pixels; 0 without an image.
  Int32 (*GetWidth)(const BaseBitmap* bitmap);
  // Replaces the bitmap's image by a copy of encoded bytes: 1 on success.
  Int32 (*SetData)(BaseBitmap* bitmap, const void* bytes, Int64 size);
  // Encodes the bitmap into the file with the saver format: 1 on success.
  Int32 (*Save)(BaseBitmap* bitmap, const Filename& file, Int32 format, const BaseContainer* settings,
                Int32 flags);
};

// Installs the operations (null removes them); the table must outlive every HyperFile use.
void SetHyperFileBitmapOps(const HyperFileBitmapOps* ops);
const HyperFileBitmapOps* GetHyperFileBitmapOps();

}  // namespace scenedoc
