/*
 * Defines the two helpers shared by the item methods. One reads a product's purchase cost in a
 * branch from CUSTOPROD, and the other gives the trimmed text of a code argument.
 */
#include "server/methods/items/item_common.h"

#include "server/methods/orca_festa_common.h"

namespace qev::server::items {

namespace {

constexpr const char* kSqlCost =
    "SELECT VRCOMPCUSTO, VRFATOCONV, IDPRODCOMPRA FROM CUSTOPROD "
    "WHERE CDFILIAL = :P_CDFILIAL AND CDPRODUTO = :P_CDPRODUTO";

}  // namespace

std::optional<double> StockCost(db::Database& db, const std::string& branch, const std::string& product) {
  DataPacket cost = db.Query(kSqlCost, {{"P_CDFILIAL", branch}, {"P_CDPRODUTO", product}});
  if (cost.RowCount() == 0) return std::nullopt;
  double value = cost.Value(0, "VRCOMPCUSTO").AsFloat();
  // Only the first cost row is read. For example, VRCOMPCUSTO 2.5 with VRFATOCONV 12 and flag "S"
  // gives 30, while any other flag leaves 2.5.
  if (cost.Value(0, "IDPRODCOMPRA").AsString() == "S") value *= cost.Value(0, "VRFATOCONV").AsFloat();
  return value;
}

std::string Code(const Variant& value) { return orca::TrimmedText(value); }

}  // namespace qev::server::items
