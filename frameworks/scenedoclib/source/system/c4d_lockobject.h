// Re-entrant lock object: its owner may lock it again; other threads block until the owner has
// unlocked as often as it locked.
#pragma once

#include <atomic>
#include <mutex>

#include "scenedoc_types.h"

namespace scenedoc {

class BaseThread;

class LockObject {
 public:
  // A new, free lock object from the memory hooks; null when out of memory.
  static LockObject* Alloc();
  // Destroys and frees the object and sets the variable to null; null is ignored.
  static void Free(LockObject*& lock);

  // Enters (blocking while another thread owns it); always true.
  Bool Lock();
  // Leaves once; false (and nothing changes) when the caller is not the owner.
  Bool Unlock();
  // Leaves as often as the owner entered; false when the caller is not the owner.
  Bool UnlockAll();

  // Thread id of the owner, 0 when free.
  Int32 GetOwnerThreadId() const { return _ownerId.load(); }
  // The BaseThread the owner ran in when it first entered (null for other threads or when free).
  BaseThread* GetOwnerThread() const { return _ownerThread.load(); }
  // The owner's nesting depth.
  Int32 GetCount() const { return _count.load(); }

  LockObject() = default;
  LockObject(const LockObject&) = delete;
  LockObject& operator=(const LockObject&) = delete;

 private:
  std::recursive_mutex _section;
  std::atomic<Int32> _ownerId{0};
  // Written only by the thread inside the section; atomic so the getters may be asked anywhere.
  std::atomic<BaseThread*> _ownerThread{nullptr};
  std::atomic<Int32> _count{0};
};

}  // namespace scenedoc
