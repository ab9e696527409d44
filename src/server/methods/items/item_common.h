#pragma once

// Pieces shared by the methods behind the item list: field layouts, the stock
// cost of a product and the situations whose quotes no longer hold goods.
#include <optional>
#include <string>

#include "core/data_packet.h"
#include "core/variant.h"
#include "db/database.h"

namespace qev::server::items {

inline FieldDef S(const char* name, int size) { return {name, FieldType::String, size, 0}; }
inline FieldDef F(const char* name) { return {name, FieldType::Float, 0, 0}; }
inline FieldDef D(const char* name) { return {name, FieldType::DateTime, 0, 0}; }

// Quotes in these situations (distrato, cancelled) take no goods and book no supplier.
inline constexpr const char* kLiveQuote = "O.IDSITUORCEVE NOT IN ('0', '8')";

// The purchase cost of a product in a branch: VRCOMPCUSTO, times VRFATOCONV for
// a product bought in another unit (IDPRODCOMPRA "S"); nullopt without a cost row.
std::optional<double> StockCost(db::Database& db, const std::string& branch, const std::string& product);

// The text of a code argument without blanks; null reads as empty.
std::string Code(const Variant& value);

}  // namespace qev::server::items
