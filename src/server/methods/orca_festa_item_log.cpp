// QEV00100.rdmOrcaFesta: the item change log (LOGALTITORCA), append only.
#include <map>

#include "core/date_time.h"
#include "server/methods/orca_festa_changes.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

using orca::QuoteKey;

constexpr const char* kSqlLastLogEntry =
    "SELECT MAX(NRSEQLOGALT) AS NRSEQLOGALT FROM LOGALTITORCA WHERE CDFILIAL = :P_CDFILIAL "
    "AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE AND NRITEMORCEVE = :P_NRITEMORCEVE";
constexpr const char* kSqlInsertLogEntry =
    "INSERT INTO LOGALTITORCA (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRITEMORCEVE, NRSEQLOGALT, DTULTATU, "
    "CDOPERADOR, IDTPALTERACAO, CDPRODUTO, QTITEMANTERIOR, QTITEMATUAL, VRITEMANTERIOR, VRITEMATUAL, DSALTERORCEVE) "
    "VALUES (:P_CDFILIAL, :P_NRORCAEVENTO, :P_NRSEQORCAEVE, :P_NRITEMORCEVE, :P_NRSEQLOGALT, :P_DTULTATU, "
    ":P_CDOPERADOR, :P_IDTPALTERACAO, :P_CDPRODUTO, :P_QTITEMANTERIOR, :P_QTITEMATUAL, :P_VRITEMANTERIOR, "
    ":P_VRITEMATUAL, :P_DSALTERORCEVE)";
constexpr const char* kSqlStoredItem =
    "SELECT CDPRODUTO, NMPRODUTO, QTITEMORCEVE, VRITEMORCEVE FROM ITORCAEVENTO WHERE CDFILIAL = :P_CDFILIAL "
    "AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE AND NRITEMORCEVE = :P_NRITEMORCEVE";

constexpr size_t kDescriptionSize = 200;

// At most `size` characters of UTF-8 text, never cutting a character.
std::string Cut(const std::string& text, size_t size) {
  // A byte that is not 10xxxxxx starts a character. The text is cut at the start of character
  // number size+1. For example, "ação" with size 2 keeps "aç", the first three bytes.
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == size) return text.substr(0, i);
  }
  return text;
}

// One log row. The quote and the item number form its identity, and the rest is copied as given.
struct LogEntry {
  QuoteKey quote;
  std::string item;
  Variant operator_code, kind, product, quantity_before, quantity_after, price_before, price_after, description;
};

// Adds an entry with the item's next log number.
void Append(db::Database& db, const LogEntry& e, std::map<std::string, int64_t>& last) {
  db::Params params = e.quote.Params();
  params.emplace_back("P_NRITEMORCEVE", e.item);
  // The map caches the last sequence for each quote and item. The first entry reads the stored
  // maximum, and later entries in the same call count on from it. For example, a stored maximum of
  // 4 and two entries give 5 and 6.
  std::string id = e.quote.branch + e.quote.Text() + e.item;
  auto it = last.find(id);
  if (it == last.end()) it = last.emplace(id, db.Query(kSqlLastLogEntry, params).Rows()[0][0].AsInteger()).first;
  params.insert(params.end(), {{"P_NRSEQLOGALT", ++it->second},
                               {"P_DTULTATU", DateTime::Now()},
                               {"P_CDOPERADOR", e.operator_code},
                               {"P_IDTPALTERACAO", e.kind},
                               {"P_CDPRODUTO", e.product},
                               {"P_QTITEMANTERIOR", e.quantity_before},
                               {"P_QTITEMATUAL", e.quantity_after},
                               {"P_VRITEMANTERIOR", e.price_before},
                               {"P_VRITEMATUAL", e.price_after},
                               {"P_DSALTERORCEVE", Cut(e.description.AsString(), kDescriptionSize)}});
  db.Execute(kSqlInsertLogEntry, params);
}

// The operator of a log entry is the session's: an entry naming another one is refused.
void RequireSessionOperator(const MethodContext& ctx, const Variant& sent) {
  const std::string& own = ctx.session().operator_code;
  // The sent code is padded to the session code's width before comparing. For example, "12"
  // matches "0012" when PadCode zero-fills. An empty code is accepted and the session's code is
  // stored.
  const std::string who = orca::PadCode(orca::TrimmedText(sent), own.size());
  if (!who.empty() && who != own) {
    throw BusinessError("Uma alteração de item só pode ser registrada pelo operador da sessão.");
  }
}

// Stores the entries of the screen's item change log. Entries of a quote that
// is not stored (a save that was blocked) are left out: nothing happened to it.
Variant SetLogAltIt(MethodContext& ctx, std::vector<Variant>& args) {
  if (args[0].IsNull()) return Variant();
  const ChangeSet& changes = args[0].AsChanges();
  // Modifications and deletions are refused before any row is written, so the log stays append
  // only.
  if (!changes.Modified().empty() || !changes.Deleted().empty()) {
    throw BusinessError("O registro de alterações dos itens só aceita inclusões.");
  }
  // Fields are looked up by name, and a column the screen did not send reads as null.
  auto field = [&](const Row& row, const char* name) {
    int index = changes.FieldIndex(name);
    return index < 0 ? Variant() : row[index];
  };
  std::map<std::string, int64_t> last;
  for (const Row& row : changes.Inserted()) {
    QuoteKey quote = orca::RowQuote(changes, row);
    std::string item = orca::PadCode(orca::TrimmedText(field(row, "NRITEMORCEVE")), 10);
    // A row without branch, quote number or item number aborts the whole call, even if earlier
    // rows were already appended.
    if (quote.branch.empty() || quote.number.empty() || item.empty()) {
      throw BusinessError("Alteração de item sem orçamento ou sem número do item.");
    }
    if (!orca::QuoteExists(ctx.db(), quote)) continue;
    RequireSessionOperator(ctx, field(row, "CDOPERADOR"));
    Variant kind = field(row, "IDTPALTERACAO");
    // The stored operator is always the session's. A blank change kind is stored as "A".
    Append(ctx.db(),
           {quote, item, ctx.session().operator_code,
            orca::TrimmedText(kind).empty() ? Variant("A") : kind, field(row, "CDPRODUTO"),
            field(row, "QTITEMANTERIOR"), field(row, "QTITEMATUAL"), field(row, "VRITEMANTERIOR"),
            field(row, "VRITEMATUAL"), field(row, "DSALTERORCEVE")},
           last);
  }
  return Variant();
}

// Records that an item is about to be deleted ("E"), with its quantity and
// price. An item that was never stored leaves no entry.
Variant setDelLogIt(MethodContext& ctx, std::vector<Variant>& args) {
  QuoteKey quote = orca::KeyFromArgs(args[0], args[1], args[2]);
  std::string item = orca::PadCode(orca::TrimmedText(args[3]), 10);
  db::Params params = quote.Params();
  params.emplace_back("P_NRITEMORCEVE", item);
  DataPacket stored = ctx.db().Query(kSqlStoredItem, params);
  // Only the stored row supplies the quantity, price and name, and the screen's values are
  // ignored.
  if (stored.RowCount() == 0) return Variant();
  std::map<std::string, int64_t> last;
  // The entry records the item's quantity and price going to zero, under kind "E".
  Append(ctx.db(),
         {quote, item, ctx.session().operator_code, "E", stored.Value(0, "CDPRODUTO"),
          stored.Value(0, "QTITEMORCEVE"), 0.0, stored.Value(0, "VRITEMORCEVE"), 0.0,
          "Item excluído: " + stored.Value(0, "NMPRODUTO").AsString()},
         last);
  return Variant();
}

}  // namespace

void RegisterMethods_OrcaFestaItemLog(MethodRegistry& registry) {
  registry.Register({kModuleOrcaFesta, "SetLogAltIt", {ArgChanges("cdsLogAltIt")}, SetLogAltIt});
  registry.Register({kModuleOrcaFesta,
                     "setDelLogIt",
                     {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE"),
                      ArgString("NRITEMORCEVE")},
                     setDelLogIt});
}

}  // namespace qev::server
