// The saver of a format id.
#include "c4d_bitmapcodec.h"

#include "c4d_basebitmap.h"
#include "c4d_bmpcodec.h"
#include "c4d_jpegcodec.h"
#include "c4d_memory.h"

namespace scenedoc {

// The caller gets the saver's own result code; the saver exists only for this one call.
Int32 SaveBitmap(const BaseBitmap* bitmap, const Filename& name, Int32 format, const BaseContainer* settings,
                 Int32 flags) {
  BitmapSaverData* saver = nullptr;
  if (format == FILTER_BMP) saver = NewObj<BmpSaver>();
  else if (format == FILTER_JPG) saver = NewObj<JpgSaver>();
  // Null here means a failed allocation or a format id that neither branch handles, and both give
  // the same result code.
  if (!saver) return IMAGERESULT_OUTOFMEMORY;
  const Int32 result = saver->Save(name, bitmap, settings, flags);
  DeleteObj(saver);
  return result;
}

}  // namespace scenedoc
