#pragma once

#include <string>

#include "framework/net/net_connection.h"

namespace qev::module {

// What the server answered to an operator authorisation (TfrmConfereSenha):
// the authorising operator, or the text that refuses it.
struct OperatorAuthorisation {
  bool authorised = false;
  std::string operatorCode;  // CDOPERADOR, 12 digits
  std::string operatorName;  // NMOPERADOR
  std::string refusal;       // "Senha inválida", "Operador não cadastrado.", ...
};

// Asks the server (ConfereSenha on QEV00100.rdmOrcaFesta) whether the operator
// belongs to the group, is active and typed the password. The password is
// checked there only; the client never reads one. A refusal comes back as a
// value for the dialog to show; a lost session or an unreachable server throws.
OperatorAuthorisation ConfereSenha(fw::NetConnection& net, const std::string& group, const std::string& operatorCode,
                                   const std::string& password);

}  // namespace qev::module
