/*
 * Fills a Uuid with 16 fresh bytes from the installed source or, while none is set, from the
 * platform generator.
 */
#include "c4d_guid.h"

#include <cstring>

#include "c4d_debug.h"
#include "platform_time.h"

namespace scenedoc {

namespace {

GuidSource g_source = nullptr;
void* g_sourceData = nullptr;

}  // namespace

void CreateGuid(Uuid& id) {
  id.Clear();
  // Filled apart from the id, so a generator failing halfway still leaves the zero id.
  UChar bytes[16] = {};
  const Bool ok = g_source ? g_source(g_sourceData, bytes) : platform::GenerateGuid(bytes);
  if (!ok) {
    SCENEDOC_DEBUGSTOP("c4d_guid");
    return;
  }
  std::memcpy(id.GetBytes(), bytes, sizeof(bytes));
}

void SetGuidSource(GuidSource source, void* userData) {
  g_source = source;
  g_sourceData = source ? userData : nullptr;
}

void ResetGuidSource() { SetGuidSource(nullptr, nullptr); }

}  // namespace scenedoc
