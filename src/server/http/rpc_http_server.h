#pragma once

#include <memory>
#include <string>

#include "server/http/edge_limits.h"

namespace qev::server {

class Dispatcher;
class EdgeServer;
class TlsContext;

// The HTTP/1.1 face of the dispatcher: POST /rpc/<module> carries one JSON-RPC
// request with the session token in "Authorization: Bearer <token>"; GET /
// answers a short health text. Connections are kept alive between calls. The
// edge limits apply before the dispatcher sees a request: a data module's
// request without a live session is answered before its body is read.
class RpcHttpServer {
 public:
  // tls: the certificate to serve HTTPS with, or null for plain HTTP.
  RpcHttpServer(Dispatcher& dispatcher, const EdgeLimits& limits,
                std::shared_ptr<TlsContext> tls = nullptr);
  ~RpcHttpServer();

  // Binds the address; port 0 takes any free port. Gives the bound port, or
  // -1 when the address cannot be bound.
  int Bind(const std::string& host, int port);
  // Serves until Stop(); the calls in flight finish before it returns.
  bool Run();
  // Safe from any thread.
  void Stop();
  bool IsRunning() const;

 private:
  std::unique_ptr<EdgeServer> server_;
};

// "Bearer abc" gives "abc"; anything else the empty token.
std::string BearerToken(const std::string& authorization);

}  // namespace qev::server
