// Quote numbers per branch: never repeated, also with several servers at once.
#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#include "backend_fixture.h"
#include "db/migrations.h"
#include "db/quote_numbers.h"

namespace qev::db {
namespace {

using testing::BackendTest;

class QuoteNumbersTest : public BackendTest {};

TEST_P(QuoteNumbersTest, ConcurrentSavesGetDistinctNumbers) {
  // Connections are opened before migrating, because on SQLite the first Connect moves db() to a
  // new, empty file.
  auto first = scratch_->Connect();
  auto second = scratch_->Connect();
  Migrate(db());
  db().Execute("INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES ('0001', 'Matriz')");
  // The branch counter starts at 0.
  db().Execute("INSERT INTO SEQNRORCA (CDFILIAL, NRULTORCAEVENTO) VALUES ('0001', 0)");
  constexpr int kPerThread = 15;
  std::set<std::string> numbers;
  std::mutex mutex;
  std::string error;
  // Each number is taken in its own committed transaction; the set would shrink on any duplicate,
  // and the mutex guards both the set and the error text.
  auto take = [&](std::unique_ptr<Database> conn) {
    try {
      for (int i = 0; i < kPerThread; ++i) {
        Transaction tx(*conn);
        const std::string n = NextQuoteNumber(*conn, "0001");
        tx.Commit();
        std::lock_guard<std::mutex> lock(mutex);
        numbers.insert(n);
      }
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> lock(mutex);
      error = e.what();
    }
  };
  std::thread a(take, std::move(first));
  std::thread b(take, std::move(second));
  a.join();
  b.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(numbers.size(), 2u * kPerThread);
  // Thirty distinct numbers whose highest is 30 means exactly 1 to 30 were handed out, with no gap
  // and no repeat.
  EXPECT_EQ(*numbers.rbegin(), "0000000030");
}

TEST_P(QuoteNumbersTest, AFirstNumberContinuesAfterExistingQuotes) {
  Migrate(db());
  db().Execute("INSERT INTO ORCAEVENTO (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE) VALUES ('0007', '0000000041', '00')");
  // Without a counter row, the first number follows the branch's highest existing quote, 41 giving
  // 42; a branch with no quotes starts at 1, always padded to ten digits.
  EXPECT_EQ(NextQuoteNumber(db(), "0007"), "0000000042");
  EXPECT_EQ(NextQuoteNumber(db(), "0008"), "0000000001");
}

QEV_ON_BOTH_ENGINES(QuoteNumbersTest);

}  // namespace
}  // namespace qev::db
