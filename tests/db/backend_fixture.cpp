/*
 * Gives each storage test its own database on SQLite or PostgreSQL. ScratchDatabase opens SQLite
 * in memory, or creates a randomly named PostgreSQL schema and connects with its search path set
 * to it, dropping the schema and any SQLite files on destruction. BackendTest makes one scratch
 * database per test, while SeededTest keeps one migrated and seeded database per engine for the
 * whole process; both skip PostgreSQL when no server URL is given.
 */
#include "backend_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>

#include "db/demo_seed.h"
#include "db/migrations.h"

namespace qev::db::testing {

namespace {

std::string PostgresUrl() {
  const char* url = std::getenv("QEV_TEST_PG");
  // An empty result means no PostgreSQL server, and Available then reports PostgreSQL as unusable.
  return url ? url : "";
}

// Twelve hex characters from one generator kept for the whole process, used in schema and file
// names.
std::string RandomSuffix() {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char kHex[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 12; ++i) s += kHex[rng() % 16];
  return s;
}

std::string WithSearchPath(const std::string& url, const std::string& schema) {
  // A URL without a query gets "?", one with a query gets "&"; %3D is the encoded "=", so the
  // server sets search_path to the schema.
  return url + (url.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" + schema;
}

}  // namespace

bool ScratchDatabase::Available(const std::string& engine) { return engine == kSqlite || !PostgresUrl().empty(); }

ScratchDatabase::ScratchDatabase(const std::string& engine) : engine_(engine) {
  if (engine == kSqlite) {
    url_ = "sqlite::memory:";
    db_ = OpenDatabase(url_);
    return;
  }
  // The schema is created through a plain connection, then the test connection is opened with the
  // search path so that unqualified table names fall into the schema.
  schema_ = "qt_" + RandomSuffix();
  auto admin = OpenDatabase(PostgresUrl());
  admin->ExecuteScript("CREATE SCHEMA " + schema_);
  url_ = WithSearchPath(PostgresUrl(), schema_);
  db_ = OpenDatabase(url_);
}

ScratchDatabase::~ScratchDatabase() {
  // The test connection is closed before the schema is dropped or the files are removed.
  db_.reset();
  if (!schema_.empty()) {
    // Errors from the drop are swallowed so that the destructor cannot throw.
    try {
      OpenDatabase(PostgresUrl())->ExecuteScript("DROP SCHEMA " + schema_ + " CASCADE");
    } catch (...) {
    }
  }
  if (!file_.empty()) {
    std::error_code ec;
    // SQLite keeps WAL and shared-memory files beside the database, so all three names are
    // removed; a missing file only sets ec.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file_ + suffix, ec);
  }
}

std::unique_ptr<Database> ScratchDatabase::Connect() {
  // A memory database cannot be shared between connections, so the first call swaps db_ for a new
  // file and anything already written to db_ is lost.
  if (engine_ == kSqlite && file_.empty()) {
    // Move to a file so that a second connection sees the same data.
    file_ = (std::filesystem::temp_directory_path() / ("qev-test-" + RandomSuffix() + ".db")).string();
    url_ = "sqlite:" + file_;
    db_ = OpenDatabase(url_);
  }
  return OpenDatabase(url_);
}

void BackendTest::SetUp() {
  if (!ScratchDatabase::Available(GetParam())) GTEST_SKIP() << "QEV_TEST_PG is not set";
  scratch_ = std::make_unique<ScratchDatabase>(GetParam());
}

void SeededTest::SetUp() {
  if (!ScratchDatabase::Available(GetParam())) GTEST_SKIP() << "QEV_TEST_PG is not set";
  // The map is static, so each engine is migrated and seeded once per process and lives until
  // exit; any test that writes here changes what later tests see.
  static std::map<std::string, std::unique_ptr<ScratchDatabase>> seeded;
  auto& scratch = seeded[GetParam()];
  if (!scratch) {
    scratch = std::make_unique<ScratchDatabase>(GetParam());
    Migrate(scratch->db());
    // SeedDemo returns false when it declines to seed, which a fresh database must never cause.
    if (!SeedDemo(scratch->db())) throw std::runtime_error("the demo seed refused a fresh database");
  }
  db_ = &scratch->db();
}

std::string EngineName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace qev::db::testing
