// IES photometric files from arbitrary bytes: loaded with the text reader and, when that succeeds,
// sampled, written as a light chunk's profile block and read back from it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "c4d_filename.h"
#include "c4d_hyperfile.h"
#include "c4d_ieslight.h"
#include "c4d_memoryfile.h"

using namespace scenedoc;

namespace {

void BlockRoundTrip(const IESLight& ies) {
  MemoryFile memory;
  Filename output;
  output.SetMemoryWriteMode(&memory);
  {
    HyperFile hf;
    if (!hf.Open(HYPERFILE_IDENT_SCENE, output, HYPERFILE_MODE_WRITE)) return;
    ies.Write(&hf);
    hf.Close();
  }
  void* joined = nullptr;
  Int64 size = 0;
  if (!memory.Join(joined, size) || !joined) return;
  Filename input;
  input.SetMemoryReadMode(joined, size);
  HyperFile hf;
  if (!hf.Open(HYPERFILE_IDENT_SCENE, input, HYPERFILE_MODE_READ)) return;
  IESLight back;
  back.Read(&hf);
  hf.Close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  Filename input;
  input.SetMemoryReadMode(bytes.empty() ? nullptr : bytes.data(), Int64(bytes.size()));
  IESLight ies;
  if (ies.LoadFile(input) != IES_LOADED) return 0;
  const Vector directions[] = {Vector(0, 0, -1), Vector(0, 0, 1), Vector(0.6, 0, -0.8), Vector(-0.6, -0.8, 0),
                               Vector(0, 1, 0)};
  for (const Vector& d : directions) ies.GetIntensity(d);
  BlockRoundTrip(ies);
  return 0;
}
