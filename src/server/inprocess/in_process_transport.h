#pragma once

#include <string>

#include "framework/net/transport.h"

namespace qev::server {

class Dispatcher;

// Hands a connection's requests straight to a dispatcher in the same process,
// still as JSON text, so tests exercise the whole call path without a socket.
class InProcessTransport : public fw::Transport {
 public:
  explicit InProcessTransport(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}

  void Open(const std::string& host, int port) override {}
  void Close() override {}
  std::string Post(const std::string& module, const std::string& body, const std::string& token) override;

 private:
  Dispatcher& dispatcher_;
};

}  // namespace qev::server
