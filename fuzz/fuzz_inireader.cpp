// Key=value files from arbitrary bytes: every key of the version file and the key of each line
// looked up, so every line of the input is split and compared.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <vector>

#include "VEMRO_import_c4d_IniReader.h"
#include "c4d_filename.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  scenedoc::Filename name;
  name.SetMemoryReadMode(bytes.data(), static_cast<scenedoc::Int64>(bytes.size()));
  IniReader reader;
  reader.Open(name);
  char value[IniReader::LINE_SIZE];
  for (const char* key : {"name", "version", "date", "download", ""}) reader.Lookup(key, value);
  // The input's first line as a key, so matches are reached too.
  char line[IniReader::LINE_SIZE] = {};
  const std::size_t n = std::min<std::size_t>(size, IniReader::LINE_SIZE - 1);
  if (n > 0) std::memcpy(line, data, n);
  char key[IniReader::LINE_SIZE];
  if (IniReader::SplitLine(line, key, value)) reader.Lookup(key, value);
  reader.GetString("version", scenedoc::String());
  reader.Close();
  return 0;
}
