#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/variant.h"
#include "framework/net/call_log.h"
#include "framework/net/transport.h"

namespace qev::fw {

// A connection to one remote data module of the application server (the
// screen's TNetConnection): calls its methods by name with positional
// arguments. Not thread-safe; the screen uses it from its own thread.
class NetConnection {
 public:
  NetConnection();
  ~NetConnection();
  NetConnection(const NetConnection&) = delete;
  NetConnection& operator=(const NetConnection&) = delete;

  const std::string& Host() const { return host_; }
  void SetHost(std::string host) { host_ = std::move(host); }
  int Port() const { return port_; }
  void SetPort(int port) { port_ = port; }
  // The remote data module, e.g. "QEV00100.rdmOrcaFesta".
  const std::string& ServerName() const { return server_name_; }
  void SetServerName(std::string name) { server_name_ = std::move(name); }
  // The session token sent with every call.
  const std::string& Token() const { return token_; }
  void SetToken(std::string token) { token_ = std::move(token); }

  bool Connected() const { return connected_; }
  // Setting true runs BeforeConnect first (which sets host and port), then
  // opens the transport; throws TransportError when the server cannot be
  // reached. Setting false closes it.
  void SetConnected(bool on);

  // Runs before every connect.
  std::function<void(NetConnection&)> BeforeConnect;

  // Defaults to HTTP; a shared in-process transport serves tests.
  void SetTransport(std::shared_ptr<Transport> transport);

  // Calls a method, connecting first when needed. Gives the result payload and
  // writes every by-reference argument back into args. A failure reported by
  // the server throws ServerError with its text; a failure to reach it,
  // TransportError.
  Variant Call(const std::string& method, std::vector<Variant>& args);
  // A call whose arguments are all by value.
  Variant Call(const std::string& method, std::initializer_list<Variant> args = {});

  // The calls that reached the server. Connections may share one log.
  CallLog& Calls() { return *calls_; }
  void SetCallLog(std::shared_ptr<CallLog> log) { calls_ = std::move(log); }

 private:
  std::string host_;
  int port_ = 0;
  std::string server_name_;
  std::string token_;
  bool connected_ = false;
  std::shared_ptr<Transport> transport_;
  std::shared_ptr<CallLog> calls_;
  int64_t next_id_ = 1;
};

}  // namespace qev::fw
