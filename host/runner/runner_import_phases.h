// The phases of an import as the import plug-in's status texts name them, for the progress line.
#pragma once

#include <vector>

#include "host_runtime.h"
#include "runner_progress.h"

namespace runner {

// The phases in the order an import runs them, each with its share of the bar, by the texts of
// the plug-in that registered the import command; none when no plug-in did.
std::vector<ProgressLine::Phase> ImportPhases(host::HostRuntime& rt, host::Int32 importCommand);

}  // namespace runner
