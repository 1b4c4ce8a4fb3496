// The import's one cancel poll and one progress display.
#pragma once

#include "host_types.h"

// 1 when the user pressed Esc and confirmed the cancel question, else 0.
host::Int32 CheckUserBreak();
// The percent done / total, truncated, shown in the status bar.
void SetStatusPercent(host::Int32 done, host::Int32 total);
// The percent SetStatusPercent shows: 0 to 100; a total of 0 or less has nothing left to do and
// shows 100.
host::Int32 StatusPercent(host::Int32 done, host::Int32 total);
