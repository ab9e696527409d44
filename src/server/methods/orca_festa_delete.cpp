// QEV00100.rdmOrcaFesta: deleting quotes and lines, and the observation
// deltas sent on their own.
#include <set>

#include "core/quote_protocol.h"
#include "server/apply/change_set_applier.h"
#include "server/methods/orca_festa_changes.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/orca_festa_details.h"
#include "server/methods/orca_festa_shapes.h"
#include "server/methods/packet_shape.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

// The positions of SetDeletar's arguments.
using enum protocol::DeleteArg;

namespace {

using orca::QuoteKey;

// Reads the situation of one quote, its cancellation flag and its approving seller, plus the
// branch rule on commercial approval. The LEFT JOIN keeps the quote row when its branch has no
// PARAMORCA row.
constexpr const char* kSqlQuoteState =
    "SELECT O.IDSITUORCEVE, O.IDORCAFILHODISTRATO, O.CDVENDAPROVCOM, P.IDUTAPROVCOMORE FROM ORCAEVENTO O "
    "LEFT JOIN PARAMORCA P ON P.CDFILIAL = O.CDFILIAL "
    "WHERE O.CDFILIAL = :P_CDFILIAL AND O.NRORCAEVENTO = :P_NRORCAEVENTO AND O.NRSEQORCAEVE = :P_NRSEQORCAEVE";
// Reads the stored values of one line from the database, not from the deleted row the client sent.
constexpr const char* kSqlStoredItem =
    "SELECT VRITEMORCEVE, QTITEMORCEVE, VRDESCITOREV, VRACREITOREV FROM ITORCAEVENTO "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE "
    "AND NRITEMORCEVE = :P_NRITEMORCEVE";
// Items of the quote whose product a suggestion group of the given product offers.
constexpr const char* kSqlSuggestedItems =
    "SELECT DISTINCT I.CDFILIAL, I.NRORCAEVENTO, I.NRSEQORCAEVE, I.CDPRODUTO "
    "FROM ITORCAEVENTO I, SUGESPROD S, SUGESPRODRELAC R "
    "WHERE S.CDPRODUTO = :P_CDPRODUTO AND R.CDGRUSUGESPROD = S.CDGRUSUGESPROD AND I.CDPRODUTO = R.CDPRODUTORELAC "
    "AND I.CDFILIAL = :P_CDFILIAL AND I.NRORCAEVENTO = :P_NRORCAEVENTO AND I.NRSEQORCAEVE = :P_NRSEQORCAEVE "
    "ORDER BY I.CDPRODUTO";

const TableSpec kQuoteTable{"ORCAEVENTO", {"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"}, "NRVERSAO"};

// This is the situation value that RequireItemsDeletable treats as closed.
constexpr const char* kClosedSituation = "3";
constexpr const char* kTextClosedItem =
    "A exclusão do item provocaria alteração no valor do orçamento. Operação bloqueada.";
constexpr const char* kTextCancellationQuote =
    "Este orçamento não pode ser alterado, pois ele foi gerado pelo processo de distrato comercial. "
    "Operação bloqueada.";

// A null argument and an empty change set both count as nothing sent.
bool HasChanges(const Variant& arg) { return !arg.IsNull() && !arg.AsChanges().IsEmpty(); }

// A deletion sends deletions only; anything else would be lost unsaved.
const ChangeSet& DeletionsOnly(const Variant& arg, const std::string& what) {
  const ChangeSet& changes = arg.AsChanges();
  // The check runs before anything is applied, so a mixed change set stores nothing at all.
  if (!changes.Inserted().empty() || !changes.Modified().empty()) {
    throw BusinessError("A exclusão de " + what +
                        " recebeu alterações que não são exclusões. Confirme ou cancele as alterações pendentes "
                        "e tente novamente.");
  }
  return changes;
}

// Items of a closed quote that carry a value cannot go: the quote's value would change.
void RequireItemsDeletable(db::Database& db, const ChangeSet& items) {
  // The index is looked up once. It is negative when the set has no line column, and then every
  // row skips the value check.
  const int line = items.FieldIndex("NRITEMORCEVE");
  for (const Row& row : items.Deleted()) {
    QuoteKey key = orca::RowQuote(items, row);
    DataPacket state = db.Query(kSqlQuoteState, key.Params());
    // Each deleted row is checked against its own quote. A quote that is missing or not closed
    // skips the value check for that row.
    if (state.RowCount() == 0 || state.Value(0, "IDSITUORCEVE").AsString() != kClosedSituation || line < 0) continue;
    db::Params params = key.Params();
    params.emplace_back("P_NRITEMORCEVE", row[line]);
    DataPacket item = db.Query(kSqlStoredItem, params);
    // A line that is already gone from the database changes no value, so it passes.
    if (item.RowCount() == 0) continue;
    double total = orca::ItemLineTotal(item.Value(0, "VRITEMORCEVE").AsFloat(), item.Value(0, "QTITEMORCEVE").AsFloat(),
                                       item.Value(0, "VRDESCITOREV").AsFloat(), item.Value(0, "VRACREITOREV").AsFloat());
    // Only a line whose stored total is exactly 0.0 may go. One refused row stops the whole set
    // before anything is applied.
    if (total != 0.0) throw BusinessError(kTextClosedItem);
  }
}

// Only a quote the screen may change can be deleted whole: pending ("1"), not
// commercially approved while approval is in use, not made by a cancellation.
void RequireQuoteDeletable(db::Database& db, const QuoteKey& key) {
  DataPacket state = db.Query(kSqlQuoteState, key.Params());
  if (state.RowCount() == 0) return;  // the applier reports it as deleted by someone else
  // The cancellation test comes first, so that reason is reported even when the quote is also not
  // pending.
  if (state.Value(0, "IDORCAFILHODISTRATO").AsString() == "S") throw BusinessError(kTextCancellationQuote);
  std::string situation = orca::TrimmedText(state.Value(0, "IDSITUORCEVE"));
  // A blank situation passes, and so does "1". Any other value, such as "3", is refused.
  if (!situation.empty() && situation != "1") {
    throw BusinessError("O orçamento " + key.Text() + " não está pendente e não pode ser excluído.");
  }
  // Approval blocks deletion only when the branch uses commercial approval and an approving seller
  // is recorded.
  if (state.Value(0, "IDUTAPROVCOMORE").AsString() == "S" && !orca::TrimmedText(state.Value(0, "CDVENDAPROVCOM")).empty()) {
    throw BusinessError("O orçamento " + key.Text() + " foi aprovado comercialmente e não pode ser excluído.");
  }
}

void DeleteQuote(db::Database& db, const std::vector<Variant>& args) {
  // With nothing in the quote position, nothing is deleted, even if the address position carries
  // changes.
  if (!HasChanges(args[kDeleteQuote])) return;
  const ChangeSet& quote = DeletionsOnly(args[kDeleteQuote], "orçamento");
  // Every quote is locked and checked before any row is applied, so one refused quote leaves all
  // of them untouched.
  for (const Row& row : quote.Deleted()) {
    QuoteKey key = orca::RowQuote(quote, row);
    orca::RequireQuote(key);
    // The lock is taken before the state is read, so on PostgreSQL a concurrent save cannot change
    // the situation between the check and the delete.
    orca::LockQuote(db, key);
    RequireQuoteDeletable(db, key);
  }
  if (HasChanges(args[kDeleteAddresses])) {
    const ChangeSet& addresses = DeletionsOnly(args[kDeleteAddresses], "endereços do novo cliente");
    // The addresses are applied before the header rows.
    orca::ApplyDetailChanges(db, orca::NewClientAddressList(), addresses, nullptr);
  }
  // The details go with their quote; the item change log stays.
  ApplyOrFail(db, kQuoteTable, quote);
}

void DeleteLines(db::Database& db, const Variant& arg, const orca::DetailList& list) {
  if (!HasChanges(arg)) return;
  const ChangeSet& lines = DeletionsOnly(arg, list.name);
  // This compares identity with the shared list object, so only items get the closed-quote value
  // check.
  if (&list == &orca::ItemList()) RequireItemsDeletable(db, lines);
  orca::ApplyDetailChanges(db, list, lines, nullptr);
}

// Deletes what the kind names, from the one position that carries it:
// "2" item (2), "3" labour (4), "6" hall (8), "7" the quote (1) with the new
// client's addresses (7), "8" installment (9). Other positions must be null.
Variant SetDeletar(MethodContext& ctx, std::vector<Variant>& args) {
  // The kind is trimmed, so " 2 " still selects items.
  const std::string kind = orca::TrimmedText(args[kDeleteKind]);
  struct Kind {
    const char* code;
    std::set<size_t> used;
  };
  // Each kind lists the argument positions it may read. Only "7" uses two positions.
  static const Kind kinds[] = {{"2", {kDeleteItems}},           {"3", {kDeleteLabour}}, {"6", {kDeleteHalls}},
                               {"7", {kDeleteQuote, kDeleteAddresses}}, {"8", {kDeleteInstallments}}};
  const Kind* found = nullptr;
  for (const Kind& k : kinds) {
    // There is no break. The codes are distinct, so at most one entry matches.
    if (kind == k.code) found = &k;
  }
  if (found == nullptr) throw BusinessError("Tipo de exclusão inválido: \"" + kind + "\".");
  // Every position is checked before anything is written, so a stray change set in another list
  // rejects the whole call. The kind position is skipped because it holds the string.
  for (size_t position = 0; position < kDeleteArgCount; ++position) {
    if (position != kDeleteKind && !found->used.count(position) && HasChanges(args[position])) {
      throw BusinessError("A exclusão recebeu alterações de uma lista que ela não exclui. Nada foi gravado.");
    }
  }
  db::Database& db = ctx.db();
  // At most one of these branches runs, because the kind matched exactly one code.
  if (kind == "2") DeleteLines(db, args[kDeleteItems], orca::ItemList());
  if (kind == "3") DeleteLines(db, args[kDeleteLabour], orca::LabourList());
  if (kind == "6") DeleteLines(db, args[kDeleteHalls], orca::HallList());
  if (kind == "8") DeleteLines(db, args[kDeleteInstallments], orca::InstallmentList());
  if (kind == "7") DeleteQuote(db, args);
  return Variant();
}

// The quote the rows of a list packet belong to; refuses rows of several quotes.
QuoteKey PacketQuote(const DataPacket& packet) {
  // An empty change set built over the packet's fields, used only so RowQuote can read each row's
  // key columns.
  ChangeSet view(packet.Fields());
  QuoteKey quote;
  for (const Row& row : packet.Rows()) {
    QuoteKey key = orca::RowQuote(view, row);
    // The first row sets the quote. Every later row must have an equal key, so a packet of several
    // quotes deletes nothing.
    if (quote.number.empty()) {
      quote = key;
    } else if (!(key == quote)) {
      throw BusinessError("A lista enviada tem linhas de mais de um orçamento. Nada foi excluído.");
    }
  }
  return quote;
}

// Deletes the lines marked IDCHECK "S" of a whole list packet; returns the
// quote's list as it is afterwards.
DataPacket DeleteMarked(db::Database& db, const Variant& arg, const orca::DetailList& list,
                        DataPacket (*load)(db::Database&, const QuoteKey&)) {
  // With no packet, nothing is deleted and the list loaded with an empty key is returned.
  if (arg.IsNull()) return load(db, QuoteKey{});
  const DataPacket& packet = arg.AsPacket();
  QuoteKey quote = PacketQuote(packet);
  // An empty packet also deletes nothing.
  if (quote.number.empty()) return load(db, quote);
  // As in DeleteQuote, the lock comes before the marked rows are gathered and checked.
  orca::LockQuote(db, quote);
  ChangeSet marked(packet.Fields());
  const int check = packet.FieldIndex("IDCHECK");
  for (const Row& row : packet.Rows()) {
    // Only rows marked exactly "S" after trimming go into the deleted set. Without an IDCHECK
    // column, nothing is deleted.
    if (check >= 0 && orca::TrimmedText(row[check]) == "S") marked.Deleted().push_back(row);
  }
  if (&list == &orca::ItemList()) RequireItemsDeletable(db, marked);
  // Here the checked quote key is passed, where SetDeletar's deletions pass nullptr.
  orca::ApplyDetailChanges(db, list, marked, &quote);
  // The list is reloaded after the delete, so the reply holds only the rows that remain, all reset
  // to unmarked by LoadItems or LoadLabour.
  return load(db, quote);
}

Variant SetDeletarItens(MethodContext& ctx, std::vector<Variant>& args) {
  return DeleteMarked(ctx.db(), args[0], orca::ItemList(), &orca::LoadItems);
}

Variant SetDeletarMaoObra(MethodContext& ctx, std::vector<Variant>& args) {
  return DeleteMarked(ctx.db(), args[0], orca::LabourList(), &orca::LoadLabour);
}

// The quote's items whose product came as a suggestion of the given product:
// offered by a suggestion group that the product triggers.
Variant GetVerifItemSuge(MethodContext& ctx, std::vector<Variant>& args) {
  // The key is padded like any call key, so "12" and "0000000012" find the same quote, and a blank
  // sequence means "00".
  QuoteKey key = orca::KeyFromArgs(args[0], args[1], args[2]);
  db::Params params = key.Params();
  params.emplace_back("P_CDPRODUTO", orca::TrimmedText(args[3]));
  return ShapePacket(ctx.db().Query(kSqlSuggestedItems, params), orca::SuggestedItemFields());
}

Variant SetObsInt(MethodContext& ctx, std::vector<Variant>& args) {
  // Changes are applied as sent, with no lock, no state check and no limit on the kind of change,
  // unlike the deletions above.
  if (HasChanges(args[0])) orca::ApplyDetailChanges(ctx.db(), orca::InternalObsList(), args[0].AsChanges(), nullptr);
  return Variant();
}

Variant SetObsExt(MethodContext& ctx, std::vector<Variant>& args) {
  if (HasChanges(args[0])) orca::ApplyDetailChanges(ctx.db(), orca::ExternalObsList(), args[0].AsChanges(), nullptr);
  return Variant();
}

}  // namespace

void RegisterMethods_OrcaFestaDelete(MethodRegistry& registry) {
  // SetDeletar reads its args by the protocol::DeleteArg positions, so this argument order must
  // stay in step with that enum.
  registry.Register({kModuleOrcaFesta,
                     "SetDeletar",
                     {ArgChanges("cdsOrcaFesta"), ArgChanges("cdsItemOrca"), ArgString("TIPO"),
                      ArgChanges("cdsMaoObra"), ArgChanges("cdsObsInt"), ArgChanges("cdsObsExt"),
                      ArgChanges("cdsEndeNovoClie"), ArgChanges("cdsSalaoEven"), ArgChanges("cdsPrazoPgto")},
                     SetDeletar});
  registry.Register({kModuleOrcaFesta, "SetDeletarItens", {ArgPacket("cdsItemOrca")}, SetDeletarItens});
  registry.Register({kModuleOrcaFesta, "SetDeletarMaoObra", {ArgPacket("cdsMaoObra")}, SetDeletarMaoObra});
  registry.Register({kModuleOrcaFesta,
                     "GetVerifItemSuge",
                     {ArgBranch("CDFILIAL"), ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE"),
                      ArgString("CDPRODUTO")},
                     GetVerifItemSuge});
  registry.Register({kModuleOrcaFesta, "SetObsInt", {ArgChanges("cdsObsInt")}, SetObsInt});
  registry.Register({kModuleOrcaFesta, "SetObsExt", {ArgChanges("cdsObsExt")}, SetObsExt});
}

}  // namespace qev::server
