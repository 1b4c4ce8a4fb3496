// Whole scene files from arbitrary bytes: loaded as a document and, when that succeeds, saved
// again into memory, so the writers see whatever the readers let through.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "c4d_basedocument.h"
#include "c4d_docsave.h"
#include "c4d_filename.h"
#include "c4d_memoryfile.h"

using namespace scenedoc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  Filename input;
  input.SetMemoryReadMode(bytes.empty() ? nullptr : bytes.data(), Int64(bytes.size()));
  BaseDocument* document = LoadDocument(input, SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS);
  if (!document) return 0;
  MemoryFile memory;
  Filename output;
  output.SetMemoryWriteMode(&memory);
  WriteSceneFile(document, output);
  FreeSceneDocument(document);
  return 0;
}
