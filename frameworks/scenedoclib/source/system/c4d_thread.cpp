#include "c4d_thread.h"

#include <mutex>

#if defined(_WIN32)
#include <malloc.h>
#define SCENEDOC_ALLOCA _alloca
#else
#include <alloca.h>
#define SCENEDOC_ALLOCA alloca
#endif

#include "platform_system.h"

namespace scenedoc {

namespace {

std::atomic<Int32> g_mainThreadId{0};
std::recursive_mutex g_globalLock;
// The BaseThread whose Main runs on this thread. A language thread-local needs no slot set-up,
// so it is valid whether or not InitThreading ran.
SCENEDOC_THREAD_LOCAL BaseThread* t_currentThread = nullptr;
// Successive threads start their work at different stack offsets (0 to 15 pages), spreading
// their hot stack areas over the cache.
std::atomic<UInt32> g_stackOffset{0};
constexpr Int64 STACK_OFFSET_STEP = 4096;

}  // namespace

void InitThreading() {
  g_mainThreadId.store(platform::CurrentThreadId());
  t_currentThread = nullptr;
}

void FreeThreading() { g_mainThreadId.store(0); }

Bool IsMainThread() {
  Int32 main = g_mainThreadId.load();
  return main != 0 && main == platform::CurrentThreadId();
}

Int32 GetCurrentThreadIdValue() { return platform::CurrentThreadId(); }
Int32 GetCurrentProcessIdValue() { return platform::CurrentProcessId(); }
BaseThread* GetCurrentThreadObject() { return t_currentThread; }

void SleepMilliseconds(Int32 ms) { platform::SleepMs(ms < 0 ? 0 : ms); }
void YieldThread() { platform::YieldThread(); }

void EnterGlobalLock() { g_globalLock.lock(); }
void LeaveGlobalLock() { g_globalLock.unlock(); }

BaseThread::~BaseThread() {
  _break.store(1);
  if (_running.load() != 0) Wait();
}

Int32 BaseThread::GetState() const {
  if (_break.load() != 0) return THREADSTATE_BREAK;
  return _running.load() == 0 ? THREADSTATE_IDLE : THREADSTATE_RUNNING;
}

Bool BaseThread::IsRunning() const { return _running.load() != 0; }

void BaseThread::Wait() {
  if (IsCurrentThread()) return;
  while (_running.load() != 0) platform::SleepMs(1);
}

void BaseThread::End(Bool wait) {
  _break.store(1);
  if (wait && _running.load() != 0) Wait();
}

Bool BaseThread::IsCurrentThread() const { return _running.load() == platform::CurrentThreadId(); }

Int32 BaseThread::GetPriorityHint() const { return 0; }

Bool BaseThread::Start(Bool background, Int32 priority) {
  if (_running.load() != 0) End(true);
  _running.store(1);
  _break.store(0);
  _starter = platform::CurrentThreadId();

  if (!background) {
    _running.store(platform::CurrentThreadId());
    Main();
    _running.store(0);
    _break.store(1);
    return false;
  }

  Int32 hint = GetPriorityHint();
  Int32 prio = platform::THREADPRIO_NORMAL;
  if (hint > 0 || priority == PRIORITY_ABOVE_NORMAL)
    prio = platform::THREADPRIO_ABOVE;
  else if (hint < 0 || priority == PRIORITY_BELOW_NORMAL)
    prio = platform::THREADPRIO_BELOW;

  // The thread cleans up after itself; waiting watches the running member, not the handle.
  if (!platform::StartThread(&BaseThread::Routine, this, STACK_SIZE, prio)) {
    _running.store(0);
    _break.store(1);
    return false;
  }
  return true;
}

void BaseThread::Routine(void* argument) {
  BaseThread* self = static_cast<BaseThread*>(argument);
  UInt32 offset = g_stackOffset.fetch_add(1) % 16;
  volatile char* reserve =
      static_cast<volatile char*>(SCENEDOC_ALLOCA(static_cast<size_t>(offset * STACK_OFFSET_STEP) + 1));

  self->_running.exchange(platform::CurrentThreadId());
  t_currentThread = self;
  self->Main();
  t_currentThread = nullptr;
  // Last touch of the object: once running reads 0, a waiter may destroy it.
  self->_running.exchange(0);
  reserve[0] = 0;
}

}  // namespace scenedoc
