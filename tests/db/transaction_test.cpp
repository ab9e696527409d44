// Transactions: all or nothing on both engines, also after a failed statement.
#include <gtest/gtest.h>

#include "backend_fixture.h"

namespace qev::db {
namespace {

using testing::BackendTest;

class TransactionTest : public BackendTest {
 protected:
  void SetUp() override {
    BackendTest::SetUp();
    if (IsSkipped()) return;
    // The table is created after the skip check and is fresh for each test, so every count starts
    // from zero.
    db().ExecuteScript("CREATE TABLE T (CD VARCHAR(4) NOT NULL PRIMARY KEY)");
  }
  size_t Count() { return db().Query("SELECT CD FROM T").RowCount(); }
  void Insert(const char* cd) { db().Execute("INSERT INTO T (CD) VALUES (:P_CD)", {{"P_CD", cd}}); }
};

TEST_P(TransactionTest, CommitKeepsAndRollbackDiscards) {
  db().Begin();
  Insert("A");
  db().Commit();
  db().Begin();
  Insert("B");
  db().Rollback();
  // Only "A", from the committed transaction, remains.
  EXPECT_EQ(Count(), 1u);
}

TEST_P(TransactionTest, GuardRollsBackWhenAnErrorLeavesTheScope) {
  try {
    // The duplicate key throws before Commit, so tx is destroyed uncommitted, and that must roll
    // back the first "A" as well.
    Transaction tx(db());
    Insert("A");
    Insert("A");  // duplicate key
    tx.Commit();
  } catch (const DatabaseError&) {
  }
  EXPECT_EQ(Count(), 0u);
  // This insert runs outside any transaction, so its row appearing shows the guard really ended
  // the failed transaction.
  Insert("B");  // the connection is usable again
  EXPECT_EQ(Count(), 1u);
}

TEST_P(TransactionTest, AFailedStatementSpoilsTheWholeTransaction) {
  db().Begin();
  Insert("A");
  EXPECT_THROW(Insert("A"), DatabaseError);
  // The caller swallowed the error and tries to commit: nothing may be saved.
  EXPECT_THROW(db().Commit(), DatabaseError);
  // Zero rows shows that the first "A", which succeeded on its own, was discarded along with the
  // failed one.
  EXPECT_EQ(Count(), 0u);
}

TEST_P(TransactionTest, MisuseIsReported) {
  // Commit without Begin is an error, while Rollback without Begin is accepted. A second Begin on
  // an open transaction is refused, and the closing Rollback ends the one still open.
  EXPECT_THROW(db().Commit(), DatabaseError);
  EXPECT_NO_THROW(db().Rollback());
  db().Begin();
  EXPECT_THROW(db().Begin(), DatabaseError);
  db().Rollback();
}

TEST_P(TransactionTest, OtherConnectionsSeeOnlyCommittedRows) {
  // A second connection to the same scratch database, which must not see rows from db()'s open
  // transaction.
  auto other = scratch_->Connect();
  db().ExecuteScript("CREATE TABLE U (CD VARCHAR(4) NOT NULL PRIMARY KEY)");
  db().Begin();
  db().Execute("INSERT INTO U (CD) VALUES ('A')");
  EXPECT_EQ(other->Query("SELECT CD FROM U").RowCount(), 0u);
  db().Commit();
  EXPECT_EQ(other->Query("SELECT CD FROM U").RowCount(), 1u);
}

QEV_ON_BOTH_ENGINES(TransactionTest);

}  // namespace
}  // namespace qev::db
