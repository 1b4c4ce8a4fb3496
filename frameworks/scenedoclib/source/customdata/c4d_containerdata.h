// Two small custom data types: a whole container as one value (1009372) and a pair of Int32 with
// a flag (1009369) that object parameters use.
#pragma once

#include "c4d_basecontainer.h"
#include "c4d_customdatatype.h"
#include "scenedoc_types.h"

namespace scenedoc {

class GeData;
class HyperFile;
class LinkTranslation;

class ContainerData : public CustomDataType {
 public:
  BaseContainer container;  // id -1
};

class ContainerDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_CONTAINER;

  static void* AllocData();
  static void FreeData(void* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  // 0 when either is null or the containers are equal.
  static Int32 CompareData(const void* a, const void* b);
  // The container; true whatever the file says (its error tells).
  static Bool WriteData(const void* data, HyperFile* hf);
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

};

class IntPairFlagData : public CustomDataType {
 public:
  // Part 0: first, 1: second, 2: flag (non-zero). The value must be an Int32; false otherwise and
  // for other parts.
  Bool SetComponent(Int32 part, const GeData& value);

  Int32 first = 0;
  Int32 second = 0;
  Bool flag = false;
};

class IntPairFlagDataTypeClass {
 public:
  static constexpr Int32 TYPE_ID = CUSTOMDATATYPE_INTPAIRFLAG;

  static void* AllocData();
  static void FreeData(void* data);
  // Sets every field to 0.
  static void InitData(IntPairFlagData* data);
  static Bool CopyData(const void* source, void* destination, LinkTranslation* translation);
  static Int32 CompareData(const void* a, const void* b);
  // Int32 second, Int32 first, Bool flag.
  static Bool WriteData(const void* data, HyperFile* hf);
  static Bool ReadData(void* data, HyperFile* hf, Int32 level);

};

}  // namespace scenedoc
