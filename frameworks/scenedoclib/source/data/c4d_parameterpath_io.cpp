// ParameterPath in files: chunk 1 of level 2 with the depth, then id, data type and creator of
// every level up to the depth.
#include "c4d_hyperfile.h"
#include "c4d_parameterpath.h"

namespace scenedoc {

namespace {

constexpr Int32 kPathChunkId = 1;
constexpr Int32 kPathLevel = 2;

}  // namespace

Bool ParameterPath::Write(HyperFile* hf) const {
  if (!hf) return false;
  const Int32 depth = GetDepth();
  if (!hf->WriteChunkStart(kPathChunkId, kPathLevel) || !hf->WriteInt32(depth)) return false;
  for (Int32 i = 0; i < depth; ++i) {
    const ParameterLevel& level = GetLevel(i);
    if (!hf->WriteInt32(level.id) || !hf->WriteInt32(level.dataType) || !hf->WriteInt32(level.creator))
      return false;
  }
  return hf->WriteChunkEnd();
}

Bool ParameterPath::Read(HyperFile* hf) {
  Free();
  if (!hf) return false;
  Int32 chunkId = 0, level = 0;
  if (!hf->ReadValueTag(HyperFileTag::ChunkStart) || !hf->ReadChunkHeader(chunkId, level)) return false;
  if (chunkId != kPathChunkId) return false;
  Int32 count = 0;
  if (level >= 1 && hf->ReadInt32(count)) {
    // Every level takes at least two Int32 items; a count beyond the file is refused at once.
    if (count < 0 || Int64(count) * 10 > hf->GetBytesLeft()) return hf->Fail(HYPERFILE_ERROR_FORMAT);
    for (Int32 i = 0; i < count; ++i) {
      ParameterLevel stored;
      if (!hf->ReadInt32(stored.id) || !hf->ReadInt32(stored.dataType)) break;
      if (level >= 2 && !hf->ReadInt32(stored.creator)) break;
      PushLevel(stored);
    }
  }
  return hf->SkipToChunkEnd();
}

}  // namespace scenedoc
