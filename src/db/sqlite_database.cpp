/*
 * Wraps one SQLite connection behind the Database interface. The constructor opens the file,
 * installs the busy handler, and turns on foreign keys and WAL. Query and Execute then share a
 * cache of prepared statements keyed by the SQL text as given. Each call goes Prepare (named
 * placeholders rewritten to numbered ones), then Bind (values resolved in placeholder order), then
 * stepping and reset. Query types its columns from their declared types, or for expression columns
 * from every value returned. A failed statement between Begin and Commit marks the transaction, so
 * Commit rolls it back instead of committing.
 */
#include "db/sqlite_database.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <thread>

#include "core/private_files.h"
#include "db/named_params.h"
#include "db/sql_values.h"

namespace qev::db {

namespace {

// When the cache holds this many statements, Prepare finalizes all of them at once before adding
// the next; evicted statements are prepared again on their next use.
constexpr size_t kMaxCachedStatements = 128;
// Another connection's write lock is waited for in growing sleeps, up to
// kBusyStepLimit each and kBusyWaitLimit in all; a wait past kBusyLogAfter is logged.
constexpr std::chrono::milliseconds kBusyStepLimit{50};
constexpr std::chrono::milliseconds kBusyWaitLimit{10000};
constexpr std::chrono::milliseconds kBusyLogAfter{200};

// True when only blanks, semicolons and comments follow a statement.
bool OnlyTrailingNoise(const char* tail) {
  const char* p = tail;
  while (p && *p) {
    if (std::isspace(static_cast<unsigned char>(*p)) || *p == ';') {
      ++p;
    } else if (p[0] == '-' && p[1] == '-') {
      while (*p && *p != '\n') ++p;
    } else if (p[0] == '/' && p[1] == '*') {
      const char* end = std::strstr(p + 2, "*/");
      p = end ? end + 2 : p + std::strlen(p);
    } else {
      return false;
    }
  }
  return true;
}

// Doubles from 1 ms and is capped at kBusyStepLimit: attempts 0 to 5 sleep 1, 2, 4, 8, 16 and 32
// ms (63 ms in all), and every later attempt sleeps 50 ms.
std::chrono::milliseconds BusyStep(int attempt) {
  return std::min(kBusyStepLimit, std::chrono::milliseconds(int64_t{1} << std::min(attempt, 6)));
}

// SQLite's busy handler: true (non-zero) to try again after the sleep.
int WaitForLock(void* waited_ms, int attempt) {
  auto& waited = *static_cast<std::chrono::milliseconds*>(waited_ms);
  // SQLite passes attempt 0 on the first call of each new wait, so the total restarts there
  // instead of carrying over from an earlier wait.
  if (attempt == 0) waited = std::chrono::milliseconds(0);
  // Returning 0 makes the statement fail as busy; with BusyStep's steps the total first reaches
  // the limit at 63 + 199 × 50 = 10013 ms.
  if (waited >= kBusyWaitLimit) {
    spdlog::warn("database still locked after {} ms of waiting; giving up", waited.count());
    return 0;
  }
  const auto step = BusyStep(attempt);
  // The notice fires once per wait, on the step that crosses the threshold: after totals of 63,
  // 113 and 163 ms, the next 50 ms step reaches 213, so it logs "163 ms so far".
  if (waited < kBusyLogAfter && waited + step >= kBusyLogAfter)
    spdlog::info("waiting for the database's write lock ({} ms so far)", waited.count());
  std::this_thread::sleep_for(step);
  waited += step;
  return 1;
}

constexpr const char* kQueryOnlySql = "PRAGMA query_only";

// declared is true when the declared type gave a usable FieldDef; otherwise field is a String
// placeholder whose type InferType sets after all rows are read.
struct Column {
  FieldDef field;
  bool declared = false;
};

// Value of one cell as its storage class gives it.
Variant RawValue(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      return Variant(static_cast<int64_t>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
      return Variant(sqlite3_column_double(stmt, i));
    case SQLITE_NULL:
      return Variant();
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return Variant(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, i))));
    }
  }
}

// Reads a cell in the column's declared type and lets SQLite convert between storage classes; only
// a DateTime column checks its content, throwing when the stored text does not parse.
Variant TypedValue(sqlite3_stmt* stmt, int i, const FieldDef& f) {
  if (sqlite3_column_type(stmt, i) == SQLITE_NULL) return Variant();
  switch (f.type) {
    case FieldType::Integer:
      return Variant(static_cast<int64_t>(sqlite3_column_int64(stmt, i)));
    case FieldType::Float:
      return Variant(sqlite3_column_double(stmt, i));
    case FieldType::Boolean:
      // Any non-zero integer reading is true, which matches Bind storing booleans as 0 and 1.
      return Variant(sqlite3_column_int64(stmt, i) != 0);
    case FieldType::DateTime: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      auto dt = ParseTimestamp(text ? text : "");
      if (!dt) throw DatabaseError("column " + f.name + " holds '" + std::string(text ? text : "") + "', not a date");
      return Variant(*dt);
    }
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return Variant(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, i))));
    }
  }
}

// Type of an expression column from its values: numbers, date-times written
// as stored, else text.
FieldType InferType(const std::vector<Row>& rows, size_t col) {
  bool any = false, allInt = true, allNumber = true, allTimestamp = true;
  for (const auto& row : rows) {
    const Variant& v = row[col];
    if (v.IsNull()) continue;
    any = true;
    const auto k = v.kind();
    if (k != Variant::Kind::Integer) allInt = false;
    if (k != Variant::Kind::Integer && k != Variant::Kind::Double) allNumber = false;
    if (k != Variant::Kind::String || !IsTimestampText(v.AsString())) allTimestamp = false;
  }
  if (!any) return FieldType::String;
  if (allInt) return FieldType::Integer;
  if (allNumber) return FieldType::Float;
  if (allTimestamp) return FieldType::DateTime;
  return FieldType::String;
}

// Applied to each cell of an inferred column so every row has the column's kind. As Float, 1
// becomes 1.0; as String, 7 becomes "7" and a double goes through DoubleText. The DateTime
// dereference relies on InferType choosing DateTime only when every non-null value passed
// IsTimestampText.
Variant Convert(const Variant& v, FieldType type) {
  if (v.IsNull()) return v;
  switch (type) {
    case FieldType::Float:
      return Variant(v.AsFloat());
    case FieldType::DateTime:
      return Variant(*ParseTimestamp(v.AsString()));
    case FieldType::String:
      if (v.kind() == Variant::Kind::Integer) return Variant(std::to_string(v.AsInteger()));
      if (v.kind() == Variant::Kind::Double) return Variant(DoubleText(v.AsFloat()));
      return v;
    default:
      return v;
  }
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  // A new database file is private; its WAL and shared-memory files take its mode.
  if (!path.empty() && path != ":memory:" && path.rfind("file:", 0) != 0) {
    try {
      CreatePrivateFile(path);
    } catch (const std::filesystem::filesystem_error&) {
      // SQLite reports why the file cannot be opened.
    }
  }
  // On failure SQLite can still hand back a handle that carries the message and must be closed; a
  // null handle means none could be allocated.
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw DatabaseError("cannot open database '" + path + "': " + msg);
  }
  sqlite3_extended_result_codes(db_, 1);
  // busy_waited_ is the handler's state, so the running total of one wait lives in this object.
  sqlite3_busy_handler(db_, WaitForLock, &busy_waited_);
  try {
    ExecuteScript("PRAGMA foreign_keys = ON");
    if (path != ":memory:" && !path.empty()) {
      DataPacket mode = Query("PRAGMA journal_mode = WAL");
      if (mode.RowCount() != 1 || UpperName(mode.Rows()[0][0].AsString()) != "WAL")
        throw DatabaseError("cannot switch '" + path + "' to WAL journal mode");
    }
  } catch (...) {
    ClearCache();
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteDatabase::~SqliteDatabase() {
  // Statements are finalized first for the same reason as in the constructor.
  ClearCache();
  if (db_) sqlite3_close(db_);
}

void SqliteDatabase::ClearCache() {
  for (auto& [sql, p] : cache_) sqlite3_finalize(p.stmt);
  cache_.clear();
}

// Reads the message before throwing; inside a transaction it also sets transaction_failed_, which
// Commit turns into a rollback.
void SqliteDatabase::Fail(const std::string& context) {
  std::string msg = sqlite3_errmsg(db_);
  if (in_transaction_) {
    transaction_failed_ = true;
  }
  throw DatabaseError(context.empty() ? msg : context + ": " + msg);
}

// The cache key is the SQL as given, with named placeholders; the prepared text is its numbered
// form, and names holds the parameter name for each number. The result is a reference into cache_.
SqliteDatabase::Prepared& SqliteDatabase::Prepare(const std::string& sql) {
  auto it = cache_.find(sql);
  if (it != cache_.end()) return it->second;
  if (cache_.size() >= kMaxCachedStatements) ClearCache();
  PositionalSql positional = ToPositional(sql, PlaceholderStyle::kQuestionNumber);
  Prepared p;
  const char* tail = nullptr;
  if (sqlite3_prepare_v3(db_, positional.sql.c_str(), static_cast<int>(positional.sql.size()),
                         SQLITE_PREPARE_PERSISTENT, &p.stmt, &tail) != SQLITE_OK) {
    Fail("");
  }
  // SQLITE_OK with no statement means the text held only blanks or comments.
  if (!p.stmt) throw DatabaseError("empty statement");
  // Anything after the first statement except noise is refused, because only the first statement
  // would run.
  if (!OnlyTrailingNoise(tail)) {
    sqlite3_finalize(p.stmt);
    throw DatabaseError("one statement at a time; use ExecuteScript for several");
  }
  p.names = std::move(positional.names);
  return cache_.emplace(sql, std::move(p)).first->second;
}

void SqliteDatabase::Bind(Prepared& p, const Params& params) {
  std::vector<Variant> values = ResolveParams(p.names, params);
  sqlite3_stmt* s = p.stmt;
  // A bound statement must be reset before its bindings change; clear_bindings then sets every
  // parameter back to null before the new values go in.
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  for (size_t i = 0; i < values.size(); ++i) {
    // Parameter numbers start at 1, matching ?1, ?2 and so on in the positional SQL.
    const int n = static_cast<int>(i) + 1;
    const Variant& v = values[i];
    int rc = SQLITE_OK;
    switch (v.kind()) {
      case Variant::Kind::Null:
        rc = sqlite3_bind_null(s, n);
        break;
      case Variant::Kind::Boolean:
        rc = sqlite3_bind_int64(s, n, v.AsBoolean() ? 1 : 0);
        break;
      case Variant::Kind::Integer:
        rc = sqlite3_bind_int64(s, n, v.AsInteger());
        break;
      case Variant::Kind::Double:
        rc = sqlite3_bind_double(s, n, v.AsFloat());
        break;
      case Variant::Kind::DateTime: {
        // Date-times are bound as text in the stored form, which ParseTimestamp and
        // IsTimestampText recognize on the way back; SQLITE_TRANSIENT makes SQLite copy the local
        // string.
        const std::string text = TimestampText(v.AsDateTime());
        rc = sqlite3_bind_text(s, n, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
      default: {
        const std::string text = v.AsString();
        rc = sqlite3_bind_text(s, n, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        break;
      }
    }
    if (rc != SQLITE_OK) Fail("parameter :" + p.names[i]);
  }
}

DataPacket SqliteDatabase::Query(const std::string& sql, const Params& params) {
  Prepared& p = Prepare(sql);
  Bind(p, params);
  sqlite3_stmt* s = p.stmt;
  const int count = sqlite3_column_count(s);
  std::vector<Column> columns(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Names are upper-cased; sqlite3_column_decltype is null for expressions, which then take the
    // inferred path.
    const std::string name = UpperName(sqlite3_column_name(s, i));
    const char* decl = sqlite3_column_decltype(s, i);
    auto f = FieldFromDeclaredType(name, decl ? decl : "");
    columns[static_cast<size_t>(i)].declared = f.has_value();
    columns[static_cast<size_t>(i)].field = f ? *f : FieldDef{name, FieldType::String, 0, 0};
  }
  std::vector<Row> rows;
  for (;;) {
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) {
      // The statement is reset before throwing, so it does not stay mid-step in the cache.
      sqlite3_reset(s);
      Fail("");
    }
    Row row;
    row.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const Column& c = columns[static_cast<size_t>(i)];
      row.push_back(c.declared ? TypedValue(s, i, c.field) : RawValue(s, i));
    }
    rows.push_back(std::move(row));
  }
  sqlite3_reset(s);
  std::vector<FieldDef> fields;
  // Undeclared columns are typed only now, once every row has been seen, and their cells are
  // converted to that type.
  for (size_t c = 0; c < columns.size(); ++c) {
    if (!columns[c].declared) {
      columns[c].field.type = InferType(rows, c);
      for (auto& row : rows) row[c] = Convert(row[c], columns[c].field.type);
    }
    fields.push_back(columns[c].field);
  }
  DataPacket packet(std::move(fields));
  packet.Rows() = std::move(rows);
  return packet;
}

// Steps through any result rows without keeping them; the count is sqlite3_changes64, the rows
// changed by the most recent INSERT, UPDATE or DELETE on this connection.
int64_t SqliteDatabase::Execute(const std::string& sql, const Params& params) {
  Prepared& p = Prepare(sql);
  Bind(p, params);
  int rc;
  while ((rc = sqlite3_step(p.stmt)) == SQLITE_ROW) {
  }
  sqlite3_reset(p.stmt);
  if (rc != SQLITE_DONE) Fail("");
  return sqlite3_changes64(db_);
}

// sqlite3_exec runs every statement of the text in order, outside the cache; its message is freed
// with sqlite3_free, and a failure marks an open transaction failed as Fail does.
void SqliteDatabase::ExecuteScript(const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errmsg(db_);
    sqlite3_free(err);
    if (in_transaction_) transaction_failed_ = true;
    throw DatabaseError(msg);
  }
}

void SqliteDatabase::Begin() {
  // A nested Begin throws without touching the database; QueryOnly is then asked through the
  // statement cache before BEGIN runs.
  if (in_transaction_) throw DatabaseError("a transaction is already open");
  // A connection that may not write reads from a snapshot and leaves the
  // write lock to the others; a writer takes it at once, so that it never
  // fails half-way for a lock it could not upgrade to.
  ExecuteScript(QueryOnly() ? "BEGIN DEFERRED" : "BEGIN IMMEDIATE");
  // The flags are set only after BEGIN succeeded, so a failed BEGIN leaves no transaction
  // recorded.
  in_transaction_ = true;
  transaction_failed_ = false;
}

bool SqliteDatabase::QueryOnly() {
  Prepared& p = Prepare(kQueryOnlySql);
  const bool on = sqlite3_step(p.stmt) == SQLITE_ROW && sqlite3_column_int(p.stmt, 0) != 0;
  sqlite3_reset(p.stmt);
  return on;
}

void SqliteDatabase::Commit() {
  if (!in_transaction_) throw DatabaseError("no transaction is open");
  // A statement failed earlier in this transaction, so the whole transaction is undone and the
  // caller is told.
  if (transaction_failed_) {
    Rollback();
    throw DatabaseError("transaction rolled back: a statement in it failed");
  }
  char* err = nullptr;
  // A failing COMMIT is also rolled back, so once a transaction was open, no transaction remains
  // recorded whether Commit returns or throws.
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errmsg(db_);
    sqlite3_free(err);
    Rollback();
    throw DatabaseError("commit failed, transaction rolled back: " + msg);
  }
  in_transaction_ = false;
}

void SqliteDatabase::Rollback() {
  // A no-op when no transaction is open, so cleanup paths can call it unconditionally; the flags
  // are cleared before ROLLBACK, whose result is ignored.
  if (!in_transaction_) return;
  in_transaction_ = false;
  transaction_failed_ = false;
  // SQLite may already have rolled back by itself after some errors.
  if (!sqlite3_get_autocommit(db_)) {
    // Every cached statement is reset first so none is still stepping when the transaction ends.
    for (auto& [sql, p] : cache_) sqlite3_reset(p.stmt);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

}  // namespace qev::db
