// The timing log an import run prints at its end.
#pragma once

#include "host_types.h"

// Phase times of one run in milliseconds of the host timer.
struct cImportTimes {
  host::Int32 fileLoad = 0;
  host::Int32 prepareFile = 0;
  host::Int32 matrixCreate = 0;
  host::Int32 polygonsCreate = 0;
  host::Int32 objectsCreate = 0;
  host::Int32 lightsCreate = 0;
  host::Int32 camerasCreate = 0;
  host::Int32 hierarchyClean = 0;
  host::Int32 optimizing = 0;
  host::Int32 sort = 0;
  host::Int32 refresh = 0;
  host::Int32 totalRun = 0;
};

// Seconds with three decimals, no exponent.
host::String FormatSeconds(host::Float64 seconds);
// The framed log: twelve lines "<label><seconds> seconds".
void PrintTimingLog(const cImportTimes& times);
