// Everything the host calls in the plug-in goes through here: an exception cannot cross into the
// host (a C entry and the host's own code would end the program and lose the user's work), so it
// becomes the call's failure result.
#pragma once

#include <cstdint>
#include <new>

#include "c4d_memory.h"
#include "tolvek_AllocFailure.h"

// Failed allocations that a guarded call turned into its failure result, so that the import they
// happened in (a dialog's callback, say) still ends as out of memory.
inline std::uint32_t vemro_guardedAllocFailures = 0;

// Counted here and in the library's count, which the host reads: a failure the host cannot see in
// the result (an event's, whose result it does not take) still fails what the host was doing.
inline void vemro_NoteGuardedAllocFailure() noexcept {
  ++vemro_guardedAllocFailures;
  scenedoc::NoteFailedAllocation();
}

template <typename Result, typename Call>
Result CallGuarded(Result failure, Call&& call) noexcept {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    vemro_NoteGuardedAllocFailure();
  } catch (...) {
  }
  return failure;
}

// Much of what an import calls reports a failed allocation by giving less (a name cut short, a tag
// or child list not made, a console line lost) rather than by a result. The watch sees every
// failure since it was made: the library's hooks, the containers and the guarded calls.
class cAllocationWatch {
 public:
  bool Lost() const {
    return scenedoc::GetFailedAllocationCount() != _hooks || tolvek_allocFailures != _containers ||
           vemro_guardedAllocFailures != _guarded;
  }

 private:
  scenedoc::Int _hooks = scenedoc::GetFailedAllocationCount();
  std::uint32_t _containers = tolvek_allocFailures;
  std::uint32_t _guarded = vemro_guardedAllocFailures;
};

template <typename Call>
void CallGuarded(Call&& call) noexcept {
  try {
    call();
  } catch (const std::bad_alloc&) {
    vemro_NoteGuardedAllocFailure();
  } catch (...) {
  }
}
