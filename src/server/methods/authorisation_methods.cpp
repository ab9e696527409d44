// QEV00100.rdmOrcaFesta.ConfereSenha: the operator authorisation dialog's
// password check. The client never reads a password or its hash: it sends
// what was typed and the server verifies it against the Argon2id hash.
#include <memory>

#include "db/passwords.h"
#include "server/auth/failure_throttle.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

enum Arg : size_t { kGroup, kOperator, kPassword };

constexpr const char* kSqlGroupOperator =
    "SELECT OP.CDOPERADOR, OP.NMOPERADOR, OP.DSHASHSENHA, OP.IDATIVOOPER FROM OPERADOR OP, OPERGRUPOP OG "
    "WHERE OG.CDOPERADOR = :P_CDOPERADOR AND OG.CDGRUPOPER = :P_CDGRUPOPER AND OP.CDOPERADOR = OG.CDOPERADOR";

// The dialog's own texts (OPER_N_INF, OPER_N_CAD, Sen_Inv).
constexpr const char* kTextNoOperator = "Operador deve ser informado.";
constexpr const char* kTextUnknownOperator = "Operador não cadastrado.";
constexpr const char* kTextBadPassword = "Senha inválida";

std::string TextWait(std::chrono::seconds wait) {
  return "Muitas tentativas sem sucesso para este operador. Aguarde " + std::to_string(wait.count()) +
         " segundo(s) e tente novamente.";
}

// Verified when the operator does not exist, so that every refusal costs the same.
const std::string& DecoyHash() {
  static const std::string hash = db::HashPassword("qev-decoy");
  return hash;
}

// Gives the authorising operator (CDOPERADOR, NMOPERADOR) when the operator
// belongs to the group, is active, has a password and typed it; the session
// remembers the grant, so the confirmation accepts that operator as the one
// who released an item (CDOPLIBPRORE). An operator
// outside the group or inactive is refused as not registered for the group;
// after ten failures in a row for one operator, further tries must wait.
Variant ConfereSenha(auth::FailureThrottle& throttle, MethodContext& ctx, std::vector<Variant>& args) {
  const std::string group = orca::TrimmedText(args[kGroup]);
  const std::string code = orca::PadCode(orca::TrimmedText(args[kOperator]), 12);
  const std::string password = args[kPassword].AsString();
  args[kPassword] = Variant();  // arguments travel back; the password does not
  if (code.empty()) throw BusinessError(kTextNoOperator);
  if (auto wait = throttle.Wait(code); wait.count() > 0) throw BusinessError(TextWait(wait));

  DataPacket found = ctx.db().Query(kSqlGroupOperator, {{"P_CDOPERADOR", code}, {"P_CDGRUPOPER", group}});
  const std::string hash = found.RowCount() == 0 ? std::string() : found.Value(0, "DSHASHSENHA").AsString();
  const bool right = db::VerifyPassword(hash.empty() ? DecoyHash() : hash, password) && !hash.empty();
  const bool active = found.RowCount() > 0 && found.Value(0, "IDATIVOOPER").AsString() != "N";
  if (!right || !active) {
    throttle.Failed(code);
    throw BusinessError(active ? kTextBadPassword : kTextUnknownOperator);
  }
  throttle.Succeeded(code);
  ctx.sessions().Grant(ctx.db(), ctx.token(), code);  // the operator may now be recorded as the one who released
  return ShapePacket(found, {{"CDOPERADOR", FieldType::String, 12, 0}, {"NMOPERADOR", FieldType::String, 40, 0}});
}

}  // namespace

void RegisterMethods_Authorisation(MethodRegistry& registry) {
  auto throttle = std::make_shared<auth::FailureThrottle>();
  registry.Register({kModuleOrcaFesta, "ConfereSenha",
                     {ArgString("CDGRUPOPER"), ArgString("CDOPERADOR"), ArgString("SENHA")},
                     [throttle](MethodContext& ctx, std::vector<Variant>& args) {
                       return ConfereSenha(*throttle, ctx, args);
                     }});
}

}  // namespace qev::server
