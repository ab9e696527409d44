#pragma once

#include <stdexcept>
#include <string>

namespace qev::server {

// JSON-RPC error codes used by the server (docs/protocol.md).
enum RpcErrorCode : int {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kBusinessError = -32000,  // the message is the text the user must read
  kNotAuthenticated = -32001,
};

// Ends a call with a JSON-RPC error; the message is shown to the user.
class RpcFault : public std::runtime_error {
 public:
  RpcFault(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// A refusal by the business rules ("O orçamento ... foi alterado por outro usuário.").
class BusinessError : public RpcFault {
 public:
  explicit BusinessError(const std::string& message) : RpcFault(kBusinessError, message) {}
};

}  // namespace qev::server
