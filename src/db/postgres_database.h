#pragma once

#include <libpq-fe.h>

#include <string>

#include "db/database.h"

namespace qev::db {

// PostgreSQL connection through libpq. Strings travel untyped so that the
// server casts them to the column they meet; numbers, flags and dates travel
// typed. A connection lost outside a transaction is re-established once.
class PostgresDatabase : public Database {
 public:
  // conninfo: a "postgresql://" URI or a libpq key=value string.
  explicit PostgresDatabase(const std::string& conninfo);
  ~PostgresDatabase() override;
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  DataPacket Query(const std::string& sql, const Params& params = {}) override;
  int64_t Execute(const std::string& sql, const Params& params = {}) override;
  void ExecuteScript(const std::string& sql) override;
  void Begin() override;
  void Commit() override;
  void Rollback() override;
  std::string Dialect() const override { return "postgresql"; }

 private:
  // Runs one statement; the caller owns the result, which is a success.
  PGresult* Run(const std::string& sql, const Params& params);
  PGresult* Checked(PGresult* res);
  void EnsureConnected();
  void ConfigureSession();

  PGconn* conn_ = nullptr;
  bool in_transaction_ = false;
  bool transaction_failed_ = false;
};

}  // namespace qev::db
