// The saver of a format id, and what every codec does around its file.
#include "c4d_bitmapcodec.h"

#include "c4d_basebitmap.h"
#include "c4d_basefile.h"
#include "c4d_bmpcodec.h"
#include "c4d_jpegcodec.h"
#include "c4d_memory.h"

namespace scenedoc {

// Checks a bitmap before saving, picks the saver object for a format id, and turns errors of the
// file layer into an image result once the codec is done.
Int32 BitmapSaverData::CheckSize(const BaseBitmap* bitmap) const {
  if (!bitmap || bitmap->GetWidth() <= 0) return IMAGERESULT_OUTOFMEMORY;
  if (bitmap->GetWidth() > GetMaxResolution() || bitmap->GetHeight() > GetMaxResolution()) {
    return IMAGERESULT_TOOLARGE;
  }
  return IMAGERESULT_OK;
}

Int32 FinishImageFile(BaseFile& file, Int32 result) {
  // Closing comes first, on failure too, so that errors raised while closing are seen below; a
  // codec's own failure still takes precedence.
  const Bool closed = file.Close();
  if (result != IMAGERESULT_OK) return result;
  return closed && file.GetError() == BASEFILE_OK ? IMAGERESULT_OK : IMAGERESULT_FILEERROR;
}

Int32 SaveBitmap(const BaseBitmap* bitmap, const Filename& name, Int32 format, const BaseContainer* settings,
                 Int32 flags) {
  BitmapSaverData* saver = nullptr;
  if (format == FILTER_BMP) saver = NewObj<BmpSaver>();
  else if (format == FILTER_JPG) saver = NewObj<JpgSaver>();
  if (!saver) return IMAGERESULT_OUTOFMEMORY;
  const Int32 result = saver->Save(name, bitmap, settings, flags);
  // The saver lives for one call only.
  DeleteObj(saver);
  return result;
}

}  // namespace scenedoc
