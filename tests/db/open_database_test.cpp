// Opening connections from a URL.
#include <gtest/gtest.h>

#include <filesystem>

#include "db/database.h"

namespace qev::db {
namespace {

// An empty URL, SQLite without a path, an unknown scheme, a PostgreSQL port with no server and a
// SQLite path in a missing directory all fail with DatabaseError.
TEST(OpenDatabase, RefusesUrlsItCannotUse) {
  for (const char* url : {"", "sqlite:", "mysql://root@localhost/x", "postgresql://nobody@127.0.0.1:1/none",
                          "sqlite:/nonexistent-dir/sub/x.db"}) {
    SCOPED_TRACE(url);
    EXPECT_THROW(OpenDatabase(url), DatabaseError);
  }
}

TEST(OpenDatabase, SqliteFilesUseWalAndForeignKeys) {
  const auto path = std::filesystem::temp_directory_path() / "qev-open-database-test.db";
  // Clears a file left by an earlier run so that the test starts from an empty database.
  std::filesystem::remove(path);
  {
    auto db = OpenDatabase("sqlite:" + path.string());
    EXPECT_EQ(db->Dialect(), "sqlite");
    EXPECT_EQ(db->Query("PRAGMA journal_mode").Rows()[0][0].AsString(), "wal");
    EXPECT_EQ(db->Query("PRAGMA foreign_keys").Rows()[0][0].AsInteger(), 1);
    db->ExecuteScript("CREATE TABLE P (ID INTEGER PRIMARY KEY); CREATE TABLE C (ID INTEGER REFERENCES P (ID));");
    // The child row names a parent that does not exist, so foreign keys must reject it.
    EXPECT_THROW(db->Execute("INSERT INTO C (ID) VALUES (1)"), DatabaseError);
  }
  // The block has closed the connection, so the database and its WAL and shared-memory files can
  // be removed.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
}  // namespace qev::db
