#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "framework/net/transport.h"

namespace httplib {
class Client;
}

namespace qev::fw {

// How the client trusts a server reached over TLS.
struct TlsTrust {
  bool enabled = false;
  // PEM file of the certificate authorities to trust; empty: the system's.
  std::string ca_file;
};

// JSON-RPC over HTTP/1.1 with one kept-alive connection: POST /rpc/<module>,
// the token in "Authorization: Bearer <token>". Over TLS the server's
// certificate must be valid for the host and signed by a trusted authority.
// Closing drops the connection; the next call opens a new one, so several
// NetConnections may share one transport.
class HttpTransport : public Transport {
 public:
  explicit HttpTransport(TlsTrust tls = {});
  ~HttpTransport() override;

  // Checks that the server answers (GET /) before the first call.
  void Open(const std::string& host, int port) override;
  void Close() override;
  std::string Post(const std::string& module, const std::string& body, const std::string& token) override;

 private:
  std::string Address() const;
  // Why a request got no answer, in the user's words.
  std::string FailureText(int error) const;

  TlsTrust tls_;
  std::unique_ptr<httplib::Client> client_;
  std::string host_;
  int port_ = 0;
  std::chrono::steady_clock::time_point last_use_;
};

}  // namespace qev::fw
