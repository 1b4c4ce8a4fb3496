// Tells blocks made with operator new from blocks made by the library's memory hooks, so tests
// can check that what the host hands to the library is released the way it was made. Under
// AddressSanitizer the tracker stays off: the sanitizer reports such mismatches itself.
#pragma once

namespace hosttest {

// False under AddressSanitizer.
bool AllocTrackerActive();
// True while the block is a live block of operator new.
bool MadeWithNew(const void* block);
// Blocks given to operator delete that operator new did not make, since the program started.
long DeleteMismatches();

}  // namespace hosttest
