#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/data_packet.h"
#include "core/variant.h"

namespace qev::db {

// A failed statement or connection, with the backend's text.
class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Named parameters of a statement, written ":P_X" in the SQL and "P_X" here.
using Params = std::vector<std::pair<std::string, Variant>>;

// One connection to the database. Not thread-safe: one per thread.
class Database {
 public:
  virtual ~Database() = default;

  // Runs a SELECT; the result's fields carry the column names (upper case, as
  // written in the SQL) and types; dates come back as DateTime.
  virtual DataPacket Query(const std::string& sql, const Params& params = {}) = 0;
  // Runs a statement that returns no rows; gives the number of rows affected.
  virtual int64_t Execute(const std::string& sql, const Params& params = {}) = 0;
  // Runs several statements without parameters (schema scripts).
  virtual void ExecuteScript(const std::string& sql) = 0;

  virtual void Begin() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;

  // "sqlite" or "postgresql".
  virtual std::string Dialect() const = 0;
};

// Rolls back on every exit path unless committed.
class Transaction {
 public:
  explicit Transaction(Database& db) : db_(db) { db_.Begin(); }
  ~Transaction() {
    if (!done_) {
      try {
        db_.Rollback();
      } catch (...) {
      }
    }
  }
  void Commit() {
    db_.Commit();
    done_ = true;
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Database& db_;
  bool done_ = false;
};

// "sqlite:PATH", "sqlite::memory:" or "postgresql://user@host:port/name".
std::unique_ptr<Database> OpenDatabase(const std::string& url);

}  // namespace qev::db
