#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/net/net_connection.h"
#include "framework/net/session_client.h"
#include "framework/ui/app_context.h"

namespace qev::gui {

// What the login window asks.
struct LoginRequest {
  std::string server;
  int port = 0;
  std::string operatorCode;
  std::string password;
  std::string branch;
  // HTTPS, trusting the authorities of caFile (the system's when empty).
  bool tls = false;
  std::string caFile;
};

// A login that did not happen; the text is for the user.
class LoginError : public std::runtime_error {
 public:
  enum class Field { None, Server, Operator, Password, Branch };
  LoginError(const std::string& text, Field field) : std::runtime_error(text), field_(field) {}
  // The field to correct.
  Field Where() const { return field_; }

 private:
  Field field_;
};

// What a login opens: the session on the application server (over HTTP),
// which is all the screens talk to. Closing it ends the session.
class ClientSession {
 public:
  // Logs in; throws LoginError.
  static std::unique_ptr<ClientSession> Open(const LoginRequest& request);
  ~ClientSession();
  ClientSession(const ClientSession&) = delete;
  ClientSession& operator=(const ClientSession&) = delete;

  const fw::SessionLogin& Login() const { return login_; }
  const LoginRequest& Request() const { return request_; }
  // Puts the login and the session token into the context.
  void Install(fw::AppContext& context) const;
  // Ends the session on the server (once); a server already gone is not an error.
  void Logout();

 private:
  ClientSession() = default;

  LoginRequest request_;
  fw::SessionLogin login_;
  // Over TLS, the transport every connection of the screens shares.
  std::shared_ptr<fw::Transport> transport_;
  fw::NetConnection connection_;
  bool open_ = false;
};

}  // namespace qev::gui
