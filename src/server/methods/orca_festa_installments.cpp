// QEV00100.rdmOrcaFesta: installments written outside the confirmation.
#include <map>

#include "server/methods/orca_festa_changes.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/orca_festa_details.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

using orca::QuoteKey;

// Counts the installments one quote already has; CancOperacao restores a quote only when this
// count is zero.
constexpr const char* kSqlInstallmentCount =
    "SELECT COUNT(*) AS QT FROM PRAZOPGTOORCA WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO "
    "AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
// The installment number NRPARCORCEVE is supplied by the caller, so this statement numbers nothing
// on its own.
constexpr const char* kSqlInsertInstallment =
    "INSERT INTO PRAZOPGTOORCA (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRPARCORCEVE, DTVENCPARCOREV, VRPARCELAOREV, "
    "DSOBSPARCOREV, QTDIASPGTOREV, VRPERCPGTOREV) VALUES (:P_CDFILIAL, :P_NRORCAEVENTO, :P_NRSEQORCAEVE, "
    ":P_NRPARCORCEVE, :P_DTVENCPARCOREV, :P_VRPARCELAOREV, :P_DSOBSPARCOREV, :P_QTDIASPGTOREV, :P_VRPERCPGTOREV)";

// Unlike the follow-up calls, which leave an unstored quote alone, a quote that is not stored here
// raises a BusinessError.
QuoteKey ExistingQuote(db::Database& db, const Variant& branch, const Variant& number, const Variant& sequence) {
  QuoteKey key = orca::KeyFromArgs(branch, number, sequence);
  orca::RequireQuote(key);
  if (!orca::QuoteExists(db, key)) throw BusinessError(orca::TextQuoteNotFound(key));
  return key;
}

// Applies the installment changes of a regeneration; returns the quote's installments.
Variant SetRecalcParcExcl(MethodContext& ctx, std::vector<Variant>& args) {
  db::Database& db = ctx.db();
  QuoteKey key = ExistingQuote(db, args[1], args[2], args[3]);
  // The quote is locked before its installments change, so concurrent edits of the same quote wait
  // for this one.
  orca::LockQuote(db, key);
  // A null change set writes nothing, and the call then only reloads the installments.
  if (!args[0].IsNull()) orca::ApplyDetailChanges(db, orca::InstallmentList(), args[0].AsChanges(), &key);
  // The installments are reloaded after the changes, so the screen gets what was stored, ordered
  // by due date.
  return orca::LoadInstallments(db, key);
}

// A column that is missing from the copy reads as null, so an older packet layout still restores
// its remaining fields.
Variant Field(const DataPacket& p, size_t row, const char* name) {
  return p.FieldIndex(name) < 0 ? Variant() : p.Value(row, name);
}

// Puts back the installments a cancelled regeneration had removed: the copy
// taken before it. A quote that has installments again is left as it is.
Variant CancOperacao(MethodContext& ctx, std::vector<Variant>& args) {
  if (args[0].IsNull()) return Variant();
  db::Database& db = ctx.db();
  const DataPacket& copy = args[0].AsPacket();
  // Copy rows are grouped by branch plus quote text, and each group keeps the original row order;
  // quotes are then handled in key order.
  std::map<std::string, std::vector<size_t>> rows_of;
  std::map<std::string, QuoteKey> quotes;
  for (size_t i = 0; i < copy.RowCount(); ++i) {
    QuoteKey key = orca::KeyFromArgs(Field(copy, i, "CDFILIAL"), Field(copy, i, "NRORCAEVENTO"),
                                     Field(copy, i, "NRSEQORCAEVE"));
    // Every key is checked before any quote is touched, so a malformed row stops the call before
    // anything is written.
    orca::RequireQuote(key);
    quotes[key.branch + key.Text()] = key;
    rows_of[key.branch + key.Text()].push_back(i);
  }
  for (const auto& [id, key] : quotes) {
    if (!orca::QuoteExists(db, key)) throw BusinessError(orca::TextQuoteNotFound(key));
    orca::LockQuote(db, key);
    // COUNT always answers one row. A quote with any installments is skipped whole, so a
    // regeneration that was later saved is never doubled.
    if (db.Query(kSqlInstallmentCount, key.Params()).Rows()[0][0].AsInteger() > 0) continue;
    int line = 0;
    for (size_t i : rows_of[id]) {
      // A blank number falls back to the row's position in its group. For example, the second
      // copied row gets "002" when PadCode zero-fills, even if the first row carried its own
      // number.
      std::string number = orca::PadCode(orca::TrimmedText(Field(copy, i, "NRPARCORCEVE")), 3);
      ++line;
      db::Params params = key.Params();
      params.insert(params.end(), {{"P_NRPARCORCEVE", number.empty() ? orca::PadCode(std::to_string(line), 3) : number},
                                   {"P_DTVENCPARCOREV", Field(copy, i, "DTVENCPARCOREV")},
                                   {"P_VRPARCELAOREV", Field(copy, i, "VRPARCELAOREV")},
                                   {"P_DSOBSPARCOREV", Field(copy, i, "DSOBSPARCOREV")},
                                   {"P_QTDIASPGTOREV", Field(copy, i, "QTDIASPGTOREV")},
                                   {"P_VRPERCPGTOREV", Field(copy, i, "VRPERCPGTOREV")}});
      db.Execute(kSqlInsertInstallment, params);
    }
  }
  return Variant();
}

}  // namespace

void RegisterMethods_OrcaFestaInstallments(MethodRegistry& registry) {
  registry.Register({kModuleOrcaFesta,
                     "SetRecalcParcExcl",
                     {ArgChanges("cdsPrazoPgto"), ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"),
                      ArgString("NRSEQORCAEVE")},
                     SetRecalcParcExcl});
  registry.Register({kModuleOrcaFesta, "CancOperacao", {ArgPacket("cdsCancOperPrazoPgto")}, CancOperacao});
}

}  // namespace qev::server
