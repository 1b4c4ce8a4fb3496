// HyperFile image items: the encoded image file as a length and its bytes.
#include "c4d_basebitmap.h"
#include "c4d_basecontainer.h"
#include "c4d_basefile.h"
#include "c4d_bitmapcodec.h"
#include "c4d_filename.h"
#include "c4d_hyperfile.h"
#include "c4d_hyperfile_format.h"
#include "c4d_memory.h"
#include "c4d_memoryfile.h"

namespace scenedoc {

Bool HyperFile::WriteImage(BaseBitmap* bitmap, Int32 format, const BaseContainer* settings, Int32 flags) {
  if (!PutTag(HyperFileTag::Image)) return false;
  if (!bitmap) return PutRawInt32(0);

  // Bytes read from a file are written back as they are, without encoding again.
  const void* encoded = nullptr;
  Int64 encodedSize = 0;
  bitmap->GetData(encoded, encodedSize);
  if (encoded) {
    if (encodedSize > HYPERFILE_MAX_SMALL_BLOCK) {
      PutRawInt32(0);
      return Fail(BASEFILE_ERROR_WRITE);
    }
    return PutRawInt32(Int32(encodedSize)) && PutBytes(encoded, encodedSize);
  }
  if (bitmap->GetWidth() <= 0) return PutRawInt32(0);

  MemoryFile memory;
  Filename target;
  target.SetMemoryWriteMode(&memory);
  const BaseContainer empty;
  Int64 total = 0;
  Bool encodedOk = SaveBitmap(bitmap, target, format, settings ? settings : &empty, flags) == IMAGERESULT_OK;
  const Int32 blocks = encodedOk ? memory.GetBlockCount() : 0;
  for (Int32 i = 0; encodedOk && i < blocks; ++i) {
    void* p = nullptr;
    Int64 size = 0;
    encodedOk = memory.GetBlock(i, p, size) && size >= 0;
    total += size;
  }
  if (!encodedOk || total > HYPERFILE_MAX_SMALL_BLOCK) {
    // The item keeps its length (no image) so what was written stays parsable, and the file
    // fails: a document must not be saved without the image it holds.
    memory.Free();
    PutRawInt32(0);
    return Fail(BASEFILE_ERROR_WRITE);
  }
  Bool ok = PutRawInt32(Int32(total));
  for (Int32 i = 0; ok && i < blocks; ++i) {
    void* p = nullptr;
    Int64 size = 0;
    ok = memory.GetBlock(i, p, size) && PutBytes(p, size);
  }
  memory.Free();
  if (ok) StepWrite();
  return ok && _error == 0;
}

Bool HyperFile::ReadImageData(BaseBitmap* bitmap) {
  Int32 n = 0;
  if (!ReadValueTag(HyperFileTag::Image) || !GetRawInt32(n)) return false;
  if (n < 0) return Fail(HYPERFILE_ERROR_FORMAT);
  if (n == 0) return true;
  if (!CheckAhead(n)) return false;
  void* block = MemAlloc(n);
  if (!block) return Fail(HYPERFILE_ERROR_MEMORY);
  Bool ok = GetBytes(block, n);
  if (ok && bitmap && bitmap->SetData(block, n) != IMAGERESULT_OK) ok = Fail(HYPERFILE_ERROR_MEMORY);
  MemFree(block);
  if (ok) StepRead();
  return ok;
}

}  // namespace scenedoc
