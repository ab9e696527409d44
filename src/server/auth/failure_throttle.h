#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace qev::server::auth {

// Slows password guessing: after `free_tries` failures in a row for one key,
// each further try must wait, the wait doubling with every failure up to a
// ceiling. A success forgets the key. Thread-safe; held in memory.
class FailureThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;

  explicit FailureThrottle(int free_tries = 10, std::chrono::seconds first_wait = std::chrono::seconds(2),
                           std::chrono::seconds longest_wait = std::chrono::minutes(5), Now now = &Clock::now);

  // How long the key must still wait before it may try again (zero: now).
  std::chrono::seconds Wait(const std::string& key);
  void Failed(const std::string& key);
  void Succeeded(const std::string& key);

 private:
  struct Record {
    int failures = 0;
    Clock::time_point next_try;
  };

  int free_tries_;
  std::chrono::seconds first_wait_;
  std::chrono::seconds longest_wait_;
  Now now_;
  std::mutex mutex_;
  std::map<std::string, Record> records_;
};

}  // namespace qev::server::auth
