// The benchmarks that take no arguments: --help or -h prints what the program measures, and it
// measures nothing; any other argument is refused, so that a mistyped option never starts a run
// of minutes.
#pragma once

#include <cstdio>
#include <cstring>

// -1 when the program is to run; otherwise the exit status it ends with.
inline int HandleNoArguments(int argc, char** argv, const char* usage) {
  if (argc < 2) return -1;
  const bool help = argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"));
  std::fputs(usage, help ? stdout : stderr);
  return help ? 0 : 2;
}
