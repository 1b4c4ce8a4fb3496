// Windows BMP files with the 40-byte information header (format 1102): the saver writes
// uncompressed 24-bit files; the loader reads uncompressed 24-bit and 32-bit files, the fourth
// byte of a 32-bit pixel becoming an alpha channel.
#pragma once

#include "c4d_bitmapcodec.h"

namespace scenedoc {

class BmpLoader final : public BitmapLoaderData {
 public:
  Bool Identify(const Filename& name, const UChar* probe, Int32 probeSize) override;
  // 1, -1, -2, -3 or -4.
  Int32 Load(const Filename& name, BaseBitmap* bitmap, Int32 flags) override;
  Int32 GetFormat() const override { return FILTER_BMP; }
};

class BmpSaver final : public BitmapSaverData {
 public:
  // 1, -3, -4 or -7; settings id 10022 gives the resolution (72 dpi without it).
  Int32 Save(const Filename& name, const BaseBitmap* bitmap, const BaseContainer* settings, Int32 flags) override;
  Int32 GetMaxResolution() const override { return 32000; }
};

}  // namespace scenedoc
