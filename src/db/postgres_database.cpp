/*
 * Implements the Database interface over a libpq connection. Each Query or Execute goes through
 * Run, which reconnects if needed, rewrites named parameters to $n placeholders, sends every value
 * as text with a type only for numbers, flags and dates, and passes the result to Checked, which
 * turns any failure into DatabaseError. Query maps each column's server type to a FieldDef and
 * decodes each cell from its text form. The flags in_transaction_ and transaction_failed_ are
 * shared by EnsureConnected, Checked, Begin, Commit and Rollback, so that a failed statement or a
 * lost connection inside a transaction ends in a rollback at Commit.
 */
#include "db/postgres_database.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/text.h"
#include "db/named_params.h"
#include "db/sql_values.h"

namespace qev::db {

namespace {

// Type identifiers of the built-in types this layer reads and binds.
enum : Oid {
  kBoolOid = 16,
  kInt8Oid = 20,
  kInt2Oid = 21,
  kInt4Oid = 23,
  kTextOid = 25,
  kOidOid = 26,
  kFloat4Oid = 700,
  kFloat8Oid = 701,
  kBpcharOid = 1042,
  kVarcharOid = 1043,
  kDateOid = 1082,
  kTimestampOid = 1114,
  kTimestamptzOid = 1184,
  kNumericOid = 1700,
};

using ResultPtr = std::unique_ptr<PGresult, decltype(&PQclear)>;

void IgnoreNotice(void*, const char*) {}

// Prefers the primary message with its detail in parentheses; without one, it falls back to the
// whole result message, or to the connection's message when res is null, trimmed.
std::string ErrorText(const PGresult* res, PGconn* conn) {
  const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  if (!primary) return Trim(res ? PQresultErrorMessage(res) : PQerrorMessage(conn));
  std::string text = primary;
  if (const char* detail = PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL)) text += " (" + std::string(detail) + ")";
  return text;
}

FieldDef FieldOf(const PGresult* res, int i) {
  FieldDef f;
  f.name = UpperName(PQfname(res, i));
  // For varchar(n) and char(n) the modifier is n plus a 4-byte header, so VARCHAR(30) reports 34
  // and gets size 30; -1, meaning no length, gives 0.
  const int mod = PQfmod(res, i);
  // Types not listed, and the varchar, char and text cases, keep whatever type FieldDef starts
  // with.
  switch (PQftype(res, i)) {
    case kBoolOid:
      f.type = FieldType::Boolean;
      break;
    case kInt2Oid:
    case kInt4Oid:
    case kInt8Oid:
    case kOidOid:
      f.type = FieldType::Integer;
      break;
    case kFloat4Oid:
    case kFloat8Oid:
    case kNumericOid:
      f.type = FieldType::Float;
      break;
    case kDateOid:
    case kTimestampOid:
    case kTimestamptzOid:
      f.type = FieldType::DateTime;
      break;
    case kVarcharOid:
      f.size = mod > 4 ? mod - 4 : 0;
      break;
    case kBpcharOid:
      f.size = mod > 4 ? mod - 4 : 0;
      // kFieldFixed makes CellValue strip the blank padding of char(n) values.
      f.flags = kFieldFixed;
      break;
    case kTextOid:
      // A TEXT column is a memo; text made by an expression is a plain string.
      if (PQftable(res, i) != InvalidOid) f.type = FieldType::Memo;
      break;
    default:
      break;
  }
  return f;
}

Variant CellValue(const PGresult* res, int row, int col, const FieldDef& f) {
  if (PQgetisnull(res, row, col)) return Variant();
  const char* text = PQgetvalue(res, row, col);
  switch (f.type) {
    case FieldType::Boolean:
      // In text format a boolean arrives as "t" or "f".
      return Variant(text[0] == 't');
    case FieldType::Integer:
      // Cells arrive in libpq's text format; numeric values are read as double through strtod.
      return Variant(static_cast<int64_t>(std::strtoll(text, nullptr, 10)));
    case FieldType::Float:
      return Variant(std::strtod(text, nullptr));
    case FieldType::DateTime: {
      auto dt = ParseTimestamp(text);
      if (!dt) throw DatabaseError("column " + f.name + " holds '" + text + "', not a date");
      return Variant(*dt);
    }
    default: {
      // Uses the reported length instead of stopping at the first NUL.
      std::string s(text, static_cast<size_t>(PQgetlength(res, row, col)));
      // char(n) pads with blanks, so "AB  " in a CHAR(4) column comes back as "AB".
      if (f.flags & kFieldFixed) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
      }
      return Variant(std::move(s));
    }
  }
}

}  // namespace

PostgresDatabase::PostgresDatabase(const std::string& conninfo) {
  conn_ = PQconnectdb(conninfo.c_str());
  // A null connection means libpq could not allocate one; otherwise the handle carries the error
  // text and must still be freed.
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    std::string msg = conn_ ? Trim(PQerrorMessage(conn_)) : "out of memory";
    if (conn_) PQfinish(conn_);
    conn_ = nullptr;
    throw DatabaseError("cannot connect to PostgreSQL: " + msg);
  }
  // A failed session setup frees the connection before rethrowing, because the destructor never
  // runs for a constructor that throws.
  try {
    ConfigureSession();
  } catch (...) {
    PQfinish(conn_);
    conn_ = nullptr;
    throw;
  }
}

PostgresDatabase::~PostgresDatabase() {
  if (conn_) PQfinish(conn_);
}

void PostgresDatabase::ConfigureSession() {
  // Notices are discarded instead of going to libpq's default processor, which prints them to
  // stderr.
  PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
  if (PQsetClientEncoding(conn_, "UTF8") != 0) throw DatabaseError("cannot set the client encoding to UTF8");
  // ISO output style with YMD order makes dates come back as year-month-day text.
  ResultPtr res(PQexec(conn_, "SET datestyle TO ISO, YMD"), &PQclear);
  if (PQresultStatus(res.get()) != PGRES_COMMAND_OK) throw DatabaseError(ErrorText(res.get(), conn_));
}

void PostgresDatabase::EnsureConnected() {
  if (PQstatus(conn_) == CONNECTION_OK) return;
  // Reconnecting would silently drop the server-side transaction, so the transaction is marked
  // failed and the call throws instead.
  if (in_transaction_) {
    transaction_failed_ = true;
    throw DatabaseError("connection to PostgreSQL lost during a transaction");
  }
  // Outside a transaction there is one reset attempt; the new server session starts with default
  // settings, so they are applied again.
  PQreset(conn_);
  if (PQstatus(conn_) != CONNECTION_OK)
    throw DatabaseError("connection to PostgreSQL lost: " + Trim(PQerrorMessage(conn_)));
  ConfigureSession();
}

PGresult* PostgresDatabase::Checked(PGresult* res) {
  // A null result counts as a fatal error; a failed result is freed here before the throw, so
  // callers only ever own successful results.
  const auto status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return res;
  std::string msg = ErrorText(res, conn_);
  PQclear(res);
  // Marking the transaction failed makes a later Commit roll back instead of committing a partial
  // change.
  if (in_transaction_) transaction_failed_ = true;
  throw DatabaseError(msg);
}

PGresult* PostgresDatabase::Run(const std::string& sql, const Params& params) {
  EnsureConnected();
  PositionalSql positional = ToPositional(sql, PlaceholderStyle::kDollarNumber);
  std::vector<Variant> values = ResolveParams(positional.names, params);
  // A type of 0 lets the server infer the type from context, as for strings; a null pointer is
  // sent as SQL NULL, so null values skip the rest of the loop.
  std::vector<Oid> types(values.size(), 0);
  std::vector<std::string> texts(values.size());
  std::vector<const char*> pointers(values.size(), nullptr);
  for (size_t i = 0; i < values.size(); ++i) {
    const Variant& v = values[i];
    switch (v.kind()) {
      case Variant::Kind::Null:
        continue;
      case Variant::Kind::Boolean:
        // Booleans are sent as int8 1 or 0, not as a PostgreSQL boolean.
        types[i] = kInt8Oid;
        texts[i] = v.AsBoolean() ? "1" : "0";
        break;
      case Variant::Kind::Integer:
        types[i] = kInt8Oid;
        texts[i] = std::to_string(v.AsInteger());
        break;
      case Variant::Kind::Double:
        types[i] = kFloat8Oid;
        texts[i] = DoubleText(v.AsFloat());
        break;
      case Variant::Kind::DateTime:
        types[i] = kTimestampOid;
        texts[i] = TimestampText(v.AsDateTime());
        break;
      default:
        texts[i] = v.AsString();
        break;
    }
    pointers[i] = texts[i].c_str();
  }
  // Null length and format arrays mean every parameter is NUL-terminated text, and result format 0
  // asks for text results.
  PGresult* res = PQexecParams(conn_, positional.sql.c_str(), static_cast<int>(values.size()), types.data(),
                               pointers.data(), nullptr, nullptr, 0);
  return Checked(res);
}

DataPacket PostgresDatabase::Query(const std::string& sql, const Params& params) {
  ResultPtr res(Run(sql, params), &PQclear);
  const int cols = PQnfields(res.get());
  std::vector<FieldDef> fields;
  fields.reserve(static_cast<size_t>(cols));
  for (int c = 0; c < cols; ++c) fields.push_back(FieldOf(res.get(), c));
  DataPacket packet(fields);
  const int rows = PQntuples(res.get());
  packet.Rows().reserve(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    Row row;
    row.reserve(static_cast<size_t>(cols));
    for (int c = 0; c < cols; ++c) row.push_back(CellValue(res.get(), r, c, fields[static_cast<size_t>(c)]));
    packet.Rows().push_back(std::move(row));
  }
  return packet;
}

int64_t PostgresDatabase::Execute(const std::string& sql, const Params& params) {
  ResultPtr res(Run(sql, params), &PQclear);
  // PQcmdTuples gives the affected-row count as text, or an empty string for commands without one,
  // which strtoll reads as 0.
  return std::strtoll(PQcmdTuples(res.get()), nullptr, 10);
}

void PostgresDatabase::ExecuteScript(const std::string& sql) {
  EnsureConnected();
  // Without parameters PQexec accepts several semicolon-separated statements; the result is only
  // checked and then freed.
  ResultPtr res(Checked(PQexec(conn_, sql.c_str())), &PQclear);
}

void PostgresDatabase::Begin() {
  // BEGIN runs before the flags change, so a failed BEGIN leaves the object outside a transaction.
  if (in_transaction_) throw DatabaseError("a transaction is already open");
  ExecuteScript("BEGIN");
  in_transaction_ = true;
  transaction_failed_ = false;
}

void PostgresDatabase::Commit() {
  if (!in_transaction_) throw DatabaseError("no transaction is open");
  // Checks both this object's flag and the server's own in-error state before trying to commit.
  if (transaction_failed_ || PQtransactionStatus(conn_) == PQTRANS_INERROR) {
    Rollback();
    throw DatabaseError("transaction rolled back: a statement in it failed");
  }
  // COMMIT is sent directly rather than through Checked, so that its command status can be
  // inspected.
  PGresult* raw = PQexec(conn_, "COMMIT");
  const bool ok = raw && PQresultStatus(raw) == PGRES_COMMAND_OK;
  // A failed transaction answers COMMIT with "ROLLBACK" and no error.
  const bool rolledBack = ok && std::string(PQcmdStatus(raw)) == "ROLLBACK";
  std::string msg = ok ? "" : ErrorText(raw, conn_);
  PQclear(raw);
  if (!ok || rolledBack) {
    // Rollback clears the flags and sends ROLLBACK while the connection is up, so the object
    // leaves the transaction whichever way the commit failed.
    Rollback();
    throw DatabaseError(rolledBack ? "transaction rolled back by the server" : "commit failed: " + msg);
  }
  in_transaction_ = false;
}

void PostgresDatabase::Rollback() {
  // Flags are cleared before anything is sent, so the object leaves the transaction even when the
  // connection is gone and no ROLLBACK can be sent.
  if (!in_transaction_) return;
  in_transaction_ = false;
  transaction_failed_ = false;
  if (PQstatus(conn_) == CONNECTION_OK) PQclear(PQexec(conn_, "ROLLBACK"));
}

}  // namespace qev::db
