/*
 * Reduces a run's output to lines that can be compared between runs, then picks out those a failed
 * allocation does not account for. RunLines goes first, since the other functions match whole
 * lines or their ends and a differing folder name or timing figure would make equal lines look
 * new. AddedLines then lets a line pass when the undisturbed run has it, when it tells of memory
 * running out, when it is a bare failure, or when it is a console summary quoting a passing line.
 */
#include "sweep_lines.h"

#include <cstring>
#include <sstream>

#include "run_folders.h"

namespace vemrotest {
namespace sweeplines {

namespace {

bool BeginsWith(const std::string& line, const std::string& start) { return line.rfind(start, 0) == 0; }

// The length is checked first: with a line shorter than end the subtraction would wrap round and
// compare would throw.
bool EndsWith(const std::string& line, const std::string& end) {
  return line.size() >= end.size() && line.compare(line.size() - end.size(), end.size(), end) == 0;
}

// The first three shapes pass on their wording alone, but a bare "STEP: failed" needs the
// undisturbed run to vouch for it: "Sorting: failed" passes only if undisturbed holds "Sorting:
// success".
bool ToldFailedWithoutCause(const std::string& line, const std::set<std::string>& undisturbed) {
  static const std::string kFailed = ": failed";
  if ((BeginsWith(line, "vemro-host: --") && EndsWith(line, " failed; the run stops here")) ||
      (BeginsWith(line, "vemro-host: the load of ") && EndsWith(line, " did not complete")) ||
      (BeginsWith(line, "Vemro failed to register '") && EndsWith(line, "'")))
    return true;
  // "STEP: failed" where the undisturbed run tells "STEP: success".
  return EndsWith(line, kFailed) && line.size() > kFailed.size() &&
         undisturbed.count(line.substr(0, line.size() - kFailed.size()) + ": success") != 0;
}

// The first line the console's summary names; false where the line is no summary.
bool SummarysFirst(const std::string& line, std::string& first) {
  static const std::string kStart = "vemro-host: the console received ";
  if (!BeginsWith(line, kStart)) return false;
  for (const char* before : {" warning or error: ", " warnings or errors, the first: "}) {
    const std::size_t at = line.find(before, kStart.size());
    if (at != std::string::npos) {
      first = line.substr(at + std::strlen(before));
      return true;
    }
  }
  // A summary in neither wording still counts as one, but its empty first line keeps AddedLines
  // from excusing it.
  first.clear();
  return true;
}

// The plug-in's timing table ("Sort Time:              0.004 seconds") with its figure left out:
// the time a step took differs from run to run.
std::string WithoutTiming(const std::string& line) {
  static const std::string kEnd = " seconds";
  const std::size_t label = line.find(" Time: ");
  if (label == std::string::npos || !EndsWith(line, kEnd)) return line;
  // In "Sort Time:  0.004 seconds" label is 4 and the figure starts at 12, beyond label + 6, the
  // last blank of " Time: "; the result is "Sort Time:  # seconds".
  const std::size_t end = line.size() - kEnd.size();
  const std::size_t start = line.find_last_of(' ', end - 1) + 1;
  const std::string figure = line.substr(start, end - start);
  // A figure is digits with one point that is not in front; "12 seconds" leaves the line whole, so
  // an odd value still shows as a difference.
  const std::size_t point = figure.find('.');
  if (start <= label + 6 || point == std::string::npos || point == 0 ||
      figure.find_first_not_of("0123456789.") != std::string::npos || figure.find('.', point + 1) != std::string::npos)
    return line;
  return line.substr(0, start) + "#" + kEnd;
}

}  // namespace

std::vector<std::string> RunLines(const std::string& log, const std::string& top, const std::string& sameAs) {
  std::vector<std::string> lines;
  std::istringstream in(SameFolderAs(log, top, sameAs));
  for (std::string line; std::getline(in, line);)
    if (!BeginsWith(line, "vemro-host-faults: ")) lines.push_back(WithoutTiming(line));
  return lines;
}

bool IsOutOfMemoryLine(const std::string& line) {
  static const char* const kMessages[] = {"Not enough memory for the import.",
                                          "Not enough memory to read the scene file."};
  if (BeginsWith(line, "vemro-host: out of memory") ||
      line == "host: out of memory while closing; the settings were not stored" ||
      (BeginsWith(line, "vemro-host: ") && EndsWith(line, ": out of memory saying what the save could not keep")) ||
      EndsWith(line, ": out of memory") || BeginsWith(line, "Error: cannot allocate ") ||
      (BeginsWith(line, "The settings were not stored in ") &&
       EndsWith(line, " for want of memory: the file there is left as it was.")) ||
      (BeginsWith(line, "The stored settings in ") &&
       EndsWith(line, " cannot be read for want of memory; the file is left as it is.")))
    return true;
  for (const char* message : kMessages)
    if (EndsWith(line, message)) return true;
  return false;
}

std::vector<std::vector<std::string>> Listings(const std::vector<std::string>& lines) {
  std::vector<std::vector<std::string>> listings;
  bool within = false;
  for (const std::string& line : lines) {
    if (line == "Object tree:" || line == "Object tree: empty" || line == "Materials:" || line == "Materials: none") {
      listings.push_back({line});
      within = true;
    } else if (within && BeginsWith(line, "  ")) {
      // within turns true only after a push, so back() has a listing to return. Once another line
      // has closed it, indented lines are skipped until the next heading.
      listings.back().push_back(line);
    } else {
      within = false;
    }
  }
  return listings;
}

std::vector<std::string> AddedLines(const std::vector<std::string>& lines, const std::set<std::string>& undisturbed) {
  const auto passes = [&undisturbed](const std::string& line) {
    return undisturbed.count(line) != 0 || IsOutOfMemoryLine(line);
  };
  std::vector<std::string> added;
  // Only presence is compared: a known line printed more often passes, a missing one goes
  // unnoticed, and an unknown one printed twice is reported twice.
  for (const std::string& line : lines) {
    if (passes(line) || ToldFailedWithoutCause(line, undisturbed)) continue;
    std::string first;
    // The sum names the first line as the console took it, which its echo may have lost for want of
    // memory since.
    if (SummarysFirst(line, first) && !first.empty() && passes(first)) continue;
    added.push_back(line);
  }
  return added;
}

}  // namespace sweeplines
}  // namespace vemrotest
