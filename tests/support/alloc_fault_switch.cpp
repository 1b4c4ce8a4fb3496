// The failure switch of vemro-host-faults, the runner built for the allocation sweep. Three kinds:
//   VEMRO_FAULT_KIND=hooks  the scene document library's allocation hooks: the host's copy and the
//                           material-file library's own, which ask the runner's exported decision
//                           (memory_testing.h), counted in one sequence
//   VEMRO_FAULT_KIND=new    the global operator new, throwing and nothrow forms (the material-file
//                           library's calls of it reach the runner's too)
//   VEMRO_FAULT_KIND=malloc the malloc family itself (malloc, calloc, realloc, reallocarray and the
//                           aligned forms), whoever calls it: the C library's own calls (stdio
//                           buffers, fopen, opendir, realpath), the loader's, operator new's and
//                           the hooks' beneath them. The runner is linked to bind every symbol at
//                           load, so that no failure falls into a lazy binding, which the loader
//                           cannot survive. Not in a build with AddressSanitizer: its leak checker
//                           knows the loader's own blocks by malloc's direct caller, which a
//                           replacement would hide; there the kind is refused (exit 2).
// VEMRO_FAULT_AT=n fails the n-th allocation of that kind from the start of the runner's main;
// 0 fails none. VEMRO_FAULT_FROM=PLACE counts from the runner's first pass through that place
// instead (ReachFaultPlace), so a test can fail an allocation inside one step; every later place
// passed is then printed with the count so far ("vemro-host-faults: PLACE after N allocations").
// The places are "start" as the runner's start begins, "action" before each action, "save-name"
// and "save-write" of --save, and "console" before each console line is written.
// VEMRO_FAULT_PLACES=1 prints the places passed so also where counting began at the start, so that a
// sweep can tell which allocations lie between two console lines.
// Either way the number of allocations counted is printed at exit ("vemro-host-faults: N
// allocations, failed: yes|no"), so a sweep knows its range. VEMRO_FAULT_SITES=FILE records the
// site of each allocation counted (alloc_sites.h) and writes them to FILE at exit, so that a sweep
// can fail the first allocation of each site, a site being VEMRO_FAULT_SITE_FRAMES return addresses
// (2 when unset). The undisturbed run (VEMRO_FAULT_AT=0) also prints how
// many of them the material-file library made ("vemro-host-faults: N allocations of the
// material-file library"), so a sweep can tell that its allocations are among those it fails.
#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "alloc_sites.h"

namespace {

enum class FaultKind { None, Hooks, New, Malloc };

FaultKind g_kind = FaultKind::None;
long long g_failAt = 0;
const char* g_place = nullptr;
bool g_tellPlaces = false;
bool g_counting = false;

std::atomic<bool> g_armed{false};
std::atomic<long long> g_count{0};
std::atomic<bool> g_failed{false};
std::atomic<long long> g_libraryCount{0};
// Set while a thread decides on an allocation: the site recorder's own (it takes its memory from
// malloc) are neither counted nor failed, so that a recorded run counts as an unrecorded one.
thread_local bool t_deciding = false;

const char* g_sitesFile = nullptr;
// A site here is by default the allocation's caller and its caller: a whole run has some hundreds
// of those. VEMRO_FAULT_SITE_FRAMES=N takes N return addresses (up to alloc_sites.h's most), so
// that the callers of the string and file-name helpers are sites of their own.
int g_siteFrames = 2;

// Whether code at that address lies in the material-file library.
bool InMaterialLibrary(const void* address) {
  Dl_info info{};
  return dladdr(address, &info) != 0 && info.dli_fname != nullptr &&
         std::strstr(info.dli_fname, "VEMRO_scenedoc") != nullptr;
}

// True when this allocation of that kind, from caller, is the one to fail.
bool Fails(FaultKind kind, const void* caller) {
  if (kind != g_kind || !g_armed.load(std::memory_order_relaxed) || t_deciding) return false;
  t_deciding = true;
  const long long n = g_count.fetch_add(1, std::memory_order_relaxed) + 1;
  vemrotest::sites::Note(caller);
  if (g_failAt == 0 && InMaterialLibrary(caller)) g_libraryCount.fetch_add(1, std::memory_order_relaxed);
  t_deciding = false;
  if (n != g_failAt) return false;
  g_failed.store(true);
  return true;
}

void* Allocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

void StartCounting() {
  g_counting = true;
  if (g_sitesFile != nullptr) vemrotest::sites::Start(g_siteFrames);
  g_armed.store(true);
}

// Allocations of the kind counted so far.
long long Counted() { return g_count.load(); }

void Report() {
  long long counted = 0;
  bool failed = false;
  if (g_counting) {
    g_armed.store(false);
    counted = Counted();
    failed = g_failed.load();
  }
  if (g_counting && g_sitesFile != nullptr) {
    vemrotest::sites::Stop();
    if (!vemrotest::sites::WriteSequence(g_sitesFile))
      std::fprintf(stderr, "vemro-host-faults: the sites cannot be written to %s\n", g_sitesFile);
  }
  if (g_counting && g_failAt == 0)
    std::fprintf(stderr, "vemro-host-faults: %lld allocations of the material-file library\n", g_libraryCount.load());
  std::fprintf(stderr, "vemro-host-faults: %lld allocations, failed: %s\n", counted, failed ? "yes" : "no");
}

}  // namespace

namespace runner {

// Called by the runner first thing in main.
void ArmAllocationFaults() {
  const char* kind = std::getenv("VEMRO_FAULT_KIND");
  const char* at = std::getenv("VEMRO_FAULT_AT");
  if (kind == nullptr) return;
  g_failAt = at != nullptr ? std::atoll(at) : 0;
  if (g_failAt < 0) g_failAt = 0;
  if (std::strcmp(kind, "hooks") == 0) {
    g_kind = FaultKind::Hooks;
  } else if (std::strcmp(kind, "new") == 0) {
    g_kind = FaultKind::New;
  } else if (std::strcmp(kind, "malloc") == 0) {
#if defined(__SANITIZE_ADDRESS__)
    std::fprintf(stderr, "vemro-host-faults: VEMRO_FAULT_KIND=malloc is not built under the sanitizers\n");
    std::exit(2);
#endif
    g_kind = FaultKind::Malloc;
  } else {
    return;
  }
  g_place = std::getenv("VEMRO_FAULT_FROM");
  const char* places = std::getenv("VEMRO_FAULT_PLACES");
  g_tellPlaces = places != nullptr && std::strcmp(places, "1") == 0;
  g_sitesFile = std::getenv("VEMRO_FAULT_SITES");
  if (const char* frames = std::getenv("VEMRO_FAULT_SITE_FRAMES")) g_siteFrames = std::atoi(frames);
  if (g_place == nullptr) StartCounting();
  std::atexit(Report);
}

void ReachFaultPlace(const char* place) {
  if (g_place == nullptr && !g_tellPlaces) return;
  if (!g_counting && std::strcmp(place, g_place) == 0) StartCounting();
  else if (g_counting) std::fprintf(stderr, "vemro-host-faults: %s after %lld allocations\n", place, Counted());
}

}  // namespace runner

// Libraries stay loaded to the end of a run. The plug-in unloads the material-file library once
// its materials are made; a leak of the library's, reported at exit, then has frames no one can
// name, and the leak check spends its minute trying.
extern "C" __attribute__((visibility("default"))) int dlclose(void*) { return 0; }

// Asked by every copy of the scene document library's hooks in the process (memory_testing.h).
extern "C" __attribute__((visibility("default"))) int VemroRunnerAllocationFails(const void* caller) {
  return Fails(FaultKind::Hooks, caller) ? 1 : 0;
}

void* operator new(std::size_t size) {
  void* block = Fails(FaultKind::New, __builtin_return_address(0)) ? nullptr : Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* operator new[](std::size_t size) {
  void* block = Fails(FaultKind::New, __builtin_return_address(0)) ? nullptr : Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Fails(FaultKind::New, __builtin_return_address(0)) ? nullptr : Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Fails(FaultKind::New, __builtin_return_address(0)) ? nullptr : Allocate(size);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

// The malloc family. Each call that is not failed goes on to the C library's own allocator, whose
// free then takes the blocks back.
#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void* __libc_valloc(std::size_t);
void* __libc_pvalloc(std::size_t);
}

namespace {

// A failed call of the family, as the C library fails one.
void* NoMemory() {
  errno = ENOMEM;
  return nullptr;
}

bool MallocFails(const void* caller) { return g_kind == FaultKind::Malloc && Fails(FaultKind::Malloc, caller); }

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* malloc(std::size_t size) noexcept {
  return MallocFails(__builtin_return_address(0)) ? NoMemory() : __libc_malloc(size);
}

__attribute__((visibility("default"))) void* calloc(std::size_t count, std::size_t size) noexcept {
  return MallocFails(__builtin_return_address(0)) ? NoMemory() : __libc_calloc(count, size);
}

// realloc(block, 0) frees where the C library's does: failed or not, it is counted as one call.
__attribute__((visibility("default"))) void* realloc(void* block, std::size_t size) noexcept {
  return MallocFails(__builtin_return_address(0)) ? NoMemory() : __libc_realloc(block, size);
}

__attribute__((visibility("default"))) void* reallocarray(void* block, std::size_t count, std::size_t size) noexcept {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) return NoMemory();
  return MallocFails(__builtin_return_address(0)) ? NoMemory() : __libc_realloc(block, bytes);
}

__attribute__((visibility("default"))) void* memalign(std::size_t alignment, std::size_t size) noexcept {
  return MallocFails(__builtin_return_address(0)) ? NoMemory() : __libc_memalign(alignment, size);
}

__attribute__((visibility("default"))) void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  return MallocFails(__builtin_return_address(0)) ? NoMemory() : __libc_memalign(alignment, size);
}

__attribute__((visibility("default"))) int posix_memalign(void** block, std::size_t alignment,
                                                          std::size_t size) noexcept {
  if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  if (MallocFails(__builtin_return_address(0))) return ENOMEM;
  void* made = __libc_memalign(alignment, size);
  if (made == nullptr) return ENOMEM;
  *block = made;
  return 0;
}

__attribute__((visibility("default"))) void* valloc(std::size_t size) noexcept {
  return MallocFails(__builtin_return_address(0)) ? NoMemory() : __libc_valloc(size);
}

__attribute__((visibility("default"))) void* pvalloc(std::size_t size) noexcept {
  return MallocFails(__builtin_return_address(0)) ? NoMemory() : __libc_pvalloc(size);
}

}  // extern "C"
#endif
