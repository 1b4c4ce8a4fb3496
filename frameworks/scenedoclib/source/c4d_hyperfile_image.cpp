// HyperFile image items: the encoded image file as a length and its bytes.
#include "c4d_hyperfile_image.h"

#include "c4d_basecontainer.h"
#include "c4d_filename.h"
#include "c4d_hyperfile.h"
#include "c4d_hyperfile_format.h"
#include "c4d_memory.h"
#include "c4d_memoryfile.h"

namespace scenedoc {

namespace {

const HyperFileBitmapOps* gBitmapOps = nullptr;

}  // namespace

void SetHyperFileBitmapOps(const HyperFileBitmapOps* ops) { gBitmapOps = ops; }

const HyperFileBitmapOps* GetHyperFileBitmapOps() { return gBitmapOps; }

Bool HyperFile::WriteImage(BaseBitmap* bitmap, Int32 format, const BaseContainer* settings, Int32 flags) {
  if (!PutTag(HyperFileTag::Image)) return false;
  const HyperFileBitmapOps* ops = gBitmapOps;
  if (!bitmap) return PutRawInt32(0);

  // Bytes read from a file are written back as they are, without encoding again.
  const void* encoded = nullptr;
  Int64 encodedSize = 0;
  if (ops) ops->GetEncodedImage(bitmap, encoded, encodedSize);
  if (encoded && encodedSize > 0) {
    if (encodedSize > HYPERFILE_MAX_SMALL_BLOCK) {
      PutRawInt32(0);
      return false;
    }
    return PutRawInt32(Int32(encodedSize)) && PutBytes(encoded, encodedSize);
  }
  if (!ops || ops->GetWidth(bitmap) <= 0) return PutRawInt32(0);

  MemoryFile memory;
  Filename target;
  target.SetMemoryWriteMode(&memory);
  const BaseContainer empty;
  Int64 total = 0;
  Bool encodedOk = ops->Save(bitmap, target, format, settings ? settings : &empty, flags) == 1;
  const Int32 blocks = encodedOk ? memory.GetBlockCount() : 0;
  for (Int32 i = 0; encodedOk && i < blocks; ++i) {
    void* p = nullptr;
    Int64 size = 0;
    encodedOk = memory.GetBlock(i, p, size) && size >= 0;
    total += size;
  }
  if (!encodedOk || total > HYPERFILE_MAX_SMALL_BLOCK) {
    // The item keeps its length (no image) so the stream stays readable; the caller learns that
    // the image was not written.
    memory.Free();
    PutRawInt32(0);
    return false;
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
  if (ok && bitmap) {
    const HyperFileBitmapOps* ops = gBitmapOps;
    if (!ops || ops->SetData(bitmap, block, n) != 1) ok = Fail(HYPERFILE_ERROR_MEMORY);
  }
  MemFree(block);
  if (ok) StepRead();
  return ok;
}

}  // namespace scenedoc
