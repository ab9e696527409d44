#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qev::server {

struct LoginLimits {
  // Failed logins allowed within the window, per operator and per client address.
  size_t failures_per_operator = 10;
  size_t failures_per_address = 30;
  std::chrono::seconds window{60};
  // Password checks (Argon2, 64 MiB each) run at once, and how long a login
  // waits for its turn before it is told the server is busy.
  size_t concurrent_checks = 2;
  std::chrono::milliseconds check_wait{5000};
};

// Slows password guessing: an operator or a client address with too many
// failed logins within the window is refused without a password check until
// the oldest failure leaves the window, and only a few password checks run at
// once. Thread-safe.
class LoginThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;

  explicit LoginThrottle(LoginLimits limits = {}, Now now = &Clock::now);

  // False when the operator or the address has used up its failures.
  bool Admits(const std::string& operator_code, const std::string& address);
  void Failed(const std::string& operator_code, const std::string& address);
  // A good password clears the operator's failures.
  void Succeeded(const std::string& operator_code);

  // Holds one password check while it lives.
  class CheckSlot {
   public:
    explicit CheckSlot(LoginThrottle* owner) : owner_(owner) {}
    CheckSlot(CheckSlot&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
    CheckSlot& operator=(CheckSlot&&) = delete;
    ~CheckSlot() {
      if (owner_ != nullptr) owner_->EndCheck();
    }

   private:
    LoginThrottle* owner_;
  };
  // A turn to check a password, or nullopt after waiting too long.
  std::optional<CheckSlot> BeginCheck();

 private:
  using Failures = std::map<std::string, std::deque<Clock::time_point>>;
  // Failures of a key still within the window.
  size_t Recent(Failures& failures, const std::string& key, Clock::time_point now);
  void Record(Failures& failures, const std::string& key, Clock::time_point now);
  void EndCheck();

  LoginLimits limits_;
  Now now_;
  std::mutex mutex_;
  Failures by_operator_;
  Failures by_address_;
  std::condition_variable check_freed_;
  size_t checks_running_ = 0;
};

}  // namespace qev::server
