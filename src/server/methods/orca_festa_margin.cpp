/*
 * Sums the sale and cost of a stored quote's billed items as Decimal values, rounds the margin
 * percentage, then checks it against the branch's PARAMORCA levels.
 */
#include "server/methods/orca_festa_margin.h"

#include "core/decimal.h"

namespace qev::server::orca {

namespace {

// The billed items with the branch's registered cost of their product; the
// cost the client shows (VRCUSTOTAL) is not used.
const std::string kSqlBilledItems =
    std::string("SELECT I.VRITEMORCEVE, I.QTITEMORCEVE, I.VRDESCITOREV, I.VRACREITOREV, ") + kSqlItemCostColumns +
    " FROM ITORCAEVENTO I " + kSqlItemCostJoin +
    " WHERE I.CDFILIAL = :P_CDFILIAL AND I.NRORCAEVENTO = :P_NRORCAEVENTO AND I.NRSEQORCAEVE = :P_NRSEQORCAEVE"
    " AND I.IDFATUITEMOREV = 'S'";
constexpr const char* kSqlLevels =
    "SELECT VRPEMARLUCAVISO, NMNIVMARLUCAVISO, VRPEMARLUCBLOQ, NMNIVMARLUCBLOQ FROM PARAMORCA "
    "WHERE CDFILIAL = :P_CDFILIAL";

bool Below(double percent, const Variant& level) { return !level.IsNull() && percent < level.AsFloat(); }

}  // namespace

MarginVerdict QuoteMargin(db::Database& db, const QuoteKey& key) {
  DataPacket items = db.Query(kSqlBilledItems, key.Params());
  Decimal sale;
  Decimal cost;
  for (size_t i = 0; i < items.RowCount(); ++i) {
    sale += Decimal::FromDouble(ItemLineTotal(items.Value(i, "VRITEMORCEVE").AsFloat(),
                                              items.Value(i, "QTITEMORCEVE").AsFloat(),
                                              items.Value(i, "VRDESCITOREV").AsFloat(),
                                              items.Value(i, "VRACREITOREV").AsFloat()));
    cost += Decimal::FromDouble(ItemCost(items, i));
  }
  MarginVerdict verdict;
  // A zero or negative sale returns the passing default with a null percent, which also avoids
  // dividing by zero.
  if (sale <= Decimal()) return verdict;
  // Example: a sale of 1000 and a cost of 850 give 150 / 1000 × 100 = 15.00.
  const double percent = RoundDec((sale - cost).ToDouble() / sale.ToDouble() * 100.0, 2);
  verdict.percent = percent;

  DataPacket levels = db.Query(kSqlLevels, {{"P_CDFILIAL", key.branch}});
  // Without a parameter row the percent is still returned and the verdict passes.
  if (levels.RowCount() == 0) return verdict;
  // Blocking is tested first, so with block at 10 and warn at 20 a margin of 8 blocks rather than
  // warns.
  if (Below(percent, levels.Value(0, "VRPEMARLUCBLOQ"))) {
    verdict.level = protocol::MarginVerdict::kBlocks;
    verdict.text = levels.Value(0, "NMNIVMARLUCBLOQ");
  } else if (Below(percent, levels.Value(0, "VRPEMARLUCAVISO"))) {
    verdict.level = protocol::MarginVerdict::kWarns;
    verdict.text = levels.Value(0, "NMNIVMARLUCAVISO");
  }
  return verdict;
}

}  // namespace qev::server::orca
