#include "runner_reproducible.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "c4d_datetime.h"
#include "c4d_guid.h"

namespace runner {

namespace {

struct Reproducible {
  bool on = false;
  scenedoc::Int64 epoch = 0;
  unsigned long long state = 0;
  unsigned long long saveState = 0;
  bool saving = false;
};

// Where a save's own sequence starts, away from the run's.
constexpr unsigned long long kSaveSequence = 0x5341564553455155ULL;

Reproducible g_run;

scenedoc::Int64 FixedClock(void* data) { return static_cast<Reproducible*>(data)->epoch; }

// splitmix64: every identifier differs from the others, and the sequence is the same each run.
unsigned long long Next(unsigned long long& state) {
  unsigned long long z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

scenedoc::Bool SequenceGuid(void* data, scenedoc::UChar (&bytes)[16]) {
  auto* run = static_cast<Reproducible*>(data);
  for (int half = 0; half < 2; ++half) {
    const unsigned long long v = Next(run->saving ? run->saveState : run->state);
    for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<scenedoc::UChar>(v >> (8 * i));
  }
  return true;
}

}  // namespace

bool UseReproducibleRunIfAsked(std::string& error) {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || text[0] == '\0') return true;
  char* end = nullptr;
  errno = 0;
  const long long epoch = std::strtoll(text, &end, 10);
  // A number beyond the type's reach comes back as its largest, with ERANGE.
  if (*end != '\0' || errno == ERANGE || epoch < 0) {
    error = std::string("SOURCE_DATE_EPOCH is no number of seconds: ") + text;
    return false;
  }
  g_run.epoch = epoch;
  g_run.state = static_cast<unsigned long long>(epoch);
  g_run.on = true;
  scenedoc::SetTimeSource(FixedClock, &g_run);
  scenedoc::SetGuidSource(SequenceGuid, &g_run);
  return true;
}

ReproducibleSave::ReproducibleSave() {
  if (!g_run.on) return;
  g_run.saving = true;
  g_run.saveState = static_cast<unsigned long long>(g_run.epoch) ^ kSaveSequence;
}

ReproducibleSave::~ReproducibleSave() { g_run.saving = false; }

}  // namespace runner
