// The console lines of a run of the runner built with the allocation failure switch, counted from
// the first console line on (VEMRO_FAULT_FROM=console): each with the allocations made before it,
// so that a test can fail those of one step of an import; and the lines of a failed run that name
// another cause than the lost allocation.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace importtest {

// Each console line with the allocations counted before it.
inline std::vector<std::pair<long, std::string>> CountedLines(const std::string& log) {
  static const std::string kBefore = "vemro-host-faults: console after ";
  std::vector<std::pair<long, std::string>> lines;
  for (size_t at = log.find(kBefore); at != std::string::npos; at = log.find(kBefore, at)) {
    const long count = std::atol(log.c_str() + at + kBefore.size());
    const size_t start = log.find('\n', at) + 1;
    const size_t end = log.find('\n', start);
    lines.emplace_back(count, log.substr(start, end - start));
    at = start;
  }
  return lines;
}

// The count before the first line that begins with text, or before the line ahead of it.
inline long CountBefore(const std::vector<std::pair<long, std::string>>& lines, const std::string& text,
                        bool lineAhead) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].second.rfind(text, 0) == 0) return lineAhead ? (i > 0 ? lines[i - 1].first : -1) : lines[i].first;
  return -1;
}

inline std::vector<std::string> OutputLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The allocations counted before the action-th "action" place after the first (1: the second
// action), as the switch says with VEMRO_FAULT_FROM=action; -1 when there is none.
inline long BeforeAction(const std::string& out, int action) {
  static const std::string kBefore = "vemro-host-faults: action after ";
  size_t at = std::string::npos;
  for (int i = 0; i < action; ++i) {
    at = out.find(kBefore, at == std::string::npos ? 0 : at + 1);
    if (at == std::string::npos) return -1;
  }
  return std::atol(out.c_str() + at + kBefore.size());
}

// The lines of a failed run that the undisturbed run does not print and that name a cause: a
// console warning or error, or a line of the runner's own that is not the run's failure. The
// runner's count of the console's warnings may differ from the undisturbed run's (the run stopped
// early), but the first it quotes must be a line the undisturbed run prints whole: one cut short
// by the loss is a line of its own.
inline std::vector<std::string> OtherCausesTold(const std::string& out, const std::string& undisturbed) {
  const std::vector<std::string> seen = OutputLines(undisturbed);
  const std::set<std::string> before(seen.begin(), seen.end());
  static const char* const kFailureTold[] = {"out of memory", "Not enough memory for the import.",
                                             "Not enough memory to read the scene file.",
                                             "failed; the run stops here", "did not complete"};
  static const std::string kCount = "vemro-host: the console received ";
  static const char* const kQuoted[] = {" warning or error: ", " warnings or errors, the first: "};
  std::vector<std::string> others;
  for (const std::string& line : OutputLines(out)) {
    if (before.count(line) != 0 || line.rfind("vemro-host-faults: ", 0) == 0) continue;
    if (line.rfind(kCount, 0) == 0) {
      bool whole = false;
      for (const char* quoted : kQuoted) {
        const size_t at = line.find(quoted);
        if (at == std::string::npos) continue;
        const std::string quote = line.substr(at + std::string(quoted).size());
        whole = !quote.empty() && before.count(quote) != 0;
      }
      if (!whole) others.push_back(line);
      continue;
    }
    const bool warns = line.rfind("Warning:", 0) == 0 || line.rfind("Error:", 0) == 0 || line.rfind("Fatal:", 0) == 0;
    const bool runner = line.rfind("vemro-host: ", 0) == 0 || line.rfind("[message] ", 0) == 0;
    if (!warns && !runner) continue;
    if (std::none_of(std::begin(kFailureTold), std::end(kFailureTold),
                     [&line](const char* told) { return line.find(told) != std::string::npos; }))
      others.push_back(line);
  }
  return others;
}

}  // namespace importtest
