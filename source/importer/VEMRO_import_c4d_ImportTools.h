// The tools an import run calls around scene building: the cleaner of the imported tree, the
// child sorter and the version check after an unknown file version.
#pragma once

#include "VEMRO_import_c4d_Cleaner.h"
#include "VEMRO_import_c4d_Sort.h"
#include "host_types.h"

class cUpdater {
 public:
  cUpdater();
  ~cUpdater();
  // Fetches the version file, compares and shows the result.
  void Run();
};
