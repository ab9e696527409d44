#pragma once

#include <chrono>
#include <functional>

#include "server/session/session_store.h"

namespace qev::server {

// Sessions in the database (SESSAO), so every server on it accepts a session
// any of them opened and a restart ends none. Holds nothing in memory: each
// call reads the session afresh, so a logout or a deactivation on one server
// holds on the next call to any other.
class DatabaseSessionStore : public SessionStore {
 public:
  using Clock = std::chrono::system_clock;
  using Now = std::function<Clock::time_point()>;

  DatabaseSessionStore(std::chrono::seconds idle_limit, std::chrono::seconds lifetime, Now now = &Clock::now);

  std::string Open(db::Database& db, const Session& session) override;
  std::optional<Session> Touch(db::Database& db, const std::string& token) override;
  void Close(db::Database& db, const std::string& token) override;
  void CloseOperator(db::Database& db, const std::string& operator_code) override;
  void Grant(db::Database& db, const std::string& token, const std::string& operator_code) override;
  bool Granted(db::Database& db, const std::string& token, const std::string& operator_code) override;
  size_t Count(db::Database& db) override;

 private:
  int64_t NowSeconds() const;
  void PurgeExpired(db::Database& db, int64_t now);

  std::chrono::seconds idle_limit_;
  std::chrono::seconds lifetime_;
  Now now_;
};

// The SHA-256 of a token in hex: what the database keeps instead of the token.
std::string TokenDigest(const std::string& token);

}  // namespace qev::server
