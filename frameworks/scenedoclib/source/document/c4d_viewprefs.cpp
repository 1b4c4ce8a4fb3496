// File form of a view's display preferences.
#include "c4d_viewprefs.h"

#include "c4d_hyperfile.h"

namespace scenedoc {

Bool BaseDrawPref::Write(HyperFile* hf) const {
  if (!hf) return false;
  // The order of these values is the file format, and Read takes them in the same order by level.
  // The literal false and 0 fill places that Read discards, so removing one would shift the values
  // after it. The chain stops at the first failure and leaves the chunk unfinished.
  const Bool ok =
      hf->WriteChunkStart(ID_BASEDRAWPREF_CHUNK, BASEDRAWPREF_CHUNK_LEVEL) && hf->WriteBool(b1) &&
      hf->WriteBool(b2) && hf->WriteBool(b3) && hf->WriteInt32(i1) && hf->WriteInt32(i2) &&
      hf->WriteBool(b4) && hf->WriteBool(b5) && hf->WriteBool(b6) && hf->WriteBool(b7) &&
      hf->WriteBool(b8) && hf->WriteBool(b9) && hf->WriteReal(r1) && hf->WriteReal(r2) &&
      hf->WriteReal(r3) && hf->WriteReal(r4) && hf->WriteFilename(file) && hf->WriteBool(false) &&
      hf->WriteVector(direction) && hf->WriteBool(b10) && hf->WriteInt32(0) && hf->WriteInt32(i3) &&
      hf->WriteInt32(i6) && hf->WriteBool(b11) && hf->WriteInt32(i4) && hf->WriteInt32(i5) &&
      hf->WriteReal(r5) && hf->WriteReal(r5) && hf->WriteReal(r5) && hf->WriteReal(r5) &&
      hf->WriteReal(r5) && hf->WriteReal(r5) && hf->WriteBool(b12) && hf->WriteReal(r6) &&
      hf->WriteReal(r7) && hf->WriteReal(r8) && hf->WriteReal(r9);
  if (!ok) return false;
  // A failure here stays in the file's error, which the chunk end then reports.
  hf->WriteBool(false);
  hf->WriteBool(b13);
  return hf->WriteChunkEnd();
}

Bool BaseDrawPref::Read(HyperFile* hf, Int32 id, Int32 level) {
  // False for another id lets BaseDraw::Read go on to the view's own chunk.
  if (!hf || id != ID_BASEDRAWPREF_CHUNK) return false;
  Bool ignoredBool = false;
  Int32 ignoredInt = 0;
  Float ignoredFloat = 0.0;
  // Levels are cumulative. A level 3 chunk, for example, sets b1 up to direction and leaves b10
  // and what follows at their current values.
  if (level >= 0) {
    hf->ReadBool(b1);
    hf->ReadBool(b2);
    hf->ReadBool(b3);
    hf->ReadInt32(i1);
    hf->ReadInt32(i2);
    hf->ReadBool(b4);
    hf->ReadBool(b5);
    hf->ReadBool(b6);
    hf->ReadBool(b7);
    hf->ReadBool(b8);
    hf->ReadBool(b9);
    hf->ReadReal(r1);
    hf->ReadReal(r2);
    hf->ReadReal(r3);
    hf->ReadReal(r4);
  }
  if (level >= 1) hf->ReadFilename(file);
  if (level >= 2) hf->ReadBool(ignoredBool);
  if (level >= 3) hf->ReadVector(direction);
  if (level >= 4) {
    // Stored values of this flag are not honoured; views always start with it on.
    hf->ReadBool(b10);
    b10 = true;
  }
  if (level >= 5) {
    // Write puts 0 in this place. The next two are i3 and i6, not i3 and i4; i4 and i5 come with
    // level 7.
    hf->ReadInt32(ignoredInt);
    hf->ReadInt32(i3);
    hf->ReadInt32(i6);
  }
  if (level >= 6) hf->ReadBool(b11);
  if (level >= 7) {
    hf->ReadInt32(i4);
    hf->ReadInt32(i5);
  }
  if (level >= 8) {
    // Six copies of one value; the second is the one taken.
    for (Int32 i = 0; i < 6; ++i) hf->ReadReal(i == 1 ? r5 : ignoredFloat);
  }
  if (level >= 9) hf->ReadBool(b12);
  if (level >= 10) {
    hf->ReadReal(r6);
    hf->ReadReal(r7);
    hf->ReadReal(r8);
    hf->ReadReal(r9);
  }
  if (level >= 11) hf->ReadBool(ignoredBool);
  if (level >= 12) hf->ReadBool(b13);
  // Values added by a level above 12 are passed over here, so the next chunk starts at the right
  // place.
  hf->SkipToChunkEnd();
  return true;
}

}  // namespace scenedoc
