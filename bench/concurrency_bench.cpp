// Throughput of one kept-alive client against eight, side by side, over real
// HTTP on loopback: the server runs in this process on its own threads and
// connections, sized as the server program sizes them. Each run times both
// counts for the same span; the ratio is of the medians.
//
//   concurrency_bench [db_url=sqlite:<temp file>] [quotes=2000] [items=10] [seconds=1] [runs=5]
//
// A PostgreSQL URL must name an empty scratch database (it is seeded).
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench_server.h"
#include "db/database.h"
#include "db/demo_seed.h"
#include "db/migrations.h"
#include "framework/net/net_connection.h"
#include "framework/net/session_client.h"
#include "server/session/database_session_store.h"
#include "server/http/edge_limits.h"
#include "server/http/rpc_http_server.h"
#include "server/methods/register_methods.h"
#include "server/rpc/dispatcher.h"
#include "server/session/session_store.h"
#include "server/storage/connection_pool.h"

namespace {

using qev::bench::QuoteListArgs;

using Clock = std::chrono::steady_clock;
// Upper bound on calls per client in one span; each loop stops at this count or at the deadline,
// whichever comes first.
constexpr size_t kMaxCallsPerClient = 1000000;

struct Sample {
  double calls_per_second = 0;
  size_t errors = 0;
  double p99_ms = 0;
};

struct Spread {
  double min, median, max;
};

// Takes the vector by value, so sorting leaves the caller's copy alone. The median is element
// size/2, the upper middle for an even count; with five runs it is index 2. runs is at least five,
// so the vector is never empty.
Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v.front(), v[v.size() / 2], v.back()};
}

using Work = std::function<void(qev::fw::NetConnection&)>;

// `clients` threads, each with its own connection, call `work` until the span ends.
Sample Measure(int port, const std::string& token, int clients, double seconds, const Work& work) {
  // Shared by all client threads. Each thread writes only its own latencies slot, so the vectors
  // need no lock.
  std::atomic<size_t> ok{0}, errors{0};
  std::vector<std::vector<double>> latencies(clients);
  // Converts the fractional seconds into the clock's own duration. All threads share this one
  // deadline, so threads started later get slightly less of the span.
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    // Captures by reference, but takes c by value so each thread keeps its own slot index.
    threads.emplace_back([&, c] {
      qev::fw::NetConnection conn;
      conn.SetHost("127.0.0.1");
      conn.SetPort(port);
      conn.SetServerName("QEV00100.rdmOrcaFesta");
      conn.SetToken(token);
      for (size_t i = 0; i < kMaxCallsPerClient && Clock::now() < end; ++i) {
        auto start = Clock::now();
        try {
          work(conn);
          ++ok;
        } catch (const std::exception& e) {
          // The post-increment compares the old count, so only the very first failure across all
          // threads prints its message.
          if (errors++ == 0) std::fprintf(stderr, "  error: %s\n", e.what());
        }
        // Failed calls are timed too, so errors count in the p99.
        latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      }
    });
  }
  for (auto& t : threads) t.join();
  std::vector<double> all;
  for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  Sample s;
  // Only successful calls count toward the rate, divided by the nominal span.
  s.calls_per_second = ok / seconds;
  s.errors = errors;
  // Index of the 99th percentile. With 1,000 samples it is 990; with one sample 99/100 gives 0,
  // and std::min keeps the index inside the vector for any count.
  s.p99_ms = all.empty() ? 0 : all[std::min(all.size() - 1, all.size() * 99 / 100)];
  return s;
}

void Compare(const char* name, int port, const std::string& token, double seconds, int runs, const Work& work) {
  std::vector<double> one, eight, p99one, p99eight;
  size_t errors = 0;
  // Each run measures one client and then eight, back to back, so both counts see similar machine
  // load and the same database.
  for (int r = 0; r < runs; ++r) {
    Sample a = Measure(port, token, 1, seconds, work);
    Sample b = Measure(port, token, 8, seconds, work);
    one.push_back(a.calls_per_second);
    eight.push_back(b.calls_per_second);
    p99one.push_back(a.p99_ms);
    p99eight.push_back(b.p99_ms);
    errors += a.errors + b.errors;
  }
  // Throughput shows its full spread, but each p99 column prints only the median across runs.
  Spread s1 = SpreadOf(one), s8 = SpreadOf(eight), q1 = SpreadOf(p99one), q8 = SpreadOf(p99eight);
  std::printf("%-14s 1 client  %8.0f / %8.0f / %8.0f calls/s  p99 %6.1f ms\n", name, s1.min, s1.median, s1.max,
              q1.median);
  std::printf("%-14s 8 clients %8.0f / %8.0f / %8.0f calls/s  p99 %6.1f ms\n", name, s8.min, s8.median, s8.max,
              q8.median);
  // A ratio above 1 means eight clients together served more calls per second than one.
  std::printf("%-14s ratio 8:1 (medians) %.2fx   errors %zu\n", name, s8.median / s1.median, errors);
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  // The process id in the name keeps runs in parallel from sharing a file.
  const fs::path file = fs::temp_directory_path() / ("qev-concurrency-" + std::to_string(::getpid()) + ".db");
  // "-" as the first argument keeps the temporary SQLite file while still letting the later
  // arguments be given.
  const std::string url = argc > 1 && std::string(argv[1]) != "-" ? argv[1] : "sqlite:" + file.string();
  const int quotes = argc > 2 ? std::atoi(argv[2]) : 2000;
  const int items = argc > 3 ? std::atoi(argv[3]) : 10;
  const double seconds = argc > 4 ? std::atof(argv[4]) : 1.0;
  // Never fewer than five runs, whatever the argument says.
  const int runs = std::max(5, argc > 5 ? std::atoi(argv[5]) : 5);
  spdlog::set_level(spdlog::level::warn);

  qev::bench::BenchServer server(url, quotes, items);
  if (!server.Running()) return 1;
  const int port = server.Port();
  const qev::fw::SessionLogin& login = server.Login();
  const qev::server::EdgeLimits& limits = server.Limits();
  qev::fw::NetConnection probe;
  probe.SetHost("127.0.0.1");
  probe.SetPort(port);
  probe.SetServerName("QEV00100.rdmOrcaFesta");
  probe.SetToken(login.token);
  auto args = QuoteListArgs(login.branch_code);
  const auto list = probe.Call("GetOrcamento", args)[0].AsPacket();
  // The first listed quote is the one GetGeral fetches; an empty list leaves the number empty and
  // GetGeral is still called with it.
  const std::string number = list.RowCount() > 0 ? list.Value(0, "NRORCAEVENTO").AsString() : "";

  std::printf("concurrency: %s, %d quotes x %d items over ten branches; %zu call slots; %d runs of %.1f s\n",
              url.rfind("sqlite", 0) == 0 ? "SQLite" : "PostgreSQL", quotes, items, limits.call_slots, runs, seconds);
  std::printf("(min / median / max)\n");
  Compare("GetGeral", port, login.token, seconds, runs, [&](qev::fw::NetConnection& c) {
    c.Call("GetGeral", {login.branch_code, number, "00"});
  });
  Compare("GetOrcamento", port, login.token, seconds, runs, [&](qev::fw::NetConnection& c) {
    auto a = QuoteListArgs(login.branch_code);
    c.Call("GetOrcamento", a);
  });
  std::printf("  (%zu quotes in the branch's list)\n", list.RowCount());

  // Removes the temporary database and SQLite's write-ahead log and shared-memory side files. When
  // a URL was given, the file was never created and there is nothing to remove.
  fs::remove(file);
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
  return 0;
}
