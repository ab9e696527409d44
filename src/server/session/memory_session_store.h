/*
 * Declares the in-process session store: a mutex-guarded map of entries, each holding its session,
 * two steady-clock time points and the set of operators who granted something.
 */
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include "server/session/session_store.h"

namespace qev::server {

// Sessions held in this process only, the connection unused: for an
// in-process host and for tests over databases without the session table.
class MemorySessionStore : public SessionStore {
 public:
  using Clock = std::chrono::steady_clock;
  using Now = std::function<Clock::time_point()>;

  // This lifetime is used by the constructor that takes only an idle limit.
  static constexpr std::chrono::hours kDefaultLifetime{12};

  explicit MemorySessionStore(std::chrono::seconds idle_limit, Now now = &Clock::now);
  MemorySessionStore(std::chrono::seconds idle_limit, std::chrono::seconds lifetime, Now now = &Clock::now);

  std::string Open(db::Database& db, const Session& session) override;
  std::optional<Session> Touch(db::Database& db, const std::string& token) override;
  void Close(db::Database& db, const std::string& token) override;
  void CloseOperator(db::Database& db, const std::string& operator_code) override;
  void Grant(db::Database& db, const std::string& token, const std::string& operator_code) override;
  bool Granted(db::Database& db, const std::string& token, const std::string& operator_code) override;
  size_t Count(db::Database& db) override;

 private:
  struct Entry {
    Session session;
    Clock::time_point opened;
    Clock::time_point last_use;
    std::set<std::string> granted;  // operators who authorised something in this session
  };
  // True once either the idle limit or the lifetime is exceeded at now.
  bool Expired(const Entry& entry, Clock::time_point now) const;
  // The caller must already hold mutex_.
  void PurgeExpired(Clock::time_point now);

  std::chrono::seconds idle_limit_;
  std::chrono::seconds lifetime_;
  Now now_;
  std::mutex mutex_;
  // Keyed by the token itself. Touch, Close and Grant look it up directly.
  std::map<std::string, Entry> entries_;
};

}  // namespace qev::server
