// QEV00100.rdmOrcaFesta: what an item's price and cost are made of. The
// service type's profit (cost-based prices), the purchase data of a product
// (its stock cost) and a supplier's price for one product.
#include "core/date_time.h"
#include "server/methods/items/item_common.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

using items::F;
using items::S;

constexpr const char* kSqlServiceProfit =
    "SELECT VRPELUCROTPSERV FROM TIPOSERVEVEN WHERE CDTPSERVEVEN = :P_CDTPSERVEVEN";
constexpr const char* kSqlPurchase =
    "SELECT CDPRODUTO, CDPRODESTO, VRFATOCONV, VRCOMPCUSTO, IDPRODCOMPRA AS PRODCOMPRA FROM CUSTOPROD "
    "WHERE CDFILIAL = :P_CDFILIAL AND CDPRODUTO = :P_CDPRODUTO";
constexpr const char* kSqlSupplierPrice =
    "SELECT VRPRECOFORN FROM PRECOFORNEC WHERE CDFORNECED = :P_CDFORNECED AND CDPRODUTO = :P_CDPRODUTO "
    "AND (DTVALIPRECO IS NULL OR DTVALIPRECO >= :P_DATA)";

enum SupplierPriceArg { kSupplier, kProduct, kDate, kFlag, kBranch, kNumber, kSequence, kPriceBase, kItems, kGuests };

// GetVrPercTpServ(service type): the profit percentage of the service type.
Variant GetVrPercTpServ(MethodContext& ctx, std::vector<Variant>& args) {
  const std::string type = orca::PadCode(items::Code(args[0]), 3);
  return ShapePacket(ctx.db().Query(kSqlServiceProfit, {{"P_CDTPSERVEVEN", type}}), {F("VRPELUCROTPSERV")});
}

// GetProdutoCompra(&branch, &product): the purchase data of the product in the branch.
Variant GetProdutoCompra(MethodContext& ctx, std::vector<Variant>& args) {
  const std::string branch = orca::RequireBranch(args[0]);
  DataPacket rows = ctx.db().Query(kSqlPurchase, {{"P_CDFILIAL", branch}, {"P_CDPRODUTO", items::Code(args[1])}});
  return ShapePacket(rows, {S("CDPRODUTO", 10), S("CDPRODESTO", 10), F("VRFATOCONV"), F("VRCOMPCUSTO"),
                            S("PRODCOMPRA", 1)});
}

// GetPrecoFornecedor, form "S": the supplier's price for one product on the
// date, 0 when the supplier has none. The form "N" re-prices a whole list on a
// guest change and is not offered by this server.
Variant GetPrecoFornecedor(MethodContext& ctx, std::vector<Variant>& args) {
  if (items::Code(args[kFlag]) != "S") {
    throw BusinessError("O preço do fornecedor só é consultado para um item por vez.");
  }
  const DateTime date = args[kDate].IsNull() ? DateTime::Today() : args[kDate].AsDateTime().DatePart();
  DataPacket price = ctx.db().Query(kSqlSupplierPrice, {{"P_CDFORNECED", items::Code(args[kSupplier])},
                                                        {"P_CDPRODUTO", items::Code(args[kProduct])},
                                                        {"P_DATA", date}});
  return price.RowCount() == 0 ? 0.0 : price.Value(0, "VRPRECOFORN").AsFloat();
}

}  // namespace

void RegisterMethods_ItemPricing(MethodRegistry& registry) {
  registry.Register({kModuleOrcaFesta, "GetVrPercTpServ", {ArgString("CDTPSERVEVEN")}, GetVrPercTpServ});
  registry.Register(
      {kModuleOrcaFesta, "GetProdutoCompra", {ArgBranch("CDFILIAL"), ArgString("CDPRODUTO")}, GetProdutoCompra});
  registry.Register({kModuleOrcaFesta,
                     "GetPrecoFornecedor",
                     {ArgString("CDFORNECED"), ArgString("CDPRODUTO"), ArgDate("DATA"), ArgString("FLAG"),
                      ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE"),
                      ArgString("CDPRECOBASE"), ArgAny("ITENS"), ArgAny("QTCONV")},
                     GetPrecoFornecedor});
}

}  // namespace qev::server
