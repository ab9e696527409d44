// QEV06400.rdmProcOrca: quote processing, as far as the quote screen uses it.
#include "server/methods/orca_festa_common.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

constexpr const char* kSqlOperControle =
    "SELECT CDOPERADOR, CDPROCHABLANOPE, CDPROCHABAPROPE, CDPROCHABFECOPE FROM OPERCONTROLE "
    "WHERE CDOPERADOR = :P_CDOPERADOR";
constexpr const char* kSqlParamControle =
    "SELECT CDPROCHABLANORE, CDPROCHABAPRORE, CDPROCHABFECORE FROM PARAMCONTROLE WHERE CDMODULO = :P_CDMODULO";
// The module whose defaults the processing permissions fall back to.
constexpr const char* kProcessingModule = "QEV06400";

// Element 0: the operator's process permissions; element 1: the module's
// defaults. Either packet is empty when nothing is registered. Only the
// session's own operator may be asked for.
Variant GetOperControle(MethodContext& ctx, std::vector<Variant>& args) {
  const std::string& own = ctx.session().operator_code;
  const std::string asked = orca::PadCode(orca::TrimmedText(args[0]), own.size());
  if (!asked.empty() && asked != own) {
    throw BusinessError("As permissões de outro operador não podem ser consultadas.");
  }
  DataPacket oper = ctx.db().Query(kSqlOperControle, {{"P_CDOPERADOR", own}});
  DataPacket param = ctx.db().Query(kSqlParamControle, {{"P_CDMODULO", kProcessingModule}});
  return VariantArray{
      ShapePacket(oper, {{"CDOPERADOR", FieldType::String, 12, kFieldKey},
                         {"CDPROCHABLANOPE", FieldType::String, 30, 0},
                         {"CDPROCHABAPROPE", FieldType::String, 30, 0},
                         {"CDPROCHABFECOPE", FieldType::String, 30, 0}}),
      ShapePacket(param, {{"CDPROCHABLANORE", FieldType::String, 30, 0},
                          {"CDPROCHABAPRORE", FieldType::String, 30, 0},
                          {"CDPROCHABFECORE", FieldType::String, 30, 0}}),
  };
}

}  // namespace

void RegisterMethods_ProcOrca(MethodRegistry& registry) {
  registry.Register({kModuleProcOrca, "GetOperControle", {ArgString("Operador")}, GetOperControle});
}

}  // namespace qev::server
