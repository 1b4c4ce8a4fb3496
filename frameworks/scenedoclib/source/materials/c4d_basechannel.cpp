// BaseChannel in scene files: an empty chunk; older channel layouts are read and dropped.
#include "c4d_basechannel.h"

#include "c4d_hyperfile.h"

namespace scenedoc {

// Keeps a channel's place in a scene file without carrying data. Write() chains its calls so the
// first failure ends it with false, and Read() moves the file past old chunks, leaving _data
// untouched.
Bool BaseChannel::Write(HyperFile* hf) const {
  return hf && hf->WriteChunkStart(CHUNK_CHANNEL, 0) && hf->WriteChunkEnd();
}

Bool BaseChannel::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (!hf) return false;
  if (id == CHUNK_CHANNEL_OLD) {
    Vector v;
    Float f = 0.0;
    String s;
    Int32 i = 0;
    Bool b = false;
    Filename file;
    if (!hf->ReadVector(v) || !hf->ReadReal(f) || !hf->ReadString(s) || !hf->ReadReal(f) || !hf->ReadInt32(i) ||
        !hf->ReadInt32(i) || !hf->ReadVector(v) || !hf->ReadReal(f) || !hf->ReadReal(f))
      return false;
    // Fields follow each other without tags, so version and level must decide exactly which ones
    // are read, or later reads would start at the wrong place.
    if (!hf->IsBeforeVersion7500() && (!hf->ReadBool(b) || !hf->ReadBool(b))) return false;
    if (level > 0 && !hf->ReadFilename(file)) return false;
    hf->SkipToChunkEnd();
    return true;
  }
  if (id == CHUNK_CHANNEL_OLD_B || id == CHUNK_CHANNEL_OLD_C || id == CHUNK_CHANNEL_OLD_D) {
    hf->SkipToChunkEnd();
    return true;
  }
  return false;
}

}  // namespace scenedoc
