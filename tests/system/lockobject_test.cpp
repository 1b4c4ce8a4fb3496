/*
 * Exercises a re-entrant lock that knows its owner, and the global lock, which can be nested too.
 * Each fixture test gets a newly allocated lock, and Free must also null the caller's pointer.
 * Blocking is tested in pairs: a short sleep shows that the other thread is still outside, then
 * WaitUntil shows that it gets in after the last unlock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "c4d_lockobject.h"
#include "c4d_thread.h"
#include "wait_until.h"

namespace scenedoc {
namespace {

struct LockObjectTest : ::testing::Test {
  void SetUp() override { lock = LockObject::Alloc(); ASSERT_NE(lock, nullptr); }
  void TearDown() override {
    LockObject::Free(lock);
    EXPECT_EQ(lock, nullptr);
  }
  LockObject* lock = nullptr;
};

TEST_F(LockObjectTest, OwnerReentersAndLeavesOncePerLock) {
  EXPECT_EQ(lock->GetOwnerThreadId(), 0);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(lock->Lock());
    EXPECT_EQ(lock->GetCount(), i);
    EXPECT_EQ(lock->GetOwnerThreadId(), GetCurrentThreadIdValue());
  }
  EXPECT_TRUE(lock->Unlock());
  EXPECT_TRUE(lock->Unlock());
  EXPECT_EQ(lock->GetOwnerThreadId(), GetCurrentThreadIdValue());
  EXPECT_TRUE(lock->Unlock());
  EXPECT_EQ(lock->GetOwnerThreadId(), 0);
  // Free now: a further unlock is refused instead of corrupting the count.
  EXPECT_FALSE(lock->Unlock());
  EXPECT_FALSE(lock->UnlockAll());
}

TEST_F(LockObjectTest, NonOwnerCannotUnlockAndBlocksUntilOwnerLeavesCompletely) {
  lock->Lock();
  lock->Lock();
  const Int32 owner = GetCurrentThreadIdValue();

  std::atomic<bool> unlockRefused{false}, unlockAllRefused{false}, entered{false};
  std::atomic<Int32> ownerSeenInside{0};
  std::thread other([&] {
    unlockRefused = !lock->Unlock();
    unlockAllRefused = !lock->UnlockAll();
    lock->Lock();
    entered = true;
    ownerSeenInside = lock->GetOwnerThreadId();
    lock->Unlock();
  });
  // Both refusals have to be in before the sleep, so that the other thread's next step is the
  // blocking Lock. Otherwise entered could be false merely because the thread had not got that
  // far.
  ASSERT_TRUE(WaitUntil([&] { return unlockRefused.load() && unlockAllRefused.load(); }));
  // On a slow machine this sleep may miss a lock that lets the thread in, but it cannot make a
  // correct lock fail.
  LetOthersRun();
  EXPECT_FALSE(entered.load());
  EXPECT_EQ(lock->GetOwnerThreadId(), owner);
  EXPECT_EQ(lock->GetCount(), 2);

  lock->Unlock();
  LetOthersRun();
  EXPECT_FALSE(entered.load());  // still held once

  EXPECT_TRUE(lock->Lock());     // re-entry still works while another thread waits
  // The count went 2, 1 and back to 2, and this one call takes it to 0, so no Unlock is owed
  // afterwards.
  EXPECT_TRUE(lock->UnlockAll());
  EXPECT_EQ(lock->GetCount(), 0);
  EXPECT_TRUE(WaitUntil([&] { return entered.load(); }));
  other.join();
  // Compared with 0 as well as with the first owner: the id must be that of the second thread, not
  // the mark of a free lock.
  EXPECT_NE(ownerSeenInside.load(), 0);
  EXPECT_NE(ownerSeenInside.load(), owner);
  EXPECT_EQ(lock->GetOwnerThreadId(), 0);
}

TEST_F(LockObjectTest, ExcludesConcurrentThreadsWithNestedLocks) {
  long counter = 0;
  constexpr int kThreads = 4, kRounds = 5000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        lock->Lock();
        lock->Lock();
        ++counter;
        lock->Unlock();
        lock->Unlock();
      }
    });
  }
  for (auto& th : threads) th.join();
  // The counter is a plain long, so increments that overlap would be lost and the sum would fall
  // short of 4 * 5000 = 20000.
  EXPECT_EQ(counter, long{kThreads} * kRounds);
}

TEST(LockObject, FreeIgnoresNull) {
  LockObject* none = nullptr;
  LockObject::Free(none);
  EXPECT_EQ(none, nullptr);
}

TEST(GlobalLock, IsReentrantAndExcludesOtherThreads) {
  EnterGlobalLock();
  EnterGlobalLock();
  std::atomic<bool> entered{false};
  std::thread other([&] {
    EnterGlobalLock();
    entered = true;
    LeaveGlobalLock();
  });
  // This gives back one of two levels, so the other thread must still be kept out.
  LeaveGlobalLock();
  LetOthersRun();
  EXPECT_FALSE(entered.load());
  LeaveGlobalLock();
  EXPECT_TRUE(WaitUntil([&] { return entered.load(); }));
  other.join();
}

}  // namespace
}  // namespace scenedoc
