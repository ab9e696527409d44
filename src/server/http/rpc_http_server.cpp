#include "server/http/rpc_http_server.h"

#include <httplib.h>
#include <strings.h>

#include "server/rpc/dispatcher.h"

namespace qev::server {

namespace {

constexpr const char* kHealthText = "qev-server ok\n";
constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr size_t kMaxBodyBytes = size_t{64} << 20;
constexpr size_t kKeepAliveCalls = 100000;
// An idle kept-alive connection holds a worker; it also bounds how long a stop waits.
constexpr time_t kKeepAliveSeconds = 5;

}  // namespace

std::string BearerToken(const std::string& authorization) {
  constexpr size_t kScheme = 7;  // "Bearer "
  if (authorization.size() <= kScheme || strncasecmp(authorization.c_str(), "Bearer ", kScheme) != 0) return {};
  std::string token = authorization.substr(kScheme);
  while (!token.empty() && token.back() == ' ') token.pop_back();
  while (!token.empty() && token.front() == ' ') token.erase(0, 1);
  return token;
}

RpcHttpServer::RpcHttpServer(Dispatcher& dispatcher, size_t threads) : server_(std::make_unique<httplib::Server>()) {
  size_t workers = threads == 0 ? 1 : threads;
  server_->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  server_->set_keep_alive_max_count(kKeepAliveCalls);
  server_->set_keep_alive_timeout(kKeepAliveSeconds);
  server_->set_payload_max_length(kMaxBodyBytes);
  server_->set_tcp_nodelay(true);

  server_->Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content(kHealthText, "text/plain"); });
  server_->Post(R"(/rpc/([^/]+))", [&dispatcher](const httplib::Request& req, httplib::Response& res) {
    std::string token = BearerToken(req.get_header_value("Authorization"));
    res.set_content(dispatcher.Handle(req.matches[1], req.body, token), kJsonType);
  });
}

RpcHttpServer::~RpcHttpServer() { Stop(); }

int RpcHttpServer::Bind(const std::string& host, int port) {
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host.c_str(), port) ? port : -1;
}

bool RpcHttpServer::Run() { return server_->listen_after_bind(); }

void RpcHttpServer::Stop() {
  if (server_->is_running()) server_->stop();
}

bool RpcHttpServer::IsRunning() const { return server_->is_running(); }

}  // namespace qev::server
