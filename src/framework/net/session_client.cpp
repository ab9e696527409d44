/*
 * Logs in and out through a NetConnection pointed at the session endpoint. A login answer must be
 * a packet of exactly one row, whose named fields fill a SessionLogin, and the token it carries is
 * then used by the connection.
 */
#include "framework/net/session_client.h"

#include "core/data_packet.h"

namespace qev::fw {

namespace {

std::string Text(const DataPacket& packet, const char* field) {
  // A missing field counts as a malformed answer and is not read as an empty value.
  if (packet.FieldIndex(field) < 0) throw TransportError(std::string("Resposta de login sem o campo ") + field + ".");
  return packet.Value(0, field).AsString();
}

}  // namespace

SessionLogin OpenSession(NetConnection& connection, const std::string& operator_code, const std::string& password,
                         const std::string& branch_code) {
  connection.SetServerName(kSessionModule);
  Variant result = connection.Call("Login", {operator_code, password, branch_code});
  if (!result.IsPacket() || result.AsPacket().RowCount() != 1) throw TransportError("Resposta de login inválida.");
  const DataPacket& row = result.AsPacket();
  SessionLogin login;
  login.token = Text(row, "TOKEN");
  login.operator_code = Text(row, "CDOPERADOR");
  login.operator_name = Text(row, "NMOPERADOR");
  login.branch_code = Text(row, "CDFILIAL");
  login.branch_name = Text(row, "NMFILIAL");
  login.module_bound = Text(row, "IDMODUFILI") == "S";
  // Every later call on this connection carries the new token.
  connection.SetToken(login.token);
  return login;
}

void CloseSession(NetConnection& connection, const std::string& token) {
  connection.SetServerName(kSessionModule);
  // This replaces whatever token the connection held before, so its later calls also use this one.
  connection.SetToken(token);
  connection.Call("Logout");
}

}  // namespace qev::fw
