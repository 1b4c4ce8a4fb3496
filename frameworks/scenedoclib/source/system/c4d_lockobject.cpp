/*
 * Wraps a recursive mutex and records beside it the owner's thread and nesting depth, so that
 * unlocking can refuse a caller that is not the owner.
 */
#include "c4d_lockobject.h"

#include "c4d_memory.h"
#include "c4d_thread.h"

namespace scenedoc {

LockObject* LockObject::Alloc() { return NewObj<LockObject>(); }

void LockObject::Free(LockObject*& lock) { DeleteObj(lock); }

Bool LockObject::Lock() {
  _section.lock();
  if (_count == 0) {
    _ownerId.store(GetCurrentThreadIdValue());
    _ownerThread.store(GetCurrentThreadObject());
  }
  ++_count;
  return true;
}

Bool LockObject::Unlock() {
  // Only the owner can see its own id here, so the check needs no lock.
  if (_ownerId.load() != GetCurrentThreadIdValue()) return false;
  // The owner fields are cleared while the section is still held; after the unlock they could wipe
  // out the next owner's entries.
  if (--_count == 0) {
    _ownerThread.store(nullptr);
    _ownerId.store(0);
  }
  _section.unlock();
  return true;
}

Bool LockObject::UnlockAll() {
  if (_ownerId.load() != GetCurrentThreadIdValue()) return false;
  Int32 n = _count.exchange(0);
  _ownerThread.store(nullptr);
  _ownerId.store(0);
  while (n-- > 0) _section.unlock();
  return true;
}

}  // namespace scenedoc
