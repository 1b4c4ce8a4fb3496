// Threads of the library: thread ids, the process-wide lock, sleeping and BaseThread, the base of
// a class whose Main runs on a thread of its own.
#pragma once

#include <atomic>

#include "scenedoc_types.h"

namespace scenedoc {

class BaseThread;

// Records the calling thread as the main thread. Until it runs, IsMainThread is false everywhere.
void InitThreading();
// Forgets the main thread.
void FreeThreading();
Bool IsMainThread();

Int32 GetCurrentThreadIdValue();
Int32 GetCurrentProcessIdValue();
// The BaseThread whose Main runs on the calling thread; null on other threads.
BaseThread* GetCurrentThreadObject();

// A negative value sleeps 0.
void SleepMilliseconds(Int32 ms);
void YieldThread();

// One process-wide re-entrant lock.
void EnterGlobalLock();
void LeaveGlobalLock();

// Bodies poll GetState and return when it is THREADSTATE_BREAK. A derived class whose members
// Main uses must call End(true) in its own destructor: by the time ~BaseThread runs, the derived
// part is gone.
class BaseThread {
 public:
  enum : Int32 { THREADSTATE_RUNNING = 0, THREADSTATE_IDLE = 1, THREADSTATE_BREAK = 2 };
  // Priority arguments of Start beside 0 (normal).
  enum : Int32 { PRIORITY_ABOVE_NORMAL = 1000, PRIORITY_BELOW_NORMAL = 1001 };
  // Stack of a background thread.
  static constexpr Int64 STACK_SIZE = 1048576;

  BaseThread() = default;
  BaseThread(const BaseThread&) = delete;
  BaseThread& operator=(const BaseThread&) = delete;

  // The thread's body.
  virtual void Main() = 0;
  // A name for diagnostics.
  virtual const Char* GetThreadName() const = 0;
  // Ends the thread and waits for it.
  virtual ~BaseThread();

  // THREADSTATE_BREAK when an end is requested, else THREADSTATE_IDLE when not running, else
  // THREADSTATE_RUNNING.
  virtual Int32 GetState() const;
  virtual Bool IsRunning() const;
  // Waits until Main has returned; returns at once when called on the thread itself.
  virtual void Wait();
  // Asks Main to stop; with wait, also waits for it.
  virtual void End(Bool wait = true);
  virtual Bool IsCurrentThread() const;
  // background: Main runs on a new thread (1 MB stack) and the result tells whether it started.
  // Otherwise Main runs on the calling thread and the result is false. A thread still running
  // from an earlier start is ended first.
  virtual Bool Start(Bool background = true, Int32 priority = 0);
  // Positive: above-normal priority, negative: below normal.
  virtual Int32 GetPriorityHint() const;

  // Id of the thread that called Start.
  Int32 GetStarterThreadId() const { return _starter; }

 private:
  static void Routine(void* argument);

  // 0 idle, 1 between Start and the thread's first instruction, else the running thread's id.
  std::atomic<Int32> _running{0};
  std::atomic<Int32> _break{0};
  Int32 _starter = 0;
};

}  // namespace scenedoc
