#pragma once

#include <stdexcept>
#include <string>

namespace qev::fw {

// A failure the application server reported (or a failure to reach it): its
// text is the message the user reads. The screen's event dispatcher shows it
// and ends the operation.
class ServerError : public std::runtime_error {
 public:
  // JSON-RPC codes the client tells apart (docs/protocol.md).
  static constexpr int kTransport = -1;  // no answer, or an answer that is not JSON-RPC
  static constexpr int kBusiness = -32000;
  static constexpr int kNotAuthenticated = -32001;

  ServerError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }
  // The session expired or was never opened: the user must log in again.
  bool IsSessionLost() const { return code_ == kNotAuthenticated; }

 private:
  int code_;
};

// The server could not be reached or answered something unreadable.
class TransportError : public ServerError {
 public:
  explicit TransportError(const std::string& message) : ServerError(kTransport, message) {}
};

}  // namespace qev::fw
