// Disk files written whole, and the removal of temporaries whose writer is gone.
#include "c4d_wholefile.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <new>
#include <vector>

#include "c4d_basefile.h"
#include "c4d_basefile_path.h"
#include "c4d_memory.h"
#include "platform_file.h"

namespace scenedoc {

namespace {

constexpr Int32 kTemporaryDigits = 16;

// A hard-to-guess number for a temporary name: a per-process count mixed with the clock and an
// address (which differs between processes).
UInt64 DefaultNameNoise() {
  static std::atomic<UInt64> counter{0};
  const int local = 0;
  UInt64 x = counter.fetch_add(1) ^
             static_cast<UInt64>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
             (static_cast<UInt64>(reinterpret_cast<std::uintptr_t>(&local)) << 16);
  // Mixes all bits into all bits.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::atomic<TemporaryNameNoise> g_nameNoise{DefaultNameNoise};
std::atomic<TemporaryFileWatch> g_temporaryWatch{nullptr};

// A path beside the target (the target's path with a suffix), so the finished file can take the
// target's place by a rename within one folder. Whether it is free shows only when it is created.
String TemporaryPath(const String& target) {
  static const char digits[] = "0123456789abcdef";
  UInt64 noise = g_nameNoise.load()();
  char suffix[] = ".~save0000000000000000";
  for (std::size_t i = sizeof(suffix) - 2; noise != 0 && suffix[i] != 'e'; --i, noise >>= 4) {
    suffix[i] = digits[noise & 0xF];
  }
  return target + String(suffix);
}

void TellWatch(const String* temporary) {
  if (const TemporaryFileWatch watch = g_temporaryWatch.load()) watch(temporary);
}

// The temporary of a write under way: removed, and the watch told, when the writer throws.
class TemporaryInUse {
 public:
  TemporaryInUse(const String& path, const Filename& name) : _name(name) { TellWatch(&path); }
  ~TemporaryInUse() {
    if (_removeOnExit) {
      try {
        RemoveDiskFile(_name);
      } catch (const std::bad_alloc&) {
        NoteFailedAllocation();
      }
    }
    TellWatch(nullptr);
  }
  TemporaryInUse(const TemporaryInUse&) = delete;
  TemporaryInUse& operator=(const TemporaryInUse&) = delete;
  // The write returned: what happens to the file is the caller's.
  void Returned() { _removeOnExit = false; }

 private:
  const Filename& _name;
  Bool _removeOnExit = true;
};

struct AbandonedSearch {
  std::vector<Utf16Char> prefix;  // the target's file name and the temporary's mark
  String folder;                  // the target's folder with its separator; empty for the current one
  Bool allocationFailed = false;
};

// A temporary of the search's target: its prefix, then exactly the hex digits a name gets.
Bool IsTemporaryOf(const Utf16Char* name, const std::vector<Utf16Char>& prefix) {
  std::size_t i = 0;
  for (; i < prefix.size(); ++i) {
    if (name[i] != prefix[i]) return false;
  }
  for (Int32 d = 0; d < kTemporaryDigits; ++d, ++i) {
    const Utf16Char c = name[i];
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return name[i] == 0;
}

Bool RemoveIfAbandoned(const Utf16Char* name, void* context) {
  auto* search = static_cast<AbandonedSearch*>(context);
  if (!IsTemporaryOf(name, search->prefix)) return true;
  const Int failedBefore = GetFailedAllocationCount();
  std::vector<UInt16> units;
  for (const Utf16Char* c = name; *c != 0; ++c) units.push_back(static_cast<UInt16>(*c));
  units.push_back(0);
  const std::vector<Utf16Char> path = ToPlatformPath(search->folder + String(units.data()));
  if (GetFailedAllocationCount() != failedBefore || path.empty()) {
    search->allocationFailed = true;
    return false;
  }
  // Held by a writer, or no plain file: left as it is.
  PlatformFileRemoveUnheld(path.data());
  return true;
}

// Removes the temporaries of target (file is its file name) that no writer holds. False when an
// allocation failed; a folder that cannot be listed has nothing to remove.
Bool RemoveAbandonedTemporaries(const String& target, const String& file) {
  const Int failedBefore = GetFailedAllocationCount();
  try {
    AbandonedSearch search;
    const String prefix = file + String(".~save");
    search.folder = target.SubStr(0, target.GetLength() - file.GetLength());
    std::vector<UInt16> units(static_cast<std::size_t>(prefix.GetLength()) + 1, 0);
    prefix.GetUtf16(units.data(), prefix.GetLength() + 1);
    search.prefix.assign(units.begin(), units.end() - 1);
    const std::vector<Utf16Char> folder = ToPlatformPath(search.folder.Content() ? search.folder : String("."));
    if (GetFailedAllocationCount() != failedBefore || folder.empty()) return false;
    PlatformListFolder(folder.data(), RemoveIfAbandoned, &search);
    return !search.allocationFailed && GetFailedAllocationCount() == failedBefore;
  } catch (const std::bad_alloc&) {
    NoteFailedAllocation();
    return false;
  }
}

}  // namespace

Bool WriteWholeFile(const Filename& name, WholeFileWriter writer, void* context) {
  if (!writer || name.IsMemoryFile() || !name.Content()) return false;
  const Int failedAtStart = GetFailedAllocationCount();
  const String target = name.GetString();
  const String file = name.GetFileString();
  // A path naming a folder has no "beside".
  if (GetFailedAllocationCount() != failedAtStart || file.GetLength() == 0) return false;
  // Leftovers of killed writes would otherwise stay for good; gone before this write needs room.
  if (!RemoveAbandonedTemporaries(target, file)) return false;
  // The file is made new: a name someone else took (or planted a link at) in the meantime is
  // passed over for another.
  for (Int32 attempt = 0; attempt < 8; ++attempt) {
    const Int failedBefore = GetFailedAllocationCount();
    const String path = TemporaryPath(target);
    const Filename temporary(path);
    // A name cut short by a failed allocation is not beside the target.
    if (GetFailedAllocationCount() != failedBefore) return false;
    TemporaryInUse inUse(path, temporary);
    const WholeFileWrite result = writer(temporary, context);
    inUse.Returned();
    if (result == WholeFileWrite::NotOpened) {
      // The entry there is not ours to remove.
      if (GetFailedAllocationCount() != failedBefore) return false;
      continue;
    }
    if (result == WholeFileWrite::Written && ReplaceDiskFile(temporary, name)) return true;
    RemoveDiskFile(temporary);
    return false;
  }
  return false;
}

TemporaryFileWatch SetTemporaryFileWatch(TemporaryFileWatch watch) { return g_temporaryWatch.exchange(watch); }

TemporaryNameNoise SetTemporaryNameNoise(TemporaryNameNoise noise) {
  return g_nameNoise.exchange(noise ? noise : DefaultNameNoise);
}

}  // namespace scenedoc
