#include "framework/net/http_transport.h"

#include <httplib.h>

#include <chrono>

namespace qev::fw {

namespace {

constexpr time_t kConnectSeconds = 5;
// A confirmation writes a whole quote; give the server time.
constexpr time_t kReadSeconds = 300;
constexpr const char* kJsonType = "application/json; charset=utf-8";
// The server drops a connection idle for 5 s; one idle for longer than this is
// not reused, so a request never meets a connection closing under it.
constexpr auto kReuseIdle = std::chrono::seconds(3);

}  // namespace

HttpTransport::HttpTransport() = default;
HttpTransport::~HttpTransport() = default;

std::string HttpTransport::Address() const { return host_ + ":" + std::to_string(port_); }

void HttpTransport::Open(const std::string& host, int port) {
  host_ = host;
  port_ = port;
  client_ = std::make_unique<httplib::Client>(host, port);
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
  client_->set_connection_timeout(kConnectSeconds);
  client_->set_read_timeout(kReadSeconds);
  client_->set_write_timeout(kReadSeconds);
  auto res = client_->Get("/");
  last_use_ = std::chrono::steady_clock::now();
  if (!res) {
    std::string detail = httplib::to_string(res.error());
    client_.reset();
    throw TransportError("Não foi possível conectar ao servidor de aplicação " + Address() + " (" + detail + ").");
  }
}

void HttpTransport::Close() {
  if (client_) client_->stop();
  client_.reset();
}

std::string HttpTransport::Post(const std::string& module, const std::string& body, const std::string& token) {
  if (!client_) throw TransportError("Conexão com o servidor de aplicação não aberta.");
  if (std::chrono::steady_clock::now() - last_use_ > kReuseIdle) client_->stop();
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  auto res = client_->Post("/rpc/" + module, headers, body, kJsonType);
  last_use_ = std::chrono::steady_clock::now();
  if (!res) {
    throw TransportError("Falha na comunicação com o servidor de aplicação " + Address() + " (" +
                         httplib::to_string(res.error()) + ").");
  }
  if (res->status != 200) {
    throw TransportError("O servidor de aplicação " + Address() + " respondeu com o código HTTP " +
                         std::to_string(res->status) + ".");
  }
  return res->body;
}

}  // namespace qev::fw
