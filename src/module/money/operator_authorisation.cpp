/*
 * Asks the server through ConfereSenha to check an operator's password, and turns the result into
 * an OperatorAuthorisation.
 */
#include "module/money/operator_authorisation.h"

#include "core/data_packet.h"
#include "framework/net/server_error.h"

namespace qev::module {

OperatorAuthorisation ConfereSenha(fw::NetConnection& net, const std::string& group, const std::string& operatorCode,
                                   const std::string& password) {
  OperatorAuthorisation answer;
  try {
    std::vector<Variant> args{group, operatorCode, password};
    const Variant found = net.Call("ConfereSenha", args);
    // A non-packet or empty packet means no match: the answer stays unauthorised with an empty
    // refusal.
    if (!found.IsPacket() || found.AsPacket().RowCount() == 0) return answer;
    answer.authorised = true;
    answer.operatorCode = found.AsPacket().Value(0, "CDOPERADOR").AsString();
    answer.operatorName = found.AsPacket().Value(0, "NMOPERADOR").AsString();
  } catch (const fw::ServerError& e) {
    // Only business errors become a refusal text; any other server error reaches the caller.
    if (e.code() != fw::ServerError::kBusiness) throw;
    answer.refusal = e.what();
  }
  return answer;
}

}  // namespace qev::module
