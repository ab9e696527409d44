#pragma once

#include <string>

#include "framework/net/net_connection.h"

namespace qev::fw {

// What the server answers to a good login.
struct SessionLogin {
  std::string token;
  std::string operator_code;  // Operador
  std::string operator_name;  // NomeOperador
  std::string branch_code;    // FiliProc
  std::string branch_name;    // NomeFiliProc
  bool module_bound = false;  // ModuFili: the module works on the login branch only
};

// The endpoint that opens sessions.
inline constexpr const char* kSessionModule = "session";

// Logs in through a connection to the session endpoint (its ServerName is set
// to it). Throws ServerError with the server's text on a refusal.
SessionLogin OpenSession(NetConnection& connection, const std::string& operator_code, const std::string& password,
                         const std::string& branch_code);
// Ends the session of a token; a session already gone is not an error.
void CloseSession(NetConnection& connection, const std::string& token);

}  // namespace qev::fw
