// QEV00100.rdmOrcaFesta.GetPrxOrcamento: the next quote number of a branch.
#include "db/quote_numbers.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

constexpr const char* kSqlBranch = "SELECT CDFILIAL FROM FILIAL WHERE CDFILIAL = :P_CDFILIAL";

// A plain value: ten digits, zero-filled. The branch's sequence is raised in
// the call's transaction, so no two calls, however concurrent, get the same
// number; a number handed out and never saved is not given again. The seller
// does not take part in the numbering.
Variant GetPrxOrcamento(MethodContext& ctx, std::vector<Variant>& args) {
  std::string branch = orca::RequireBranch(args[0]);
  if (ctx.db().Query(kSqlBranch, {{"P_CDFILIAL", branch}}).RowCount() == 0) {
    throw BusinessError("Filial " + branch + " não cadastrada.");
  }
  return db::NextQuoteNumber(ctx.db(), branch);
}

}  // namespace

void RegisterMethods_OrcaFestaNumbers(MethodRegistry& registry) {
  registry.Register({kModuleOrcaFesta, "GetPrxOrcamento", {ArgBranch("CDFILIAL"), ArgString("CDVENDEDOR")},
                     GetPrxOrcamento});
}

}  // namespace qev::server
