#include "VEMRO_import_c4d_LoaderArrays.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void AdviseLargePages(void* data, std::size_t bytes) {
#if defined(MADV_HUGEPAGE)
  // Only whole large pages inside the block; small arrays are not worth a system call.
  constexpr std::uintptr_t kLargePage = std::uintptr_t(1) << 21;
  if (!data || bytes < kLargePage) return;
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kLargePage - 1);
  // Advice only: a system without large pages reads just as correctly.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}
