// The scene-file reader and the index tables over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VEMRO_import_c4d_Loader.h"
#include "VEMRO_import_c4d_Memory.h"
#include "c4d_basefile.h"
#include "c4d_filename.h"

// Serves the input as an in-memory little-endian file, loads it in full, then builds the index
// tables from the loader's results. Input that fails to open or load ends the run early with 0, so
// the tables only see a completed load.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  scenedoc::Filename memory("fuzz.vemro");
  memory.SetMemoryReadMode(bytes.empty() ? nullptr : bytes.data(), static_cast<scenedoc::Int64>(size));
  scenedoc::BaseFile file;
  if (!file.Open(memory, scenedoc::BASEFILE_MODE_READ, 0, scenedoc::BASEFILE_BYTEORDER_LITTLE)) return 0;
  cLoaderSettings settings;
  settings.fileName = scenedoc::Filename("fuzz.vemro");
  cLoader loader(&file, settings);
  loader.IdentifyOwnFile(settings.fileName);
  if (loader.ReadHeader() != 0 || loader.LoadAll() != 0) return 0;
  cMemory tables(&loader);
  tables.BuildElementIndex();
  tables.BuildMaterialIndex();
  tables.BuildStoryCounts();
  tables.BuildClassCounts();
  if (tables.BuildInstances() == 0) {
    // Nothing has marked the names here, so each one is flagged and the marked count set to match;
    // with 3 names, 3 flags and a count of 3 go into BuildInstanceGroups.
    for (InstanceGroup& n : tables.Names()) n.asObject = true;
    tables.MarkedGroupCount() = tables.GetNameCount();
    tables.BuildInstanceGroups();
  }
  for (scenedoc::Int32 e = 0; e < static_cast<scenedoc::Int32>(loader.Elements().size()); ++e) {
    tables.AllocIndexList(e);
  }
  return 0;
}
