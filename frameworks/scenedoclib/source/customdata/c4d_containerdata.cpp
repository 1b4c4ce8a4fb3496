// Handler sets of the container value (level 0) and the integer pair with flag (level 0).
#include "c4d_containerdata.h"

#include "c4d_gedata.h"
#include "c4d_hyperfile.h"
#include "c4d_memory.h"

namespace scenedoc {

// --- Container value

void* ContainerDataTypeClass::AllocData() { return NewObj<ContainerData>(); }

void ContainerDataTypeClass::FreeData(void* data) {
  ContainerData* p = static_cast<ContainerData*>(data);
  DeleteObj(p);
}

// Copying a value onto itself succeeds without touching the container.
Bool ContainerDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation*) {
  const ContainerData* s = static_cast<const ContainerData*>(source);
  ContainerData* d = static_cast<ContainerData*>(destination);
  if (!s || !d) return false;
  if (s != d) d->container = s->container;
  return true;
}

// Tells equal from different only; 1 gives no order between the containers.
Int32 ContainerDataTypeClass::CompareData(const void* pa, const void* pb) {
  const ContainerData* a = static_cast<const ContainerData*>(pa);
  const ContainerData* b = static_cast<const ContainerData*>(pb);
  if (!a || !b) return 0;
  return a->container == b->container ? 0 : 1;
}

Bool ContainerDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const ContainerData* p = static_cast<const ContainerData*>(data);
  if (!p || !hf) return false;
  hf->WriteContainer(p->container);
  return true;
}

// The level is ignored, and the result is true even if reading the container fails, so callers
// must look at the file's error.
Bool ContainerDataTypeClass::ReadData(void* data, HyperFile* hf, Int32) {
  ContainerData* p = static_cast<ContainerData*>(data);
  if (!p || !hf) return false;
  hf->ReadContainer(p->container, true);
  return true;
}


// --- Integer pair with flag

Bool IntPairFlagData::SetComponent(Int32 part, const GeData& value) {
  // Everything is checked before a field is touched, so a refused value leaves the pair as it was.
  // Part 2 turns any non-zero number into true: 5 and -5 both set the flag.
  if (value.GetType() != GeDataType::Int32 || part < 0 || part > 2) return false;
  const Int32 v = value.GetInt32();
  if (part == 0)
    first = v;
  else if (part == 1)
    second = v;
  else
    flag = v != 0;
  return true;
}

void* IntPairFlagDataTypeClass::AllocData() {
  IntPairFlagData* p = NewObj<IntPairFlagData>();
  // InitData accepts null, so a failed allocation passes through and null is returned.
  InitData(p);
  return p;
}

void IntPairFlagDataTypeClass::FreeData(void* data) {
  IntPairFlagData* p = static_cast<IntPairFlagData*>(data);
  DeleteObj(p);
}

void IntPairFlagDataTypeClass::InitData(IntPairFlagData* data) {
  if (!data) return;
  data->first = 0;
  data->second = 0;
  data->flag = false;
}

// Needs no test for source and destination being the same, as assigning plain fields to themselves
// changes nothing.
Bool IntPairFlagDataTypeClass::CopyData(const void* source, void* destination, LinkTranslation*) {
  const IntPairFlagData* s = static_cast<const IntPairFlagData*>(source);
  IntPairFlagData* d = static_cast<IntPairFlagData*>(destination);
  if (!s || !d) return false;
  d->first = s->first;
  d->second = s->second;
  d->flag = s->flag;
  return true;
}

// A null on either side counts as different, even when both are null; the container value above
// returns 0 there. The result 1 gives no order.
Int32 IntPairFlagDataTypeClass::CompareData(const void* pa, const void* pb) {
  const IntPairFlagData* a = static_cast<const IntPairFlagData*>(pa);
  const IntPairFlagData* b = static_cast<const IntPairFlagData*>(pb);
  if (!a || !b) return 1;
  return a->first == b->first && a->second == b->second && a->flag == b->flag ? 0 : 1;
}

Bool IntPairFlagDataTypeClass::WriteData(const void* data, HyperFile* hf) {
  const IntPairFlagData* p = static_cast<const IntPairFlagData*>(data);
  if (!p || !hf) return false;
  // The second number goes first: a pair of 3 and 7 is written as 7, 3 and then the flag. Writing
  // stops at the first failure.
  return hf->WriteInt32(p->second) && hf->WriteInt32(p->first) && hf->WriteBool(p->flag);
}

Bool IntPairFlagDataTypeClass::ReadData(void* data, HyperFile* hf, Int32) {
  IntPairFlagData* p = static_cast<IntPairFlagData*>(data);
  if (!p || !hf) return false;
  // Must keep the order of WriteData, or the two numbers come back swapped. A failure midway
  // leaves the fields already read changed and the rest as they were.
  return hf->ReadInt32(p->second) && hf->ReadInt32(p->first) && hf->ReadBool(p->flag);
}


}  // namespace scenedoc
