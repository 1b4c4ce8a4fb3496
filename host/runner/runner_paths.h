// A host hands plug-ins full paths: every file and folder the command line names is made
// absolute against the current folder before any action runs.
#pragma once

#include "runner_options.h"

namespace runner {

void MakePathsAbsolute(Options& options);

}  // namespace runner
