#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace qev::server {

class Dispatcher;

// The HTTP/1.1 face of the dispatcher: POST /rpc/<module> carries one JSON-RPC
// request with the session token in "Authorization: Bearer <token>"; GET /
// answers a short health text. Connections are kept alive between calls.
class RpcHttpServer {
 public:
  RpcHttpServer(Dispatcher& dispatcher, size_t threads);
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
  std::unique_ptr<httplib::Server> server_;
};

// "Bearer abc" gives "abc"; anything else the empty token.
std::string BearerToken(const std::string& authorization);

}  // namespace qev::server
