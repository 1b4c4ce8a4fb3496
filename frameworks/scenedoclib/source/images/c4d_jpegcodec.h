// JPEG files (format 1104) through libjpeg, driven over the library's own file layer. Every
// library error becomes a result code; no library message is printed.
#pragma once

#include "c4d_bitmapcodec.h"

namespace scenedoc {

// Largest number of pixels the loader decodes: a few bytes of header must not claim gigabytes.
constexpr Int64 JPEG_MAX_DECODED_PIXELS = Int64(1) << 26;

class JpgLoader final : public BitmapLoaderData {
 public:
  Bool Identify(const Filename& name, const UChar* probe, Int32 probeSize) override;
  // 1, -1 (does not open), -2 (neither grey nor three components) or -3 (any decoder failure).
  Int32 Load(const Filename& name, BaseBitmap* bitmap, Int32 flags) override;
  Int32 GetFormat() const override { return FILTER_JPG; }
};

class JpgSaver final : public BitmapSaverData {
 public:
  // 1, -3, -4 or -7; settings id 10021 gives the quality (95 without it), flag 0x10 a grey file.
  Int32 Save(const Filename& name, const BaseBitmap* bitmap, const BaseContainer* settings, Int32 flags) override;
  Int32 GetMaxResolution() const override { return 65000; }
};

}  // namespace scenedoc
