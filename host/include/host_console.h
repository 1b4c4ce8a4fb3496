// Output the user sees outside dialogs: the console, the status bar and the mouse pointer.
#pragma once

#include "host_types.h"

namespace host {

// Output flags of console lines.
enum : Int32 {
  CONSOLE_APPLICATION = 14,
};

// Writes one console line.
void ConsoleOutput(const String& line, Int32 flags = CONSOLE_APPLICATION);

void StatusSetText(const String& text);
void StatusClear();
void StatusSetSpin();
// Progress in percent, 0 to 100.
void StatusSetBar(Int32 percent);

// Mouse pointer kinds.
enum : Int32 {
  MOUSE_NORMAL = 2,
  MOUSE_BUSY = 3,
};
void SetMousePointer(Int32 kind);

}  // namespace host
