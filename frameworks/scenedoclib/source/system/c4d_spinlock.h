// Busy-wait locks for very short sections: a plain spin lock and a readers-writer spin lock, each
// one 32-bit word. Neither is recursive. Waiters back off with the platform's spin-wait.
#pragma once

#include <atomic>

#include "scenedoc_types.h"

namespace scenedoc {

class SpinLock {
 public:
  SpinLock() = default;
  // A copied structure gets a free lock of its own; the lock state is never copied.
  SpinLock(const SpinLock&) {}
  SpinLock& operator=(const SpinLock&) { return *this; }

  // Takes the lock, waiting while another thread holds it.
  void Lock();
  // One compare-and-swap from 0 to 1; true when the lock was taken.
  Bool TryLock();
  // Stores 0.
  void Unlock();

  // 0 free, 1 held.
  Int32 GetWord() const { return _word.load(); }

 private:
  std::atomic<Int32> _word{0};
};

// Word layout: bit 0 a writer holds the lock, bit 1 a writer waits, bits 2..31 the reader count
// (each reader adds 4). A waiting writer holds off new readers, so writers are not starved.
class RWSpinLock {
 public:
  enum : Int32 { WRITER = 1, WRITER_WAITING = 2, READER = 4 };

  RWSpinLock() = default;
  RWSpinLock(const RWSpinLock&) {}
  RWSpinLock& operator=(const RWSpinLock&) { return *this; }

  void ReadLock();
  void ReadUnlock();
  void WriteLock();
  // Stores 0, which also clears the waiting bit; a writer still waiting sets it again.
  void WriteUnlock();
  // One attempt; fails while a reader or writer holds the lock.
  Bool TryWriteLock();

  Int32 GetWord() const { return _word.load(); }

 private:
  std::atomic<Int32> _word{0};
};

static_assert(sizeof(SpinLock) == 4, "a spin lock is one 32-bit word");
static_assert(sizeof(RWSpinLock) == 4, "a readers-writer spin lock is one 32-bit word");

}  // namespace scenedoc
