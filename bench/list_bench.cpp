// The quote list over HTTP on loopback (request sent, whole answer received,
// not decoded) against the bare read of the same rows with sqlite3 (every
// column of every row stepped and read), side by side in each run.
//
//   list_bench [quotes=100000] [items=1] [runs=5]
//
// Quotes are spread over ten branches; the list is one branch's, so it holds
// a tenth of them.
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench_server.h"
#include "db/database.h"
#include "db/demo_seed.h"
#include "db/migrations.h"
#include "framework/net/http_transport.h"
#include "framework/net/net_connection.h"
#include "framework/net/rpc_codec.h"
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

// The list's own query for "every criterion open, situations 1 to 9".
constexpr const char* kBareSql =
    "SELECT O.* FROM ORCAEVENTO O WHERE O.CDFILIAL = ?1 AND O.IDSITUORCEVE IN ('1','2','3','4','5','6','7','8','9') "
    "ORDER BY O.NRORCAEVENTO, O.NRSEQORCAEVE";

// Milliseconds since the given point, as a double.
double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// Rows read; every cell is fetched in its stored form.
size_t BareRead(sqlite3* db, const std::string& branch, size_t& bytes) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, kBareSql, -1, &stmt, nullptr);
  // SQLITE_TRANSIENT has SQLite copy the branch text at bind time.
  sqlite3_bind_text(stmt, 1, branch.c_str(), -1, SQLITE_TRANSIENT);
  size_t rows = 0;
  bytes = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    ++rows;
    for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
      switch (sqlite3_column_type(stmt, c)) {
        // Numeric cells are read so the fetch happens, but they add only 0 or 1 to the count, not
        // their size.
        case SQLITE_INTEGER: bytes += sqlite3_column_int64(stmt, c) != 0; break;
        case SQLITE_FLOAT: bytes += sqlite3_column_double(stmt, c) != 0; break;
        case SQLITE_NULL: break;
        // Fetching the text first makes column_bytes report the length in text form. Text and blob
        // cells add their full length.
        default: sqlite3_column_text(stmt, c); bytes += sqlite3_column_bytes(stmt, c);
      }
    }
  }
  sqlite3_finalize(stmt);
  return rows;
}

struct Spread {
  double min, median, max;
};
Spread SpreadOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return {v.front(), v[v.size() / 2], v.back()};
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const int quotes = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int items = argc > 2 ? std::atoi(argv[2]) : 1;
  const int runs = std::max(5, argc > 3 ? std::atoi(argv[3]) : 5);
  const fs::path file = fs::temp_directory_path() / ("qev-list-" + std::to_string(::getpid()) + ".db");
  const std::string url = "sqlite:" + file.string();
  spdlog::set_level(spdlog::level::warn);
  qev::bench::BenchServer server(url, quotes, items);
  if (!server.Running()) return 1;
  const int port = server.Port();
  const qev::fw::SessionLogin& login = server.Login();
  // The request body is encoded once, outside the loop, so each timing covers only sending and
  // receiving.
  const std::string body = qev::fw::EncodeRequest(1, "GetOrcamento", QuoteListArgs(login.branch_code));
  qev::fw::HttpTransport transport;
  transport.Open("127.0.0.1", port);

  sqlite3* bare = nullptr;
  // A second, read-only connection to the same file the server serves.
  sqlite3_open_v2(file.c_str(), &bare, SQLITE_OPEN_READONLY, nullptr);

  std::vector<double> http, read;
  size_t rows = 0, cellBytes = 0, answerBytes = 0;
  // Each run does the bare read and then the HTTP call, so both see similar machine load.
  for (int r = 0; r < runs; ++r) {
    auto start = Clock::now();
    rows = BareRead(bare, login.branch_code, cellBytes);
    read.push_back(Ms(start));
    start = Clock::now();
    // Only the answer's size is kept; the answer is not decoded.
    answerBytes = transport.Post("QEV00100.rdmOrcaFesta", body, login.token).size();
    http.push_back(Ms(start));
  }
  sqlite3_close(bare);
  Spread h = SpreadOf(http), b = SpreadOf(read);
  std::printf("list: %zu rows of one branch (%d quotes x %d items over ten branches), SQLite file, %d runs\n", rows,
              quotes, items, runs);
  std::printf("  bare read        %9.1f / %9.1f / %9.1f ms (min / median / max)\n", b.min, b.median, b.max);
  std::printf("  list over HTTP   %9.1f / %9.1f / %9.1f ms   answer %.1f MB\n", h.min, h.median, h.max,
              answerBytes / 1e6);
  // Above 1 means the HTTP list took longer than the bare read, comparing medians.
  std::printf("  ratio HTTP : bare (medians) %.2fx\n", h.median / b.median);

  transport.Close();
  // Removes the database and SQLite's write-ahead log and shared-memory side files.
  fs::remove(file);
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
  return 0;
}
