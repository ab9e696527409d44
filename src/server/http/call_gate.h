#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>

namespace qev::server {

// Lets a bounded number of calls run at once and a bounded number wait for
// their turn; beyond that, or after waiting too long, a call is turned away
// at once so that overload answers "busy" instead of hanging. Thread-safe.
class CallGate {
 public:
  CallGate(size_t slots, size_t queue, std::chrono::milliseconds max_wait);

  // Holds one slot while it lives.
  class Pass {
   public:
    explicit Pass(CallGate* gate) : gate_(gate) {}
    Pass(Pass&& other) noexcept : gate_(other.gate_) { other.gate_ = nullptr; }
    Pass& operator=(Pass&&) = delete;
    ~Pass() {
      if (gate_ != nullptr) gate_->Leave();
    }

   private:
    CallGate* gate_;
  };

  // A slot, or nullopt when the queue is full or the wait too long.
  std::optional<Pass> Enter();

 private:
  void Leave();

  const size_t slots_;
  const size_t queue_;
  const std::chrono::milliseconds max_wait_;
  std::mutex mutex_;
  std::condition_variable freed_;
  size_t running_ = 0;
  size_t waiting_ = 0;
};

}  // namespace qev::server
