/*
 * Tests a plain spin lock and a reader-writer spin lock through the behaviour of threads and
 * through the raw lock word. For the second lock the word holds 1 for a writer, 2 for a waiting
 * writer and 4 for each reader. The word is checked where the test has brought the threads to a
 * known point, and every test ends with its locks released.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "c4d_spinlock.h"
#include "wait_until.h"

namespace scenedoc {
namespace {

TEST(SpinLock, HeldWordIsOneAndTryLockFailsUntilUnlocked) {
  SpinLock lock;
  EXPECT_EQ(lock.GetWord(), 0);
  lock.Lock();
  EXPECT_EQ(lock.GetWord(), 1);
  // The holder itself is refused: this lock does not let the same thread in twice.
  EXPECT_FALSE(lock.TryLock());
  lock.Unlock();
  EXPECT_EQ(lock.GetWord(), 0);
  EXPECT_TRUE(lock.TryLock());
  lock.Unlock();
}

TEST(SpinLock, WaiterEntersOnlyAfterTheHolderStoresZero) {
  SpinLock lock;
  lock.Lock();
  std::atomic<bool> entered{false};
  std::thread waiter([&] {
    lock.Lock();
    entered = true;
    lock.Unlock();
  });
  // The check after this sleep can miss a fault if the waiter is slow to start, but it cannot fail
  // for a correct lock.
  LetOthersRun();
  EXPECT_FALSE(entered.load());
  lock.Unlock();
  EXPECT_TRUE(WaitUntil([&] { return entered.load(); }));
  waiter.join();
  EXPECT_EQ(lock.GetWord(), 0);
}

TEST(SpinLock, ExcludesConcurrentWriters) {
  SpinLock lock;
  long counter = 0;  // deliberately plain: only the lock protects it
  constexpr int kThreads = 4, kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        lock.Lock();
        ++counter;
        lock.Unlock();
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(counter, long{kThreads} * kRounds);
}

TEST(SpinLock, CopyGetsAFreeLock) {
  SpinLock held;
  held.Lock();
  // Copying the word as well would give a lock that nobody holds and nobody would release.
  SpinLock copy(held);
  EXPECT_EQ(copy.GetWord(), 0);
  SpinLock assigned;
  assigned = held;
  EXPECT_EQ(assigned.GetWord(), 0);
  EXPECT_EQ(held.GetWord(), 1);
  held.Unlock();
}

TEST(RWSpinLock, ReadersCountInStepsOfFourAndBlockTryWrite) {
  RWSpinLock lock;
  for (int n = 1; n <= 3; ++n) {
    lock.ReadLock();
    // Three readers give 12. The failed TryWriteLock must leave no waiting bit behind, or the next
    // round would read 2 too many.
    EXPECT_EQ(lock.GetWord(), 4 * n);
    EXPECT_FALSE(lock.TryWriteLock());
  }
  for (int n = 3; n >= 1; --n) lock.ReadUnlock();
  EXPECT_EQ(lock.GetWord(), 0);
  EXPECT_TRUE(lock.TryWriteLock());
  EXPECT_EQ(lock.GetWord(), 1);
  EXPECT_FALSE(lock.TryWriteLock());
  lock.WriteUnlock();
  EXPECT_EQ(lock.GetWord(), 0);
}

TEST(RWSpinLock, WaitingWriterHoldsOffNewReadersAndGetsTheLockNext) {
  RWSpinLock lock;
  lock.ReadLock();
  lock.ReadLock();
  ASSERT_EQ(lock.GetWord(), 8);

  // The writer stays inside until writerDone is set, which gives the test time to look at the word
  // and at the reader.
  std::atomic<bool> writerIn{false}, writerDone{false}, readerIn{false};
  std::thread writer([&] {
    lock.WriteLock();
    writerIn = true;
    while (!writerDone.load()) std::this_thread::yield();
    lock.WriteUnlock();
  });
  // 2 * 4 + 2 = 10. The reader may be started only after the waiting bit is seen; earlier it could
  // join the two readers and enter rightly.
  ASSERT_TRUE(WaitUntil([&] { return lock.GetWord() == 10; }));  // two readers + waiting bit

  std::thread reader([&] {
    lock.ReadLock();
    readerIn = true;
    lock.ReadUnlock();
  });
  LetOthersRun();
  EXPECT_FALSE(readerIn.load());
  EXPECT_FALSE(writerIn.load());

  // With both readers gone the writer and the new reader could each go in; the writer has to win.
  lock.ReadUnlock();
  lock.ReadUnlock();
  ASSERT_TRUE(WaitUntil([&] { return writerIn.load(); }));
  EXPECT_EQ(lock.GetWord(), 1);  // taking the lock cleared the waiting bit
  LetOthersRun();
  EXPECT_FALSE(readerIn.load());

  // Only now may the reader enter, since the writer leaves after seeing this flag.
  writerDone = true;
  EXPECT_TRUE(WaitUntil([&] { return readerIn.load(); }));
  writer.join();
  reader.join();
  EXPECT_EQ(lock.GetWord(), 0);
}

TEST(RWSpinLock, ReadersSeeConsistentDataWhileWritersUpdateIt) {
  RWSpinLock lock;
  long a = 0, b = 0;  // invariant under the lock: a == b
  std::atomic<bool> torn{false};
  constexpr int kRounds = 5000;
  std::vector<std::thread> threads;
  for (int w = 0; w < 2; ++w) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        lock.WriteLock();
        // Between the two increments a is one ahead of b, so a reader let in at that moment would
        // see them differ and set torn.
        ++a;
        ++b;
        lock.WriteUnlock();
      }
    });
  }
  for (int r = 0; r < 3; ++r) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        lock.ReadLock();
        if (a != b) torn = true;
        lock.ReadUnlock();
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_FALSE(torn.load());
  // Two writers of 5000 rounds each make 10000; fewer would mean that the writers overlapped.
  EXPECT_EQ(a, 2L * kRounds);
  EXPECT_EQ(lock.GetWord(), 0);
}

}  // namespace
}  // namespace scenedoc
