#pragma once

#include <optional>
#include <string>

namespace qev::db {
class Database;
}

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
// idle limit, and in any case once it is older than its lifetime. Every
// operation is given the connection it works on: a call's own connection, so
// a login's session is written with the call's transaction. Thread-safe.
class SessionStore {
 public:
  virtual ~SessionStore() = default;

  // Starts a session; gives its token (64 hex digits from 32 random bytes).
  virtual std::string Open(db::Database& db, const Session& session) = 0;
  // The session of a token still alive, refreshing its last use; nullopt otherwise.
  virtual std::optional<Session> Touch(db::Database& db, const std::string& token) = 0;
  virtual void Close(db::Database& db, const std::string& token) = 0;
  // Ends every session of an operator (a deactivated one).
  virtual void CloseOperator(db::Database& db, const std::string& operator_code) = 0;
  // Remembers, for the rest of a session, that an operator authorised an
  // operation in it (the authorisation dialog's password was verified).
  virtual void Grant(db::Database& db, const std::string& token, const std::string& operator_code) = 0;
  virtual bool Granted(db::Database& db, const std::string& token, const std::string& operator_code) = 0;
  // Sessions still alive.
  virtual size_t Count(db::Database& db) = 0;
};

std::string NewToken();

}  // namespace qev::server
