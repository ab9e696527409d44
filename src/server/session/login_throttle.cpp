/*
 * Counts failed logins in two maps, one by operator and one by address, each key holding the times
 * of its recent failures, all under one mutex. Admits prunes times older than the window and
 * compares what is left with the limits. Failed records into both maps. BeginCheck hands out a
 * CheckSlot whose destructor calls EndCheck to free the turn.
 */
#include "server/session/login_throttle.h"

#include <algorithm>
#include <iterator>

namespace qev::server {

namespace {

// Keys are what the caller typed: keep them short, and keep few of them.
constexpr size_t kKeyBytes = 64;
constexpr size_t kMaxKeys = 10000;

}  // namespace

LoginThrottle::LoginThrottle(LoginLimits limits, Now now) : limits_(limits), now_(std::move(now)) {}

size_t LoginThrottle::Recent(Failures& failures, const std::string& key, Clock::time_point now) {
  // Recent, Record and Succeeded all truncate keys to the same length, so two inputs that share
  // their first 64 bytes share one count.
  auto it = failures.find(key.substr(0, kKeyBytes));
  if (it == failures.end()) return 0;
  auto& times = it->second;
  while (!times.empty() && now - times.front() >= limits_.window) times.pop_front();
  if (times.empty()) {
    failures.erase(it);
    return 0;
  }
  return times.size();
}

void LoginThrottle::Record(Failures& failures, const std::string& key, Clock::time_point now) {
  // At the key cap, stale keys are removed first. If every key is still live, the key first in map
  // order is dropped.
  if (failures.size() >= kMaxKeys) {
    for (auto it = failures.begin(); it != failures.end();) {
      bool stale = it->second.empty() || now - it->second.back() >= limits_.window;
      it = stale ? failures.erase(it) : std::next(it);
    }
    if (failures.size() >= kMaxKeys) failures.erase(failures.begin());
  }
  auto& times = failures[key.substr(0, kKeyBytes)];
  times.push_back(now);
  // Only the failures that can still refuse are kept.
  while (times.size() > std::max(limits_.failures_per_operator, limits_.failures_per_address)) times.pop_front();
}

bool LoginThrottle::Admits(const std::string& operator_code, const std::string& address) {
  std::lock_guard lock(mutex_);
  auto now = now_();
  // A login is refused once the count reaches the limit, so ten failures within the window stop
  // the operator. When the operator test fails, the address map is not pruned.
  return Recent(by_operator_, operator_code, now) < limits_.failures_per_operator &&
         Recent(by_address_, address, now) < limits_.failures_per_address;
}

void LoginThrottle::Failed(const std::string& operator_code, const std::string& address) {
  std::lock_guard lock(mutex_);
  auto now = now_();
  Record(by_operator_, operator_code, now);
  Record(by_address_, address, now);
}

void LoginThrottle::Succeeded(const std::string& operator_code) {
  std::lock_guard lock(mutex_);
  by_operator_.erase(operator_code.substr(0, kKeyBytes));
}

std::optional<LoginThrottle::CheckSlot> LoginThrottle::BeginCheck() {
  std::unique_lock lock(mutex_);
  // A concurrency of 0 is treated as 1.
  size_t limit = std::max<size_t>(limits_.concurrent_checks, 1);
  if (!check_freed_.wait_for(lock, limits_.check_wait, [&] { return checks_running_ < limit; })) return std::nullopt;
  ++checks_running_;
  return CheckSlot(this);
}

void LoginThrottle::EndCheck() {
  {
    std::lock_guard lock(mutex_);
    --checks_running_;
  }
  // One waiter in BeginCheck is woken, after the lock is released.
  check_freed_.notify_one();
}

}  // namespace qev::server
