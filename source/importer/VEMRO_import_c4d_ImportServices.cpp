/*
 * Forwards the reader's requests to the host's console and status bar and to the plug-in's
 * progress functions, without state of its own.
 */
#include "VEMRO_import_c4d_ImportServices.h"

#include "VEMRO_import_c4d_Progress.h"
#include "host_console.h"
#include "host_resources.h"
#include "tolvek_Console.h"

void cHostLoaderServices::PrintLine(const scenedoc::String& line) { ConsolePrintString(line); }

void cHostLoaderServices::SetStatusText(scenedoc::Int32 resourceId) {
  host::StatusSetText(host::GeLoadString(resourceId));
}

void cHostLoaderServices::ClearStatus() {
  host::StatusClear();
  host::StatusSetSpin();
}

// The :: reaches the free function; unqualified, the call would find this method.
void cHostLoaderServices::SetStatusPercent(scenedoc::Int32 part, scenedoc::Int32 whole) {
  ::SetStatusPercent(part, whole);
}

scenedoc::Bool cHostLoaderServices::CheckUserBreak() { return ::CheckUserBreak() != 0; }
