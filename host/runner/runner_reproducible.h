// Reproducible runs: with SOURCE_DATE_EPOCH set (seconds since 1970, UTC), the document library's
// clock stands at that instant and its identifiers follow one fixed sequence, so two runs of the
// same actions save the same bytes, on any platform.
#pragma once

#include <string>

namespace runner {

// Sets the fixed clock and identifiers when SOURCE_DATE_EPOCH holds a number; false with the
// reason in error when it holds something else.
bool UseReproducibleRunIfAsked(std::string& error);

}  // namespace runner
