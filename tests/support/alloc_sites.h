// Where a run allocates, for the allocation sweeps: beside points spread over a run, a sweep fails
// the first allocation of each distinct site, so that a fault behind a rarely used allocation is
// found too. A site is the short chain of return addresses above the allocation function: its
// direct caller alone is too often a shared wrapper (the library's strings and arrays,
// std::allocator) to tell call sites apart. While recording, each allocation of an undisturbed run
// is noted in turn and gets the number of its site; only allocation numbers leave the recorder, so
// the addresses need not be the same in another run or process (they would not be, with ASLR).
// The recorder takes its memory from malloc, since it is called from inside operator new.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

// The frames above the caller come from the unwinder of the GCC runtime; elsewhere (Windows,
// where the runtime's unwinder may be left out of the link) a site is the caller alone.
#if defined(__GNUC__) && !defined(_WIN32)
#define VEMRO_SITE_UNWIND 1
#include <unwind.h>
#endif

namespace vemrotest {
namespace sites {

// Return addresses per site by default: enough to pass a wrapper or two.
constexpr int kFrames = 4;
// At most: enough to pass the string and file-name helpers, which call one another, to their callers.
constexpr int kMostFrames = 8;
constexpr std::size_t kSlots = std::size_t{1} << 16;

struct Slot {
  std::uintptr_t frames[kMostFrames];
  std::int32_t site;  // -1: free
};

struct State {
  std::atomic<bool> on{false};
  std::atomic_flag lock = ATOMIC_FLAG_INIT;
  int frames = kFrames;
  Slot* slots = nullptr;
  std::int32_t sites = 0;
  std::int32_t* sequence = nullptr;  // the site of each allocation, in order
  std::size_t noted = 0, room = 0;
};

inline State& Recorder() {
  static State state;
  return state;
}

struct Locked {
  Locked() {
    while (Recorder().lock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Locked() { Recorder().lock.clear(std::memory_order_release); }
};

#if defined(VEMRO_SITE_UNWIND)
// Frames are passed until the allocation's caller: it is found within the first few, the
// recorder's own and the allocation function's.
constexpr int kSearched = 8;

struct Walk {
  std::uintptr_t caller;
  std::uintptr_t* frames;
  int wanted, searched, taken;
};

inline _Unwind_Reason_Code TakeFrame(struct _Unwind_Context* context, void* argument) {
  Walk* walk = static_cast<Walk*>(argument);
  const auto ip = static_cast<std::uintptr_t>(_Unwind_GetIP(context));
  if (walk->taken == 0 && ip != walk->caller) return ++walk->searched < kSearched ? _URC_NO_REASON : _URC_NORMAL_STOP;
  walk->frames[walk->taken++] = ip;
  return walk->taken == walk->wanted ? _URC_NORMAL_STOP : _URC_NO_REASON;
}
#endif

// Starts recording afresh, with sites of that many return addresses (1 to kMostFrames): the
// allocation's caller, its caller, and so on.
inline void Start(int frames = kFrames) {
  State& s = Recorder();
  const Locked lock;
  if (s.slots == nullptr) s.slots = static_cast<Slot*>(std::malloc(kSlots * sizeof(Slot)));
  if (s.slots == nullptr) std::abort();
  for (std::size_t i = 0; i < kSlots; ++i) s.slots[i].site = -1;
  s.sites = 0;
  s.noted = 0;
  s.frames = frames < 1 ? 1 : frames > kMostFrames ? kMostFrames : frames;
  s.on.store(true);
}

inline void Stop() { Recorder().on.store(false); }

// Notes the next allocation of the run, called from the allocation function (or a hook's
// observer) with the return address into its caller (__builtin_return_address(0) there); the
// site is that address and those of the next frames up. Nothing while not recording.
inline void Note(const void* caller) {
  State& s = Recorder();
  if (!s.on.load(std::memory_order_relaxed)) return;
  std::uintptr_t frames[kMostFrames] = {reinterpret_cast<std::uintptr_t>(caller)};
#if defined(VEMRO_SITE_UNWIND)
  Walk walk{frames[0], frames, s.frames, 0, 0};
  if (s.frames > 1) _Unwind_Backtrace(TakeFrame, &walk);
  // Not found (a frame without unwind information): the caller alone.
#endif
  std::uintptr_t h = 0;
  for (const std::uintptr_t f : frames) h = (h ^ f) * 0x9E3779B97F4A7C15ull;
  const Locked lock;
  std::size_t i = static_cast<std::size_t>(h >> 24) & (kSlots - 1);
  for (std::size_t n = 0;; i = (i + 1) & (kSlots - 1), ++n) {
    if (n == kSlots) std::abort();  // more sites than room: record a smaller run
    Slot& slot = s.slots[i];
    if (slot.site < 0) {
      std::memcpy(slot.frames, frames, sizeof frames);
      slot.site = s.sites++;
      break;
    }
    if (std::memcmp(slot.frames, frames, sizeof frames) == 0) break;
  }
  if (s.noted == s.room) {
    const std::size_t room = s.room == 0 ? 4096 : 2 * s.room;
    void* grown = std::realloc(s.sequence, room * sizeof(std::int32_t));
    if (grown == nullptr) std::abort();
    s.sequence = static_cast<std::int32_t*>(grown);
    s.room = room;
  }
  s.sequence[s.noted++] = s.slots[i].site;
}

// Stops recording; the sites of the allocations noted since Start, in order. (The vector is made
// after the recording stops: its allocation would be noted.)
inline std::vector<int> Finish() {
  Stop();
  State& s = Recorder();
  const Locked lock;
  std::vector<int> sequence(s.noted);
  if (s.noted > 0) std::memcpy(sequence.data(), s.sequence, s.noted * sizeof(std::int32_t));
  return sequence;
}

// The allocation numbers (1 for the first noted) from first to last, both included, at which a
// site occurs for the first time within them.
inline std::vector<long> FirstOfEachSite(const std::vector<int>& sequence, long first, long last) {
  std::vector<long> points;
  std::set<int> seen;
  if (first < 1) first = 1;
  for (long n = first; n <= last && n <= static_cast<long>(sequence.size()); ++n)
    if (seen.insert(sequence[static_cast<std::size_t>(n - 1)]).second) points.push_back(n);
  return points;
}

// How many distinct sites the allocations first to last have.
inline std::size_t SiteCount(const std::vector<int>& sequence, long first, long last) {
  return FirstOfEachSite(sequence, first, last).size();
}

// The recording of another process: one site number a line, in allocation order (what
// WriteSequence writes). Empty when the file cannot be read.
inline std::vector<int> ReadSequence(const std::string& path) {
  std::vector<int> sequence;
  std::ifstream in(path);
  for (int site = 0; in >> site;) sequence.push_back(site);
  return sequence;
}

// Writes the sites noted since Start for ReadSequence; false when it cannot.
inline bool WriteSequence(const char* path) {
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr) return false;
  State& s = Recorder();
  bool written = true;
  {
    const Locked lock;
    for (std::size_t n = 0; n < s.noted && written; ++n) written = std::fprintf(file, "%d\n", s.sequence[n]) > 0;
  }
  return std::fclose(file) == 0 && written;
}

}  // namespace sites
}  // namespace vemrotest
