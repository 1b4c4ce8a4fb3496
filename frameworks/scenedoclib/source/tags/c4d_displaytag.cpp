// Display tags: defaults and the conversion of the display chunk of old files.
#include "c4d_basetime.h"
#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"
#include "c4d_parameterpath.h"
#include "c4d_selectiontag.h"

namespace scenedoc {

namespace {

constexpr Int32 kLegacyDisplayChunk = 110009;

struct LegacyMode {
  Int32 a;
  Int32 b;
};

// Indexed by the old mode number. Row 0 doubles as the fallback for numbers outside 1 to 10. Mode
// 4, for example, gives {2, 2}.
const LegacyMode kLegacyModes[11] = {{0, 0}, {2, 0}, {6, 0}, {6, 1}, {2, 2}, {6, 2},
                                     {6, 3}, {1, 0}, {1, 1}, {3, 0}, {3, 1}};

}  // namespace

DisplayTag::DisplayTag() : BaseTag(TAG_DISPLAY, -1) {
  BaseContainer* data = GetDataInstance();
  data->SetBool(1015, true);
  data->SetBool(10000, false);
  data->SetTime(10001, BaseTime::FromSeconds(0.0));
  data->SetTime(10002, BaseTime::FromFraction(3.0, 1.0));
  data->SetInt32(10003, 12);
  data->SetInt32(10004, 12);
  data->SetInt32(10005, 3);
  data->SetInt32(10006, 40);
  data->SetInt32(10007, 40);
  data->SetString(10009, String());
  // The colour channels are written as 8-bit values over 255, so 142 becomes about 0.557.
  data->SetVector(20000, Vector(142.0 / 255.0, 173.0 / 255.0, 203.0 / 255.0));
  data->SetVector(20001, Vector(255.0 / 255.0, 170.0 / 255.0, 24.0 / 255.0));
  data->SetVector(20002, Vector(85.0 / 255.0, 223.0 / 255.0, 143.0 / 255.0));
  data->SetVector(20003, Vector(229.0 / 255.0, 91.0 / 255.0, 91.0 / 255.0));
  data->SetVector(20004, Vector(169.0 / 255.0, 153.0 / 255.0, 255.0 / 255.0));
  data->SetInt32(30000, 1);
  data->SetBool(30002, false);
  data->SetBool(30006, false);
  data->SetFloat(10010, 1.0);
  data->SetInt32(10011, 5);
  data->SetBool(30007, false);
  data->SetBool(30008, false);
  data->SetInt32(30009, 2);
  data->SetBool(30010, false);
  data->SetInt32(1000, 0);
  data->SetBool(1001, true);
  data->SetBool(1002, true);
  data->SetFloat(1004, 1.0);
  data->SetFloat(1006, 1.0);
  for (Int32 id : {1007, 1008, 1009, 1010, 1012}) data->SetBool(id, false);
  data->SetInt32(1013, 0);
  data->SetBool(1014, false);
  data->SetBool(1015, true);
}

DisplayTag* DisplayTag::Alloc() { return NewObj<DisplayTag>(); }

// Splits one old mode number into two parameters of the given tag; a null tag is ignored. With ids
// 1000 and 1013, mode 8 sets 1000 to 1 and 1013 to 1, while mode 11 sets both to 0.
void DisplayTag::ConvertLegacyMode(Int32 mode, Int32 idA, Int32 idB, BaseTag* tag) {
  if (!tag) return;
  const LegacyMode m = mode >= 1 && mode <= 10 ? kLegacyModes[mode] : kLegacyModes[0];
  tag->SetParameter(ParameterPath(idA), GeData(m.a), 0);
  tag->SetParameter(ParameterPath(idB), GeData(m.b), 0);
}

// Fields are read strictly in file order, and levels add up: a level 2 chunk also holds the level
// 1 fields. Values without a use are still read, because skipping one would shift everything after
// it.
Bool DisplayTag::ReadLegacyChunk(HyperFile* hf, Int32 level) {
  BaseContainer* data = GetDataInstance();
  Int32 mode = 0;
  hf->ReadInt32(mode);
  // The mode is consumed for every version but converted only below 8892; otherwise 1000 and 1013
  // keep their current values.
  if (hf->GetFileVersion() < 8892) ConvertLegacyMode(mode, 1000, 1013, this);
  Bool b[3] = {};
  for (Bool& v : b) hf->ReadBool(v);
  // Only the third of these flags is kept; the first two just advance the read position.
  data->SetBool(1001, b[2]);
  Bool v = false;
  hf->ReadBool(v);
  data->SetBool(1002, v);
  if (level >= 1) {
    Float r = 0.0;
    hf->ReadBool(v);
    data->SetBool(1010, v);
    hf->ReadReal(r);
    data->SetFloat(1004, r);
  }
  if (level >= 2) {
    for (Int32 id : {1007, 1008, 1009}) {
      hf->ReadBool(v);
      data->SetBool(id, v);
    }
    // The first of these two flags is dropped: the second read overwrites it before 1012 is
    // stored.
    hf->ReadBool(v);
    hf->ReadBool(v);
    data->SetBool(1012, v);
    Float r = 0.0;
    hf->ReadReal(r);
    data->SetFloat(1006, r);
    Vector ignored;
    hf->ReadVector(ignored);
  } else {
    // Chunks below level 2 do not hold these three flags. They are switched on here, whereas the
    // constructor leaves them off.
    for (Int32 id : {1007, 1008, 1009}) data->SetBool(id, true);
  }
  if (level >= 3) {
    hf->ReadBool(v);
    data->SetBool(1014, v);
    hf->ReadBool(v);
    data->SetBool(1015, v);
  }
  return true;
}

// The base class gets the first try at the chunk. What it declines is either the old display
// chunk, accepted only from files before version 11611, or the tag's own chunk; other ids return
// false.
Bool DisplayTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseTag::Read(hf, id, level)) return true;
  if (id == kLegacyDisplayChunk && hf->GetFileVersion() < 11611) {
    // A negative level converts nothing, yet the chunk is still skipped and counts as read.
    if (level >= 0) ReadLegacyChunk(hf, level);
    hf->SkipToChunkEnd();
    return true;
  }
  if (id != TAG_DISPLAY) return false;
  // The kind's own chunk holds nothing but perhaps one nested chunk.
  Int32 tag = 0;
  if (!hf->ReadTag(tag)) return false;
  // An empty chunk ends right here.
  if (tag == HyperFileTag::ChunkEnd) return hf->ReadChunkEnd();
  if (tag != HyperFileTag::ChunkStart) return hf->Fail(HYPERFILE_ERROR_FORMAT);
  Int32 nestedId = 0;
  Int32 nestedLevel = 0;
  // This skip leaves the nested chunk; the next one leaves the tag's own chunk, so the reader ends
  // up behind both.
  if (!hf->ReadChunkHeader(nestedId, nestedLevel) || !hf->SkipToChunkEnd()) return false;
  hf->SkipToChunkEnd();
  return true;
}

}  // namespace scenedoc
