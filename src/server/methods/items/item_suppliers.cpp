// QEV00100.rdmOrcaFesta: the supplier of an item. Which other quotes book the
// supplier on the same day, and whether the supplier of a saved quote may
// still be changed.
#include "core/date_time.h"
#include "server/methods/items/item_common.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"

namespace qev::server {

namespace {

using items::D;
using items::S;

// The day's other quotes first (the caller's own, all its sequences, left
// out), then whether one of their items has the supplier: the caller's own
// items are never read.
const std::string kSqlSupplierBooked = std::string(
    "SELECT O.NRORCAEVENTO, O.DTEVENTO, CAST(:P_CDFORNECED AS VARCHAR(21)) AS CDFORNECED FROM ORCAEVENTO O "
    "WHERE O.DTEVENTO >= :P_DE AND O.DTEVENTO < :P_ATE "
    "AND NOT (O.CDFILIAL = :P_CDFILIAL AND O.NRORCAEVENTO = :P_NRORCAEVENTO) AND ") + items::kLiveQuote +
    " AND EXISTS (SELECT 1 FROM ITORCAEVENTO I WHERE I.CDFILIAL = O.CDFILIAL AND I.NRORCAEVENTO = O.NRORCAEVENTO "
    "AND I.NRSEQORCAEVE = O.NRSEQORCAEVE AND I.CDFORNECED = :P_CDFORNECED) ORDER BY O.NRORCAEVENTO";
constexpr const char* kSqlQuoteState =
    "SELECT IDSITUORCEVE, DTEVENTO FROM ORCAEVENTO WHERE CDFILIAL = :P_CDFILIAL "
    "AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";

// GetVd_FornecedorIt(event date, supplier, number): the other live quotes with
// an item of the supplier on that day.
Variant GetVd_FornecedorIt(MethodContext& ctx, std::vector<Variant>& args) {
  const std::vector<FieldDef> fields = {S("NRORCAEVENTO", 10), D("DTEVENTO"), S("CDFORNECED", 21)};
  const std::string supplier = items::Code(args[1]);
  if (args[0].IsNull() || supplier.empty()) return DataPacket(fields);
  const DateTime day = args[0].AsDateTime().DatePart();
  DataPacket rows = ctx.db().Query(kSqlSupplierBooked, {{"P_CDFORNECED", supplier},
                                                        {"P_DE", day},
                                                        {"P_ATE", day.AddDays(1)},
                                                        {"P_CDFILIAL", ctx.session().branch_code},
                                                        {"P_NRORCAEVENTO", orca::PadCode(items::Code(args[2]), 10)}});
  return ShapePacket(rows, fields);
}

// getTrocaForn(branch, number, sequence, supplier): true while the stored
// quote is alive (no distrato, not cancelled) and its event has not passed.
Variant getTrocaForn(MethodContext& ctx, std::vector<Variant>& args) {
  const orca::QuoteKey key = orca::KeyFromArgs(args[0], args[1], args[2]);
  DataPacket quote = ctx.db().Query(kSqlQuoteState, key.Params());
  if (quote.RowCount() == 0) return false;
  const std::string situation = quote.Value(0, "IDSITUORCEVE").AsString();
  if (situation == "0" || situation == "8") return false;
  const Variant event = quote.Value(0, "DTEVENTO");
  return event.IsNull() || event.AsDateTime().DatePart() >= DateTime::Today();
}

}  // namespace

void RegisterMethods_ItemSuppliers(MethodRegistry& registry) {
  registry.Register({kModuleOrcaFesta,
                     "GetVd_FornecedorIt",
                     {ArgDate("DTEVENTO"), ArgString("CDFORNECED"), ArgString("NRORCAEVENTO")},
                     GetVd_FornecedorIt});
  registry.Register({kModuleOrcaFesta,
                     "getTrocaForn",
                     {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE"), ArgString("CDFORNECED")},
                     getTrocaForn});
}

}  // namespace qev::server
