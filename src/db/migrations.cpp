/*
 * Brings a database's schema to the newest version by running numbered migrations in order, and
 * records each one in SCHEMAVERSION together with its description and time. Migrate holds a
 * PostgreSQL advisory lock, creates the version table if needed, and refuses a schema newer than
 * the list. It then applies each pending migration in its own transaction, rereading the version
 * each time. SchemaVersion only checks whether the table exists and reads it, creating nothing.
 */
#include "db/migrations.h"

#include "db/schema_operator_passwords.h"
#include "db/schema_operator_settings.h"
#include "db/schema_quote_history.h"
#include "db/schema_sessions.h"
#include "db/schema_standard_launch.h"
#include "db/schema_stock.h"
#include "db/schema_tables.h"

namespace qev::db {

namespace {

constexpr char kCreateVersionTable[] =
    "CREATE TABLE IF NOT EXISTS SCHEMAVERSION ("
    "NRVERSAO INTEGER NOT NULL PRIMARY KEY, DSMIGRACAO VARCHAR(100), DTAPLICACAO TIMESTAMP)";
constexpr char kSelectVersion[] = "SELECT MAX(NRVERSAO) AS NRVERSAO FROM SCHEMAVERSION";
constexpr char kInsertVersion[] =
    "INSERT INTO SCHEMAVERSION (NRVERSAO, DSMIGRACAO, DTAPLICACAO) VALUES (:P_NRVERSAO, :P_DSMIGRACAO, :P_DTAPLICACAO)";
constexpr char kVersionTableExists[] =
    "SELECT COUNT(*) AS QT FROM information_schema.tables WHERE table_schema = current_schema() "
    "AND table_name = 'schemaversion'";
constexpr char kVersionTableExistsSqlite[] =
    "SELECT COUNT(*) AS QT FROM sqlite_master WHERE type = 'table' AND name = 'SCHEMAVERSION'";
// Serialises migrations of several servers on one PostgreSQL database.
constexpr char kLock[] = "SELECT pg_advisory_lock(7104171001)";
constexpr char kUnlock[] = "SELECT pg_advisory_unlock(7104171001)";

// Turns a table-list function into a migration step. For every table it runs each create statement
// for the database's dialect, in order.
std::function<void(Database&)> CreateTables(std::vector<TableSpec> (*tables)()) {
  return [tables](Database& db) {
    for (const TableSpec& t : tables()) {
      for (const std::string& sql : CreateStatements(t, db.Dialect())) db.Execute(sql);
    }
  };
}

// Returns 0 when the query yields no rows.
int ReadVersion(Database& db) {
  DataPacket p = db.Query(kSelectVersion);
  return p.RowCount() == 0 ? 0 : static_cast<int>(p.Rows()[0][0].AsInteger());
}

// Takes the advisory lock on construction and releases it on destruction, so every exit from
// Migrate unlocks. On other dialects it does nothing.
class MigrationLock {
 public:
  explicit MigrationLock(Database& db) : db_(db), postgres_(db.Dialect() == "postgresql") {
    if (postgres_) db_.Query(kLock);
  }
  // Errors are swallowed, because a destructor that throws while an exception is unwinding would
  // end the program.
  ~MigrationLock() {
    if (!postgres_) return;
    try {
      db_.Query(kUnlock);
    } catch (...) {
    }
  }
  MigrationLock(const MigrationLock&) = delete;
  MigrationLock& operator=(const MigrationLock&) = delete;

 private:
  Database& db_;
  bool postgres_;
};

}  // namespace

// Versions must run 1, 2, 3 … without gaps. Migrate requires each one to follow the recorded
// version exactly.
const std::vector<Migration>& Migrations() {
  static const std::vector<Migration> all = {
      {1, "registers", CreateTables(&RegisterTables)},
      {2, "operators, permissions and quote parameters", CreateTables(&SecurityTables)},
      {3, "quotes and their detail lists", CreateTables(&QuoteTables)},
      {4, "registers of the item tools", CreateTables(&ItemToolTables)},
      {5, "standard launch of a quote", CreateTables(&StandardLaunchTables)},
      {6, "operator settings: modules bound to the login branch", CreateTables(&OperatorSettingsTables)},
      {7, "operators: the short password digest goes", &DropShortPasswordColumn},
      {8, "history of the quotes' situation moves", CreateTables(&QuoteHistoryTables)},
      {9, "stock of products per branch", CreateTables(&StockTables)},
      {10, "sessions shared by every server", CreateTables(&SessionTables)},
  };
  return all;
}

// Taken from the last entry, so the list must stay in ascending order.
int LatestSchemaVersion() { return Migrations().back().version; }

// Checks for the table first so that reading never creates it. PostgreSQL stores the unquoted name
// in lowercase, hence 'schemaversion'.
int SchemaVersion(Database& db) {
  const bool sqlite = db.Dialect() == "sqlite";
  DataPacket exists = db.Query(sqlite ? kVersionTableExistsSqlite : kVersionTableExists);
  if (exists.Rows()[0][0].AsInteger() == 0) return 0;
  return ReadVersion(db);
}

void Migrate(Database& db) {
  MigrationLock lock(db);
  db.Execute(kCreateVersionTable);
  const int found = ReadVersion(db);
  if (found > LatestSchemaVersion()) {
    throw DatabaseError("database schema version " + std::to_string(found) + " is newer than this program (" +
                        std::to_string(LatestSchemaVersion()) + ")");
  }
  if (found == LatestSchemaVersion()) return;
  for (const Migration& m : Migrations()) {
    Transaction tx(db);
    // Read inside each transaction, so the skip and the gap check below use the version just
    // committed by the previous step.
    const int current = ReadVersion(db);
    if (current >= m.version) continue;
    // A recorded version not followed by the next listed one, e.g. 7 with 9 next, stops the run
    // instead of skipping a step.
    if (current != m.version - 1) {
      throw DatabaseError("database schema version " + std::to_string(current) + " cannot take migration " +
                          std::to_string(m.version));
    }
    m.apply(db);
    // The version row is written in the same transaction as the schema change, so both commit
    // together.
    db.Execute(kInsertVersion, {{"P_NRVERSAO", m.version},
                                {"P_DSMIGRACAO", m.description},
                                {"P_DTAPLICACAO", DateTime::Now()}});
    tx.Commit();
  }
}

}  // namespace qev::db
