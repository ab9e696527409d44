// QEV00100.rdmOrcaFesta: the checks of an item's quantity. What the quote has
// stored for a product (automatic discount), the product's quantity over the
// main quote and its children (negative quantities of a child quote), the
// stock left on the event's day, the guests of the main quote and the
// ordering deadline of a product.
#include <string>

#include "core/date_time.h"
#include "core/decimal.h"
#include "server/methods/items/item_common.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"

namespace qev::server {

namespace {

using items::F;
using items::S;
using orca::QuoteKey;

constexpr const char* kSqlStoredQuantities =
    "SELECT NRITEMORCEVE, QTITEMORCEVE, VRDESCITOREV FROM ITORCAEVENTO WHERE CDFILIAL = :P_CDFILIAL "
    "AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE AND CDPRODUTO = :P_CDPRODUTO "
    "AND NRITEMORCEVE = :P_NRITEMORCEVE";
// Every sequence of the number but the line being edited, which the caller counts with its new quantity.
constexpr const char* kSqlQuoteFamilyQuantity =
    "SELECT SUM(QTITEMORCEVE) AS QTITEMORCEVE FROM ITORCAEVENTO WHERE CDFILIAL = :P_CDFILIAL "
    "AND NRORCAEVENTO = :P_NRORCAEVENTO AND CDPRODUTO = :P_CDPRODUTO "
    "AND NOT (NRSEQORCAEVE = :P_NRSEQORCAEVE AND NRITEMORCEVE = :P_NRITEMORCEVE)";
constexpr const char* kSqlStockMode = "SELECT IDVALESTLANOREV FROM PARAMORCA WHERE CDFILIAL = :P_CDFILIAL";
constexpr const char* kSqlStock =
    "SELECT QTESTOQUE FROM ESTOQUEPROD WHERE CDFILIAL = :P_CDFILIAL AND CDPRODUTO = :P_CDPRODUTO";
constexpr const char* kSqlStoredEventDate =
    "SELECT DTEVENTO FROM ORCAEVENTO WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
// What the branch's other quotes of the same day take of the product: the
// day's quotes first, the asking one left out (its item counts with the
// quantity typed), then their lines of the product.
const std::string kSqlTakenOnDay = std::string(
    "SELECT SUM((SELECT SUM(I.QTITEMORCEVE) FROM ITORCAEVENTO I WHERE I.CDFILIAL = O.CDFILIAL "
    "AND I.NRORCAEVENTO = O.NRORCAEVENTO AND I.NRSEQORCAEVE = O.NRSEQORCAEVE AND I.CDPRODUTO = :P_CDPRODUTO)) "
    "AS QTITEMORCEVE FROM ORCAEVENTO O WHERE O.CDFILIAL = :P_CDFILIAL AND O.DTEVENTO >= :P_DE AND O.DTEVENTO < :P_ATE "
    "AND NOT (O.NRORCAEVENTO = :P_NRORCAEVENTO AND O.NRSEQORCAEVE = :P_NRSEQORCAEVE) AND ") + items::kLiveQuote;
constexpr const char* kSqlOtherGuests =
    "SELECT SUM(QTCONVORCEVE) AS QTCONVORCEVE FROM ORCAEVENTO WHERE CDFILIAL = :P_CDFILIAL "
    "AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE <> :P_NRSEQORCAEVE";
constexpr const char* kSqlDeadline = "SELECT HRLIMPRODORE FROM PRODUTO WHERE CDARVPROD = :P_CDARVPROD";

enum VerifQtArg { kVerifNumber, kVerifSequence, kVerifBranch, kVerifProduct, kVerifItem };
enum ProdOrcaArg { kOrcaBranch, kOrcaNumber, kOrcaProduct, kOrcaSequence, kOrcaItem };
enum StockArg {
  kStockBranch,
  kStockNumber,
  kStockSequence,
  kStockDate,
  kStockProduct,
  kStockQuantity,
  kStockSubgroup,
  kStockGroup,
  kStockCountry,
  kStockState,
  kStockMunicipality
};

// GetVerifQtItem(&number, &sequence, &branch, &product, item): the quantity
// and discount stored for the item with that product; none for a new item.
Variant GetVerifQtItem(MethodContext& ctx, std::vector<Variant>& args) {
  const QuoteKey key = orca::KeyFromArgs(args[kVerifBranch], args[kVerifNumber], args[kVerifSequence]);
  db::Params params = key.Params();
  params.emplace_back("P_CDPRODUTO", items::Code(args[kVerifProduct]));
  params.emplace_back("P_NRITEMORCEVE", orca::PadCode(items::Code(args[kVerifItem]), 10));
  return ShapePacket(ctx.db().Query(kSqlStoredQuantities, params),
                     {S("NRITEMORCEVE", 10), F("QTITEMORCEVE"), F("VRDESCITOREV")});
}

// GetProdOrca(branch, number, product, sequence, item): the product's quantity
// over the main quote and its children, without the stored line of the item
// being edited (empty for a new item).
Variant GetProdOrca(MethodContext& ctx, std::vector<Variant>& args) {
  const QuoteKey key = orca::KeyFromArgs(args[kOrcaBranch], args[kOrcaNumber], args[kOrcaSequence]);
  db::Params params = key.Params();
  params.emplace_back("P_CDPRODUTO", items::Code(args[kOrcaProduct]));
  params.emplace_back("P_NRITEMORCEVE", orca::PadCode(items::Code(args[kOrcaItem]), 10));
  DataPacket sum = ctx.db().Query(kSqlQuoteFamilyQuantity, params);
  DataPacket out({F("QTITEMORCEVE")});
  out.AddRow({Decimal::FromDouble(sum.Value(0, "QTITEMORCEVE").AsFloat()).ToDouble()});
  return out;
}

// The event moment of the call, or the one stored with the quote.
Variant EventMoment(db::Database& db, const QuoteKey& key, const Variant& given) {
  if (!given.IsNull()) return given;
  DataPacket stored = db.Query(kSqlStoredEventDate, key.Params());
  return stored.RowCount() == 0 ? Variant() : stored.Value(0, "DTEVENTO");
}

// "MENS_AVISO" (warn) or "MENS_BLOQ" (block) by the branch's IDVALESTLANOREV
// ("A" or "B"); empty when the branch does not check stock.
std::string StockMode(db::Database& db, const std::string& branch) {
  DataPacket mode = db.Query(kSqlStockMode, {{"P_CDFILIAL", branch}});
  const std::string flag = mode.RowCount() == 0 ? "" : mode.Value(0, "IDVALESTLANOREV").AsString();
  if (flag == "A") return "MENS_AVISO";
  if (flag == "B") return "MENS_BLOQ";
  return "";
}

// GetValidaEstoque(branch, number, sequence, &event, product, quantity, ...):
// [mode, balance after this item]; [null, null] when stock is not checked or
// the product is not counted.
Variant GetValidaEstoque(MethodContext& ctx, std::vector<Variant>& args) {
  const QuoteKey key = orca::KeyFromArgs(args[kStockBranch], args[kStockNumber], args[kStockSequence]);
  const VariantArray unchecked = {Variant(), Variant()};
  const std::string mode = StockMode(ctx.db(), key.branch);
  if (mode.empty()) return unchecked;
  const std::string product = items::Code(args[kStockProduct]);
  DataPacket stock = ctx.db().Query(kSqlStock, {{"P_CDFILIAL", key.branch}, {"P_CDPRODUTO", product}});
  const Variant moment = EventMoment(ctx.db(), key, args[kStockDate]);
  if (stock.RowCount() == 0 || moment.IsNull()) return unchecked;

  const DateTime day = moment.AsDateTime().DatePart();
  db::Params params = key.Params();
  params.emplace_back("P_CDPRODUTO", product);
  params.emplace_back("P_DE", day);
  params.emplace_back("P_ATE", day.AddDays(1));
  DataPacket taken = ctx.db().Query(kSqlTakenOnDay, params);
  const Decimal balance = Decimal::FromDouble(stock.Value(0, "QTESTOQUE").AsFloat()) -
                          Decimal::FromDouble(taken.Value(0, "QTITEMORCEVE").AsFloat()) -
                          Decimal::FromDouble(args[kStockQuantity].AsFloat());
  return VariantArray{mode, balance.ToDouble()};
}

// GetConvOrceve(branch, number, sequence): the guests the other sequences of
// the number already count (the main quote and the other child quotes).
Variant GetConvOrceve(MethodContext& ctx, std::vector<Variant>& args) {
  const QuoteKey key = orca::KeyFromArgs(args[0], args[1], args[2]);
  orca::RequireQuote(key);
  DataPacket sum = ctx.db().Query(kSqlOtherGuests, key.Params());
  return sum.Value(0, "QTCONVORCEVE").AsFloat();
}

// GetPrazoProd(tree code): the hours and minutes before the event after which
// the product needs a release.
Variant GetPrazoProd(MethodContext& ctx, std::vector<Variant>& args) {
  return ShapePacket(ctx.db().Query(kSqlDeadline, {{"P_CDARVPROD", items::Code(args[0])}}), {S("HRLIMPRODORE", 5)});
}

}  // namespace

void RegisterMethods_ItemQuantities(MethodRegistry& registry) {
  registry.Register({kModuleOrcaFesta,
                     "GetVerifQtItem",
                     {ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE"), ArgBranch("CDFILIAL"), ArgString("CDPRODUTO"),
                      ArgString("NRITEMORCEVE")},
                     GetVerifQtItem});
  registry.Register({kModuleOrcaFesta,
                     "GetProdOrca",
                     {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"), ArgString("CDPRODUTO"),
                      ArgString("NRSEQORCAEVE"), ArgString("NRITEMORCEVE")},
                     GetProdOrca});
  registry.Register({kModuleOrcaFesta,
                     "GetValidaEstoque",
                     {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE"), ArgDate("DTEVENTO"),
                      ArgString("CDPRODUTO"), ArgNumber("QTITEMORCEVE"), ArgString("CDSUBGRPRODREL"),
                      ArgString("CDGRUPPRODREL"), ArgString("CDPAIS"), ArgString("SGESTADO"), ArgString("CDMUNICIPIO")},
                     GetValidaEstoque});
  registry.Register({kModuleOrcaFesta,
                     "GetConvOrceve",
                     {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE")},
                     GetConvOrceve});
  registry.Register({kModuleOrcaFesta, "GetPrazoProd", {ArgString("CDARVPROD")}, GetPrazoProd});
}

}  // namespace qev::server
