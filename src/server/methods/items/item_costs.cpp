/*
 * Recomputes the costs stored on each item of one quote and writes back only the lines whose
 * values changed. SetItemCosts reads the branch's IDORIGPRUNITORE flag once. It then walks the
 * quote's items, asks StockCost for each product and issues one UPDATE per item that differs from
 * what is stored.
 */
#include "server/methods/items/item_costs.h"

#include "core/decimal.h"
#include "server/methods/items/item_common.h"

namespace qev::server::items {

namespace {

constexpr const char* kSqlOrigin = "SELECT IDORIGPRUNITORE FROM PARAMORCA WHERE CDFILIAL = :P_CDFILIAL";
constexpr const char* kSqlItems =
    "SELECT NRITEMORCEVE, CDPRODUTO, QTITEMORCEVE, VRCUSTOTAL, VRCUSTOESTPROD FROM ITORCAEVENTO "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
constexpr const char* kSqlSetCosts =
    "UPDATE ITORCAEVENTO SET VRCUSTOESTPROD = :P_VRCUSTOESTPROD, VRCUSTOTAL = :P_VRCUSTOTAL "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE "
    "AND NRITEMORCEVE = :P_NRITEMORCEVE";

// A branch without a PARAMORCA row counts as not keeping line costs.
bool KeepsLineCosts(db::Database& db, const std::string& branch) {
  DataPacket origin = db.Query(kSqlOrigin, {{"P_CDFILIAL", branch}});
  return origin.RowCount() > 0 && origin.Value(0, "IDORIGPRUNITORE").AsString() == "A";
}

}  // namespace

void SetItemCosts(db::Database& db, const orca::QuoteKey& quote) {
  const bool line_costs = KeepsLineCosts(db, quote.branch);
  DataPacket rows = db.Query(kSqlItems, quote.Params());
  for (size_t i = 0; i < rows.RowCount(); ++i) {
    const std::string product = Code(rows.Value(i, "CDPRODUTO"));
    if (product.empty()) continue;  // an unregistered product has no cost
    // A product without a CUSTOPROD row is costed at 0, so its stored stock cost is overwritten
    // with 0.
    const double cost = StockCost(db, quote.branch, product).value_or(0.0);
    // When the branch does not keep line costs, the stored VRCUSTOTAL is passed back unchanged and
    // only the stock cost can differ.
    Variant line = rows.Value(i, "VRCUSTOTAL");
    // For example, cost 3.125 and quantity 4 give 12.5, rounded to 2 places.
    if (line_costs) line = RoundDec(cost * rows.Value(i, "QTITEMORCEVE").AsFloat(), 2);
    const Variant stock = RoundDec(cost, 6);
    // Items whose two values already match are skipped, so an unchanged quote causes no writes.
    if (stock == rows.Value(i, "VRCUSTOESTPROD") && line == rows.Value(i, "VRCUSTOTAL")) continue;
    db::Params params = quote.Params();
    params.emplace_back("P_NRITEMORCEVE", rows.Value(i, "NRITEMORCEVE"));
    params.emplace_back("P_VRCUSTOESTPROD", stock);
    params.emplace_back("P_VRCUSTOTAL", line);
    db.Execute(kSqlSetCosts, params);
  }
}

}  // namespace qev::server::items
