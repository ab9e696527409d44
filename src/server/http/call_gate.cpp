/*
 * Counts running and waiting calls under one mutex; Enter waits on the condition variable for a
 * freed slot, and Leave, reached only through a Pass's destructor, frees one and wakes one waiter.
 */
#include "server/http/call_gate.h"

namespace qev::server {

CallGate::CallGate(size_t slots, size_t queue, std::chrono::milliseconds max_wait)
    : slots_(slots == 0 ? 1 : slots), queue_(queue), max_wait_(max_wait) {}

std::optional<CallGate::Pass> CallGate::Enter() {
  std::unique_lock lock(mutex_);
  if (running_ >= slots_) {
    if (waiting_ >= queue_) return std::nullopt;
    ++waiting_;
    bool turn = freed_.wait_for(lock, max_wait_, [this] { return running_ < slots_; });
    --waiting_;
    if (!turn) return std::nullopt;
  }
  ++running_;
  return Pass(this);
}

void CallGate::Leave() {
  {
    std::lock_guard lock(mutex_);
    --running_;
  }
  freed_.notify_one();
}

}  // namespace qev::server
