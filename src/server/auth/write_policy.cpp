/*
 * Guards what the confirmation may write. kGuarded lists per table and column what a new row may
 * carry, and RequireConfirmableColumns checks inserted and modified rows against it, throwing that
 * column's refusal text. RequireChangeableQuote reads the stored quote's situation and approval
 * and refuses a quote no longer pending or already approved. Values are compared after trimming
 * whitespace, so an all-blank value counts as empty.
 */
#include "server/auth/write_policy.h"

#include <algorithm>
#include <cctype>

#include "server/rpc/rpc_error.h"

namespace qev::server::auth {

namespace {

constexpr const char* kSqlQuoteState =
    "SELECT O.IDSITUORCEVE, O.CDVENDAPROVCOM, P.IDUTAPROVCOMORE FROM ORCAEVENTO O "
    "LEFT JOIN PARAMORCA P ON P.CDFILIAL = O.CDFILIAL "
    "WHERE O.CDFILIAL = :P_CDFILIAL AND O.NRORCAEVENTO = :P_NRORCAEVENTO AND O.NRSEQORCAEVE = :P_NRSEQORCAEVE";

// What a guarded column may hold in a new row, besides nothing.
enum class NewValue { Nothing, Pending, NotCancellation, SessionOperator, AuthorisingOperator };

// on_insert also decides how a modification is judged: only the two operator kinds allow any
// change at all.
struct GuardedColumn {
  const char* table;
  const char* column;
  NewValue on_insert;
  const char* text;  // the refusal
};

constexpr const char* kTextSituation =
    "A situação do orçamento não é alterada pela confirmação; ela muda somente pelo processamento do orçamento.";
constexpr const char* kTextApproval =
    "A aprovação comercial do orçamento não é alterada pela confirmação; ela é dada pelo processamento do "
    "orçamento.";
constexpr const char* kTextOperator = "O operador de um registro é o da sessão; outro operador não pode ser gravado.";
constexpr const char* kTextRelease =
    "O operador que libera um item deve ter confirmado a liberação com a sua senha nesta sessão.";
constexpr const char* kTextCancellation =
    "A marca de orçamento gerado por distrato não é alterada pela confirmação.";

const GuardedColumn kGuarded[] = {
    {"ORCAEVENTO", "IDSITUORCEVE", NewValue::Pending, kTextSituation},
    {"ORCAEVENTO", "CDVENDAPROVCOM", NewValue::Nothing, kTextApproval},
    {"ORCAEVENTO", "CDOPEINCOREV", NewValue::SessionOperator, kTextOperator},
    {"ORCAEVENTO", "CDOPEJUSTORC", NewValue::SessionOperator, kTextOperator},
    {"ORCAEVENTO", "IDORCAFILHODISTRATO", NewValue::NotCancellation, kTextCancellation},
    {"SALAOORCAEVE", "CDOPERADOR", NewValue::SessionOperator, kTextOperator},
    {"ITORCAEVENTO", "CDOPLIBPRORE", NewValue::AuthorisingOperator, kTextRelease},
};

std::string Text(const Variant& value) {
  std::string s = value.AsString();
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
  s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
  return s;
}

// What a guarded column may become, in a new row or by a change.
bool Allowed(const GuardedColumn& g, const std::string& value, const Session& session,
             const std::function<bool(const std::string&)>& granted) {
  // An empty value is always allowed, so a new row may leave any guarded column blank.
  if (value.empty()) return true;
  switch (g.on_insert) {
    case NewValue::Pending: return value == "1";
    case NewValue::NotCancellation: return value == "N";
    case NewValue::SessionOperator: return value == session.operator_code;
    case NewValue::AuthorisingOperator: return value == session.operator_code || granted(value);
    case NewValue::Nothing: return false;
  }
  return false;
}

bool IsOperator(const GuardedColumn& g) {
  return g.on_insert == NewValue::SessionOperator || g.on_insert == NewValue::AuthorisingOperator;
}

}  // namespace

void RequireConfirmableColumns(const std::string& table, const ChangeSet& changes, const Session& session,
                               const std::function<bool(const std::string&)>& granted) {
  for (const GuardedColumn& g : kGuarded) {
    if (table != g.table) continue;
    // A column the change set does not carry cannot be written through it, so there is nothing to
    // check.
    const int column = changes.FieldIndex(g.column);
    if (column < 0) continue;
    for (const Row& row : changes.Inserted()) {
      if (!Allowed(g, Text(row[column]), session, granted)) throw BusinessError(g.text);
    }
    for (const auto& m : changes.Modified()) {
      const std::string before = Text(m.original[column]);
      const std::string after = Text(m.current[column]);
      if (before == after) continue;
      // A situation, an approval or a mark never changes here; an operator column may
      // become the session's operator, and a release may go or pass to an authorising one.
      const bool release = g.on_insert == NewValue::AuthorisingOperator;
      // Clearing is allowed only for the release column, and a new value must pass Allowed:
      // CDOPERADOR going from "0003" to the session's operator passes, while going to blank, or
      // CDVENDAPROVCOM changing in any way, throws.
      const bool allowed = IsOperator(g) && (after.empty() ? release : Allowed(g, after, session, granted));
      if (!allowed) throw BusinessError(g.text);
    }
  }
}

void RequireChangeableQuote(db::Database& db, const std::string& branch, const std::string& number,
                            const std::string& sequence) {
  DataPacket state = db.Query(kSqlQuoteState,
                              {{"P_CDFILIAL", branch}, {"P_NRORCAEVENTO", number}, {"P_NRSEQORCAEVE", sequence}});
  // The LEFT JOIN keeps the quote row even when its branch has no PARAMORCA row.
  if (state.RowCount() == 0) return;
  const std::string situation = Text(state.Value(0, "IDSITUORCEVE"));
  // Approval counts only where the branch parameter is "S" and an approver code is stored:
  // situation "1", parameter "N" and an approver set still pass.
  const bool approved = Text(state.Value(0, "IDUTAPROVCOMORE")) == "S" && !Text(state.Value(0, "CDVENDAPROVCOM")).empty();
  if ((situation.empty() || situation == "1") && !approved) return;
  throw BusinessError("O orçamento " + number + "/" + sequence +
                      " não está pendente ou já foi aprovado e não pode ser alterado.");
}

}  // namespace qev::server::auth
