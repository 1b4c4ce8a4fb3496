#include "c4d_spinlock.h"

#include "platform_system.h"

namespace scenedoc {

void SpinLock::Lock() {
  Int32 k = 1;
  for (;;) {
    Int32 expected = 0;
    if (_word.compare_exchange_strong(expected, 1)) return;
    // The counter keeps growing across attempts, so a long wait ends up yielding or sleeping.
    while (_word.load() != 0) platform::SpinBackoff(k);
  }
}

Bool SpinLock::TryLock() {
  Int32 expected = 0;
  return _word.compare_exchange_strong(expected, 1);
}

void SpinLock::Unlock() { _word.store(0); }

void RWSpinLock::ReadLock() {
  Int32 k = 1;
  for (;;) {
    Int32 w = _word.load();
    if ((w & (WRITER | WRITER_WAITING)) == 0) {
      if (_word.compare_exchange_strong(w, w + READER)) return;
      // Lost to another reader or a writer: start spinning short again.
      k = 1;
    }
    platform::SpinBackoff(k);
  }
}

void RWSpinLock::ReadUnlock() { _word.fetch_sub(READER); }

void RWSpinLock::WriteLock() {
  Int32 k = 1;
  for (;;) {
    Int32 w = _word.load();
    if ((w & ~WRITER_WAITING) == 0) {
      // Taking the lock clears the waiting bit; other waiting writers set it again.
      if (_word.compare_exchange_strong(w, WRITER)) return;
      k = 1;
    } else if ((w & WRITER_WAITING) == 0) {
      _word.fetch_or(WRITER_WAITING);
    }
    platform::SpinBackoff(k);
  }
}

void RWSpinLock::WriteUnlock() { _word.store(0); }

Bool RWSpinLock::TryWriteLock() {
  Int32 w = _word.load();
  if ((w & ~WRITER_WAITING) != 0) return false;
  return _word.compare_exchange_strong(w, WRITER);
}

}  // namespace scenedoc
