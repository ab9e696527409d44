/*
 * Sends JSON-RPC requests over one httplib client. Open builds that client and checks it with a
 * GET of the root, and Post reuses it for each call; Post throws when no client exists. The time
 * of the last request is kept so that a connection left idle too long is stopped before its next
 * use. Close only stops the socket, and the client reconnects on the next request. Failures become
 * TransportError with a message for the user.
 */
#include "framework/net/http_transport.h"

#include <httplib.h>
#include <openssl/x509.h>

#include <chrono>
#include <filesystem>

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

HttpTransport::HttpTransport(TlsTrust tls) : tls_(std::move(tls)) {}
HttpTransport::~HttpTransport() = default;

std::string HttpTransport::Address() const { return host_ + ":" + std::to_string(port_); }

// The int is cast back to httplib::Error. A verification failure with X509_V_OK means OpenSSL
// accepted the chain, so the only failure left is the host-name check.
std::string HttpTransport::FailureText(int error) const {
  auto code = static_cast<httplib::Error>(error);
  if (code == httplib::Error::SSLServerVerification) {
    long verify = client_->get_openssl_verify_result();
    std::string reason = verify != X509_V_OK ? X509_verify_cert_error_string(verify)
                                             : "o certificado não vale para o endereço " + host_;
    std::string trusted = tls_.ca_file.empty() ? "pelas autoridades do sistema"
                                               : "pela autoridade certificadora de " + tls_.ca_file;
    return "o certificado do servidor não é reconhecido " + trusted + ": " + reason;
  }
  if (code == httplib::Error::SSLConnection) return "a conexão segura (TLS) não pôde ser estabelecida";
  return httplib::to_string(code);
}

void HttpTransport::Open(const std::string& host, int port) {
  host_ = host;
  port_ = port;
  if (!tls_.enabled) {
    client_ = std::make_unique<httplib::Client>(host, port);
  } else {
    // A missing authority file fails here, before any connection is tried.
    if (!tls_.ca_file.empty() && !std::filesystem::is_regular_file(tls_.ca_file)) {
      throw TransportError("Arquivo da autoridade certificadora não encontrado: " + tls_.ca_file + ".");
    }
    client_ = std::make_unique<httplib::Client>("https://" + host + ":" + std::to_string(port));
    client_->enable_server_certificate_verification(true);
    if (!tls_.ca_file.empty()) client_->set_ca_cert_path(tls_.ca_file);
  }
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
  client_->set_connection_timeout(kConnectSeconds);
  client_->set_read_timeout(kReadSeconds);
  client_->set_write_timeout(kReadSeconds);
  // Any HTTP answer counts as reachable, even a 404 for the root; only a request with no answer at
  // all fails.
  auto res = client_->Get("/");
  // Stamping the time here lets a first Post within kReuseIdle reuse the probe's connection.
  last_use_ = std::chrono::steady_clock::now();
  if (!res) {
    std::string detail = FailureText(static_cast<int>(res.error()));
    // Resetting the client leaves the transport unopened, so a later Post throws instead of using
    // a client that never connected.
    client_.reset();
    throw TransportError("Não foi possível conectar ao servidor de aplicação " + Address() + " (" + detail + ").");
  }
}

// The client is kept, so a Post after Close opens a new socket. This is what lets several
// connections share one transport.
void HttpTransport::Close() {
  if (client_) client_->stop();
}

std::string HttpTransport::Post(const std::string& module, const std::string& body, const std::string& token) {
  if (!client_) throw TransportError("Conexão com o servidor de aplicação não aberta.");
  // Example: the last request was at 0 s and Post runs at 4 s. That is past the 3 s limit, so the
  // socket is closed and httplib opens a fresh one for this request.
  if (std::chrono::steady_clock::now() - last_use_ > kReuseIdle) client_->stop();
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  auto res = client_->Post("/rpc/" + module, headers, body, kJsonType);
  last_use_ = std::chrono::steady_clock::now();
  if (!res) {
    throw TransportError("Falha na comunicação com o servidor de aplicação " + Address() + " (" +
                         FailureText(static_cast<int>(res.error())) + ").");
  }
  // Status checks run only once an answer has arrived. 503 and 413 get their own messages, and any
  // other status that is not 200 reports its number.
  if (res->status == 503) {
    throw TransportError("O servidor de aplicação " + Address() + " está ocupado. Tente novamente em instantes.");
  }
  if (res->status == 413) {
    throw TransportError("A requisição é grande demais para o servidor de aplicação " + Address() + ".");
  }
  if (res->status != 200) {
    throw TransportError("O servidor de aplicação " + Address() + " respondeu com o código HTTP " +
                         std::to_string(res->status) + ".");
  }
  return res->body;
}

}  // namespace qev::fw
