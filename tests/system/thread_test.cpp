/*
 * Tests the life of a thread object: Start runs Main on a new thread or on the caller, End
 * requests a stop and can wait for it, Wait only waits. Small subclasses record in their members
 * what they see from inside Main, and the tests read those once the thread is known to have got
 * there. The object's state tells how a run finished: break after End, idle when a background body
 * returned by itself. The last tests cover thread ids, the main thread and sleeping.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "c4d_lockobject.h"
#include "c4d_thread.h"
#include "wait_until.h"

namespace scenedoc {
namespace {

// Polls for an end request, as bodies are meant to; records what it saw from inside.
class PollingThread : public BaseThread {
 public:
  // Main uses this class's members, so the thread must be finished here; by the time the base
  // destructor runs they are already gone.
  ~PollingThread() override { End(true); }

  void Main() override {
    seenObject = GetCurrentThreadObject();
    seenIsCurrent = IsCurrentThread();
    seenState = GetState();
    threadId = GetCurrentThreadIdValue();
    // Set last, so that a test which sees started also finds the four values above filled in.
    started = true;
    while (GetState() != THREADSTATE_BREAK) SleepMilliseconds(1);
    // Counted after the loop, so runs tells how many bodies have returned, not how many were
    // begun.
    ++runs;
  }
  const Char* GetThreadName() const override { return "polling"; }

  std::atomic<BaseThread*> seenObject{nullptr};
  std::atomic<bool> seenIsCurrent{false};
  std::atomic<Int32> seenState{-1};
  std::atomic<Int32> threadId{0};
  std::atomic<bool> started{false};
  std::atomic<int> runs{0};
};

TEST(BaseThread, NewThreadIsIdle) {
  PollingThread t;
  EXPECT_FALSE(t.IsRunning());
  EXPECT_EQ(t.GetState(), BaseThread::THREADSTATE_IDLE);
  EXPECT_FALSE(t.IsCurrentThread());
  EXPECT_EQ(t.GetPriorityHint(), 0);
}

TEST(BaseThread, BackgroundStartRunsMainOnItsOwnThreadUntilEnd) {
  PollingThread t;
  ASSERT_TRUE(t.Start());
  EXPECT_EQ(t.GetStarterThreadId(), GetCurrentThreadIdValue());
  ASSERT_TRUE(WaitUntil([&] { return t.started.load(); }));
  EXPECT_TRUE(t.IsRunning());
  EXPECT_EQ(t.GetState(), BaseThread::THREADSTATE_RUNNING);
  EXPECT_FALSE(t.IsCurrentThread());  // asked from the starter
  EXPECT_EQ(t.seenObject.load(), &t);
  EXPECT_TRUE(t.seenIsCurrent.load());
  EXPECT_EQ(t.seenState.load(), BaseThread::THREADSTATE_RUNNING);
  EXPECT_NE(t.threadId.load(), GetCurrentThreadIdValue());
  EXPECT_EQ(GetCurrentThreadObject(), nullptr);  // only the thread itself sees its object

  t.End(true);
  EXPECT_FALSE(t.IsRunning());
  // The end request stays visible after the body has returned, so a break state does not mean that
  // the thread is still running; IsRunning tells that.
  EXPECT_EQ(t.GetState(), BaseThread::THREADSTATE_BREAK);
  EXPECT_EQ(t.runs.load(), 1);
}

TEST(BaseThread, EndWithoutWaitThenWait) {
  PollingThread t;
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(WaitUntil([&] { return t.started.load(); }));
  t.End(false);
  // Break is reported as soon as End(false) returns, whether or not the body has noticed it yet.
  EXPECT_EQ(t.GetState(), BaseThread::THREADSTATE_BREAK);
  t.Wait();
  EXPECT_FALSE(t.IsRunning());
  EXPECT_EQ(t.runs.load(), 1);
}

TEST(BaseThread, StartWhileRunningEndsTheFirstRunBeforeTheSecond) {
  PollingThread t;
  ASSERT_TRUE(t.Start());
  ASSERT_TRUE(WaitUntil([&] { return t.started.load(); }));
  // Cleared so that the next wait on started is met by the second run, not by what the first one
  // left.
  t.started = false;
  ASSERT_TRUE(t.Start(true, BaseThread::PRIORITY_BELOW_NORMAL));
  // Start has to request the end and wait for it by itself: the first body leaves its loop only on
  // a break state, and nothing else here asks for one.
  EXPECT_EQ(t.runs.load(), 1);  // the first body returned before the restart
  ASSERT_TRUE(WaitUntil([&] { return t.started.load(); }));
  EXPECT_EQ(t.GetState(), BaseThread::THREADSTATE_RUNNING);
  t.End(true);
  EXPECT_EQ(t.runs.load(), 2);
}

class OneShot : public BaseThread {
 public:
  ~OneShot() override { End(true); }
  void Main() override {
    threadId = GetCurrentThreadIdValue();
    wasRunning = IsRunning();
    wasCurrent = IsCurrentThread();
  }
  const Char* GetThreadName() const override { return "one-shot"; }
  Int32 GetPriorityHint() const override { return hint; }

  // A plain field, so a test has to set it before Start.
  Int32 hint = 0;
  std::atomic<Int32> threadId{0};
  std::atomic<bool> wasRunning{false}, wasCurrent{false};
};

TEST(BaseThread, ForegroundStartRunsMainOnTheCallerAndReportsFalse) {
  OneShot t;
  // False does not mean failure here: Main has already run to its end on the calling thread, and
  // no new thread was started.
  EXPECT_FALSE(t.Start(false));
  EXPECT_EQ(t.threadId.load(), GetCurrentThreadIdValue());
  EXPECT_TRUE(t.wasRunning.load());
  EXPECT_TRUE(t.wasCurrent.load());
  EXPECT_FALSE(t.IsRunning());
  EXPECT_EQ(t.GetState(), BaseThread::THREADSTATE_BREAK);
}

TEST(BaseThread, BodyThatReturnsByItselfLeavesTheObjectIdle) {
  // Priority hints may be refused by the system; the thread starts all the same.
  for (Int32 hint : {0, 1, -1}) {
    OneShot t;
    t.hint = hint;
    ASSERT_TRUE(t.Start());
    EXPECT_TRUE(WaitUntil([&] { return !t.IsRunning(); }));
    EXPECT_TRUE(t.wasCurrent.load());
    // Nobody called End, so the state goes back to idle instead of break.
    EXPECT_EQ(t.GetState(), BaseThread::THREADSTATE_IDLE);
  }
}

TEST(BaseThread, DestructorEndsAndWaitsForARunningBody) {
  // Declared outside the block, because it is read after the thread object has been destroyed.
  std::atomic<int> runs{0};
  {
    class Counting : public BaseThread {
     public:
      explicit Counting(std::atomic<int>& r) : runs(r) {}
      ~Counting() override { End(true); }
      void Main() override {
        while (GetState() != THREADSTATE_BREAK) SleepMilliseconds(1);
        ++runs;
      }
      const Char* GetThreadName() const override { return "counting"; }
      std::atomic<int>& runs;
    } t(runs);
    ASSERT_TRUE(t.Start());
  }
  // Had the destructor not waited, the body could still be in its loop and the count would be 0.
  EXPECT_EQ(runs.load(), 1);
}

TEST(BaseThread, LockObjectRecordsTheOwnersThreadObject) {
  LockObject* lock = LockObject::Alloc();
  ASSERT_NE(lock, nullptr);
  class Locker : public BaseThread {
   public:
    explicit Locker(LockObject* l) : lock(l) {}
    ~Locker() override { End(true); }
    void Main() override {
      lock->Lock();
      owner = lock->GetOwnerThread();
      lock->Unlock();
    }
    const Char* GetThreadName() const override { return "locker"; }
    LockObject* lock;
    // Not atomic: Main writes it and the test reads it only after Wait has returned.
    BaseThread* owner = nullptr;
  } t(lock);
  ASSERT_TRUE(t.Start());
  t.Wait();
  EXPECT_EQ(t.owner, &t);
  lock->Lock();
  EXPECT_EQ(lock->GetOwnerThread(), nullptr);  // the test's own thread runs no BaseThread
  lock->Unlock();
  LockObject::Free(lock);
}

TEST(Threading, MainThreadIsKnownOnlyAfterInit) {
  // This holds only if no earlier test in the program has left InitThreading in force; the
  // FreeThreading at the end does its part for later ones.
  EXPECT_FALSE(IsMainThread());
  InitThreading();
  EXPECT_TRUE(IsMainThread());
  // Starts as true, so a false result can only come from the other thread's own answer.
  std::atomic<bool> otherIsMain{true};
  std::thread([&] { otherIsMain = IsMainThread(); }).join();
  EXPECT_FALSE(otherIsMain.load());
  FreeThreading();
  EXPECT_FALSE(IsMainThread());
}

TEST(Threading, IdsAndSleep) {
  EXPECT_NE(GetCurrentThreadIdValue(), 0);
  EXPECT_GT(GetCurrentProcessIdValue(), 0);
  std::atomic<Int32> other{0};
  std::thread([&] { other = GetCurrentThreadIdValue(); }).join();
  // The other thread has ended, but its id cannot equal this one's, since the calling thread was
  // alive the whole time.
  EXPECT_NE(other.load(), GetCurrentThreadIdValue());
  SleepMilliseconds(-5);  // negative sleeps 0 instead of a huge unsigned wait
  SleepMilliseconds(0);
  YieldThread();
}

}  // namespace
}  // namespace scenedoc
