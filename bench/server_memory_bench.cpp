// Memory of the server program over 20 quote-list calls, each on a new
// connection: its idle RSS, its peak and its settled RSS after the calls, as
// multiples of one answer's size. The same database is served side by side by
// each allocator setting given (an environment for the server process).
//
//   server_memory_bench [quotes=50000] [items=2] [runs=5] [ENV=VALUE ...]
//
// With no ENV arguments it compares the server as built against glibc's
// default arena count (MALLOC_ARENA_MAX=16).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "db/database.h"
#include "db/demo_seed.h"
#include "db/migrations.h"
#include "framework/net/http_transport.h"
#include "framework/net/net_connection.h"
#include "framework/net/rpc_codec.h"
#include "framework/net/session_client.h"

namespace {

namespace fs = std::filesystem;
// Each measurement makes this many list calls, each on a fresh connection.
constexpr int kCalls = 20;
// The port is fixed, so only one server can listen at a time; main therefore measures one server
// after another.
constexpr int kPort = 18765;

// Sizes in MiB. answer_mb holds the size of the last answer body.
struct Memory {
  double idle_mb = 0, peak_mb = 0, settled_mb = 0, answer_mb = 0;
};

// kB figure of a /proc/PID/status line.
double StatusMb(pid_t pid, const std::string& key) {
  // Reads lines such as "VmRSS:   51200 kB". atof skips the blanks after the colon and stops at
  // "kB", giving 51200 / 1024 = 50. An unreadable file or a missing key gives 0.
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1) / 1024.0;
  }
  return 0;
}

std::vector<qev::Variant> QuoteListArgs(const std::string& branch) {
  return {branch, qev::DateTime(), qev::DateTime(), "T", qev::DateTime(), qev::DateTime(), "", "", "T",
          "",     "T",             "",              "T", "",              "T",             "", "T", "",
          "T",    "",              "T",             "T", "123456789",     "T",             "", "T", "",
          "T"};
}

pid_t StartServer(const fs::path& program, const std::string& url, const std::string& env) {
  // The child applies the setting before exec, so the server starts with it. An empty setting
  // leaves the inherited environment.
  pid_t pid = fork();
  if (pid == 0) {
    // putenv stores the pointer itself; the string stays alive in the child until execl replaces
    // the process image.
    if (!env.empty()) putenv(const_cast<char*>(env.c_str()));
    std::freopen("/dev/null", "w", stderr);
    const std::string listen = "127.0.0.1:" + std::to_string(kPort);
    execl(program.c_str(), program.c_str(), "--db", url.c_str(), "--listen", listen.c_str(), nullptr);
    // Reached only when execl fails. _exit skips the atexit handlers and stdio buffers the child
    // copied from the parent.
    _exit(127);
  }
  return pid;
}

void StopServer(pid_t pid) {
  // Asks the server to stop, then polls up to 500 × 10 ms = 5 s for it to exit. It then sends
  // SIGKILL in any case and reaps once more.
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 500 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  kill(pid, SIGKILL);
  waitpid(pid, &status, WNOHANG);
}

Memory MeasureOnce(const fs::path& program, const std::string& url, const std::string& env) {
  pid_t pid = StartServer(program, url, env);
  Memory m;
  qev::fw::NetConnection session;
  session.SetHost("127.0.0.1");
  session.SetPort(kPort);
  qev::fw::SessionLogin login;
  // Each attempt throws while nothing listens on the port; the loop ends at the first successful
  // login.
  for (int i = 0; i < 200; ++i) {  // up to 10 s for the server to listen
    try {
      const auto& op = qev::db::DemoOperators().front();
      login = qev::fw::OpenSession(session, op.code, op.password, "");
      break;
    } catch (const std::exception&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  // An empty token means every attempt failed. The child is stopped before exiting so no server is
  // left holding the port.
  if (login.token.empty()) {
    StopServer(pid);
    std::fprintf(stderr, "the server did not answer\n");
    std::exit(1);
  }
  // Idle RSS is read after login, so the session setup counts as idle memory.
  m.idle_mb = StatusMb(pid, "VmRSS");
  // The request body is encoded once and sent unchanged on every call.
  const std::string body = qev::fw::EncodeRequest(1, "GetOrcamento", QuoteListArgs(login.branch_code));
  for (int i = 0; i < kCalls; ++i) {
    qev::fw::HttpTransport transport;  // a new connection for every call
    transport.Open("127.0.0.1", kPort);
    std::string answer = transport.Post("QEV00100.rdmOrcaFesta", body, login.token);
    // Overwritten on every call, so only the last answer's size is kept.
    m.answer_mb = answer.size() / (1024.0 * 1024.0);
    transport.Close();
  }
  // One-second pause before the readings, so settled RSS is taken after the calls have finished.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // VmHWM is the peak resident size since the process started, so it covers all the calls.
  m.peak_mb = StatusMb(pid, "VmHWM");
  m.settled_mb = StatusMb(pid, "VmRSS");
  StopServer(pid);
  return m;
}

// Sorts a copy. For an even count it returns the upper of the two middle values: 4 from {1, 2, 4,
// 8}.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int quotes = argc > 1 ? std::atoi(argv[1]) : 50000;
  const int items = argc > 2 ? std::atoi(argv[2]) : 2;
  // Fewer than five runs are raised to five.
  const int runs = std::max(5, argc > 3 ? std::atoi(argv[3]) : 5);
  // The empty setting stands for the server as built, with the inherited environment.
  std::vector<std::string> settings = {""};
  for (int i = 4; i < argc; ++i) settings.push_back(argv[i]);
  // With no ENV argument, the only comparison is against MALLOC_ARENA_MAX=16.
  if (settings.size() == 1) settings.push_back("MALLOC_ARENA_MAX=16");

  // The server binary is looked up two directories above this executable's directory, then under
  // src/server.
  const fs::path program = fs::canonical("/proc/self/exe").parent_path().parent_path() / "src/server/qev-server";
  const fs::path file = fs::temp_directory_path() / ("qev-memory-" + std::to_string(::getpid()) + ".db");
  const std::string url = "sqlite:" + file.string();
  {
    auto db = qev::db::OpenDatabase(url);
    qev::db::Migrate(*db);
    qev::db::SeedScale(*db, quotes, items);
  }
  std::printf("server memory: %d list calls on new connections, %d quotes over ten branches, %d runs (min / median / max)\n",
              kCalls, quotes, runs);
  std::vector<std::vector<Memory>> results(settings.size());
  // Settings alternate within each run, so drift over the session spreads across all of them.
  for (int r = 0; r < runs; ++r)
    for (size_t s = 0; s < settings.size(); ++s) results[s].push_back(MeasureOnce(program, url, settings[s]));
  for (size_t s = 0; s < settings.size(); ++s) {
    std::vector<double> peak, settled;
    for (const Memory& m : results[s]) {
      // Growth above idle, counted in answer sizes: a 300 MB peak over a 100 MB idle with a 50 MB
      // answer gives 4.0.
      peak.push_back((m.peak_mb - m.idle_mb) / m.answer_mb);
      settled.push_back((m.settled_mb - m.idle_mb) / m.answer_mb);
    }
    // The answer size and idle RSS printed come from the setting's last run.
    const Memory& last = results[s].back();
    std::printf("%-22s answer %.1f MB, idle %.0f MB; above idle, in answers: peak %.1f / %.1f / %.1f, settled %.1f / %.1f / %.1f\n",
                settings[s].empty() ? "as built" : settings[s].c_str(), last.answer_mb, last.idle_mb,
                *std::min_element(peak.begin(), peak.end()), Median(peak), *std::max_element(peak.begin(), peak.end()),
                *std::min_element(settled.begin(), settled.end()), Median(settled),
                *std::max_element(settled.begin(), settled.end()));
  }
  fs::remove(file);
  fs::remove(file.string() + "-wal");
  fs::remove(file.string() + "-shm");
  return 0;
}
