// Custom data types: values of type ids 1000000 and above whose payload object is managed by one
// handler set per type. The set of types is closed: the table below lists every id the library
// knows together with the version level its values are written with. A type of the table whose
// handlers are not part of this build is treated like a foreign type: values of it read from a
// file are carried as raw bytes and written back unchanged.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;
class LinkTranslation;

// Base of payload classes that want a common base; handlers work on untyped payload pointers.
class CustomDataType {};

template <typename X>
class iCustomDataType : public CustomDataType {};

// The handler set of one custom data type. Payloads are passed untyped; each handler casts to
// its own payload class.
struct CustomDataTypeHandlers {
  Int32 typeId;
  // A payload with the type's defaults; null when memory runs out.
  void* (*AllocData)();
  // Releases everything the payload owns and the payload itself; null does nothing.
  void (*FreeData)(void* data);
  // Replaces the destination's content by a deep copy of the source; false when either is null
  // or memory runs out.
  Bool (*CopyData)(const void* source, void* destination, LinkTranslation* translation);
  // 0 when equal.
  Int32 (*CompareData)(const void* a, const void* b);
  // The payload's values only, no chunk of its own. Null while the type cannot be written.
  Bool (*WriteData)(const void* data, HyperFile* hf);
  // Fills a fresh payload from what WriteData wrote; level is the chunk's version level. Null
  // while the type cannot be read (its values are then kept as raw bytes).
  Bool (*ReadData)(void* data, HyperFile* hf, Int32 level);
};

// The handler set of a handler class that names TYPE_ID and the six handlers as static members.
template <typename C>
const CustomDataTypeHandlers& HandlersOf() {
  static const CustomDataTypeHandlers handlers{C::TYPE_ID,      &C::AllocData, &C::FreeData, &C::CopyData,
                                               &C::CompareData, &C::WriteData, &C::ReadData};
  return handlers;
}

// Custom type ids of the library.
enum : Int32 {
  CUSTOMDATATYPE_FIRST = 1000000,
  CUSTOMDATATYPE_GRADIENT = 1000481,
  CUSTOMDATATYPE_LIGHTELEMENTS = 1000997,
  CUSTOMDATATYPE_SPLINE = 1009060,
  CUSTOMDATATYPE_NODELINKLIST = 1009290,
  CUSTOMDATATYPE_INTPAIRFLAG = 1009369,
  CUSTOMDATATYPE_CONTAINER = 1009372,
  CUSTOMDATATYPE_DATETIME = 1009398,
  CUSTOMDATATYPE_BLEND = 1011131,
  CUSTOMDATATYPE_PREVIEW = 1011153,
  CUSTOMDATATYPE_ENTRYLIST = 1018397,
  CUSTOMDATATYPE_SELECTIONENTRYLIST = 1019655,
  CUSTOMDATATYPE_ELEMENTGROUP = 1019660,
  CUSTOMDATATYPE_ENTRYTREE = 1024869,
  CUSTOMDATATYPE_SEGMENTEDSPLINESHAPE = 1029123,
  CUSTOMDATATYPE_XRLAYERS = 1031184,
  CUSTOMDATATYPE_SPLINESHAPE = 100004811,
  CUSTOMDATATYPE_DOUBLEARRAY = 180000104,
  CUSTOMDATATYPE_COLORPROFILE = 200000266,
  CUSTOMDATATYPE_UNITSCALE = 200000275,
  CUSTOMDATATYPE_RANGE = 431000178,
  CUSTOMDATATYPE_FIELDLIST = 440000246,
  CUSTOMDATATYPE_SKYOBJECTS = 450000019,
};

// One row of the table of custom types.
struct CustomDataTypeInfo {
  Int32 typeId;
  Int32 level;                                       // version level written into the value's chunk
  const CustomDataTypeHandlers& (*handlers)();       // null while the type is not built
};

// The table row of the id, null for an id outside the table.
const CustomDataTypeInfo* FindCustomDataTypeInfo(Int32 typeId);
// The handler set of a type in the table whose handlers are built; null otherwise.
const CustomDataTypeHandlers* FindCustomDataTypeHandlers(Int32 typeId);
// Number of rows and row i (for iterating the table).
Int32 GetCustomDataTypeCount();
const CustomDataTypeInfo* GetCustomDataTypeInfo(Int32 index);

// Foreign ids whose raw bytes are kept when read from a file older than version 11600; every
// other foreign id read from such a file keeps its id but loses its bytes.
Bool CustomDataKeepsBytesInOldFiles(Int32 typeId);

}  // namespace scenedoc
