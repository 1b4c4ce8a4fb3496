// The offset lists of a reflectance layer's settings.
#include "c4d_reflayer_settings.h"

namespace scenedoc {

namespace {

// Ranges of the copy list, inclusive, in processing order.
struct OffsetRange {
  Int32 first;
  Int32 last;
};

// Not sorted: 111 comes before 99 to 110, 157 before 149 to 156, and 185 before 180 to 183.
// Callers receive the offsets in this order, so sorting the ranges would change it.
constexpr OffsetRange kCopyRanges[] = {
    {16, 20},   {32, 37},   {40, 45},   {48, 59},   {65, 69},   {81, 85},   {97, 97},
    {98, 98},   {111, 111}, {99, 110},  {112, 115}, {120, 123}, {128, 131}, {136, 139},
    {145, 148}, {157, 157}, {149, 156}, {177, 177}, {178, 178}, {179, 179}, {185, 185},
    {180, 183}, {193, 198}, {208, 211}, {216, 219}, {224, 228}, {232, 239}, {241, 244},
};

// Both ends belong to a range, hence the + 1: {16, 20} counts 5. The result sizes the array below,
// so it has to be a compile-time constant.
constexpr Int32 CountOffsets() {
  Int32 n = 0;
  for (const OffsetRange& r : kCopyRanges) n += r.last - r.first + 1;
  return n;
}

constexpr Int32 kCopyCount = CountOffsets();

struct LayerListCopy {
  Int32 offsets[kCopyCount];
  constexpr LayerListCopy() : offsets() {
    Int32 n = 0;
    for (const OffsetRange& r : kCopyRanges)
      for (Int32 o = r.first; o <= r.last; ++o) offsets[n++] = o;
  }
};

constexpr LayerListCopy kCopyList;

constexpr Int32 kLinkOffsets[] = {40,  41,  42,  43,  58,  59,  44,  45,  67,  83,  153,
                                  154, 155, 156, 108, 109, 110, 120, 121, 122, 123, 136,
                                  137, 138, 139, 216, 217, 218, 219, 236, 237, 238, 239};

}  // namespace

// The pointer refers to static data, so the caller must not free it, and it stays valid for the
// whole run.
const Int32* GetReflectionLayerCopyOffsets(Int32& count) {
  count = kCopyCount;
  return kCopyList.offsets;
}

const Int32* GetReflectionLayerLinkOffsets(Int32& count) {
  count = Int32(sizeof(kLinkOffsets) / sizeof(kLinkOffsets[0]));
  return kLinkOffsets;
}

}  // namespace scenedoc
