#pragma once

#include <string>

#include "db/database.h"
#include "server/rpc/rpc_error.h"
#include "server/session/session_store.h"

namespace qev::server {

// What a method body runs with: the database connection inside the call's
// transaction (committed when the body returns, rolled back when it throws),
// the caller's session and the session store (for the login).
class MethodContext {
 public:
  MethodContext(db::Database& db, SessionStore& sessions, const Session* session, std::string token,
                std::string module, std::string method)
      : db_(db),
        sessions_(sessions),
        session_(session),
        token_(std::move(token)),
        module_(std::move(module)),
        method_(std::move(method)) {}

  db::Database& db() { return db_; }
  SessionStore& sessions() { return sessions_; }
  bool HasSession() const { return session_ != nullptr; }
  // The caller's session; only the login runs without one.
  const Session& session() const {
    if (session_ == nullptr) throw RpcFault(kNotAuthenticated, "Sessão não iniciada.");
    return *session_;
  }
  // The bearer token the call came with (empty for the login).
  const std::string& token() const { return token_; }
  // The caller's network address ("127.0.0.1"); empty when not known.
  const std::string& client_address() const { return client_address_; }
  void SetClientAddress(std::string address) { client_address_ = std::move(address); }
  const std::string& module() const { return module_; }
  const std::string& method() const { return method_; }

 private:
  db::Database& db_;
  SessionStore& sessions_;
  const Session* session_;
  std::string token_;
  std::string module_;
  std::string method_;
  std::string client_address_;
};

}  // namespace qev::server
