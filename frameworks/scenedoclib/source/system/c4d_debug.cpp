/*
 * Forwards failure reports to the platform only while the enabling switch is nonzero and the
 * suppressing one is off. Both are atomic, so threads may change them while others report.
 */
#include "c4d_debug.h"

#include <atomic>

#include "platform_system.h"

namespace scenedoc {

namespace {
std::atomic<Int32> g_debugStopEnabled{0};
std::atomic<Bool> g_debugStopSuppressed{false};
}  // namespace

void DebugStop(Int32 line, const char* source) {
  if (g_debugStopEnabled.load(std::memory_order_relaxed) == 0) return;
  if (g_debugStopSuppressed.load(std::memory_order_relaxed)) return;
  platform::DebugReport(line, source ? source : "");
}

void SetDebugStopEnabled(Int32 enabled) { g_debugStopEnabled.store(enabled); }

void SetDebugStopSuppressed(Bool suppressed) { g_debugStopSuppressed.store(suppressed); }

}  // namespace scenedoc
