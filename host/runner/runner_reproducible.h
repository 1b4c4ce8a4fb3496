// Reproducible runs: with SOURCE_DATE_EPOCH set (seconds since 1970, UTC), the document library's
// clock stands at that instant and its identifiers follow one fixed sequence, so two runs of the
// same actions save the same bytes, on any platform.
#pragma once

#include <string>

namespace runner {

// Sets the fixed clock and identifiers when SOURCE_DATE_EPOCH holds a number; false with the
// reason in error when it holds something else.
bool UseReproducibleRunIfAsked(std::string& error);

// While one lives, a reproducible run's identifiers come from a sequence of their own that starts
// afresh at each save, so the fresh identifiers a save writes do not depend on what the run did
// before it: a document loaded and saved again gives the bytes it was loaded from. Nothing
// otherwise.
class ReproducibleSave {
 public:
  ReproducibleSave();
  ~ReproducibleSave();
  ReproducibleSave(const ReproducibleSave&) = delete;
  ReproducibleSave& operator=(const ReproducibleSave&) = delete;
};

}  // namespace runner
