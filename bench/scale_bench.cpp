// Scale benchmark of the application server: fills a SQLite database with N
// quotes of M items over ten branches, then times the calls a screen makes on
// it through the real dispatcher (still through the JSON encoding).
//
//   scale_bench [quotes=2000] [items_per_quote=30]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/json_codec.h"
#include "db/database.h"
#include "db/demo_seed.h"
#include "db/migrations.h"
#include "framework/net/net_connection.h"
#include "framework/net/session_client.h"
#include "server/session/database_session_store.h"
#include "server/inprocess/in_process_transport.h"
#include "server/methods/register_methods.h"
#include "server/rpc/dispatcher.h"
#include "server/storage/connection_pool.h"

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time in seconds as a double, read from the steady clock so wall-clock adjustments do not
// affect it.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Runs the work the given number of times and returns the fastest run, so one slow run does not
// set the figure. With three runs of 0.12, 0.09 and 0.10 s it returns 0.09.
template <class F>
double Time(F&& work, int runs = 3) {
  // Any run shorter than 1e9 s replaces this starting value.
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    work();
    best = std::min(best, Seconds(start));
  }
  return best;
}

// Positional arguments for GetOrcamento; the memory benchmark builds the same list.
std::vector<qev::Variant> QuoteListArgs(const std::string& branch) {
  // All criteria open but the branch and the situations "1" to "9".
  return {branch, qev::DateTime(), qev::DateTime(), "T", qev::DateTime(), qev::DateTime(), "", "", "T",
          "",     "T",             "",              "T", "",              "T",             "", "T", "",
          "T",    "",              "T",             "T", "123456789",     "T",             "", "T", "",
          "T"};
}

}  // namespace

int main(int argc, char** argv) {
  // std::atoi gives 0 for non-numeric text, so a mistyped count seeds no quotes rather than
  // failing.
  const int quotes = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int items = argc > 2 ? std::atoi(argv[2]) : 30;
  namespace fs = std::filesystem;
  // The process id in the file name keeps concurrent runs from sharing one database in the temp
  // directory.
  const fs::path file = fs::temp_directory_path() / ("qev-scale-" + std::to_string(::getpid()) + ".db");
  const std::string url = "sqlite:" + file.string();

  auto seedStart = Clock::now();
  {
    auto db = qev::db::OpenDatabase(url);
    qev::db::Migrate(*db);
    qev::db::SeedScale(*db, quotes, items);
  }
  // Seed time covers opening, migrating, seeding and closing the database.
  const double seedSeconds = Seconds(seedStart);

  qev::server::MethodRegistry registry;
  qev::server::RegisterAllMethods(registry);
  qev::server::DatabaseSessionStore sessions(std::chrono::minutes(60), std::chrono::hours(12));
  auto pool = qev::server::ConnectionPool::ForUrl(url, 2);
  qev::server::Dispatcher dispatcher(registry, sessions, *pool);
  auto transport = std::make_shared<qev::server::InProcessTransport>(dispatcher);

  // This connection only opens the session. Its token is handed to the second connection, which
  // names the quote module as its server.
  qev::fw::NetConnection session;
  session.SetTransport(transport);
  const auto& op = qev::db::DemoOperators().front();
  qev::fw::SessionLogin login = qev::fw::OpenSession(session, op.code, op.password, "");

  qev::fw::NetConnection orca;
  orca.SetTransport(transport);
  orca.SetServerName("QEV00100.rdmOrcaFesta");
  orca.SetToken(login.token);

  size_t listed = 0;
  std::string firstNumber;
  const double listSeconds = Time([&] {
    auto args = QuoteListArgs(login.branch_code);
    qev::Variant result = orca.Call("GetOrcamento", args);
    const auto& list = result[0].AsPacket();
    listed = list.RowCount();
    // The first quote's number feeds the item call below. With an empty list it stays empty, and
    // that call is made with an empty number.
    if (listed > 0) firstNumber = list.Value(0, "NRORCAEVENTO").AsString();
  });
  size_t itemRows = 0;
  // Ten runs, not the default three, for the one-quote item call.
  const double itemSeconds = Time([&] {
    qev::Variant result = orca.Call("GetItemProd", {login.branch_code, firstNumber, "00"});
    // A result whose first element is not a packet counts as zero rows instead of throwing.
    itemRows = result[0].IsPacket() ? result[0].AsPacket().RowCount() : 0;
  }, 10);

  std::printf("scale: %d quotes x %d items over ten branches (SQLite file)\n", quotes, items);
  std::printf("  seed                      %8.2f s\n", seedSeconds);
  std::printf("  GetOrcamento (one branch) %8.1f ms  %zu quotes  %.0f quotes/s\n", listSeconds * 1e3, listed,
              listed / listSeconds);
  std::printf("  GetItemProd (one quote)   %8.1f ms  %zu items\n", itemSeconds * 1e3, itemRows);
  // Removes the database and any -wal or -shm file SQLite may leave beside it. A file that does
  // not exist makes remove return false rather than throw.
  fs::remove(file);
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
  return 0;
}
