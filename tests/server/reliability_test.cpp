// The real qev-server killed with SIGKILL in the middle of writes, and two
// servers on one database. Short by default; QEV_RELIABILITY_ROUNDS raises
// the number of kills.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "db/database.h"
#include "framework/net/net_connection.h"
#include "framework/net/session_client.h"
#include "server/modules.h"
#include "server_fixture.h"
#include "server_process_fixture.h"

namespace qev::server::testing {
namespace {

// Operator and password every LogIn uses; the tests rely on the demo data accepting them on branch
// 0001.
constexpr const char* kAdmin = "000000000001";
constexpr const char* kAdminPassword = "admin123";
constexpr int kCallsPerRound = 400;

// Kill rounds come from QEV_RELIABILITY_ROUNDS, 3 when unset. atoi turns non-numeric text into 0,
// so "abc" gives 1 after the clamp and "500" gives 200.
int Rounds() {
  const char* text = std::getenv("QEV_RELIABILITY_ROUNDS");
  int rounds = text == nullptr ? 3 : std::atoi(text);
  return std::clamp(rounds, 1, 200);
}

void LogIn(fw::NetConnection& connection, int port) {
  // The hook is set before OpenSession, so the login itself already goes to this local port.
  connection.BeforeConnect = [port](fw::NetConnection& c) {
    c.SetHost("127.0.0.1");
    c.SetPort(port);
  };
  fw::OpenSession(connection, kAdmin, kAdminPassword, "0001");
  connection.SetServerName(kModuleOrcaFesta);
}

std::string NextNumber(fw::NetConnection& connection) {
  // Each answer is a number the server handed out; the tests count two equal answers as a
  // duplicate.
  return connection.Call("GetPrxOrcamento", {"0001", ""}).AsString();
}

// Numbers acknowledged by one client until its server goes away or it has
// made its calls.
class NumberTaker {
 public:
  // Logs in on the calling thread, so a refused login throws from the constructor before any
  // worker starts. The worker stops at its first failing call, which is how a killed server ends
  // it, so numbers_ holds only answered calls. Finish must run before destruction, because
  // destroying a joinable std::thread terminates the program.
  explicit NumberTaker(int port) {
    LogIn(connection_, port);
    thread_ = std::thread([this] {
      for (int i = 0; i < kCallsPerRound; ++i) {
        try {
          std::string number = NextNumber(connection_);
          std::lock_guard lock(mutex_);
          numbers_.push_back(number);
        } catch (const std::exception&) {
          return;
        }
      }
    });
  }
  // Reading numbers_ after join needs no lock, since the worker has ended.
  std::vector<std::string> Finish() {
    thread_.join();
    return numbers_;
  }

 private:
  fw::NetConnection connection_;
  std::mutex mutex_;
  std::vector<std::string> numbers_;
  std::thread thread_;
};

// SQLite's own check of the file; PostgreSQL's pages are checked by its
// write-ahead log, so the test reads a table whole instead.
std::string IntegrityCheck(const std::string& url) {
  auto db = db::OpenDatabase(url);
  if (db->Dialect() != "sqlite") {
    // A read that fails throws and fails the test; otherwise the table counts as sound.
    db->Query("SELECT * FROM ORCAEVENTO");
    return "ok";
  }
  // SQLite's integrity_check answers a single "ok" row when it finds no damage, else one row per
  // problem; the first row is returned.
  return db->Query("PRAGMA integrity_check").Rows()[0][0].AsString();
}

// A demo database of the engine a test runs on.
class ReliabilityTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!TempDatabase::Available(GetParam())) GTEST_SKIP() << "QEV_TEST_PG is not set";
    database = std::make_unique<TempDatabase>(GetParam());
    // Every test starts from the demo data that qev-server --init-demo writes into the fresh
    // database.
    InitDemo(database->Url());
  }
  std::string Url() const { return database->Url(); }

  std::unique_ptr<TempDatabase> database;
};

TEST_P(ReliabilityTest, EveryNumberAcknowledgedBeforeAKillSurvivesTheRestart) {
  std::set<std::string> acknowledged;
  size_t total = 0;
  int cut_short = 0;
  const int rounds = Rounds();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    // Each round starts a fresh server on the same database, so it continues the numbering left by
    // the previous kill.
    auto server = std::make_unique<ServerProcess>(Url(), std::vector<std::string>{});
    NumberTaker taker(server->Port());
    // The delay varies the kill point: round 0 waits 100 ms, round 1 waits 137, round 6 waits 322,
    // and round 7 waits 100 again.
    std::this_thread::sleep_for(std::chrono::milliseconds(100 + 37 * (round % 7)));
    kill(server->Pid(), SIGKILL);
    // Finish comes first because the worker ends only once its calls fail against the dead
    // process. The reset then reaps it and joins its log reader.
    std::vector<std::string> numbers = taker.Finish();
    server.reset();
    total += numbers.size();
    // A round with fewer than 400 answers was interrupted by the kill.
    if (numbers.size() < kCallsPerRound) ++cut_short;
    acknowledged.insert(numbers.begin(), numbers.end());
    // The set and the counter agree only while no number has repeated, within a round or across
    // rounds.
    ASSERT_EQ(acknowledged.size(), total) << "a number was given twice";
  }
  ASSERT_GT(total, 0u) << "no call was answered before the kills";
  EXPECT_GT(cut_short, 0) << "no kill came in the middle of the calls";
  EXPECT_EQ(IntegrityCheck(Url()), "ok");

  ServerProcess restarted(Url(), {});
  fw::NetConnection client;
  LogIn(client, restarted.Port());
  // The restarted server's next number must sort after the greatest acknowledged one, in the set's
  // string order.
  EXPECT_GT(NextNumber(client), *acknowledged.rbegin()) << "an acknowledged number was lost with the kill";
}

TEST_P(ReliabilityTest, TwoServersOnOneDatabaseShareSessionsAndNeverGiveTheSameNumber) {
  ServerProcess first(Url(), {});
  ServerProcess second(Url(), {});

  fw::NetConnection on_first;
  LogIn(on_first, first.Port());
  fw::NetConnection on_second;
  // This is the same local-host hook as in LogIn, but without a login: this connection reuses the
  // token opened on the first server.
  on_second.BeforeConnect = [port = second.Port()](fw::NetConnection& c) {
    c.SetHost("127.0.0.1");
    c.SetPort(port);
  };
  on_second.SetServerName(kModuleOrcaFesta);
  on_second.SetToken(on_first.Token());
  EXPECT_NO_THROW(NextNumber(on_second)) << "the session opened on the first server was refused by the second";

  // Both takers run at once, one per server, drawing numbers from the same database.
  NumberTaker a(first.Port());
  NumberTaker b(second.Port());
  std::vector<std::string> numbers = a.Finish();
  std::vector<std::string> more = b.Finish();
  numbers.insert(numbers.end(), more.begin(), more.end());
  // No call may fail here: both takers must finish their 400 calls each.
  EXPECT_EQ(numbers.size(), 2u * kCallsPerRound);
  EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size());
}

// The parameter becomes the test-name suffix, so each test runs as …/sqlite and …/postgresql.
INSTANTIATE_TEST_SUITE_P(Engines, ReliabilityTest, ::testing::Values(kSqlite, kPostgres),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace qev::server::testing
