#include "server_fixture.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "server/session/session_store.h"

namespace qev::server::testing {

TempDatabase::TempDatabase()
    : path_(std::filesystem::temp_directory_path() / ("qev-server-test-" + NewToken().substr(0, 16) + ".db")) {
  spdlog::set_level(spdlog::level::warn);
}

TempDatabase::~TempDatabase() {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::remove(path_.string() + suffix, ignored);
  }
}

ServerHarness::ServerHarness(size_t pool_size)
    : sessions(std::chrono::minutes(30)),
      pool(ConnectionPool::ForUrl(database.Url(), pool_size)),
      dispatcher(registry, sessions, *pool),
      token(sessions.Open(Session{"ADMIN", "Administrador", "0001", "Matriz"})) {}

nlohmann::json ServerHarness::Post(const std::string& module, const std::string& body, const std::string& token) {
  return nlohmann::json::parse(dispatcher.Handle(module, body, token));
}

nlohmann::json ServerHarness::Call(const std::string& module, const std::string& method,
                                   const nlohmann::json& params) {
  nlohmann::json request = {{"jsonrpc", "2.0"}, {"id", 7}, {"method", method}, {"params", params}};
  return Post(module, request.dump(), token);
}

}  // namespace qev::server::testing
