// The benchmarks that take no arguments: --help or -h prints what the program measures, and it
// measures nothing; any other argument is refused, named, so that a mistyped option never starts
// a run of minutes.
#pragma once

#include <cstdio>
#include <cstring>

// Names a word of the command line the program does not take, ahead of its usage.
inline void TellRefusedWord(const char* program, const char* word) {
  std::fprintf(stderr, "%s: %s %s\n", program, word[0] == '-' ? "unknown option" : "unexpected argument", word);
}

// -1 when the program is to run; otherwise the exit status it ends with.
inline int HandleNoArguments(int argc, char** argv, const char* program, const char* usage) {
  if (argc < 2) return -1;
  const auto isHelp = [](const char* word) { return !std::strcmp(word, "--help") || !std::strcmp(word, "-h"); };
  const bool help = argc == 2 && isHelp(argv[1]);
  if (!help) TellRefusedWord(program, argv[isHelp(argv[1]) ? 2 : 1]);
  std::fputs(usage, help ? stdout : stderr);
  return help ? 0 : 2;
}
