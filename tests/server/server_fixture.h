#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "db/database.h"
#include "server/rpc/dispatcher.h"
#include "server/rpc/method_registry.h"
#include "server/session/memory_session_store.h"
#include "server/storage/connection_pool.h"

namespace qev::server::testing {

inline const char* const kSqlite = "sqlite";
inline const char* const kPostgres = "postgresql";

// A database of its own, removed with the object: a SQLite file in the temp
// folder, or a fresh schema of the PostgreSQL database named by QEV_TEST_PG.
class TempDatabase {
 public:
  explicit TempDatabase(const std::string& engine = kSqlite);
  ~TempDatabase();
  static bool Available(const std::string& engine);
  const std::string& Url() const { return url_; }
  std::unique_ptr<db::Database> Open() const { return db::OpenDatabase(url_); }

 private:
  std::string url_;
  std::filesystem::path file_;
  std::string schema_;
};

// A dispatcher over a temporary database with an open session. Tests declare
// their modules and register their methods before the first call.
class ServerHarness {
 public:
  explicit ServerHarness(const std::string& engine = kSqlite, size_t pool_size = 4);

  // Runs one request as the HTTP endpoint would and parses the answer.
  nlohmann::json Post(const std::string& module, const std::string& body, const std::string& token);
  nlohmann::json Call(const std::string& module, const std::string& method, const nlohmann::json& params);
  // Registers the session's operator (ADMIN, active) in OPERADOR, creating a
  // bare table when the database has none: every call checks its operator.
  void RegisterSessionOperator();
  // A direct connection for preparing and checking tables.
  std::unique_ptr<db::Database> Db() const { return database.Open(); }

  TempDatabase database;
  MethodRegistry registry;
  MemorySessionStore sessions;
  std::unique_ptr<ConnectionPool> pool;
  Dispatcher dispatcher;
  std::string token;
};

}  // namespace qev::server::testing
