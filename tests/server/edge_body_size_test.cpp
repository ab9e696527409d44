// The data modules' body cap against the largest save a user makes: a quote
// of 2,000 items, every text field filled to its width.
#include <gtest/gtest.h>

#include "core/quote_protocol.h"
#include "framework/net/rpc_codec.h"
#include "server/http/edge_limits.h"
#include "server/methods/orca_festa_shapes.h"

namespace qev::server {
namespace {

using enum protocol::ConfirmSlot;

constexpr size_t kItems = 2000;

Row FullRow(const std::vector<FieldDef>& fields, size_t n) {
  Row row;
  for (const FieldDef& f : fields) {
    switch (f.type) {
      case FieldType::String:
      case FieldType::Memo: row.push_back(std::string(f.size > 0 ? f.size : 255, 'X')); break;
      case FieldType::Float: row.push_back(123456.789012 + static_cast<double>(n)); break;
      case FieldType::Integer: row.push_back(static_cast<int64_t>(1000000 + n)); break;
      case FieldType::DateTime: row.push_back(DateTime::FromDateTime(2026, 12, 24, 20, 30, 0)); break;
      case FieldType::Boolean: row.push_back(true); break;
    }
  }
  return row;
}

// SetConfirmar's nine change sets with the quote's header and its items,
// inserted (a new quote) or modified (each row sent with its loaded values).
std::string SaveRequest(bool modified) {
  std::vector<Variant> sets(kConfirmSlotCount);
  ChangeSet quote(orca::QuoteFields());
  ChangeSet items(orca::ItemFields());
  for (size_t i = 0; i < kItems; ++i) {
    if (modified) {
      items.Modified().push_back({FullRow(items.Fields(), i), FullRow(items.Fields(), i + 1)});
    } else {
      items.Inserted().push_back(FullRow(items.Fields(), i));
    }
  }
  quote.Inserted().push_back(FullRow(quote.Fields(), 0));
  sets[kQuoteSet] = quote;
  sets[kItemSet] = items;
  return fw::EncodeRequest(1, "SetConfirmar", sets);
}

TEST(EdgeBodySizeTest, TheSaveOfAQuoteWith2000ItemsFitsTheDataModulesBodyCap) {
  const size_t cap = EdgeLimits{}.module_body_bytes;
  const size_t inserted = SaveRequest(false).size();
  const size_t modified = SaveRequest(true).size();
  RecordProperty("new_quote_bytes", static_cast<int>(inserted));
  RecordProperty("every_item_modified_bytes", static_cast<int>(modified));
  EXPECT_LT(modified, cap) << "a new quote takes " << inserted << " bytes, one with every item modified "
                           << modified;
  EXPECT_GT(inserted, cap / 16) << "the cap is far above any save";
}

}  // namespace
}  // namespace qev::server
