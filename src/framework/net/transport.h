#pragma once

#include <string>

#include "framework/net/server_error.h"

namespace qev::fw {

// How a NetConnection's requests reach the server: over HTTP, or straight into
// a dispatcher in the same process (tests). Both carry the same JSON text.
class Transport {
 public:
  virtual ~Transport() = default;

  // Prepares to reach host:port; throws TransportError when the server cannot be reached.
  virtual void Open(const std::string& host, int port) = 0;
  virtual void Close() = 0;
  // Sends one JSON-RPC request to the module's endpoint with the session token
  // (may be empty) and gives the response text. Throws TransportError when no
  // answer arrives.
  virtual std::string Post(const std::string& module, const std::string& body, const std::string& token) = 0;
};

}  // namespace qev::fw
