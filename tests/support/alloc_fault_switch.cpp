// The failure switch of vemro-host-faults, the runner built for the allocation sweep. Two kinds:
//   VEMRO_FAULT_KIND=hooks  the scene document library's allocation hooks (the host's copy)
//   VEMRO_FAULT_KIND=new    the global operator new, throwing and nothrow forms
// VEMRO_FAULT_AT=n fails the n-th allocation of that kind from the start of the runner's main;
// 0 fails none. VEMRO_FAULT_FROM=PLACE counts from the runner's first pass through that place
// instead (ReachFaultPlace), so a test can fail an allocation inside one step; every later place
// passed is then printed with the count so far ("vemro-host-faults: PLACE after N allocations").
// The places are "start" as the runner's start begins, "action" before each action, "save-name"
// and "save-write" of --save, and "console" before each console line is written.
// Either way the number of allocations counted is printed at exit ("vemro-host-faults: N
// allocations, failed: yes|no"), so a sweep knows its range. VEMRO_FAULT_SITES=FILE records the
// site of each allocation counted (alloc_sites.h) and writes them to FILE at exit, so that a sweep
// can fail the first allocation of each site.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "alloc_sites.h"
#include "memory_testing.h"

namespace {

enum class FaultKind { None, Hooks, New };

FaultKind g_kind = FaultKind::None;
long long g_failAt = 0;
const char* g_place = nullptr;
bool g_counting = false;
// Hook allocations are counted by the library's countdown, started this high.
constexpr long long kHookBudget = 1LL << 60;

std::atomic<bool> g_newArmed{false};
std::atomic<long long> g_newCount{0};
std::atomic<bool> g_newFailed{false};

const char* g_sitesFile = nullptr;
// A site here is the allocation's caller and its caller: a whole run has some hundreds of those,
// as many runs as a sweep in the suite can afford (with four return addresses, thousands).
constexpr int kSiteFrames = 2;

// True when this operator new call, from caller, is the one to fail.
bool NewFails(const void* caller) {
  if (!g_newArmed.load(std::memory_order_relaxed)) return false;
  const long long n = g_newCount.fetch_add(1, std::memory_order_relaxed) + 1;
  vemrotest::sites::Note(caller);
  if (n != g_failAt) return false;
  g_newFailed.store(true);
  return true;
}

void* Allocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

void StartCounting() {
  g_counting = true;
  if (g_sitesFile != nullptr) {
    vemrotest::sites::Start(kSiteFrames);
    if (g_kind == FaultKind::Hooks) scenedoc::SetMemoryAllocationObserver(vemrotest::sites::Note);
  }
  if (g_kind == FaultKind::Hooks)
    scenedoc::SetMemoryFailureCountdown(g_failAt > 0 ? g_failAt : kHookBudget);
  else
    g_newArmed.store(true);
}

// Allocations of the kind counted so far.
long long Counted() {
  if (g_kind == FaultKind::Hooks)
    return (g_failAt > 0 ? g_failAt : kHookBudget) - scenedoc::GetMemoryFailureCountdown();
  return g_newCount.load();
}

void Report() {
  long long counted = 0;
  bool failed = false;
  if (g_counting && g_kind == FaultKind::Hooks) {
    counted = Counted();
    failed = g_failAt > 0 && scenedoc::GetMemoryFailureCountdown() == 0;
    scenedoc::SetMemoryFailureCountdown(0);
  } else if (g_counting) {
    g_newArmed.store(false);
    counted = Counted();
    failed = g_newFailed.load();
  }
  if (g_counting && g_sitesFile != nullptr) {
    scenedoc::SetMemoryAllocationObserver(nullptr);
    vemrotest::sites::Stop();
    if (!vemrotest::sites::WriteSequence(g_sitesFile))
      std::fprintf(stderr, "vemro-host-faults: the sites cannot be written to %s\n", g_sitesFile);
  }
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
  } else {
    return;
  }
  g_place = std::getenv("VEMRO_FAULT_FROM");
  g_sitesFile = std::getenv("VEMRO_FAULT_SITES");
  if (g_place == nullptr) StartCounting();
  std::atexit(Report);
}

void ReachFaultPlace(const char* place) {
  if (g_place == nullptr) return;
  if (!g_counting && std::strcmp(place, g_place) == 0) StartCounting();
  else if (g_counting) std::fprintf(stderr, "vemro-host-faults: %s after %lld allocations\n", place, Counted());
}

}  // namespace runner

void* operator new(std::size_t size) {
  void* block = NewFails(__builtin_return_address(0)) ? nullptr : Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* operator new[](std::size_t size) {
  void* block = NewFails(__builtin_return_address(0)) ? nullptr : Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return NewFails(__builtin_return_address(0)) ? nullptr : Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return NewFails(__builtin_return_address(0)) ? nullptr : Allocate(size);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
