// Feeds arbitrary bytes to the HyperFile readers. The first byte picks how the rest is read (and,
// for the sets, which kind comes first); the rest is the file. Whatever reads back is written
// again, so the writers see odd values too.
#include <cstddef>
#include <cstdint>

#include "c4d_basecontainer.h"
#include "c4d_baseselect.h"
#include "c4d_bitarray.h"
#include "c4d_filename.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_link.h"
#include "c4d_memory.h"
#include "c4d_memoryfile.h"
#include "c4d_parameterpath.h"
#include "c4d_segselect.h"
#include "c4d_uuid.h"

using namespace scenedoc;

namespace {

// Every item passed over generically, chunks counted.
void WalkItems(HyperFile& hf) {
  Int32 tag = 0;
  while (hf.GetError() == 0 && hf.ReadTag(tag)) {
    if (tag == HyperFileTag::ChunkStart) {
      Int32 id = 0, level = 0;
      if (!hf.ReadChunkHeader(id, level)) return;
    } else if (tag != HyperFileTag::ChunkEnd && !hf.SkipValue(tag)) {
      return;
    }
  }
}

void WriteBack(const GeData* value, const BaseContainer* container) {
  MemoryFile memory;
  Filename name;
  name.SetMemoryWriteMode(&memory);
  HyperFile out;
  if (!out.Open(HYPERFILE_IDENT_SCENE, name, HYPERFILE_MODE_WRITE)) return;
  if (value) value->Write(&out);
  if (container) out.WriteContainer(*container);
  out.Close();
}

void ReadValues(HyperFile& hf) {
  for (int i = 0; i < 64 && hf.GetError() == 0; ++i) {
    GeData value;
    if (!value.Read(&hf)) return;
    WriteBack(&value, nullptr);
  }
}

void ReadContainers(HyperFile& hf) {
  for (int i = 0; i < 16 && hf.GetError() == 0; ++i) {
    BaseContainer bc;
    const Bool ok = hf.ReadContainer(bc, (i & 1) == 0);
    WriteBack(nullptr, &bc);
    if (!ok) return;
  }
}

// The typed readers in turn; each failure latches, so later readers return at once.
void ReadTyped(HyperFile& hf) {
  Int32 n = 0;
  void* block = nullptr;
  Int64 size = 0;
  String text;
  Filename file;
  hf.ReadString(text);
  hf.ReadFilename(file);
  if (hf.ReadMemory(block, size)) MemFree(block);
  Vector* vectors = nullptr;
  if (hf.ReadVectorArray(vectors, n)) MemFree(vectors);
  Float64* doubles = nullptr;
  if (hf.ReadFloat64Array(doubles, n)) MemFree(doubles);
  Int32* ints = nullptr;
  if (hf.ReadInt32Array(ints, n)) MemFree(ints);
  UInt16* words = nullptr;
  if (hf.ReadLegacyWordArray(words, n)) MemFree(words);
  Int32* polygons = nullptr;
  if (hf.ReadLegacyPolygonArray(polygons, n)) MemFree(polygons);
  if (hf.ReadLegacyVectorArray(vectors, n)) MemFree(vectors);
  Float32* floats = nullptr;
  if (hf.ReadLegacyFloat32Array(floats, n)) MemFree(floats);
  ParameterPath path;
  path.Read(&hf);
  Uuid id;
  id.Read(&hf);
  SegmentedSelect select;
  hf.ReadSegmentedSelect(select);
  hf.ReadImageData(nullptr);
}

void ReadChunks(HyperFile& hf) {
  for (int i = 0; i < 16; ++i) {
    void* bytes = nullptr;
    Int64 size = 0;
    const Bool ok = hf.ReadRawChunk(bytes, size, (i & 1) != 0);
    MemFree(bytes);
    if (!ok) return;
  }
}

// Selections, bit arrays and links in turn, each written back; the first kind comes from the
// mode byte so every reader also meets the start of the file.
template <typename T>
Bool ReadAndWriteBack(HyperFile& hf, T& value) {
  const Bool ok = value.Read(&hf);
  MemoryFile memory;
  Filename name;
  name.SetMemoryWriteMode(&memory);
  HyperFile out;
  if (out.Open(HYPERFILE_IDENT_SCENE, name, HYPERFILE_MODE_WRITE)) {
    value.Write(&out);
    out.Close();
  }
  return ok;
}

void ReadSets(HyperFile& hf, int first) {
  for (int i = 0; i < 32 && hf.GetError() == 0; ++i) {
    Bool ok = false;
    switch ((first + i) % 4) {
      case 0: {
        BaseSelect select;
        ok = ReadAndWriteBack(hf, select);
        break;
      }
      case 1: {
        BitArray bits;
        ok = ReadAndWriteBack(hf, bits);
        break;
      }
      case 2: {
        FixedBitArray bits;
        ok = ReadAndWriteBack(hf, bits);
        break;
      }
      default: {
        BaseLink* link = BaseLink::Alloc();
        if (!link) return;
        ok = ReadAndWriteBack(hf, *link);
        BaseLink::Free(link);
        break;
      }
    }
    if (!ok) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int mode = data[0] % 6;
  Filename name;
  name.SetMemoryReadMode(const_cast<std::uint8_t*>(data + 1), Int64(size - 1));
  HyperFile hf;
  if (!hf.Open(HYPERFILE_IDENT_SCENE, name, HYPERFILE_MODE_READ) && !hf.Open(0, name, HYPERFILE_MODE_READ))
    return 0;
  // Old layouts are reached through the low bits of the version.
  if (data[0] & 0x80) hf.SetFileVersion(data[0] & 0x40 ? 11000 : 11903);
  switch (mode) {
    case 0: WalkItems(hf); break;
    case 1: ReadValues(hf); break;
    case 2: ReadContainers(hf); break;
    case 3: ReadTyped(hf); break;
    case 4: ReadChunks(hf); break;
    default: ReadSets(hf, (data[0] >> 3) & 3); break;
  }
  return 0;
}
