#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "framework/net/transport.h"

namespace httplib {
class Client;
}

namespace qev::fw {

// JSON-RPC over HTTP/1.1 with one kept-alive connection: POST /rpc/<module>,
// the token in "Authorization: Bearer <token>".
class HttpTransport : public Transport {
 public:
  HttpTransport();
  ~HttpTransport() override;

  // Checks that the server answers (GET /) before the first call.
  void Open(const std::string& host, int port) override;
  void Close() override;
  std::string Post(const std::string& module, const std::string& body, const std::string& token) override;

 private:
  std::string Address() const;

  std::unique_ptr<httplib::Client> client_;
  std::string host_;
  int port_ = 0;
  std::chrono::steady_clock::time_point last_use_;
};

}  // namespace qev::fw
