#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "server/http/call_gate.h"
#include "server/http/edge_limits.h"
#include "server/http/request_head.h"
#include "server/http/tls_context.h"

namespace qev::server {

// What the edge does with a request once its head is read.
struct Admission {
  // A whole HTTP answer to send instead of serving the request (the
  // connection is then closed), or empty to serve it.
  std::string refusal;
  // The largest body the request may carry.
  size_t max_body = 0;
  // Whether it runs as a call, holding one of the call slots.
  bool is_call = false;
};

// An HTTP/1.1 server hardened at the edge. Each connection is read under the
// limits before the HTTP library sees a request: the head within the read
// timeout and the header caps, then the admission decides from the head alone
// (token, body cap) before one byte of the body is read, then the body is read
// whole and the call waits for a slot in a bounded queue. Only then do the
// library's routing and handlers run, on the request in memory.
class EdgeServer : public httplib::Server {
 public:
  using Admit = std::function<Admission(const RequestHead&)>;

  // tls: null for plain HTTP.
  EdgeServer(const EdgeLimits& limits, Admit admit, std::shared_ptr<TlsContext> tls);

  // Serves on the bound socket until stop().
  bool Serve();

  // A short HTTP answer with a text body that closes the connection.
  static std::string ClosingAnswer(int status, const char* reason, const std::string& content_type,
                                   const std::string& body);

 private:
  bool process_and_close_socket(socket_t sock) override;
  void ServeConnection(ConnectionChannel& channel);
  void Refuse(ConnectionChannel& channel, const std::string& answer);
  // True once stop() has closed the listening socket (the library reports
  // running until every connection has ended).
  bool Stopping() const { return svr_sock_ == INVALID_SOCKET; }

  EdgeLimits limits_;
  Admit admit_;
  std::shared_ptr<TlsContext> tls_;
  CallGate calls_;
  std::atomic<std::thread::id> accepting_thread_;
};

// The answer the edge gives when every connection or call slot is taken.
std::string BusyAnswer();

}  // namespace qev::server
