#pragma once

#include <chrono>
#include <thread>

namespace tolvane::platform {

enum class LockAttempt { kTaken, kHeldElsewhere, kImpossible };

// Tries a lock until it is taken, it cannot be had at all, or timeout has
// passed: true when taken. Each host supplies its own single attempt.
template <typename TryOnce>
bool wait_for_lock(std::chrono::milliseconds timeout, TryOnce try_once) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const LockAttempt attempt = try_once();
    if (attempt == LockAttempt::kTaken) return true;
    if (attempt == LockAttempt::kImpossible ||
        std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace tolvane::platform
