// The closed table of custom data types. A row whose handlers are not yet part of the build has
// a null handler getter; values of such a type read from a file stay raw bytes.
#include "c4d_customdatatype.h"

#include "c4d_colorprofile.h"
#include "c4d_containerdata.h"
#include "c4d_customdatatype_datetime.h"
#include "c4d_nodelinklist.h"
#include "c4d_elementgroup.h"
#include "c4d_entrylist.h"
#include "c4d_entrytree.h"
#include "c4d_fieldlist.h"
#include "c4d_gradient.h"
#include "c4d_splinedata.h"
#include "c4d_splineshape.h"
#include "c4d_layershader.h"
#include "c4d_lightelements.h"
#include "c4d_previewdata.h"
#include "c4d_rangedata.h"
#include "c4d_reflayer_datatype.h"
#include "c4d_skyobjects.h"
#include "c4d_unitscale.h"
#include "c4d_valuearray.h"

namespace scenedoc {

namespace {

// Sorted by id (searched by bisection).
const CustomDataTypeInfo kTypeTable[] = {
    {CUSTOMDATATYPE_GRADIENT, 1, &GradientDataTypeClass::GetHandlers},
    {CUSTOMDATATYPE_LIGHTELEMENTS, 0, &LightElementsDataTypeClass::GetHandlers},
    {CUSTOMDATATYPE_SPLINE, 9, &SplineDataTypeClass::GetHandlers},
    {CUSTOMDATATYPE_NODELINKLIST, 2, &HandlersOf<NodeLinkListDataTypeClass>},
    {CUSTOMDATATYPE_INTPAIRFLAG, 0, &HandlersOf<IntPairFlagDataTypeClass>},
    {CUSTOMDATATYPE_CONTAINER, 0, &HandlersOf<ContainerDataTypeClass>},
    {CUSTOMDATATYPE_DATETIME, 0, &DateTimeDataTypeClass::GetHandlers},
    {CUSTOMDATATYPE_BLEND, 2, &BlendDataTypeClass::GetHandlers},
    {CUSTOMDATATYPE_PREVIEW, 7, &PreviewDataTypeClass::GetHandlers},
    {CUSTOMDATATYPE_ENTRYLIST, 0, &HandlersOf<EntryListDataTypeClass>},
    {CUSTOMDATATYPE_SELECTIONENTRYLIST, 1, &HandlersOf<SelectionEntryListDataTypeClass>},
    {CUSTOMDATATYPE_ELEMENTGROUP, 3, &HandlersOf<ElementGroupDataTypeClass>},
    {CUSTOMDATATYPE_ENTRYTREE, 0, &HandlersOf<EntryTreeDataTypeClass>},
    {CUSTOMDATATYPE_SEGMENTEDSPLINESHAPE, 0, &HandlersOf<SegmentedSplineShapeDataTypeClass>},
    {CUSTOMDATATYPE_XRLAYERS, 10, &XRLayersDataTypeClass::GetHandlers},
    {CUSTOMDATATYPE_SPLINESHAPE, 0, &HandlersOf<SplineShapeDataTypeClass>},
    {CUSTOMDATATYPE_DOUBLEARRAY, 0, &DoubleArrayDataTypeClass::GetHandlers},
    {CUSTOMDATATYPE_COLORPROFILE, 2, &HandlersOf<ColorProfileDataTypeClass>},
    {CUSTOMDATATYPE_UNITSCALE, 0, &UnitScaleDataTypeClass::GetHandlers},
    {CUSTOMDATATYPE_RANGE, 3, &HandlersOf<RangeDataTypeClass>},
    {CUSTOMDATATYPE_FIELDLIST, 5, &HandlersOf<FieldListDataTypeClass>},
    {CUSTOMDATATYPE_SKYOBJECTS, 0, &HandlersOf<SkyObjectsDataTypeClass>},
};

// Derived from the table, so adding a row needs no change here; the bisection and the index check
// both follow it.
constexpr Int32 kTableCount = Int32(sizeof(kTypeTable) / sizeof(kTypeTable[0]));

// Sorted as well.
const Int32 kKeptInOldFiles[] = {1000486,   1001053,   1009372,   1009617,   1011188,   1011190,
                                 1019870,   1019918,   1020497,   180000106, 200000027, 200000044,
                                 200000157, 200000266, 465001521, 465001527};

}  // namespace

// The bisection depends on the rows being sorted by id: a row out of order can be missed although
// it is in the table. The pointer refers to the static table, so callers must not free it.
const CustomDataTypeInfo* FindCustomDataTypeInfo(Int32 typeId) {
  Int32 lo = 0, hi = kTableCount - 1;
  while (lo <= hi) {
    // With 22 rows the first probe is row 10, since 0 + 21 / 2 = 10. The entry tree at row 12 is
    // found by probing rows 10, 16, 13, 11 and 12; no search takes more than five probes.
    const Int32 mid = lo + (hi - lo) / 2;
    if (kTypeTable[mid].typeId == typeId) return &kTypeTable[mid];
    if (kTypeTable[mid].typeId < typeId)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return nullptr;
}

const CustomDataTypeHandlers* FindCustomDataTypeHandlers(Int32 typeId) {
  const CustomDataTypeInfo* info = FindCustomDataTypeInfo(typeId);
  // An unknown id and a known row without a handler getter both end in null here. A caller that
  // has to tell them apart needs FindCustomDataTypeInfo, which still returns the row in the second
  // case.
  if (!info || !info->handlers) return nullptr;
  // The address of the getter's result is passed on, so a getter placed in the table must return a
  // reference to something that outlives the call.
  return &info->handlers();
}

Int32 GetCustomDataTypeCount() { return kTableCount; }

// The index is a row position from 0 to 21, not a type id. Together with GetCustomDataTypeCount it
// lets a caller walk the table in id order; a position outside it gives null.
const CustomDataTypeInfo* GetCustomDataTypeInfo(Int32 index) {
  return (index >= 0 && index < kTableCount) ? &kTypeTable[index] : nullptr;
}

Bool CustomDataKeepsBytesInOldFiles(Int32 typeId) {
  // A plain scan of 16 ids, so unlike the type table this list would still work if it were out of
  // order. The ids are compared on their own, and no row in the type table is needed for a match.
  for (Int32 id : kKeptInOldFiles)
    if (id == typeId) return true;
  return false;
}

}  // namespace scenedoc
