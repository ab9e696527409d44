// SQLite connections sharing one file: readers never hold the write lock, and
// a writer waits for another writer's lock instead of failing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "db/sqlite_database.h"

namespace qev::db {
namespace {

namespace fs = std::filesystem;

class SqliteLockingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name carries the process id, so test binaries running at the same time never
    // share a database file.
    dir_ = fs::temp_directory_path() / ("qev-locking-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    path_ = (dir_ / "locking.db").string();
    SqliteDatabase setup(path_);
    // A separate connection creates the one-row table T before any test opens its own connections.
    setup.ExecuteScript("CREATE TABLE T (CD INTEGER NOT NULL PRIMARY KEY); INSERT INTO T (CD) VALUES (1)");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Reads all rows of T, so the result reflects whatever that connection's current transaction can
  // see.
  static size_t Count(Database& db) { return db.Query("SELECT CD FROM T").RowCount(); }
  static void Insert(Database& db, int cd) { db.Execute("INSERT INTO T (CD) VALUES (:P_CD)", {{"P_CD", cd}}); }

  fs::path dir_;
  std::string path_;
};

TEST_F(SqliteLockingTest, AQueryOnlyReaderReadsASnapshotAndLetsWritersCommit) {
  SqliteDatabase reader(path_);
  SqliteDatabase writer(path_);
  reader.ExecuteScript("PRAGMA query_only = ON");
  reader.Begin();
  EXPECT_EQ(Count(reader), 1u);

  auto start = std::chrono::steady_clock::now();
  writer.Begin();
  Insert(writer, 2);
  writer.Commit();
  // The two-second limit tells a writer that went straight through apart from one that waited on
  // the reader.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the writer waited for the reader";

  EXPECT_EQ(Count(reader), 1u);  // still the snapshot it began with
  // query_only makes the reader refuse the insert even inside its own open transaction.
  EXPECT_THROW(Insert(reader, 3), DatabaseError);
  reader.Rollback();
  // After Rollback the reader's next query sees the writer's committed row.
  EXPECT_EQ(Count(reader), 2u);
}

TEST_F(SqliteLockingTest, AWriterWaitsForAnotherWritersLockAndThenCommits) {
  SqliteDatabase first(path_);
  SqliteDatabase second(path_);
  first.Begin();
  Insert(first, 2);
  std::thread finisher([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    first.Commit();
  });
  // If anything below throws, the thread is joined before rethrowing, because destroying a
  // joinable std::thread calls std::terminate.
  try {
    second.Begin();  // blocks until the first commits
    Insert(second, 3);
    second.Commit();
  } catch (...) {
    finisher.join();
    throw;
  }
  finisher.join();
  // Three rows: the one from SetUp plus one from each writer.
  EXPECT_EQ(Count(second), 3u);
}

}  // namespace
}  // namespace qev::db
