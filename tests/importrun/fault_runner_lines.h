// The console lines of a run of the runner built with the allocation failure switch, counted from
// the first console line on (VEMRO_FAULT_FROM=console): each with the allocations made before it,
// so that a test can fail those of one step of an import.
#pragma once

#include <cstdlib>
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

}  // namespace importtest
