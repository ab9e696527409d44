#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/variant.h"
#include "server/rpc/method_registry.h"
#include "server/session/session_store.h"
#include "server/storage/connection_pool.h"

namespace qev::server {

// Turns one JSON-RPC 2.0 request on a module's endpoint into a method call and
// its answer (docs/protocol.md). Each call runs in one transaction on a pooled
// connection: committed when the method returns, rolled back when it throws.
// Every failure becomes a JSON-RPC error whose message the user can read; the
// dispatcher itself never throws. Thread-safe.
class Dispatcher {
 public:
  Dispatcher(const MethodRegistry& registry, SessionStore& sessions, ConnectionPool& pool);

  // body: the request text; token: the bearer token of the call, may be empty;
  // client_address: where the call came from (for the login's throttling and log).
  std::string Handle(const std::string& module, const std::string& body, const std::string& token,
                     const std::string& client_address = {});
  // Whether a token belongs to a live session (refreshing its last use): the
  // edge's check before it reads a data module's body.
  bool SessionAlive(const std::string& token);

 private:
  const MethodSpec& Resolve(const std::string& module, const nlohmann::json& request) const;
  std::optional<Session> Authenticate(const MethodSpec& spec, db::Database& db, const std::string& token);
  std::vector<Variant> DecodeArgs(const MethodSpec& spec, const nlohmann::json& request) const;
  // Checks the session, then decodes the arguments: a caller without one learns nothing of the method.
  std::string Run(const MethodSpec& spec, const nlohmann::json& request, const std::string& token,
                  const std::string& client_address);

  const MethodRegistry& registry_;
  SessionStore& sessions_;
  ConnectionPool& pool_;
};

}  // namespace qev::server
