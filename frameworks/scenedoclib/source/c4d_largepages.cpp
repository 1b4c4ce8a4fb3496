/*
 * Shrinks a block to the large pages that lie wholly inside it and passes that range to madvise,
 * where the platform offers such advice.
 */
#include "c4d_largepages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace scenedoc {

void AdviseLargePages(void* block, Int bytes) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t page = static_cast<std::uintptr_t>(LARGE_PAGE_BYTES);
  if (!block || bytes < LARGE_PAGE_BYTES) return;
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block);
  // Start rounds up, end rounds down: 5 MiB starting at 3 MiB gives the range 4 to 8 MiB, two
  // pages. A block without a whole aligned page leaves end no greater than begin.
  const std::uintptr_t begin = (at + page - 1) & ~(page - 1);
  const std::uintptr_t end = (at + static_cast<std::uintptr_t>(bytes)) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}

}  // namespace scenedoc
