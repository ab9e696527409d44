// QEV06400.rdmProcOrca: moving a quote through its situations, and its
// history. The branch and the operator are the session's; the rules are in
// proc_orca_rules.cpp. A refused move writes nothing.
#include "core/date_time.h"
#include "server/methods/orca_festa_common.h"
#include "server/methods/packet_shape.h"
#include "server/methods/proc_orca_rules.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"

namespace qev::server {

namespace {

using orca::QuoteKey;

// Positions in the method's argument vector; GetArg must match the order of GetProcOrca's
// registered arguments.
enum GetArg : size_t { kGetNumber, kGetSequence };
// Must match the order of SetProcOrca's five registered arguments, since args[kSetReason] and the
// others are read by these positions.
enum SetArg : size_t { kSetNumber, kSetSequence, kSetMove, kSetSeenSituation, kSetReason };
// Indexes of the three packets in GetProcOrca's result array.
enum ProcElement : size_t { kQuoteElement, kMovesElement, kHistoryElement };

constexpr const char* kSqlQuote =
    "SELECT O.CDFILIAL, O.NRORCAEVENTO, O.NRSEQORCAEVE, O.IDSITUORCEVE, O.IDORCAFILHODISTRATO, O.DTEVENTO, "
    "O.NMFANTCLIE, O.NMCLIEORCEVE, O.NMTIPOEVENTO FROM ORCAEVENTO O "
    "WHERE O.CDFILIAL = :P_CDFILIAL AND O.NRORCAEVENTO = :P_NRORCAEVENTO AND O.NRSEQORCAEVE = :P_NRSEQORCAEVE";
// Module-level defaults; RightsOf reads them for kProcessingModule.
constexpr const char* kSqlModuleRights =
    "SELECT CDPROCHABLANORE, CDPROCHABAPRORE, CDPROCHABFECORE FROM PARAMCONTROLE WHERE CDMODULO = :P_CDMODULO";
// The operator's own values; each one overrides the matching module default in proc::RightGranted.
constexpr const char* kSqlOperatorRights =
    "SELECT CDPROCHABLANOPE, CDPROCHABAPROPE, CDPROCHABFECOPE FROM OPERCONTROLE WHERE CDOPERADOR = :P_CDOPERADOR";
// The LEFT JOIN keeps history lines whose operator has no OPERADOR row, with NMOPERADOR null.
// Ordering by NRHISTSITU returns the moves in the order they were recorded.
constexpr const char* kSqlHistory =
    "SELECT H.NRHISTSITU, H.IDSITUANTERIOR, H.IDSITUNOVA, H.IDMOVIMENTO, H.CDOPERADOR, P.NMOPERADOR, H.DTHISTSITU, "
    "H.DSMOTIVO FROM HISTSITUORCA H LEFT JOIN OPERADOR P ON P.CDOPERADOR = H.CDOPERADOR "
    "WHERE H.CDFILIAL = :P_CDFILIAL AND H.NRORCAEVENTO = :P_NRORCAEVENTO AND H.NRSEQORCAEVE = :P_NRSEQORCAEVE "
    "ORDER BY H.NRHISTSITU";
// COALESCE makes an empty history yield 0, so the first line written is 1.
constexpr const char* kSqlLastHistory =
    "SELECT COALESCE(MAX(NRHISTSITU), 0) FROM HISTSITUORCA "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE";
// The situation read by the user is part of the condition: a quote moved
// meanwhile by someone else is not moved again.
constexpr const char* kSqlMove =
    "UPDATE ORCAEVENTO SET IDSITUORCEVE = :P_IDSITUNOVA, NRVERSAO = NRVERSAO + 1, DTULTATU = :P_DTHISTSITU "
    "WHERE CDFILIAL = :P_CDFILIAL AND NRORCAEVENTO = :P_NRORCAEVENTO AND NRSEQORCAEVE = :P_NRSEQORCAEVE "
    "AND IDSITUORCEVE = :P_IDSITUANTERIOR";
// Written only after kSqlMove has changed exactly one row.
constexpr const char* kSqlInsertHistory =
    "INSERT INTO HISTSITUORCA (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRHISTSITU, IDSITUANTERIOR, IDSITUNOVA, "
    "IDMOVIMENTO, CDOPERADOR, DTHISTSITU, DSMOTIVO) VALUES (:P_CDFILIAL, :P_NRORCAEVENTO, :P_NRSEQORCAEVE, "
    ":P_NRHISTSITU, :P_IDSITUANTERIOR, :P_IDSITUNOVA, :P_IDMOVIMENTO, :P_CDOPERADOR, :P_DTHISTSITU, :P_DSMOTIVO)";

constexpr const char* kProcessingModule = "QEV06400";
// Same width as DSMOTIVO in the History layout; it is checked against the size() of the trimmed
// reason.
constexpr size_t kReasonWidth = 200;

constexpr const char* kTextUnknownMove = "Movimento de processamento desconhecido.";
constexpr const char* kTextCancellationQuote =
    "Este orçamento foi gerado pelo processo de distrato comercial e não pode ser processado.";
constexpr const char* kTextReasonTooLong = "O motivo deve ter no máximo 200 caracteres.";

// The two stored values that decide which moves apply: the situation code, and whether the quote
// is a cancellation child.
struct QuoteState {
  std::string situation;
  bool cancellationChild = false;
};

// The quote of the session's branch.
QuoteKey SessionQuote(MethodContext& ctx, const std::vector<Variant>& args, size_t number, size_t sequence) {
  // The branch comes from the session, never from args, so a call can only address quotes of the
  // session's branch.
  QuoteKey key = orca::KeyFromArgs(Variant(ctx.session().branch_code), args[number], args[sequence]);
  orca::RequireQuote(key);
  return key;
}

// Throws when no row matches, so callers can read row 0 without checking.
DataPacket ReadQuote(db::Database& db, const QuoteKey& key) {
  DataPacket quote = db.Query(kSqlQuote, key.Params());
  if (quote.RowCount() == 0) throw BusinessError(orca::TextQuoteNotFound(key));
  return quote;
}

// Reads row 0 only. cancellationChild is true only when the trimmed flag is exactly "S"; any other
// value, including null or "s", counts as false.
QuoteState StateOf(const DataPacket& quote) {
  return {orca::TrimmedText(quote.Value(0, "IDSITUORCEVE")),
          orca::TrimmedText(quote.Value(0, "IDORCAFILHODISTRATO")) == "S"};
}

// The operator's three rights, each granted by its own value or the module default.
struct Rights {
  bool launch = false, approval = false, closing = false;
  // Maps a move's required right to the matching flag.
  bool Has(proc::Right right) const {
    switch (right) {
      case proc::Right::Launch:
        return launch;
      case proc::Right::Approval:
        return approval;
      case proc::Right::Closing:
        return closing;
    }
    // Reached only for a value outside the three enumerators, which is then refused.
    return false;
  }
};

// Both queries run every time. An empty result gives empty strings, which leaves the decision to
// RightGranted; for example, no operator row and a module default of "X" grants the right.
Rights RightsOf(db::Database& db, const std::string& operatorCode) {
  DataPacket own = db.Query(kSqlOperatorRights, {{"P_CDOPERADOR", operatorCode}});
  DataPacket module = db.Query(kSqlModuleRights, {{"P_CDMODULO", kProcessingModule}});
  auto mine = [&](const char* field) {
    return own.RowCount() == 0 ? std::string() : orca::TrimmedText(own.Value(0, field));
  };
  auto fallback = [&](const char* field) {
    return module.RowCount() == 0 ? std::string() : orca::TrimmedText(module.Value(0, field));
  };
  return {proc::RightGranted(mine("CDPROCHABLANOPE"), fallback("CDPROCHABLANORE")),
          proc::RightGranted(mine("CDPROCHABAPROPE"), fallback("CDPROCHABAPRORE")),
          proc::RightGranted(mine("CDPROCHABFECOPE"), fallback("CDPROCHABFECORE"))};
}

// Lists every move whose from-set contains the current situation, including moves the operator may
// not make, which are marked IDPERMITIDO "N". For situation "2", that is FC, CN and AD.
DataPacket MovesFrom(const QuoteState& state, const Rights& rights) {
  DataPacket moves({{"IDMOVIMENTO", FieldType::String, 2, kFieldKey},
                    {"NMMOVIMENTO", FieldType::String, 30, 0},
                    {"IDSITUNOVA", FieldType::String, 1, 0},
                    {"IDEXIGEMOTIVO", FieldType::String, 1, 0},
                    {"IDPERMITIDO", FieldType::String, 1, 0}});
  // A cancellation child gets the field layout with no rows, so no move is offered at all.
  if (state.cancellationChild) return moves;
  for (const proc::Move& move : proc::Moves()) {
    if (!proc::AllowedFrom(move, state.situation)) continue;
    moves.AddRow({Variant(move.code), Variant(move.name), Variant(move.to), Variant(move.needsReason ? "S" : "N"),
                  Variant(rights.Has(move.right) ? "S" : "N")});
  }
  return moves;
}

DataPacket History(db::Database& db, const QuoteKey& key) {
  return ShapePacket(db.Query(kSqlHistory, key.Params()), {{"NRHISTSITU", FieldType::Integer, 0, kFieldKey},
                                                            {"IDSITUANTERIOR", FieldType::String, 1, 0},
                                                            {"IDSITUNOVA", FieldType::String, 1, 0},
                                                            {"IDMOVIMENTO", FieldType::String, 2, 0},
                                                            {"CDOPERADOR", FieldType::String, 12, 0},
                                                            {"NMOPERADOR", FieldType::String, 40, 0},
                                                            {"DTHISTSITU", FieldType::DateTime, 0, 0},
                                                            {"DSMOTIVO", FieldType::String, 200, 0}});
}

// Element 0: the quote (key, situation, event, client); 1: the moves its
// situation allows, each with IDPERMITIDO "S" when the operator may make it;
// 2: the moves made so far.
Variant GetProcOrca(MethodContext& ctx, std::vector<Variant>& args) {
  // ReadQuote throws before the rights or the history are queried when the quote does not exist.
  db::Database& db = ctx.db();
  const QuoteKey key = SessionQuote(ctx, args, kGetNumber, kGetSequence);
  DataPacket quote = ReadQuote(db, key);
  const QuoteState state = StateOf(quote);
  VariantArray result(3);
  result[kQuoteElement] = Variant(ShapePacket(quote, {{"CDFILIAL", FieldType::String, 4, kFieldKey},
                                                      {"NRORCAEVENTO", FieldType::String, 10, kFieldKey},
                                                      {"NRSEQORCAEVE", FieldType::String, 2, kFieldKey},
                                                      {"IDSITUORCEVE", FieldType::String, 1, 0},
                                                      {"IDORCAFILHODISTRATO", FieldType::String, 1, 0},
                                                      {"DTEVENTO", FieldType::DateTime, 0, 0},
                                                      {"NMFANTCLIE", FieldType::String, 50, 0},
                                                      {"NMCLIEORCEVE", FieldType::String, 50, 0},
                                                      {"NMTIPOEVENTO", FieldType::String, 30, 0}}));
  // The rights are re-read on every call, not cached in the session.
  result[kMovesElement] = Variant(MovesFrom(state, RightsOf(db, ctx.session().operator_code)));
  result[kHistoryElement] = Variant(History(db, key));
  return Variant(std::move(result));
}

// Checks the move against the quote as stored, the rules and the operator's
// rights; then changes the situation and records who, when and why.
Variant SetProcOrca(MethodContext& ctx, std::vector<Variant>& args) {
  db::Database& db = ctx.db();
  const QuoteKey key = SessionQuote(ctx, args, kSetNumber, kSetSequence);
  // A code that matches no entry in proc::Moves() is refused before the quote is locked.
  const proc::Move* move = proc::FindMove(orca::TrimmedText(args[kSetMove]));
  if (!move) throw BusinessError(kTextUnknownMove);
  // A null reason becomes an empty string, and blanks are trimmed, so a reason of only spaces
  // fails the needsReason check.
  const std::string reason = qev::Trim(args[kSetReason].IsNull() ? std::string() : args[kSetReason].AsString());
  // Locked before the read, so the checks below use the situation as read after the lock.
  orca::LockQuote(db, key);
  const QuoteState state = StateOf(ReadQuote(db, key));
  const std::string seen = orca::TrimmedText(args[kSetSeenSituation]);
  // Compares the stored situation with the one the client sent in IDSITUORCEVE, so a move chosen
  // from a stale screen is refused.
  if (state.situation != seen) {
    throw BusinessError("A situação do orçamento " + key.Text() + " mudou para \"" +
                        proc::SituationName(state.situation) + "\" desde que foi consultado. Consulte-o novamente.");
  }
  if (state.cancellationChild) throw BusinessError(kTextCancellationQuote);
  if (!proc::AllowedFrom(*move, state.situation)) {
    throw BusinessError("Não é possível " + move->name + " um orçamento na situação \"" +
                        proc::SituationName(state.situation) + "\".");
  }
  if (!RightsOf(db, ctx.session().operator_code).Has(move->right)) {
    throw BusinessError("O operador não tem permissão para " + move->name + " orçamentos.");
  }
  if (move->needsReason && reason.empty()) throw BusinessError("Informe o motivo para " + move->name + " o orçamento.");
  // Checked after needsReason, so an over-long reason is refused even for moves that do not
  // require one.
  if (reason.size() > kReasonWidth) throw BusinessError(kTextReasonTooLong);

  // One timestamp serves both the quote's DTULTATU and the history's DTHISTSITU, since both
  // statements bind P_DTHISTSITU.
  const DateTime now = DateTime::Now();
  // The same Params vector grows through both statements; the insert reuses the key, the two
  // situations and the timestamp bound here.
  db::Params params = key.Params();
  params.insert(params.end(), {{"P_IDSITUANTERIOR", state.situation},
                               {"P_IDSITUNOVA", move->to},
                               {"P_DTHISTSITU", now}});
  // A result other than 1 means the guarded UPDATE found no row still in the situation just read.
  if (db.Execute(kSqlMove, params) != 1) {
    throw BusinessError("O orçamento " + key.Text() + " foi alterado por outro usuário. Consulte-o novamente.");
  }
  const int64_t line = db.Query(kSqlLastHistory, key.Params()).Rows()[0][0].AsInteger() + 1;
  // An empty reason is stored as null rather than as an empty string.
  params.insert(params.end(), {{"P_NRHISTSITU", line},
                               {"P_IDMOVIMENTO", move->code},
                               {"P_CDOPERADOR", ctx.session().operator_code},
                               {"P_DSMOTIVO", reason.empty() ? Variant() : Variant(reason)}});
  db.Execute(kSqlInsertHistory, params);
  return Variant();
}

}  // namespace

// The argument names are listed in the same order as the GetArg and SetArg enums.
void RegisterMethods_ProcOrcaMoves(MethodRegistry& registry) {
  registry.Register({kModuleProcOrca, "GetProcOrca", {ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE")},
                     GetProcOrca});
  registry.Register({kModuleProcOrca,
                     "SetProcOrca",
                     {ArgString("NRORCAEVENTO"), ArgString("NRSEQORCAEVE"), ArgString("IDMOVIMENTO"),
                      ArgString("IDSITUORCEVE"), ArgString("DSMOTIVO")},
                     SetProcOrca});
}

}  // namespace qev::server
