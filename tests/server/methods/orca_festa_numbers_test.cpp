// GetPrxOrcamento: a plain ten-digit number, never the same twice.
#include <mutex>
#include <set>
#include <thread>

#include "server/methods/orca_festa_fixture.h"

namespace qev::server::testing {
namespace {

class QuoteNumberTest : public OrcaFestaTest {};

// Eight threads each ask ten times, so 80 numbers are drawn at once. The server calls overlap, and
// the mutex only guards the two vectors the threads push into.
TEST_P(QuoteNumberTest, ConcurrentCallsNeverGetTheSameNumber) {
  constexpr int kThreads = 8;
  constexpr int kCallsEach = 10;
  std::mutex mutex;
  std::vector<std::string> numbers;
  std::vector<std::string> failures;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kCallsEach; ++i) {
        nlohmann::json reply = Call("GetPrxOrcamento", {"0001", "0005"});
        // The lock is taken after Call returns, so only the bookkeeping is serialized and the
        // requests themselves still race on the server.
        std::lock_guard<std::mutex> lock(mutex);
        if (reply.contains("result")) {
          numbers.push_back(reply["result"]["value"].get<std::string>());
        } else {
          failures.push_back(reply.dump());
        }
      }
    });
  }
  for (auto& t : threads) t.join();

  // The streamed message is only evaluated when the assertion fails, so front() is never read on
  // an empty vector.
  ASSERT_TRUE(failures.empty()) << failures.front();
  std::set<std::string> distinct(numbers.begin(), numbers.end());
  // The set collapses duplicates, so equal sizes mean no two calls got the same number.
  EXPECT_EQ(distinct.size(), numbers.size());
  for (const std::string& n : numbers) {
    EXPECT_EQ(n.size(), 10u) << n;
    // The numbers are compared as strings, and this holds as numeric order only because the line
    // above pins every one to ten characters.
    EXPECT_GT(n, Code(17, 10)) << "after the branch's existing quotes";
  }
  // Eighty distinct numbers, all above the 17th, with the largest equal to the 17 + 8 × 10 = 97th,
  // can only be 18 through 97, so none was skipped.
  EXPECT_EQ(*distinct.rbegin(), Code(17 + kThreads * kCallsEach, 10)) << "no number skipped";
  EXPECT_EQ(Result("GetPrxOrcamento", {"2", ""}).AsString(), Code(12, 10)) << "each branch counts on its own";
}

TEST_P(QuoteNumberTest, RefusesAnUnknownBranch) {
  // An empty branch and an unregistered branch are told apart by two different messages.
  EXPECT_EQ(Error("GetPrxOrcamento", {"", "0005"}), "Filial deve ser informada.");
  EXPECT_EQ(Error("GetPrxOrcamento", {"0077", "0005"}), "Filial 0077 não cadastrada.");
}

QEV_METHODS_ON_BOTH_ENGINES(QuoteNumberTest);

}  // namespace
}  // namespace qev::server::testing
