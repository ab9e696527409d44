#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/database.h"

namespace qev::db::testing {

// The engines every storage test runs on. PostgreSQL needs QEV_TEST_PG (a
// database URL); without it those cases are skipped.
inline const char* const kSqlite = "sqlite";
inline const char* const kPostgres = "postgresql";

// A database of its own per test: SQLite in memory, or a fresh PostgreSQL
// schema that is dropped afterwards.
class ScratchDatabase {
 public:
  explicit ScratchDatabase(const std::string& engine);
  ~ScratchDatabase();
  ScratchDatabase(const ScratchDatabase&) = delete;
  ScratchDatabase& operator=(const ScratchDatabase&) = delete;

  static bool Available(const std::string& engine);
  Database& db() { return *db_; }
  // Another connection to the same database. On SQLite the first call moves
  // db() to a new, empty file: call it before writing anything.
  std::unique_ptr<Database> Connect();

 private:
  std::string engine_;
  std::string url_;
  std::string schema_;
  std::string file_;
  std::unique_ptr<Database> db_;
};

// Parameterised over the engine name; db() is a scratch database.
class BackendTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;
  Database& db() { return scratch_->db(); }
  bool IsPostgres() const { return GetParam() == kPostgres; }
  std::unique_ptr<ScratchDatabase> scratch_;
};

// A migrated database with the demo company, made once per engine and shared
// by the tests of the process: tests must only read it.
class SeededTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;
  Database& db() { return *db_; }
  Database* db_ = nullptr;
};

std::string EngineName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace qev::db::testing

#define QEV_ON_BOTH_ENGINES(Suite)                                                                                    \
  INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                            \
                           ::testing::Values(std::string(::qev::db::testing::kSqlite),                                \
                                             std::string(::qev::db::testing::kPostgres)),                             \
                           ::qev::db::testing::EngineName)
