#pragma once

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/database.h"

namespace qev::db {

// SQLite connection: WAL journal for files, foreign keys on; a locked database
// is waited for with a bounded back-off. Transactions of a query-only
// connection (PRAGMA query_only) begin deferred, all others immediate.
class SqliteDatabase : public Database {
 public:
  // path is a file name or ":memory:".
  explicit SqliteDatabase(const std::string& path);
  ~SqliteDatabase() override;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  DataPacket Query(const std::string& sql, const Params& params = {}) override;
  int64_t Execute(const std::string& sql, const Params& params = {}) override;
  void ExecuteScript(const std::string& sql) override;
  void Begin() override;
  void Commit() override;
  void Rollback() override;
  std::string Dialect() const override { return "sqlite"; }

 private:
  struct Prepared {
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> names;
  };

  Prepared& Prepare(const std::string& sql);
  void Bind(Prepared& p, const Params& params);
  [[noreturn]] void Fail(const std::string& context);
  void ClearCache();
  bool QueryOnly();

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, Prepared> cache_;
  bool in_transaction_ = false;
  bool transaction_failed_ = false;
  std::chrono::milliseconds busy_waited_{0};  // of the current wait for a lock
};

}  // namespace qev::db
