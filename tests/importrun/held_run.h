// Runs of a program that the hold library stops right where it makes a chosen folder or moves a
// chosen file into place (Linux, preloaded), in a shell script of the test's: what the test does
// while the program is held lands in the middle of that step, however fast the program's work.
#pragma once

#if !defined(_WIN32)
#include <string>
#include <vector>

#include "sanitized_build.h"

namespace importtest {

// A word the shell reads back unchanged, whatever it holds.
inline std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

#if defined(VEMRO_HOLD_MOVE_LIBRARY)
// Shell commands that run words (the program first) with the hold library, held where hold says
// (VEMRO_HOLD_MAKE_OF=NAME or VEMRO_HOLD_MOVE_OF=NAME). At its first stop atHold runs ($pid is
// the held program's); every stop is let go. What the program printed is in record.out, its exit
// status in record.status, and record.held says "yes" once atHold succeeded at a stop, "failed"
// where it did not and "no" where the program never stopped. The shell gives a program in the
// background its input from /dev/null.
inline std::string HeldRun(const std::string& hold, const std::vector<std::string>& words, const std::string& atHold,
                           const std::string& record) {
  std::string script = "env LD_PRELOAD=" + Quoted(VEMRO_HOLD_MOVE_LIBRARY) + " " + Quoted(hold);
  // The sanitizer's run-time library would have to come first.
  if (vemrotest::kSanitizedBuild) script += " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\"";
  for (const std::string& word : words) script += " " + Quoted(word);
  const std::string at = Quoted(record);
  return script + " > " + at + ".out 2>&1 & pid=$!; held=no; "
         "while :; do state=$(sed -n 's/^State:[[:space:]]*\\(.\\).*/\\1/p' /proc/$pid/status); "
         "case \"$state\" in T) if [ $held = no ]; then if { " + atHold + "; }; then held=yes; else held=failed; fi; "
         "fi; kill -CONT $pid;; Z|'') break;; esac; sleep 0.01; done; wait $pid; echo $? > " + at + ".status; "
         "echo $held > " + at + ".held; ";
}
#endif

}  // namespace importtest
#endif
