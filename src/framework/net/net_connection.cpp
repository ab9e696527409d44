/*
 * Holds a connection's settings and opens its transport lazily on the first call. It numbers each
 * request with the next id and adds every answered call, good or failed, to a call log that other
 * connections may share.
 */
#include "framework/net/net_connection.h"

#include "framework/net/http_transport.h"
#include "framework/net/rpc_codec.h"

namespace qev::fw {

NetConnection::NetConnection() : calls_(std::make_shared<CallLog>()) {}

// Closing the transport may throw, and an exception leaving a destructor would end the program.
NetConnection::~NetConnection() {
  try {
    SetConnected(false);
  } catch (...) {
  }
}

void NetConnection::SetTransport(std::shared_ptr<Transport> transport) {
  if (connected_) SetConnected(false);
  transport_ = std::move(transport);
}

void NetConnection::SetConnected(bool on) {
  if (on == connected_) return;
  if (!on) {
    connected_ = false;
    if (transport_) transport_->Close();
    return;
  }
  if (BeforeConnect) BeforeConnect(*this);
  if (server_name_.empty()) throw TransportError("Módulo do servidor de aplicação não informado na conexão.");
  // A fresh HTTP transport is made only when none was set, so an injected or shared transport is
  // kept.
  if (!transport_) transport_ = std::make_shared<HttpTransport>();
  transport_->Open(host_, port_);
  connected_ = true;
}

Variant NetConnection::Call(const std::string& method, std::vector<Variant>& args) {
  if (!connected_) SetConnected(true);
  int64_t id = next_id_++;
  // The record copies args now, because DecodeResponse overwrites them with the written-back
  // values.
  CallRecord record{server_name_, method, args, false, {}};
  // A failure to post throws before any record is added, so a call that got no answer is never
  // logged.
  std::string response = transport_->Post(server_name_, EncodeRequest(id, method, args), token_);
  try {
    Variant result = DecodeResponse(response, id, args);
    record.ok = true;
    calls_->Add(std::move(record));
    return result;
  } catch (const ServerError& e) {
    record.error = e.what();
    calls_->Add(std::move(record));
    throw;
  }
}

Variant NetConnection::Call(const std::string& method, std::initializer_list<Variant> args) {
  std::vector<Variant> values(args);
  return Call(method, values);
}

}  // namespace qev::fw
