// Polls a condition that another thread is expected to bring about. The bound only keeps a
// broken lock from hanging the test program; it never measures speed.
#pragma once

#include <chrono>
#include <thread>

template <typename Pred>
bool WaitUntil(Pred pred) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Gives other threads plenty of chances to run, for checks that something did NOT happen.
inline void LetOthersRun() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }
