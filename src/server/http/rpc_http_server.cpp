/*
 * Wires a Dispatcher to an EdgeServer. The admission callback sorts requests by method and path
 * before their bodies are read. The library routes then serve the health text, or pass each
 * /rpc/<module> body to the dispatcher together with its bearer token and remote address. Bind,
 * Run and Stop forward to the server.
 */
#include "server/http/rpc_http_server.h"

#include <strings.h>

#include <nlohmann/json.hpp>

#include "server/http/edge_server.h"
#include "server/rpc/dispatcher.h"
#include "server/rpc/rpc_error.h"
#include "server/rpc/rpc_texts.h"

namespace qev::server {

namespace {

constexpr const char* kHealthText = "qev-server ok\n";
constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kRpcPrefix = "/rpc/";
constexpr const char* kSessionPath = "/rpc/session";

// The JSON-RPC answer to a data module's call without a live session; the
// body was not read, so the id is unknown and the connection closes.
std::string NoSessionAnswer() {
  nlohmann::json error = {{"jsonrpc", "2.0"},
                          {"id", nullptr},
                          {"error", {{"code", kNotAuthenticated}, {"message", texts::NoSession()}}}};
  return EdgeServer::ClosingAnswer(200, "OK", kJsonType, error.dump());
}

Admission Admit(Dispatcher& dispatcher, const EdgeLimits& limits, const RequestHead& head) {
  // The health check takes no body: with max_body 0, any Content-Length above zero gets 413.
  if (head.method == "GET" && head.path == "/") return {{}, 0, false};
  if (head.method != "POST" || head.path.rfind(kRpcPrefix, 0) != 0) {
    return {EdgeServer::ClosingAnswer(404, "Not Found", "text/plain; charset=utf-8", "Endereço desconhecido.\n"), 0,
            false};
  }
  // The session module is admitted without a token check, under the smaller session body cap,
  // since login and logout post here.
  if (head.path == kSessionPath) return {{}, limits.session_body_bytes, true};
  // Every other module needs a live session; without one, the answer goes out before any byte of
  // the body is read.
  if (!dispatcher.SessionAlive(BearerToken(head.authorization))) return {NoSessionAnswer(), 0, false};
  return {{}, limits.module_body_bytes, true};
}

}  // namespace

std::string BearerToken(const std::string& authorization) {
  constexpr size_t kScheme = 7;  // "Bearer "
  // The scheme matches in any case but must be followed by something: "Bearer " alone gives the
  // empty token, and "bearer  abc " gives "abc" once the spaces are trimmed.
  if (authorization.size() <= kScheme || strncasecmp(authorization.c_str(), "Bearer ", kScheme) != 0) return {};
  std::string token = authorization.substr(kScheme);
  while (!token.empty() && token.back() == ' ') token.pop_back();
  while (!token.empty() && token.front() == ' ') token.erase(0, 1);
  return token;
}

RpcHttpServer::RpcHttpServer(Dispatcher& dispatcher, const EdgeLimits& limits,
                             std::shared_ptr<TlsContext> tls)
    : server_(std::make_unique<EdgeServer>(
          limits, [&dispatcher, limits](const RequestHead& head) { return Admit(dispatcher, limits, head); },
          std::move(tls))) {
  server_->Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content(kHealthText, "text/plain"); });
  // matches[1] is the module name, a single path segment; deeper paths do not match this route.
  server_->Post(R"(/rpc/([^/]+))", [&dispatcher](const httplib::Request& req, httplib::Response& res) {
    std::string token = BearerToken(req.get_header_value("Authorization"));
    res.set_content(dispatcher.Handle(req.matches[1], req.body, token, req.remote_addr), kJsonType);
  });
}

RpcHttpServer::~RpcHttpServer() { Stop(); }

int RpcHttpServer::Bind(const std::string& host, int port) {
  // bind_to_any_port already gives the chosen port, or -1 on failure.
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host.c_str(), port) ? port : -1;
}

bool RpcHttpServer::Run() { return server_->Serve(); }

void RpcHttpServer::Stop() {
  if (server_->is_running()) server_->stop();
}

bool RpcHttpServer::IsRunning() const { return server_->is_running(); }

}  // namespace qev::server
