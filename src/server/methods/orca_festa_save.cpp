// QEV00100.rdmOrcaFesta.SetConfirmar: the confirmation of a quote, all its
// change sets in one transaction.
#include <algorithm>
#include <optional>

#include "core/date_time.h"
#include "core/quote_protocol.h"
#include "db/quote_numbers.h"
#include "server/apply/change_set_applier.h"
#include "server/auth/write_policy.h"
#include "server/methods/items/item_costs.h"
#include "server/methods/orca_festa_changes.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/orca_festa_margin.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

// The nine change sets, and the elements of the result.
using enum protocol::ConfirmSlot;
using enum protocol::ConfirmResult;

namespace {

using orca::QuoteKey;

// A blocked margin undoes the call's writes; the transaction itself belongs to the dispatcher.
constexpr const char* kSqlSavepoint = "SAVEPOINT SP_CONFIRMAR";
constexpr const char* kSqlUndoToSavepoint = "ROLLBACK TO SAVEPOINT SP_CONFIRMAR";
constexpr const char* kSqlReleaseSavepoint = "RELEASE SAVEPOINT SP_CONFIRMAR";

// What a new quote gets when the screen left it empty.
constexpr const char* kSqlNewQuoteDefaults =
    "UPDATE ORCAEVENTO SET IDSITUORCEVE = COALESCE(NULLIF(IDSITUORCEVE, ''), '1'), "
    "IDTPORCAEVEN = COALESCE(NULLIF(IDTPORCAEVEN, ''), 'O'), "
    "IDORCAFILHODISTRATO = COALESCE(NULLIF(IDORCAFILHODISTRATO, ''), 'N'), "
    "IDORCAPADRAO = COALESCE(NULLIF(IDORCAPADRAO, ''), 'N'), "
    "DTINCLORCEVE = COALESCE(DTINCLORCEVE, :P_AGORA), "
    "CDOPEINCOREV = COALESCE(NULLIF(CDOPEINCOREV, ''), :P_CDOPERADOR), "
    "NMOPERADOR = COALESCE(NULLIF(NMOPERADOR, ''), :P_NMOPERADOR) "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
constexpr const char* kSqlTouchQuote =
    "UPDATE ORCAEVENTO SET DTULTATU = :P_AGORA "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";

const TableSpec kQuoteTable{"ORCAEVENTO", {"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"}, "NRVERSAO"};

const orca::DetailList& ListOf(protocol::ConfirmSlot set) {
  switch (set) {
    case kItemSet: return orca::ItemList();
    case kLabourSet: return orca::LabourList();
    case kExternalObsSet: return orca::ExternalObsList();
    case kInternalObsSet: return orca::InternalObsList();
    case kAddressSet: return orca::NewClientAddressList();
    case kInterlocutorSet: return orca::InterlocutorList();
    case kInstallmentSet: return orca::InstallmentList();
    default: return orca::HallList();
  }
}

db::Params WithKey(const QuoteKey& key, db::Params more) {
  db::Params params = key.Params();
  params.insert(params.end(), more.begin(), more.end());
  return params;
}

// Normalises the key of a new quote and gives it a number when it has none.
QuoteKey CompleteNewQuote(db::Database& db, const ChangeSet& changes, Row& row) {
  const int branch = changes.FieldIndex("CDFILIAL");
  const int number = changes.FieldIndex("NRORCAEVENTO");
  const int sequence = changes.FieldIndex("NRSEQORCAEVE");
  QuoteKey key = orca::KeyFromArgs(row[branch], row[number], row[sequence]);
  if (key.branch.empty()) throw BusinessError(orca::kTextNoBranch);
  if (orca::IsPlaceholderNumber(key.number)) {
    if (key.sequence != "00") throw BusinessError("Número do orçamento deve ser informado para o orçamento filho.");
    key.number = db::NextQuoteNumber(db, key.branch);
  }
  row[branch] = key.branch;
  row[number] = key.number;
  row[sequence] = key.sequence;
  return key;
}

// Change set 1. Returns the quote of the call, written back completed.
QuoteKey ApplyQuote(MethodContext& ctx, Variant& arg) {
  ChangeSet changes = arg.AsChanges();
  if (!changes.Deleted().empty()) throw BusinessError("Para excluir um orçamento, use a opção Excluir.");
  for (const char* column : {"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"}) {
    if (changes.FieldIndex(column) < 0) {
      throw RpcFault(kInvalidParams, std::string("As alterações do orçamento não trazem o campo-chave ") + column + ".");
    }
  }
  std::vector<QuoteKey> inserted;
  for (Row& row : changes.Inserted()) inserted.push_back(CompleteNewQuote(ctx.db(), changes, row));
  QuoteKey quote = !inserted.empty() ? inserted.front() : orca::RowQuote(changes, changes.Modified().front().current);

  ApplyOrFail(ctx.db(), kQuoteTable, changes);
  for (const QuoteKey& key : inserted) {
    ctx.db().Execute(kSqlNewQuoteDefaults,
                     WithKey(key, {{"P_AGORA", DateTime::Now()},
                                   {"P_CDOPERADOR", ctx.session().operator_code},
                                   {"P_NMOPERADOR", ctx.session().operator_name}}));
  }
  arg = changes;
  return quote;
}

// Without a quote change set, the quote is the one the detail rows carry.
std::optional<QuoteKey> QuoteOfDetails(const std::vector<Variant>& args) {
  auto keyed = [](const ChangeSet& c, const Row& row) -> std::optional<QuoteKey> {
    QuoteKey key = orca::RowQuote(c, row);
    if (key.branch.empty() || orca::IsPlaceholderNumber(key.number)) return std::nullopt;
    return key;
  };
  for (size_t set = kItemSet; set < kConfirmSlotCount; ++set) {
    if (args[set].IsNull()) continue;
    const ChangeSet& c = args[set].AsChanges();
    for (const Row& row : c.Inserted())
      if (auto key = keyed(c, row)) return key;
    for (const auto& m : c.Modified())
      if (auto key = keyed(c, m.current)) return key;
    for (const Row& row : c.Deleted())
      if (auto key = keyed(c, row)) return key;
  }
  return std::nullopt;
}

bool AnyInserted(const std::vector<Variant>& args) {
  for (size_t set = kItemSet; set < kConfirmSlotCount; ++set) {
    if (!args[set].IsNull() && !args[set].AsChanges().Inserted().empty()) return true;
  }
  return false;
}

bool HasChanges(const Variant& arg) { return !arg.IsNull() && !arg.AsChanges().IsEmpty(); }

// Writes the nine change sets; returns the quote they belong to, if any.
std::optional<QuoteKey> ApplyAll(MethodContext& ctx, std::vector<Variant>& sets) {
  db::Database& db = ctx.db();
  std::optional<QuoteKey> quote;
  if (HasChanges(sets[kQuoteSet])) {
    quote = ApplyQuote(ctx, sets[kQuoteSet]);
  } else {
    quote = QuoteOfDetails(sets);
    if (quote) orca::LockQuote(db, *quote);
  }
  if (quote && AnyInserted(sets) && !orca::QuoteExists(db, *quote)) {
    throw BusinessError(orca::TextQuoteNotFound(*quote));
  }
  bool written = HasChanges(sets[kQuoteSet]);
  for (size_t set = kItemSet; set < kConfirmSlotCount; ++set) {
    if (!HasChanges(sets[set])) continue;
    sets[set] = orca::ApplyDetailChanges(db, ListOf(static_cast<protocol::ConfirmSlot>(set)), sets[set].AsChanges(),
                                         quote ? &*quote : nullptr);
    if (set == kItemSet && quote) items::SetItemCosts(db, *quote);
    written = true;
  }
  if (!written || !quote) return std::nullopt;
  db.Execute(kSqlTouchQuote, WithKey(*quote, {{"P_AGORA", DateTime::Now()}}));
  return quote;
}

const char* TableOf(protocol::ConfirmSlot set) {
  return set == kQuoteSet ? kQuoteTable.table.c_str() : ListOf(set).table;
}

// The stored quotes the change sets touch, by the keys their rows carry.
std::vector<QuoteKey> TouchedQuotes(const std::vector<Variant>& sets) {
  std::vector<QuoteKey> keys;
  auto note = [&keys](const ChangeSet& c, const Row& row) {
    QuoteKey key = orca::RowQuote(c, row);
    if (key.branch.empty() || orca::IsPlaceholderNumber(key.number)) return;
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  };
  for (const Variant& set : sets) {
    if (!HasChanges(set)) continue;
    const ChangeSet& c = set.AsChanges();
    for (const Row& row : c.Inserted()) note(c, row);
    for (const auto& m : c.Modified()) {
      note(c, m.original);
      note(c, m.current);
    }
    for (const Row& row : c.Deleted()) note(c, row);
  }
  return keys;
}

// What the screen may not write through the confirmation is refused before
// anything is written: guarded columns, and any change to a stored quote that
// is no longer pending or is commercially approved.
void RequireConfirmable(MethodContext& ctx, const std::vector<Variant>& sets) {
  for (size_t set = kQuoteSet; set < kConfirmSlotCount; ++set) {
    if (!HasChanges(sets[set])) continue;
    auth::RequireConfirmableColumns(TableOf(static_cast<protocol::ConfirmSlot>(set)), sets[set].AsChanges(), ctx.session(),
                                    [&ctx](const std::string& code) { return ctx.sessions().Granted(ctx.db(), ctx.token(), code); });
  }
  for (const QuoteKey& key : TouchedQuotes(sets)) {
    auth::RequireChangeableQuote(ctx.db(), key.branch, key.number, key.sequence);
  }
}

// The result carries the margin verdict, the level's name and the margin
// percentage (protocol::ConfirmResult). A blocking verdict: nothing of the call
// stays written, so the screen, which keeps its pending changes and returns
// to edit, can confirm the same changes again once the margin is mended.
Variant SetConfirmar(MethodContext& ctx, std::vector<Variant>& args) {
  db::Database& db = ctx.db();
  db.ExecuteScript(kSqlSavepoint);
  std::vector<Variant> sets = args;
  RequireConfirmable(ctx, sets);
  std::optional<QuoteKey> quote = ApplyAll(ctx, sets);
  orca::MarginVerdict verdict;
  if (quote && orca::QuoteExists(db, *quote)) verdict = orca::QuoteMargin(db, *quote);
  if (verdict.Blocks()) {
    db.ExecuteScript(kSqlUndoToSavepoint);
  } else {
    db.ExecuteScript(kSqlReleaseSavepoint);
    args = std::move(sets);
  }
  VariantArray result(3);
  result[kMarginVerdict] = protocol::MarginVerdictValue(verdict.level);
  result[kMarginLevelName] = verdict.text;
  result[kMarginPercent] = verdict.percent;
  return result;
}

std::vector<ArgSpec> SetConfirmarArgs() {
  return {ArgChanges("cdsOrcaFesta"),    ArgChanges("cdsItemOrca"),  ArgChanges("cdsMaoObra"),
          ArgChanges("cdsObsExt"),       ArgChanges("cdsObsInt"),    ArgChanges("cdsEndeNovoClie"),
          ArgChanges("cdsInteclieOrev"), ArgChanges("cdsPrazoPgto"), ArgChanges("cdsSalaoEven")};
}

}  // namespace

void RegisterMethods_OrcaFestaSave(MethodRegistry& registry) {
  registry.Register({kModuleOrcaFesta, "SetConfirmar", SetConfirmarArgs(), SetConfirmar});
}

}  // namespace qev::server
