// Operating-system services behind the library's debug report, clock, processor count, spin-lock
// waits, threads and program launch. Every platform implements all of these; the logic on top
// (switches, lock words, BaseThread states, command-line rules) is platform-neutral and lives in
// c4d_system.cpp, c4d_spinlock.cpp and c4d_thread.cpp.
#pragma once

#include "scenedoc_types.h"

namespace scenedoc {
namespace platform {

// --- Debug report -------------------------------------------------------------------------

// True when a debugger is attached to the process.
Bool IsDebuggerAttached();

// Stops in the attached debugger (a breakpoint trap). Only called when one is attached.
void BreakIntoDebugger();

// The platform's report of an internal failure. The caller has already checked the enable and
// suppress switches. Windows and Linux break into an attached debugger (nothing when none is
// attached); macOS writes the "ALERT: %s, Line %d" text through its debug-string call.
void DebugReport(Int32 line, const char* source);

// --- System values -----------------------------------------------------------------------------

// Logical processors available to the process, at least 1 (uncapped; the caller caps it).
Int32 ProcessorCount();

// Milliseconds of a clock that never goes backwards (origin: system start or similar).
Int64 Milliseconds();

// The current local date and time: year, month (1-12), day (1-31), hour, minute, second.
void LocalTimeParts(UInt16 (&parts)[6]);

Int32 CurrentThreadId();
Int32 CurrentProcessId();

// --- Waiting ------------------------------------------------------------------------------------

// Gives up the rest of the time slice.
void YieldThread();

// Sleeps ms milliseconds (the caller passes 0 or more).
void SleepMs(Int32 ms);

// One back-off step of a spin-lock waiter. k is the waiter's counter, 1 at the start of the wait
// and kept across retries; the step pauses, yields or sleeps according to k and advances k.
void SpinBackoff(Int32& k);

// --- Threads -------------------------------------------------------------------------------------

// A started thread; null stands for none. The thread releases its own resources when its routine
// returns, so a handle is never joined or closed by the caller.
using ThreadHandle = void*;
using ThreadRoutine = void (*)(void* argument);

enum : Int32 {
  THREADPRIO_BELOW = -1,
  THREADPRIO_NORMAL = 0,
  THREADPRIO_ABOVE = 1,
};

// Starts routine(argument) on a new thread with the given stack size in bytes and priority
// (THREADPRIO_*; a priority the process may not set is left at normal). Returns null when
// no thread could be started; the routine then never runs.
ThreadHandle StartThread(ThreadRoutine routine, void* argument, Int64 stackSize, Int32 priority);

// --- Programs -------------------------------------------------------------------------------------

// Starts the program at the zero-terminated UTF-16 path with the given arguments (each
// zero-terminated UTF-16) and does not wait for it. No shell or command interpreter sees the
// texts: on POSIX each argument is one argv entry; on Windows the command line is the quoted
// program path followed by the arguments, each after one blank. True when the program was
// started (on POSIX this includes a successful exec).
Bool LaunchProgram(const Utf16Char* program, const Utf16Char* const* arguments, Int32 argumentCount);

}  // namespace platform
}  // namespace scenedoc
