#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "db/database.h"
#include "server/rpc/dispatcher.h"
#include "server/rpc/method_registry.h"
#include "server/session/session_store.h"
#include "server/storage/connection_pool.h"

namespace qev::server::testing {

// A SQLite file in the temp folder, removed with the object.
class TempDatabase {
 public:
  TempDatabase();
  ~TempDatabase();
  std::string Url() const { return "sqlite:" + path_.string(); }
  std::unique_ptr<db::Database> Open() const { return db::OpenDatabase(Url()); }

 private:
  std::filesystem::path path_;
};

// A dispatcher over a temporary database with an open session. Tests declare
// their modules and register their methods before the first call.
class ServerHarness {
 public:
  explicit ServerHarness(size_t pool_size = 4);

  // Runs one request as the HTTP endpoint would and parses the answer.
  nlohmann::json Post(const std::string& module, const std::string& body, const std::string& token);
  nlohmann::json Call(const std::string& module, const std::string& method, const nlohmann::json& params);
  // A direct connection for preparing and checking tables.
  std::unique_ptr<db::Database> Db() const { return database.Open(); }

  TempDatabase database;
  MethodRegistry registry;
  SessionStore sessions;
  std::unique_ptr<ConnectionPool> pool;
  Dispatcher dispatcher;
  std::string token;
};

}  // namespace qev::server::testing
