#pragma once

// Pieces shared by the methods of QEV00100.rdmOrcaFesta: the quote key, code
// widths, key lists from the filter and the texts the user reads.
#include <string>
#include <vector>

#include "core/data_packet.h"
#include "core/text.h"
#include "core/variant.h"
#include "db/database.h"

namespace qev::server::orca {

// Branch, number and sequence of a quote ("0001", "0000000012", "00").
struct QuoteKey {
  std::string branch;
  std::string number;
  std::string sequence;

  bool Complete() const { return !branch.empty() && !number.empty() && !sequence.empty(); }
  // "0000000012/00", as the user reads a quote.
  std::string Text() const { return number + "/" + sequence; }
  // P_CDFILIAL, P_NRORCAEVENTO, P_NRSEQORCAEVE.
  db::Params Params() const;
  bool operator==(const QuoteKey& o) const {
    return branch == o.branch && number == o.number && sequence == o.sequence;
  }
};

std::string TrimmedText(const Variant& value);
// A code zero-filled on the left to its width ("12" → "0000000012"); an empty
// code stays empty and a longer one is kept as it is.
std::string PadCode(const std::string& code, size_t width);
// A quote key from the arguments of a call: branch 4, number 10, sequence 2
// (an empty sequence is the main quote, "00").
QuoteKey KeyFromArgs(const Variant& branch, const Variant& number, const Variant& sequence);
// The branch of a call, zero-filled; refuses an empty one.
std::string RequireBranch(const Variant& branch);
// Refuses a key without branch or number.
void RequireQuote(const QuoteKey& key);

bool QuoteExists(db::Database& db, const QuoteKey& key);
// On PostgreSQL, locks the quote's header row until the call ends, so that two
// saves of the same quote run one after the other (SQLite serialises writes).
void LockQuote(db::Database& db, const QuoteKey& key);

// The keys of a "_"-joined list ("001_004", "_001_004_"); empty parts dropped.
std::vector<std::string> SplitKeyList(const std::string& list);
// ":P_L0, :P_L1, ..." for the keys, adding them to params under those names.
std::string BindList(const std::string& prefix, const std::vector<std::string>& keys, db::Params& params);

// A line total by the one line rule of core/line_total.h.
double ItemLineTotal(double price, double quantity, double discount, double surcharge);

// Columns of the branch's registered cost of an item's product, for a query
// that joins CUSTOPROD C to ITORCAEVENTO I.
inline constexpr const char* kSqlItemCostColumns = "C.VRCOMPCUSTO, C.VRFATOCONV, C.IDPRODCOMPRA";
inline constexpr const char* kSqlItemCostJoin =
    "LEFT JOIN CUSTOPROD C ON C.CDFILIAL = I.CDFILIAL AND C.CDPRODUTO = I.CDPRODUTO";
// An item's cost from the server's own data: quantity × the purchase cost,
// times the conversion factor for a product bought in another unit (IDPRODCOMPRA
// "S"); 0 when the branch has no cost for the product. The row must carry
// QTITEMORCEVE and the cost columns above.
double ItemCost(const DataPacket& rows, size_t row);

inline constexpr const char* kTextNoBranch = "Filial deve ser informada.";
inline constexpr const char* kTextNoQuote = "Orçamento deve ser informado.";
std::string TextQuoteNotFound(const QuoteKey& key);

}  // namespace qev::server::orca
