// Login and logout on the session endpoint.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/text.h"
#include "db/passwords.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/log_text.h"
#include "server/rpc/rpc_error.h"
#include "server/session/login_throttle.h"

namespace qev::server {

namespace {

constexpr const char* kSqlOperator =
    "SELECT O.CDOPERADOR, O.NMOPERADOR, O.DSHASHSENHA, O.CDFILIAL, O.IDATIVOOPER, P.IDMODUFILI FROM OPERADOR O "
    "LEFT JOIN PARAMOPERADOR P ON P.CDOPERADOR = O.CDOPERADOR WHERE O.CDOPERADOR = :P_CDOPERADOR";
constexpr const char* kSqlBranch = "SELECT CDFILIAL, NMFILIAL FROM FILIAL WHERE CDFILIAL = :P_CDFILIAL";

constexpr const char* kTextBadLogin = "Operador ou senha inválidos.";
constexpr const char* kTextInactive = "Operador inativo. Procure o administrador do sistema.";
constexpr const char* kTextNoBranch = "Filial deve ser informada.";
constexpr const char* kTextBranchUnknown = "Filial não cadastrada.";
constexpr const char* kTextTooManyFailures =
    "Muitas tentativas de entrada sem sucesso. Aguarde um minuto e tente novamente.";
constexpr const char* kTextChecksBusy = "Servidor de aplicação ocupado. Tente novamente em instantes.";

// Branch codes are four digits: "1" means "0001".
std::string BranchCode(std::string code) {
  code = Trim(code);
  bool digits = !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isdigit(c); });
  if (digits && code.size() < 4) code.insert(0, 4 - code.size(), '0');
  return code;
}

// A hash to verify against when the operator does not exist, so that the
// answer takes as long as for a wrong password.
const std::string& DecoyHash() {
  static const std::string hash = db::HashPassword("qev-decoy");
  return hash;
}

// Refuses unless the operator exists, is active and typed the password.
DataPacket CheckOperator(db::Database& db, const std::string& code, const std::string& password) {
  DataPacket found = db.Query(kSqlOperator, {{"P_CDOPERADOR", code}});
  if (found.RowCount() == 0) {
    db::VerifyPassword(DecoyHash(), password);
    throw BusinessError(kTextBadLogin);
  }
  std::string hash = found.Value(0, "DSHASHSENHA").AsString();
  if (hash.empty() || !db::VerifyPassword(hash, password)) throw BusinessError(kTextBadLogin);
  if (found.Value(0, "IDATIVOOPER").AsString() == "N") throw BusinessError(kTextInactive);
  return found;
}

// The asked branch, else the operator's own (OPERADOR.CDFILIAL).
std::string ChooseBranch(const DataPacket& op, const std::string& asked) {
  std::string branch = asked.empty() ? Trim(op.Value(0, "CDFILIAL").AsString()) : asked;
  if (branch.empty()) throw BusinessError(kTextNoBranch);
  return branch;
}

DataPacket LoginPacket(const std::string& token, const Session& s, bool module_bound) {
  DataPacket p({{"TOKEN", FieldType::String, 64, 0},
                {"CDOPERADOR", FieldType::String, 12, 0},
                {"NMOPERADOR", FieldType::String, 40, 0},
                {"CDFILIAL", FieldType::String, 4, 0},
                {"NMFILIAL", FieldType::String, 30, 0},
                {"IDMODUFILI", FieldType::String, 1, 0}});
  p.AddRow({token, s.operator_code, s.operator_name, s.branch_code, s.branch_name, module_bound ? "S" : "N"});
  return p;
}

// The operator after the throttle's and the password's checks; failures are
// counted and logged with the operator and the client's address.
DataPacket AdmitOperator(LoginThrottle& throttle, MethodContext& ctx, const std::string& code,
                         const std::string& password) {
  const std::string& address = ctx.client_address();
  if (!throttle.Admits(code, address)) {
    spdlog::warn("login refused without a check: operator '{}' from {} has too many failures", LogSafe(code, 40),
                 address);
    throw BusinessError(kTextTooManyFailures);
  }
  auto slot = throttle.BeginCheck();
  if (!slot) throw BusinessError(kTextChecksBusy);
  try {
    DataPacket op = CheckOperator(ctx.db(), code, password);
    throttle.Succeeded(code);
    return op;
  } catch (const BusinessError& refusal) {
    throttle.Failed(code, address);
    spdlog::warn("login failed: operator '{}' from {}: {}", LogSafe(code, 40), address, refusal.what());
    throw;
  }
}

Variant Login(LoginThrottle& throttle, MethodContext& ctx, std::vector<Variant>& args) {
  std::string code = Trim(args[0].AsString());
  std::string password = args[1].AsString();
  args[1] = Variant();  // arguments travel back; the password does not
  DataPacket op = AdmitOperator(throttle, ctx, code, password);
  std::string branch = ChooseBranch(op, BranchCode(args[2].AsString()));
  DataPacket found = ctx.db().Query(kSqlBranch, {{"P_CDFILIAL", branch}});
  if (found.RowCount() == 0) throw BusinessError(kTextBranchUnknown);

  // A bound operator's screens work on the login branch only; the server holds every call to it.
  Session session{op.Value(0, "CDOPERADOR").AsString(), op.Value(0, "NMOPERADOR").AsString(), branch,
                  found.Value(0, "NMFILIAL").AsString(), op.Value(0, "IDMODUFILI").AsString() == "S"};
  std::string token = ctx.sessions().Open(ctx.db(), session);
  return LoginPacket(token, session, session.branch_bound);
}

// Ends the caller's session; one already gone is not an error.
Variant Logout(MethodContext& ctx, std::vector<Variant>&) {
  ctx.sessions().Close(ctx.db(), ctx.token());
  return Variant();
}

}  // namespace

void RegisterMethods_Session(MethodRegistry& registry) {
  // One throttle for the logins of this registry's server.
  auto throttle = std::make_shared<LoginThrottle>();
  registry.Register({kModuleSession, "Login",
                     {ArgString("CDOPERADOR"), ArgString("SENHA"), ArgBranch("CDFILIAL")},
                     [throttle](MethodContext& ctx, std::vector<Variant>& args) { return Login(*throttle, ctx, args); },
                     false});
  registry.Register({kModuleSession, "Logout", {}, Logout, false});
}

}  // namespace qev::server
