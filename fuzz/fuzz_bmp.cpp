// BMP files from arbitrary bytes: loaded from memory and, when that succeeds, saved again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "c4d_basebitmap.h"
#include "c4d_bmpcodec.h"
#include "c4d_filename.h"
#include "c4d_memoryfile.h"

using namespace scenedoc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  bytes.push_back(0);  // a valid pointer for empty input; not part of the file
  Filename input;
  input.SetMemoryReadMode(bytes.data(), Int64(size));
  BmpLoader loader;
  loader.Identify(input, bytes.data(), Int32(size));
  BaseBitmap bitmap;
  if (loader.Load(input, &bitmap, 0) != IMAGERESULT_OK) return 0;
  MemoryFile memory;
  Filename output;
  output.SetMemoryWriteMode(&memory);
  BmpSaver saver;
  saver.Save(output, &bitmap, nullptr, 0);
  return 0;
}
