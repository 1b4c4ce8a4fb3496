// Reading point blocks of joint and skin payloads.
#include "c4d_pointblock_file.h"

#include <cstring>

#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

Bool ReadPointBlock(HyperFile* hf, PodBlock<Vector>& points) {
  Vector* data = nullptr;
  Int32 count = 0;
  if (hf->GetFileVersion() > 11599) {
    if (!hf->ReadVectorArrayComponents(data, count)) return false;
  } else {
    if (!hf->ReadInt32(count)) return false;
    if (count < 0) return hf->Fail(HYPERFILE_ERROR_FORMAT);
    // A count of 0 has no array behind it, so data stays null and the block is emptied below.
    if (count != 0 && !hf->ReadVectorArray(data, count)) return false;
  }
  Bool ok = true;
  if (data && count > 0) {
    ok = points.Resize(count);
    // The block keeps its own copy, so the array from the reader is freed afterwards even when
    // Resize fails.
    if (ok) std::memcpy(static_cast<void*>(points.Data()), data, std::size_t(count) * sizeof(Vector));
  } else {
    points.Free();
  }
  MemFree(data);
  return ok || hf->Fail(HYPERFILE_ERROR_MEMORY);
}

}  // namespace scenedoc
