// BaseDrawPref: the display preferences a view keeps beside its container. The view copies its
// parameters into these members when it reports them and saves them as chunk 110008; members
// marked "not saved" live only while the document is open.
#pragma once

#include "c4d_filename.h"
#include "c4d_vector.h"
#include "scenedoc_types.h"

namespace scenedoc {

class HyperFile;

enum : Int32 {
  ID_BASEDRAWPREF_CHUNK = 110008,
  BASEDRAWPREF_CHUNK_LEVEL = 12,
};

class BaseDrawPref {
 public:
  BaseDrawPref() = default;
  virtual ~BaseDrawPref() = default;
  BaseDrawPref(const BaseDrawPref&) = default;
  BaseDrawPref& operator=(const BaseDrawPref&) = default;

  // Chunk 110008 with its chunk end; false at the first failing value.
  virtual Bool Write(HyperFile* hf) const;
  // Only chunk 110008 (false for any other id); reads what the level holds and skips the rest.
  // Single values that fail to read keep their previous value.
  virtual Bool Read(HyperFile* hf, Int32 id, Int32 level);

  // Declaration order and defaults are those of a newly built view; the view parameter that
  // reads a member back is given where there is one.
  Bool b1 = false;  // 1000, negated
  Bool b2 = true;   // 1001, negated
  Bool b3 = true;   // 1002
  Bool unsaved4 = false;
  Int32 i1 = 0;
  Int32 i2 = 0;
  Bool b4 = true;      // 1005
  Bool b5 = true;      // 1006
  Bool b6 = true;      // 1007
  Bool b7 = true;      // 1008
  Bool b8 = true;      // 1009
  Bool b9 = false;     // 1010
  Filename file;       // 1011
  Float64 r1 = 0.0;    // 1012
  Float64 r2 = 0.0;    // 1013
  Float64 r3 = 800.0;  // 1014
  Float64 r4 = 600.0;  // 1015
  Bool unsaved18 = false;
  // Unit length: (-sin 15 deg, 0, -cos 15 deg) as rounded when it was first stored.
  Vector direction{-0.258819, 0.0, -0.9659258};  // 1016
  Bool b10 = true;
  Int32 unsaved21 = 0;
  Bool unsaved22 = true;  // 1030
  Bool unsaved23 = true;  // 1063
  Int32 i3 = 3;           // 1033
  Int32 i4 = 5;           // 1100
  Int32 i5 = 2;           // 1101
  Int32 i6 = 0;
  Int32 unsaved28 = 0;
  Bool unsaved29 = false;
  Bool unsaved30 = false;  // 1022
  Bool unsaved31 = true;
  Bool unsaved32 = true;
  Bool unsaved33 = false;
  Bool unsaved34 = false;
  Bool b11 = false;  // 1069
  Bool unsaved36 = false;
  Float64 r5 = 2.0;  // 1105; stored six times in the chunk
  Int32 unsaved38 = 0;
  Bool unsaved39 = false;
  Bool unsaved40 = false;
  Bool unsaved41 = false;
  Bool unsaved42 = false;
  Bool unsaved43 = false;
  Bool b12 = false;  // 1081
  Float64 r6 = 0.01;
  Float64 r7 = 0.0;
  Float64 r8 = 0.25;
  Float64 r9 = 0.5;
  Bool b13 = true;         // 1106
  Bool unsaved50 = false;  // 1107
};

}  // namespace scenedoc
