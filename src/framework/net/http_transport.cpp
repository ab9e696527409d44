#include "framework/net/http_transport.h"

#include <httplib.h>

namespace qev::fw {

namespace {

constexpr time_t kConnectSeconds = 5;
// A confirmation writes a whole quote; give the server time.
constexpr time_t kReadSeconds = 300;
constexpr const char* kJsonType = "application/json; charset=utf-8";

}  // namespace

HttpTransport::HttpTransport() = default;
HttpTransport::~HttpTransport() = default;

std::string HttpTransport::Address() const { return host_ + ":" + std::to_string(port_); }

void HttpTransport::Open(const std::string& host, int port) {
  host_ = host;
  port_ = port;
  client_ = std::make_unique<httplib::Client>(host, port);
  client_->set_keep_alive(true);
  client_->set_connection_timeout(kConnectSeconds);
  client_->set_read_timeout(kReadSeconds);
  client_->set_write_timeout(kReadSeconds);
  auto res = client_->Get("/");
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
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  auto res = client_->Post("/rpc/" + module, headers, body, kJsonType);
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
