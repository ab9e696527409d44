/*
 * Keeps sessions as SESSAO rows keyed by the SHA-256 hex of the token, never the token itself,
 * with opening and last-use times in whole seconds from the injected clock. Open purges expired
 * rows and then inserts. Touch reads the row, deletes it when it is idle or too old, and otherwise
 * refreshes its last use. Grants live in SESSAOLIBERA under the same digest. Every statement runs
 * on the caller's connection, so it commits or rolls back with the call's transaction.
 */
#include "server/session/database_session_store.h"

#include <sodium.h>

#include "db/database.h"

namespace qev::server {

namespace {

constexpr char kSqlInsert[] =
    "INSERT INTO SESSAO (DSHASHTOKEN, CDOPERADOR, NMOPERADOR, CDFILIAL, NMFILIAL, IDMODUFILI, NRABERTURA, NRULTIMOUSO) "
    "VALUES (:P_DSHASHTOKEN, :P_CDOPERADOR, :P_NMOPERADOR, :P_CDFILIAL, :P_NMFILIAL, :P_IDMODUFILI, :P_AGORA, :P_AGORA)";
constexpr char kSqlFind[] =
    "SELECT CDOPERADOR, NMOPERADOR, CDFILIAL, NMFILIAL, IDMODUFILI, NRABERTURA, NRULTIMOUSO "
    "FROM SESSAO WHERE DSHASHTOKEN = :P_DSHASHTOKEN";
// At most one write a second per session, however many calls it makes.
constexpr char kSqlTouch[] =
    "UPDATE SESSAO SET NRULTIMOUSO = :P_AGORA WHERE DSHASHTOKEN = :P_DSHASHTOKEN AND NRULTIMOUSO < :P_AGORA";
constexpr char kSqlDelete[] = "DELETE FROM SESSAO WHERE DSHASHTOKEN = :P_DSHASHTOKEN";
constexpr char kSqlDeleteOperator[] = "DELETE FROM SESSAO WHERE CDOPERADOR = :P_CDOPERADOR";
// This is the same boundary Touch applies: a row goes when its last use is more than the idle
// limit ago, or its opening more than the lifetime ago.
constexpr char kSqlDeleteExpired[] =
    "DELETE FROM SESSAO WHERE NRULTIMOUSO < :P_OCIOSA OR NRABERTURA < :P_VENCIDA";
// Counts the rows Touch would still accept, so rows that are expired but not yet purged are left
// out.
constexpr char kSqlCount[] = "SELECT COUNT(*) AS QT FROM SESSAO WHERE NRULTIMOUSO >= :P_OCIOSA AND NRABERTURA >= :P_VENCIDA";
constexpr char kSqlFindGrant[] =
    "SELECT COUNT(*) AS QT FROM SESSAOLIBERA WHERE DSHASHTOKEN = :P_DSHASHTOKEN AND CDOPERADOR = :P_CDOPERADOR";
// The digest is copied from SESSAO, so a grant for a token with no session row inserts nothing.
constexpr char kSqlInsertGrant[] =
    "INSERT INTO SESSAOLIBERA (DSHASHTOKEN, CDOPERADOR) "
    "SELECT DSHASHTOKEN, :P_CDOPERADOR FROM SESSAO WHERE DSHASHTOKEN = :P_DSHASHTOKEN";

}  // namespace

// The 32 digest bytes give 64 hex digits plus the terminating NUL that sodium_bin2hex writes,
// which is how hex is sized.
std::string TokenDigest(const std::string& token) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
  char hex[sizeof digest * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

DatabaseSessionStore::DatabaseSessionStore(std::chrono::seconds idle_limit, std::chrono::seconds lifetime, Now now)
    : idle_limit_(idle_limit), lifetime_(lifetime), now_(std::move(now)) {}

// Seconds since the epoch of the injected clock. This is the unit stored in NRABERTURA and
// NRULTIMOUSO.
int64_t DatabaseSessionStore::NowSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(now_().time_since_epoch()).count();
}

std::string DatabaseSessionStore::Open(db::Database& db, const Session& session) {
  const int64_t now = NowSeconds();
  // Each login deletes rows past their limits, so abandoned sessions do not pile up in the table.
  PurgeExpired(db, now);
  std::string token = NewToken();
  db.Execute(kSqlInsert, {{"P_DSHASHTOKEN", TokenDigest(token)},
                          {"P_CDOPERADOR", session.operator_code},
                          {"P_NMOPERADOR", session.operator_name},
                          {"P_CDFILIAL", session.branch_code},
                          {"P_NMFILIAL", session.branch_name},
                          {"P_IDMODUFILI", session.branch_bound ? "S" : "N"},
                          {"P_AGORA", now}});
  return token;
}

std::optional<Session> DatabaseSessionStore::Touch(db::Database& db, const std::string& token) {
  if (token.empty()) return std::nullopt;
  const std::string digest = TokenDigest(token);
  DataPacket found = db.Query(kSqlFind, {{"P_DSHASHTOKEN", digest}});
  if (found.RowCount() == 0) return std::nullopt;
  const int64_t now = NowSeconds();
  // Both tests are strict. With an idle limit of 1800 and now at 10000, a row last used at 8200
  // passes, and one last used at 8199 is deleted.
  if (now - found.Value(0, "NRULTIMOUSO").AsInteger() > idle_limit_.count() ||
      now - found.Value(0, "NRABERTURA").AsInteger() > lifetime_.count()) {
    db.Execute(kSqlDelete, {{"P_DSHASHTOKEN", digest}});
    return std::nullopt;
  }
  // This runs only after the row passed the expiry check. The WHERE clause skips the write when
  // the row was already touched in this second.
  db.Execute(kSqlTouch, {{"P_DSHASHTOKEN", digest}, {"P_AGORA", now}});
  return Session{found.Value(0, "CDOPERADOR").AsString(), found.Value(0, "NMOPERADOR").AsString(),
                 found.Value(0, "CDFILIAL").AsString(), found.Value(0, "NMFILIAL").AsString(),
                 found.Value(0, "IDMODUFILI").AsString() == "S"};
}

void DatabaseSessionStore::Close(db::Database& db, const std::string& token) {
  if (token.empty()) return;
  db.Execute(kSqlDelete, {{"P_DSHASHTOKEN", TokenDigest(token)}});
}

void DatabaseSessionStore::CloseOperator(db::Database& db, const std::string& operator_code) {
  db.Execute(kSqlDeleteOperator, {{"P_CDOPERADOR", operator_code}});
}

void DatabaseSessionStore::Grant(db::Database& db, const std::string& token, const std::string& operator_code) {
  // Checking first keeps a repeated Grant in the same session from adding a duplicate row.
  if (Granted(db, token, operator_code)) return;
  db.Execute(kSqlInsertGrant, {{"P_DSHASHTOKEN", TokenDigest(token)}, {"P_CDOPERADOR", operator_code}});
}

bool DatabaseSessionStore::Granted(db::Database& db, const std::string& token, const std::string& operator_code) {
  DataPacket found =
      db.Query(kSqlFindGrant, {{"P_DSHASHTOKEN", TokenDigest(token)}, {"P_CDOPERADOR", operator_code}});
  // COUNT(*) always yields one row, so row 0 exists even when nothing matches.
  return found.Value(0, "QT").AsInteger() > 0;
}

size_t DatabaseSessionStore::Count(db::Database& db) {
  const int64_t now = NowSeconds();
  DataPacket found =
      db.Query(kSqlCount, {{"P_OCIOSA", now - idle_limit_.count()}, {"P_VENCIDA", now - lifetime_.count()}});
  return static_cast<size_t>(found.Value(0, "QT").AsInteger());
}

void DatabaseSessionStore::PurgeExpired(db::Database& db, int64_t now) {
  db.Execute(kSqlDeleteExpired, {{"P_OCIOSA", now - idle_limit_.count()}, {"P_VENCIDA", now - lifetime_.count()}});
}

}  // namespace qev::server
