/*
 * Builds throwaway databases and an in-process dispatcher for server tests. TempDatabase gives
 * each test either a SQLite file in the temp folder or a new PostgreSQL schema selected through
 * the connection URL, and removes it on destruction. ServerHarness wires that database to a memory
 * session store, a connection pool and a dispatcher, and opens an ADMIN session whose token Call
 * sends. Its members are built in declaration order, so the pool and session need the database
 * first and the dispatcher needs registry, sessions and pool.
 */
#include "server_fixture.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdlib>

#include "server/session/session_store.h"

namespace qev::server::testing {

namespace {

std::string PostgresUrl() {
  const char* url = std::getenv("QEV_TEST_PG");
  return url != nullptr ? url : "";
}

}  // namespace

bool TempDatabase::Available(const std::string& engine) { return engine == kSqlite || !PostgresUrl().empty(); }

TempDatabase::TempDatabase(const std::string& engine) {
  // Test logs below warning are muted for every test using the fixture.
  spdlog::set_level(spdlog::level::warn);
  // Sixteen characters of a fresh token keep parallel test databases from colliding.
  std::string suffix = NewToken().substr(0, 16);
  if (engine == kSqlite) {
    file_ = std::filesystem::temp_directory_path() / ("qev-server-test-" + suffix + ".db");
    url_ = "sqlite:" + file_.string();
    return;
  }
  schema_ = "qs_" + suffix;
  // The schema is created through the base URL, before url_ points into it.
  db::OpenDatabase(PostgresUrl())->ExecuteScript("CREATE SCHEMA " + schema_);
  std::string base = PostgresUrl();
  url_ = base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema_;
}

TempDatabase::~TempDatabase() {
  if (!schema_.empty()) {
    try {
      // Errors are swallowed because a destructor must not throw.
      db::OpenDatabase(PostgresUrl())->ExecuteScript("DROP SCHEMA " + schema_ + " CASCADE");
    } catch (...) {
    }
  }
  if (file_.empty()) return;
  std::error_code ignored;
  // Removes the database file and the WAL, shared-memory and rollback-journal files SQLite may
  // leave beside it; missing ones are ignored.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::remove(file_.string() + suffix, ignored);
  }
}

ServerHarness::ServerHarness(const std::string& engine, size_t pool_size)
    : database(engine),
      sessions(std::chrono::minutes(30)),
      pool(ConnectionPool::ForUrl(database.Url(), pool_size)),
      dispatcher(registry, sessions, *pool),
      token(sessions.Open(*database.Open(), Session{"ADMIN", "Administrador", "0001", "Matriz"})) {}

void ServerHarness::RegisterSessionOperator() {
  auto db = Db();
  db->Execute(
      "CREATE TABLE IF NOT EXISTS OPERADOR (CDOPERADOR VARCHAR(12) PRIMARY KEY, NMOPERADOR VARCHAR(40), "
      "CDFILIAL VARCHAR(4), IDATIVOOPER VARCHAR(1))");
  // A second call would hit the CDOPERADOR primary key.
  db->Execute("INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR, CDFILIAL, IDATIVOOPER) "
              "VALUES ('ADMIN', 'Administrador', '0001', 'S')");
}

nlohmann::json ServerHarness::Post(const std::string& module, const std::string& body, const std::string& token) {
  return nlohmann::json::parse(dispatcher.Handle(module, body, token));
}

nlohmann::json ServerHarness::Call(const std::string& module, const std::string& method,
                                   const nlohmann::json& params) {
  // The request id is fixed at 7; the token is the harness's ADMIN session.
  nlohmann::json request = {{"jsonrpc", "2.0"}, {"id", 7}, {"method", method}, {"params", params}};
  return Post(module, request.dump(), token);
}

}  // namespace qev::server::testing
