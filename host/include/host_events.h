// Input state, events and the host's own threads.
#pragma once

#include "host_types.h"

namespace host {

// Input devices and the keys of the state container.
enum : Int32 {
  INPUT_DEVICE_KEYBOARD = 1801812322,
  INPUT_CHANNEL = 1768973153,  // key of the pressed key's code in the state container
  INPUT_QUALIFIER = 1768976737,
  KEY_ESC = 61723,
};

// The current state of a device's channel (0 asks for any key) into res; false when the
// device is unknown.
Bool GetInputState(Int32 device, Int32 channel, BaseContainer& res);

// Asks the host to redraw what changed after the current command.
void EventAdd(Int32 flags = 0);
// Redraws the views of the active document (DRAWFLAGS_*).
void DrawViews(Int32 flags);
enum : Int32 {
  DRAWFLAGS_FORCEFULLREDRAW = 0x8000,
};
// Posts a core message to every message plug-in; delivered when the host is idle again.
void SpecialEventAdd(Int32 id, UInt p1 = 0, UInt p2 = 0);
// Stops the host's own background work before a plug-in changes documents.
void StopAllThreads();
// Milliseconds since the host started.
Int32 GeGetTimer();

// Keys of a core message container.
enum : Int32 {
  COREMSG_PAR1 = 1,
  COREMSG_PAR2 = 2,
};

}  // namespace host
