// JPEG files from arbitrary bytes: loaded from memory and, when that succeeds, saved again in
// colour and in grey.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "c4d_basebitmap.h"
#include "c4d_filename.h"
#include "c4d_jpegcodec.h"
#include "c4d_memoryfile.h"

using namespace scenedoc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  bytes.push_back(0);  // a valid pointer for empty input; not part of the file
  Filename input;
  input.SetMemoryReadMode(bytes.data(), Int64(size));
  JpgLoader loader;
  loader.Identify(input, bytes.data(), Int32(size));
  BaseBitmap bitmap;
  if (loader.Load(input, &bitmap, 0) != IMAGERESULT_OK) return 0;
  // Saving large decoded images again would only slow the search down.
  if (Int64(bitmap.GetWidth()) * bitmap.GetHeight() > 1 << 16) return 0;
  for (Int32 flags : {0, SAVEBIT_GREYSCALE}) {
    MemoryFile memory;
    Filename output;
    output.SetMemoryWriteMode(&memory);
    JpgSaver saver;
    saver.Save(output, &bitmap, nullptr, flags);
  }
  return 0;
}
