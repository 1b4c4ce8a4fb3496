// Material and parameter records: the material descriptions of a scene file as handed to the
// material-file library. The library is built separately and reads these records through a raw
// pointer, so their layout is a binary interface and pinned below for the x86-64 builds.
#pragma once

#include <cstddef>

#include "scenedoc_types.h"

// Value kinds of a parameter; every other kind reads like an array of numbers.
enum : scenedoc::Int32 {
  PARAM_KIND_NONE = 0,
  PARAM_KIND_NUMBER = 1,
  PARAM_KIND_TEXT = 2,
  PARAM_KIND_NUMBERS = 3,
  PARAM_KIND_TEXTS = 4,
};

// One element of an array parameter.
struct MaterialParamItem {
  char text[256];           // kind 4
  scenedoc::Float64 number;  // every other array kind
};

// The macOS plug-in and library lay the records out with 8-byte integers (the platform's long);
// VEMRO_RECORDS_MACOS builds that form here, for the macOS form of the library.
#if defined(__APPLE__) || defined(VEMRO_RECORDS_MACOS)
#define VEMRO_RECORDS_WIDE 1
using RecordInt = scenedoc::Int64;
#else
using RecordInt = scenedoc::Int32;
#endif

struct MaterialParamRecord {
  char name[64];       // as read from the file
  char part[64];       // first name part, upper-cased ("C4D")
  char group[64];      // second part: a channel or a shader definition
  char parameter[64];  // third part
  char idName[64];     // part "_" group "_" parameter
  RecordInt number;    // fourth name part, 0 with three parts
  RecordInt valid;     // 1 when the name split succeeded
  RecordInt kind;
  RecordInt rows;
  RecordInt columns;
#if !defined(VEMRO_RECORDS_WIDE)
  scenedoc::Int32 padding;
#endif
  char text[256];              // kind 2
  scenedoc::Float64 value;     // kind 1
  MaterialParamItem* items;    // array kinds, else null
};

struct MaterialRecord {
  scenedoc::Int32 headerValue;  // the scene file's header value, passed through
  char name[2048];              // name of the shader with the same index, UTF-8
  RecordInt validParamCount;
  RecordInt paramCount;
#if !defined(VEMRO_RECORDS_WIDE)
  scenedoc::Int32 padding;
#endif
  MaterialParamRecord* params;  // paramCount records, null when there are none
};

// Items an array parameter holds: rows x columns, or rows when there are no columns.
inline scenedoc::Int64 ParamItemCount(scenedoc::Int32 rows, scenedoc::Int32 columns) {
  return columns > 0 ? static_cast<scenedoc::Int64>(rows) * columns : rows;
}

#if defined(VEMRO_RECORDS_WIDE) && (defined(__x86_64__) || defined(__aarch64__))
static_assert(sizeof(MaterialParamItem) == 264, "MaterialParamItem layout");
static_assert(sizeof(MaterialParamRecord) == 632, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, number) == 320, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, kind) == 336, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, text) == 360, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, value) == 616, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, items) == 624, "MaterialParamRecord layout");
static_assert(sizeof(MaterialRecord) == 2080, "MaterialRecord layout");
static_assert(offsetof(MaterialRecord, name) == 4, "MaterialRecord layout");
static_assert(offsetof(MaterialRecord, validParamCount) == 2056, "MaterialRecord layout");
static_assert(offsetof(MaterialRecord, paramCount) == 2064, "MaterialRecord layout");
static_assert(offsetof(MaterialRecord, params) == 2072, "MaterialRecord layout");
#elif defined(__x86_64__) || defined(_M_X64)
static_assert(sizeof(MaterialParamItem) == 264, "MaterialParamItem layout");
static_assert(offsetof(MaterialParamItem, text) == 0, "MaterialParamItem layout");
static_assert(offsetof(MaterialParamItem, number) == 256, "MaterialParamItem layout");

static_assert(sizeof(MaterialParamRecord) == 616, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, name) == 0, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, part) == 64, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, group) == 128, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, parameter) == 192, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, idName) == 256, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, number) == 320, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, valid) == 324, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, kind) == 328, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, rows) == 332, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, columns) == 336, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, padding) == 340, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, text) == 344, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, value) == 600, "MaterialParamRecord layout");
static_assert(offsetof(MaterialParamRecord, items) == 608, "MaterialParamRecord layout");

static_assert(sizeof(MaterialRecord) == 2072, "MaterialRecord layout");
static_assert(offsetof(MaterialRecord, headerValue) == 0, "MaterialRecord layout");
static_assert(offsetof(MaterialRecord, name) == 4, "MaterialRecord layout");
static_assert(offsetof(MaterialRecord, validParamCount) == 2052, "MaterialRecord layout");
static_assert(offsetof(MaterialRecord, paramCount) == 2056, "MaterialRecord layout");
static_assert(offsetof(MaterialRecord, padding) == 2060, "MaterialRecord layout");
static_assert(offsetof(MaterialRecord, params) == 2064, "MaterialRecord layout");
#endif
