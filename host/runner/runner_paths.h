// A host hands plug-ins full paths: every file and folder the command line names is made
// absolute against the current folder before any action runs.
#pragma once

#include "runner_options.h"

namespace runner {

void MakePathsAbsolute(Options& options);

// Every --save target (made absolute) can be written, as far as can be told before anything
// runs: its folder is a folder the user may write into, and the target is a file or nothing (no
// folder, nor a name written as one, nor a device, pipe or socket); false with the target and the
// reason in error, the system's where it cannot look the path up.
bool CheckSaveTargets(const Options& options, std::string& error);

// Tells on standard error that a file cannot be read, with the system's reason; where the system
// finds it readable, only when always is set.
void TellUnreadable(const std::string& file, bool always);

}  // namespace runner
