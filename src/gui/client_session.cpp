/*
 * Logs an operator into the application server and keeps what that login returned, so the screens'
 * context can be filled from it and the session closed once at the end. Open checks the request,
 * builds the connection (with a shared HTTPS transport when asked) and turns each failure into a
 * LoginError naming the field to correct. Install copies the result into an AppContext, and Logout
 * or the destructor ends the session on the server.
 */
#include "gui/client_session.h"

#include "framework/net/http_transport.h"
#include "framework/net/server_error.h"
#include "framework/routines/strings.h"

namespace qev::gui {

std::unique_ptr<ClientSession> ClientSession::Open(const LoginRequest& request) {
  using Field = LoginError::Field;
  // Checks run in field order, so only the first missing or wrong field is reported.
  if (fw::EmptyString(request.server)) throw LoginError("Informe o endereço do servidor.", Field::Server);
  if (request.port < 1 || request.port > 65535) throw LoginError("Informe uma porta de 1 a 65535.", Field::Server);
  if (fw::EmptyString(request.operatorCode)) throw LoginError("Informe o operador.", Field::Operator);
  if (request.password.empty()) throw LoginError("Informe a senha.", Field::Password);

  std::unique_ptr<ClientSession> session(new ClientSession());
  session->request_ = request;
  // The stored request keeps the operator code and branch as fw::Ajusta gives them for 12 and 4,
  // and OpenSession receives these adjusted values.
  session->request_.operatorCode = fw::Ajusta(request.operatorCode, 12);
  session->request_.branch = fw::Ajusta(request.branch, 4);
  fw::NetConnection& connection = session->connection_;
  connection.SetHost(fw::Trim(request.server));
  connection.SetPort(request.port);
  if (request.tls) {
    // The transport is kept in the session so that Install can hand the same one to the context.
    session->transport_ = std::make_shared<fw::HttpTransport>(fw::TlsTrust{true, request.caFile});
    connection.SetTransport(session->transport_);
  }
  try {
    session->login_ = fw::OpenSession(connection, session->request_.operatorCode, request.password,
                                      session->request_.branch);
  } catch (const fw::TransportError& e) {
    throw LoginError(e.what(), Field::Server);
  } catch (const fw::ServerError& e) {
    // The server's refusals name what is wrong: the branch, an inactive
    // operator, or the operator and password together.
    const std::string text = e.what();
    Field field = Field::Password;
    // rfind at position 0 is a prefix test. Any refusal that starts with neither text points at
    // the password.
    if (text.rfind("Filial", 0) == 0) field = Field::Branch;
    if (text.rfind("Operador inativo", 0) == 0) field = Field::Operator;
    throw LoginError(text, field);
  }
  // Set only after OpenSession succeeded, so a session dropped while a LoginError is thrown skips
  // CloseSession in its destructor.
  session->open_ = true;
  return session;
}

ClientSession::~ClientSession() { Logout(); }

void ClientSession::Install(fw::AppContext& context) const {
  fw::LoginContext login;
  login.Operador = login_.operator_code;
  login.NomeOperador = login_.operator_name;
  login.FiliProc = login_.branch_code;
  login.NomeFiliProc = login_.branch_name;
  login.ModuFili = login_.module_bound;
  login.WebURL = connection_.Host();
  login.WebPort = connection_.Port();
  context.SetLogin(std::move(login));
  context.SetSessionToken(login_.token);
  if (transport_) context.SetSharedTransport(transport_);
}

void ClientSession::Logout() {
  if (!open_) return;
  // Cleared before the call, so a second Logout, including the destructor's, does nothing even
  // when CloseSession threw.
  open_ = false;
  try {
    fw::CloseSession(connection_, login_.token);
  } catch (const std::exception&) {
    // The server may be gone already; the session then ends by itself.
  }
}

}  // namespace qev::gui
