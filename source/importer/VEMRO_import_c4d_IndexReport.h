// Records whose indices lie outside the tables they name. Scene building leaves such polygons out
// (or ignores the index); the import says so once per kind with a count instead of going quiet.
#pragma once

#include <cstddef>

#include "host_types.h"

class cLoader;
class cParameters;

struct IndexReport {
  std::size_t polygonElement = 0;
  std::size_t polygonShader = 0;
  std::size_t elementStory = 0;
  std::size_t elementClass = 0;
  std::size_t elementLayer = 0;
  std::size_t lightElement = 0;  // -1 is "no element", not outside
};

// Counts under the import's settings; instance groups must be known (their elements are built
// whatever their story, class or layer).
IndexReport CountIndicesOutsideTables(cLoader& loader, const cParameters& parameters);
// One console warning per kind that has a count.
void PrintIndexReport(const IndexReport& report, const cParameters& parameters);
