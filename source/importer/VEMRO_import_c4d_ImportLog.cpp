/*
 * Prints the phase times of an import as a framed list, turning milliseconds into seconds on the
 * way.
 */
#include "VEMRO_import_c4d_ImportLog.h"

#include <cmath>
#include <cstdio>

#include "VEMRO_import_c4d_Ids.h"
#include "tolvek_Console.h"

host::String FormatSeconds(host::Float64 seconds) {
  // NaN and infinity are shown as 0.000 instead of as words; a finite 1.2345678 is cut to three
  // decimals by rounding, giving 1.235.
  if (!std::isfinite(seconds)) seconds = 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return host::String(text);
}

void PrintTimingLog(const cImportTimes& t) {
  struct Line {
    const char* label;
    host::Int32 millis;
  };
  // The lines are not meant to be added up: the run stores the matrix time inside the prepare time
  // as well, so 200 ms for matrices and 50 ms more print as 0.200 and 0.250.
  const Line lines[] = {
      {"File Load Time:         ", t.fileLoad},      {"Prepare File Time:      ", t.prepareFile},
      {"Matrix Create Time:     ", t.matrixCreate},  {"Polygons Create Time:   ", t.polygonsCreate},
      {"Objects Create Time:    ", t.objectsCreate}, {"Lights Create Time:     ", t.lightsCreate},
      {"Cameras Create Time:    ", t.camerasCreate}, {"Hierarchy Clean Time:   ", t.hierarchyClean},
      {"Optimizing Time:        ", t.optimizing},    {"Sort Time:              ", t.sort},
      {"Refresh Time:           ", t.refresh},       {"Total Run Time:         ", t.totalRun},
  };
  ConsolePrint("%s", vemro::FRAME_LINE);
  for (const Line& line : lines)
    ConsolePrintString(host::String(line.label) + FormatSeconds(line.millis * 0.001) +
                       host::String(" seconds"));
  ConsolePrint("%s", vemro::FRAME_LINE);
}
