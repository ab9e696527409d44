/*
 * Turns loose call arguments into the zero-filled key of a quote and refuses keys with a part
 * missing. It also holds the small queries, list binding and cost rule that the quote methods
 * share. KeyFromArgs runs each Variant through TrimmedText and then PadCode. QuoteKey::Params
 * binds the result to the three named parameters that both header queries use. SplitKeyList and
 * BindList work as a pair: one splits a "_" list, and the other turns those keys into numbered
 * placeholders appended to the caller's params.
 */
#include "server/methods/orca_festa_common.h"

#include <cctype>

#include "core/decimal.h"
#include "core/line_total.h"
#include "server/rpc/rpc_error.h"

namespace qev::server::orca {

namespace {

constexpr const char* kSqlQuoteExists =
    "SELECT NRORCAEVENTO FROM ORCAEVENTO WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
// This is the existence query with FOR UPDATE added, so the row lock lasts as long as the open
// transaction. LockQuote runs it only on PostgreSQL.
constexpr const char* kSqlLockQuote =
    "SELECT NRORCAEVENTO FROM ORCAEVENTO WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE FOR UPDATE";

}  // namespace

db::Params QuoteKey::Params() const {
  return {{"P_CDFILIAL", branch}, {"P_NRORCAEVENTO", number}, {"P_NRSEQORCAEVE", sequence}};
}

std::string TrimmedText(const Variant& value) {
  if (value.IsNull()) return "";
  return Trim(value.AsString());
}

std::string PadCode(const std::string& code, size_t width) {
  std::string trimmed = Trim(code);
  // "12" at width 10 gives "0000000012". "  " trims to empty and stays empty, so callers can still
  // tell that a code is missing.
  if (trimmed.empty() || trimmed.size() >= width) return trimmed;
  return std::string(width - trimmed.size(), '0') + trimmed;
}

QuoteKey KeyFromArgs(const Variant& branch, const Variant& number, const Variant& sequence) {
  // The sequence is padded before the empty test, so "3" becomes "03" and a blank sequence falls
  // back to "00".
  std::string seq = PadCode(TrimmedText(sequence), 2);
  return {PadCode(TrimmedText(branch), 4), PadCode(TrimmedText(number), 10), seq.empty() ? "00" : seq};
}

std::string RequireBranch(const Variant& branch) {
  std::string code = PadCode(TrimmedText(branch), 4);
  if (code.empty()) throw BusinessError(kTextNoBranch);
  return code;
}

void RequireQuote(const QuoteKey& key) {
  if (key.branch.empty()) throw BusinessError(kTextNoBranch);
  if (key.number.empty()) throw BusinessError(kTextNoQuote);
}

bool QuoteExists(db::Database& db, const QuoteKey& key) {
  return db.Query(kSqlQuoteExists, key.Params()).RowCount() > 0;
}

void LockQuote(db::Database& db, const QuoteKey& key) {
  // The rows are discarded because only the lock matters. Other dialects run no query.
  if (db.Dialect() == "postgresql") db.Query(kSqlLockQuote, key.Params());
}

std::vector<std::string> SplitKeyList(const std::string& list) {
  std::vector<std::string> keys;
  size_t start = 0;
  // The loop uses <= so the part after the last "_" is read. For "001_004", end=3 gives "001",
  // then start=4 reads "004" to the end and start=8 stops the loop. An empty list yields one empty
  // part, which is dropped.
  while (start <= list.size()) {
    size_t end = list.find('_', start);
    if (end == std::string::npos) end = list.size();
    std::string key = Trim(list.substr(start, end - start));
    if (!key.empty()) keys.push_back(key);
    start = end + 1;
  }
  return keys;
}

std::string BindList(const std::string& prefix, const std::vector<std::string>& keys, db::Params& params) {
  std::string placeholders;
  for (size_t i = 0; i < keys.size(); ++i) {
    // Prefix "L" with two keys gives ":P_L0, :P_L1". An empty key list returns "" and adds no
    // params.
    std::string name = "P_" + prefix + std::to_string(i);
    placeholders += (i == 0 ? ":" : ", :") + name;
    params.emplace_back(name, keys[i]);
  }
  return placeholders;
}

double ItemLineTotal(double price, double quantity, double discount, double surcharge) {
  return LineTotalValue(price, quantity, discount, surcharge);
}

std::string TextQuoteNotFound(const QuoteKey& key) { return "Orçamento " + key.Text() + " não cadastrado."; }

double ItemCost(const DataPacket& rows, size_t row) {
  const double cost = rows.Value(row, "VRCOMPCUSTO").AsFloat();
  // Cost 2.5, factor 12 and quantity 3 give 3 × 30 = 90 when IDPRODCOMPRA is "S", and 3 × 2.5 =
  // 7.5 otherwise.
  const double unit = rows.Value(row, "IDPRODCOMPRA").AsString() == "S" ? cost * rows.Value(row, "VRFATOCONV").AsFloat()
                                                                      : cost;
  return rows.Value(row, "QTITEMORCEVE").AsFloat() * unit;
}

}  // namespace qev::server::orca
