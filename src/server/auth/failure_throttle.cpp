/*
 * Tracks consecutive failures per key under one mutex: Failed sets the earliest next try, Wait
 * reports the time left rounded up to whole seconds, and Succeeded drops the record.
 */
#include "server/auth/failure_throttle.h"

#include <algorithm>

namespace qev::server::auth {

FailureThrottle::FailureThrottle(int free_tries, std::chrono::seconds first_wait, std::chrono::seconds longest_wait,
                                 Now now)
    : free_tries_(free_tries), first_wait_(first_wait), longest_wait_(longest_wait), now_(std::move(now)) {}

std::chrono::seconds FailureThrottle::Wait(const std::string& key) {
  std::lock_guard lock(mutex_);
  auto it = records_.find(key);
  if (it == records_.end()) return std::chrono::seconds(0);
  const auto left = it->second.next_try - now_();
  if (left <= Clock::duration::zero()) return std::chrono::seconds(0);
  return std::chrono::ceil<std::chrono::seconds>(left);
}

void FailureThrottle::Failed(const std::string& key) {
  std::lock_guard lock(mutex_);
  Record& record = records_[key];
  ++record.failures;
  const int over = record.failures - free_tries_;
  if (over < 0) return;
  std::chrono::seconds wait = first_wait_;
  // With the defaults the tenth failure waits 2 s, the eleventh 4 s, the twelfth 8 s, doubling
  // until the 300 s ceiling.
  for (int i = 0; i < over && wait < longest_wait_; ++i) wait *= 2;
  record.next_try = now_() + std::min(wait, longest_wait_);
}

void FailureThrottle::Succeeded(const std::string& key) {
  std::lock_guard lock(mutex_);
  records_.erase(key);
}

}  // namespace qev::server::auth
