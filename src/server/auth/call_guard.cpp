/*
 * Enforces per-call session rules: the operator must still be active, and a branch-bound operator
 * may name only the login branch. RequireSessionBranch walks the arguments, checking each declared
 * branch argument directly and, through CheckValue, the CDFILIAL column of rows in packets, change
 * sets and nested arrays. Each candidate goes through BranchCode before it is compared with the
 * session's branch.
 */
#include "server/auth/call_guard.h"

#include <algorithm>
#include <cctype>

#include "server/rpc/rpc_error.h"

namespace qev::server::auth {

namespace {

constexpr const char* kSqlOperatorState = "SELECT IDATIVOOPER FROM OPERADOR WHERE CDOPERADOR = :P_CDOPERADOR";
constexpr const char* kTextInactive = "Operador inativo. Procure o administrador do sistema.";

std::string TextOtherBranch(const Session& session, const std::string& branch) {
  return "O operador trabalha somente na filial " + session.branch_code + "; a filial " + branch +
         " não pode ser usada.";
}

// The last field named CDFILIAL wins; a row shorter than that index is skipped instead of being
// read out of range.
void CheckRows(const Session& session, const std::vector<FieldDef>& fields, const std::vector<const Row*>& rows) {
  int column = -1;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == "CDFILIAL") column = static_cast<int>(i);
  }
  if (column < 0) return;
  for (const Row* row : rows) {
    if (static_cast<size_t>(column) < row->size()) RequireBranchOfSession(session, (*row)[column].AsString());
  }
}

void CheckValue(const Session& session, const Variant& value) {
  if (value.IsPacket()) {
    std::vector<const Row*> rows;
    for (const Row& row : value.AsPacket().Rows()) rows.push_back(&row);
    CheckRows(session, value.AsPacket().Fields(), rows);
  } else if (value.IsChanges()) {
    const ChangeSet& changes = value.AsChanges();
    std::vector<const Row*> rows;
    for (const Row& row : changes.Inserted()) rows.push_back(&row);
    // Both images of a modified row are checked, so a change can neither start from another
    // branch's row nor move a row into another branch.
    for (const auto& m : changes.Modified()) {
      rows.push_back(&m.original);
      rows.push_back(&m.current);
    }
    for (const Row& row : changes.Deleted()) rows.push_back(&row);
    CheckRows(session, changes.Fields(), rows);
  } else if (value.IsArray()) {
    for (const Variant& element : value.AsArray()) CheckValue(session, element);
  }
}

}  // namespace

std::string BranchCode(const std::string& code) {
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  std::string trimmed(std::find_if_not(code.begin(), code.end(), blank), code.end());
  trimmed.erase(std::find_if_not(trimmed.rbegin(), trimmed.rend(), blank).base(), trimmed.end());
  const bool digits = !trimmed.empty() && std::all_of(trimmed.begin(), trimmed.end(), [](unsigned char c) {
    return std::isdigit(c) != 0;
  });
  // Only all-digit codes shorter than four are padded: " 7 " becomes "0007"; a code with other
  // characters, or four or more digits, only loses surrounding whitespace.
  if (digits && trimmed.size() < 4) trimmed.insert(0, 4 - trimmed.size(), '0');
  return trimmed;
}

void RequireActiveOperator(db::Database& db, SessionStore& sessions, const Session& session) {
  DataPacket found = db.Query(kSqlOperatorState, {{"P_CDOPERADOR", session.operator_code}});
  // A missing operator row is refused like an inactive one; any value other than "N" passes.
  if (found.RowCount() > 0 && found.Value(0, "IDATIVOOPER").AsString() != "N") return;
  sessions.CloseOperator(db, session.operator_code);
  throw RpcFault(kNotAuthenticated, kTextInactive);
}

void RequireBranchOfSession(const Session& session, const std::string& branch) {
  if (!session.branch_bound) return;
  const std::string code = BranchCode(branch);
  // A blank branch passes, so an empty CDFILIAL or branch argument is not refused.
  if (!code.empty() && code != session.branch_code) throw BusinessError(TextOtherBranch(session, code));
}

void RequireSessionBranch(const Session& session, const MethodSpec& spec, const std::vector<Variant>& args) {
  if (!session.branch_bound) return;
  for (size_t i = 0; i < args.size() && i < spec.args.size(); ++i) {
    if (spec.args[i].branch && args[i].kind() == Variant::Kind::String) RequireBranchOfSession(session, args[i].AsString());
    CheckValue(session, args[i]);
  }
}

}  // namespace qev::server::auth
