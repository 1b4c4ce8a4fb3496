// Decoding a preview image value.
#include "c4d_previewimage.h"

#include "c4d_basebitmap.h"
#include "c4d_filename.h"
#include "c4d_hyperfile.h"
#include "c4d_jpegcodec.h"

namespace scenedoc {

Bool ReadPreviewImage(HyperFile* hf, BaseBitmap* preview, Int32& result) {
  result = IMAGERESULT_OK;
  BaseBitmap encoded;
  if (!hf || !preview || !hf->ReadImageData(&encoded)) return false;
  const void* bytes = nullptr;
  Int64 size = 0;
  encoded.GetData(bytes, size);
  if (!bytes) return true;
  Filename source;
  source.SetMemoryReadMode(const_cast<void*>(bytes), size);
  JpgLoader loader;
  result = loader.Load(source, preview, 0);
  // The pixels keep the file's bytes, so saving again repeats them instead of encoding anew.
  if (result == IMAGERESULT_OK && preview->SetEncodedSource(bytes, size) != IMAGERESULT_OK) {
    result = IMAGERESULT_OUTOFMEMORY;
  }
  if (result != IMAGERESULT_OK) preview->FreeImageData();
  return true;
}

}  // namespace scenedoc
