// The compositing tag's data chunk of old files, converted into container entries. Values are
// read without checking each one: a failure stays in the file's error state and the remaining
// entries keep their defaults.
#include "c4d_compositingtag.h"
#include "c4d_hyperfile.h"

namespace scenedoc {

namespace {

void ReadBoolInto(HyperFile* hf, BaseContainer* data, Int32 id) {
  Bool v = false;
  hf->ReadBool(v);
  data->SetBool(id, v);
}

// Six pairs of a Bool and an Int32.
void ReadFlagPairs(HyperFile* hf, BaseContainer* data, Int32 boolBase, Int32 intBase) {
  for (Int32 k = 0; k < 6; ++k) {
    Bool b = false;
    Int32 i = 0;
    hf->ReadBool(b);
    hf->ReadInt32(i);
    data->SetInt32(intBase + k, i);
    data->SetBool(boolBase + k, b);
  }
}

}  // namespace

Bool CompositingTag::Read(HyperFile* hf, Int32 id, Int32 level) {
  if (BaseTag::Read(hf, id, level)) return true;
  if (id != TAG_COMPOSITING) return false;
  if (level >= 0) {
    BaseContainer* data = GetDataInstance();
    for (Int32 i = 0; i < 5; ++i) ReadBoolInto(hf, data, 1000 + i);
    if (level >= 1) {
      Bool x = false;
      Int32 i = 0;
      Int32 j = 0;
      hf->ReadBool(x);
      hf->ReadInt32(i);
      hf->ReadInt32(j);
      data->SetInt32(1006, i);
      data->SetInt32(1007, j);
      data->SetBool(1005, x);
    }
    if (level >= 2) {
      Bool ignoredBool = false;
      Float ignoredReal = 0.0;
      hf->ReadBool(ignoredBool);
      hf->ReadReal(ignoredReal);
    }
    if (level >= 3) {
      Float r = 0.0;
      hf->ReadReal(r);
      data->SetFloat(1016, r);
      ReadFlagPairs(hf, data, 1010, 1110);
    }
    if (level >= 4) ReadBoolInto(hf, data, 1017);
    if (level >= 5) ReadFlagPairs(hf, data, 1136, 1120);
  }
  hf->SkipToChunkEnd();
  return true;
}

}  // namespace scenedoc
