#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace qev::server {

// The login context a call runs under.
struct Session {
  std::string operator_code;  // CDOPERADOR
  std::string operator_name;  // NMOPERADOR
  std::string branch_code;    // CDFILIAL
  std::string branch_name;    // NMFILIAL
  bool branch_bound = false;  // IDMODUFILI "S": every call works on branch_code only
};

// Open sessions by token. A session ends when it has not been used for the
// idle limit, and in any case once it is older than its lifetime. Thread-safe.
class SessionStore {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;

  static constexpr std::chrono::hours kDefaultLifetime{12};

  explicit SessionStore(std::chrono::seconds idle_limit, Now now = &Clock::now);
  SessionStore(std::chrono::seconds idle_limit, std::chrono::seconds lifetime, Now now = &Clock::now);

  // Starts a session; gives its token (64 hex digits from 32 random bytes).
  std::string Open(Session session);
  // The session of a token still alive, refreshing its last use; nullopt otherwise.
  std::optional<Session> Touch(const std::string& token);
  void Close(const std::string& token);
  // Ends every session of an operator (a deactivated one).
  void CloseOperator(const std::string& operator_code);
  // Remembers, for the rest of a session, that an operator authorised an
  // operation in it (the authorisation dialog's password was verified).
  void Grant(const std::string& token, const std::string& operator_code);
  bool Granted(const std::string& token, const std::string& operator_code);
  size_t Count();

 private:
  struct Entry {
    Session session;
    Clock::time_point opened;
    Clock::time_point last_use;
    std::set<std::string> granted;  // operators who authorised something in this session
  };
  bool Expired(const Entry& entry, Clock::time_point now) const;
  void PurgeExpired(Clock::time_point now);

  std::chrono::seconds idle_limit_;
  std::chrono::seconds lifetime_;
  Now now_;
  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

std::string NewToken();

}  // namespace qev::server
