// Millisecond timer and spin locks of the macOS build.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "c4d_spinlock.h"
#include "c4d_system.h"
#include "platform_system.h"

using namespace scenedoc;

namespace {

// Polls until the condition holds; the deadline only keeps a broken lock from hanging the run.
template <typename Condition>
bool WaitFor(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST(MacTimer, CountsMillisecondsAndNeverGoesBack) {
  Int64 last = GetMilliseconds();
  for (int i = 0; i < 100000; ++i) {
    const Int64 now = GetMilliseconds();
    ASSERT_GE(now, last);
    last = now;
  }
  // The tick conversion: our interval lies between an inner and an outer interval of the
  // system's steady clock, whatever the scheduler does between the readings.
  using Clock = std::chrono::steady_clock;
  const auto outerStart = Clock::now();
  const Int64 begin = GetMilliseconds();
  const auto innerStart = Clock::now();
  platform::SleepMs(30);
  const auto innerEnd = Clock::now();
  const Int64 ours = GetMilliseconds() - begin;
  const auto outerEnd = Clock::now();
  const auto ms = [](Clock::duration d) {
    return static_cast<Int64>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
  };
  EXPECT_GE(ours, 30);
  EXPECT_GE(ours, ms(innerEnd - innerStart) - 1);
  EXPECT_LE(ours, ms(outerEnd - outerStart) + 1);
}

TEST(MacSpinBackoff, SpinsAtMostThirtyOnePausesThenYieldsForGood) {
  Int32 k = 1;
  const Int32 passes[] = {1, 2, 4, 8, 16};
  Int32 pauses = 0;
  for (Int32 expected : passes) {
    EXPECT_EQ(k, expected);
    pauses += k;
    platform::SpinBackoff(k);
  }
  EXPECT_EQ(pauses, 31);
  EXPECT_EQ(k, 32);
  for (int i = 0; i < 5; ++i) platform::SpinBackoff(k);
  EXPECT_EQ(k, 32);  // yielding from now on, never sleeping or counting further
}

TEST(MacSpinLock, FreeWordAndContention) {
  SpinLock lock;
  lock.Lock();
  EXPECT_EQ(lock.GetWord(), 1);

  std::atomic<bool> entered{false};
  std::thread waiter([&] {
    lock.Lock();
    entered = true;
    lock.Unlock();
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(entered.load());
  lock.Unlock();
  waiter.join();
  EXPECT_TRUE(entered.load());
  EXPECT_EQ(lock.GetWord(), 0);

  // Many threads counting under the lock lose no increment.
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        lock.Lock();
        ++counter;
        lock.Unlock();
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(counter, 8L * 20000);
}

TEST(MacRWSpinLock, WaitingWriterHoldsOffNewReaders) {
  RWSpinLock lock;
  lock.ReadLock();
  lock.ReadLock();
  EXPECT_EQ(lock.GetWord(), 8);

  std::atomic<bool> writerIn{false};
  std::thread writer([&] {
    lock.WriteLock();
    writerIn = true;
  });
  ASSERT_TRUE(WaitFor([&] { return lock.GetWord() == 10; }));

  std::atomic<bool> readerIn{false};
  std::thread reader([&] {
    lock.ReadLock();
    readerIn = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(readerIn.load());
  EXPECT_FALSE(writerIn.load());

  lock.ReadUnlock();
  lock.ReadUnlock();
  ASSERT_TRUE(WaitFor([&] { return writerIn.load(); }));
  writer.join();
  EXPECT_EQ(lock.GetWord(), 1);
  EXPECT_FALSE(readerIn.load());

  lock.WriteUnlock();
  ASSERT_TRUE(WaitFor([&] { return readerIn.load(); }));
  reader.join();
  EXPECT_EQ(lock.GetWord(), 4);
  lock.ReadUnlock();
  EXPECT_EQ(lock.GetWord(), 0);
}

}  // namespace
