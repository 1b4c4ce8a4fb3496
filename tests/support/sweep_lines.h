// How the allocation sweep judges the lines a disturbed run prints: every line the undisturbed run
// does not print is a fault unless it tells no more than the failed allocation (alloc_sweep_main.cpp).
#pragma once

#include <set>
#include <string>
#include <vector>

namespace vemrotest {
namespace sweeplines {

// The lines of a run's output, its folder top named as sameAs, the allocation switch's own lines
// ("vemro-host-faults: ...", whose counts differ from run to run) left out and the figures of the
// plug-in's timing table ("Sort Time:  0.004 seconds") written as "#".
std::vector<std::string> RunLines(const std::string& log, const std::string& top, const std::string& sameAs);

// A line that tells a failed allocation and nothing else: the runner's "vemro-host: out of memory"
// lines (at the start, in an action, opening a file, the settings of the run not stored), the
// runtime's "host: out of memory while closing; the settings were not stored", the save's
// "vemro-host: FILE: out of memory saying what the save could not keep", the settings file's "The
// settings were not stored in FILE for want of memory: the file there is left as it was." and "The
// stored settings in FILE cannot be read for want of memory; the file is left as it is.", a line
// that ends ": out of memory" (the plug-in's start, a thing it could not make), one that ends with
// the plug-in's message "Not enough memory for the import." or "Not enough memory to read the scene file." (as
// the console, a message box or the runner's quote of it shows it), and the light mapping's
// "Error: cannot allocate ...".
bool IsOutOfMemoryLine(const std::string& line);

// The document listings among a run's lines (RunLines), in order: each "Object tree:" or
// "Materials:" line (or their "empty" and "none" forms) with the lines below it, which begin with
// two blanks.
std::vector<std::vector<std::string>> Listings(const std::vector<std::string>& lines);

// The lines of lines (a disturbed run's, RunLines) that the undisturbed run's (undisturbed) does
// not hold and that tell more than a failed allocation. A line passes that is an out-of-memory
// line, tells a step failed without a cause ("vemro-host: --ACTION ... failed; the run stops
// here", "vemro-host: the load of FILE did not complete", the plug-in's "Vemro failed to register
// 'NAME'" and "STEP: failed" where the undisturbed run says "STEP: success"), or sums up the console
// ("vemro-host: the console received ...") naming as its first a whole line that passes (the
// run's echo of it may be lost for want of memory).
std::vector<std::string> AddedLines(const std::vector<std::string>& lines, const std::set<std::string>& undisturbed);

}  // namespace sweeplines
}  // namespace vemrotest
