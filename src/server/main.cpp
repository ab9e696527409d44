// qev-server: the application server.
#include <CLI/CLI.hpp>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cmath>
#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include "db/database.h"
#include "db/demo_seed.h"
#include "db/migrations.h"
#include "core/private_files.h"
#include "server/app/server_options.h"
#include "server/http/edge_limits.h"
#include "server/http/rpc_http_server.h"
#include "server/http/tls_context.h"
#include "server/methods/register_methods.h"
#include "server/rpc/dispatcher.h"
#include "server/session/database_session_store.h"
#include "server/storage/connection_pool.h"

namespace {

using namespace qev;
using namespace qev::server;

// main sets db_url before parsing; the other defaults here appear in --help through
// capture_default_str.
struct Options {
  std::string db_url;
  // The loopback default means only this machine can connect until --listen names another host.
  std::string listen = "127.0.0.1:8400";
  bool init_demo = false;
  bool migrate = false;
  // main limits the idle time to 1 minute through 7 days and the lifetime to 1 through 168 hours.
  // Both go to DatabaseSessionStore.
  int session_idle_minutes = 120;
  int session_lifetime_hours = 12;
  EdgeLimits limits;
  // When this is empty, the server serves plain HTTP. AddEdgeOptions makes --tls-cert and
  // --tls-key require each other.
  std::string tls_cert;
  std::string tls_key;
};

void SetUpLogging() {
  auto logger = spdlog::stderr_color_mt("qev-server");
  spdlog::set_default_logger(logger);
  // The pattern is the date and time with milliseconds, the level coloured between %^ and %$, then
  // the message.
  spdlog::set_pattern("%Y-%m-%d %H:%M:%S.%e %^%l%$ %v");
}

// The default SQLite file lives in the user's data folder, created on first use.
void PrepareDefaultFolder(const Options& options) {
  // The whole URL text is compared, so the same file written another way does not get its folder
  // created here.
  if (options.db_url == DefaultDatabaseUrl()) CreatePrivateDirectories(DefaultDataDir());
}

// Migrate runs first so that SeedDemo finds the tables. When seeding is refused, the exit status
// is 1 and the existing data is left as it was.
int InitDemo(db::Database& db) {
  db::Migrate(db);
  if (!db::SeedDemo(db)) {
    spdlog::warn("the database already has data; demo not loaded");
    return 1;
  }
  spdlog::info("demo database ready; operators:");
  for (const auto& op : db::DemoOperators()) spdlog::info("  {} {} (password {})", op.code, op.name, op.password);
  return 0;
}

bool SchemaIsCurrent(db::Database& db) {
  int version = db::SchemaVersion(db);
  // Any other version, older or newer, refuses to serve, and main exits with 1.
  if (version == db::LatestSchemaVersion()) return true;
  spdlog::error("the database schema is at version {}, this server needs {}: run qev-server --migrate "
                "(or --init-demo for a demo database)",
                version, db::LatestSchemaVersion());
  return false;
}

// Blocks SIGINT and SIGTERM in every thread; a waiter thread turns them into a stop.
sigset_t BlockStopSignals() {
  // This must run before any thread starts, because threads inherit the mask; Serve calls it
  // before the waiter and the server exist. Otherwise a thread with the signals unblocked could
  // receive one and be ended by the default action.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

// glibc gives every thread that allocates at once an arena of its own (up to
// eight per core) and keeps what a large answer freed in each: one arena per
// core serves the calls as fast and keeps memory bounded. MALLOC_ARENA_MAX
// still chooses otherwise.
void BoundAllocatorArenas() {
  if (std::getenv("MALLOC_ARENA_MAX") != nullptr) return;
  // hardware_concurrency may return 0 when unknown, and std::max keeps at least one arena.
  mallopt(M_ARENA_MAX, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

int Serve(const Options& options, const ListenAddress& address) {
  BoundAllocatorArenas();
  sigset_t stop_signals = BlockStopSignals();

  MethodRegistry registry;
  RegisterAllMethods(registry);
  DatabaseSessionStore sessions(std::chrono::minutes(options.session_idle_minutes),
                                std::chrono::hours(options.session_lifetime_hours));
  // The pool holds call_slots connections, matching the --threads promise of one connection per
  // running call.
  auto pool = ConnectionPool::ForUrl(options.db_url, options.limits.call_slots);
  Dispatcher dispatcher(registry, sessions, *pool);
  std::shared_ptr<TlsContext> tls;
  if (!options.tls_cert.empty()) tls = std::make_shared<TlsContext>(options.tls_cert, options.tls_key);
  RpcHttpServer server(dispatcher, options.limits, tls);

  // Bind returns the port actually bound, or a negative number on failure. The log line below
  // shows that returned port, not the requested one.
  int port = server.Bind(address.host, address.port);
  if (port < 0) {
    spdlog::error("cannot listen on {}", options.listen);
    return 1;
  }
  std::atomic<bool> finished{false};
  std::thread waiter([&] {
    int signal = 0;
    // Every thread blocks these signals, so this call is the only receiver.
    sigwait(&stop_signals, &signal);
    // A wake-up sent after Run ended finds finished set, so the waiter leaves without calling
    // Stop.
    if (finished) return;
    spdlog::info("stopping: finishing the calls in flight");
    // A signal may come before the server has started listening: ask until it ends.
    while (!finished) {
      server.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  spdlog::info("listening on {}://{}:{} ({} modules, {} methods)", tls ? "https" : "http", address.host, port,
               registry.Modules().size(),
               registry.MethodCount());
  bool served = server.Run();
  // Setting finished ends the Stop loop and makes a later wake-up harmless.
  finished = true;
  pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter when the server ended on its own
  // If the server ended without a signal, join would block forever without the pthread_kill above.
  waiter.join();
  spdlog::info("stopped");
  return served ? 0 : 1;
}

// A duration flag in seconds (fractions allowed) bound to a limit in milliseconds.
void AddSeconds(CLI::App& app, const std::string& name, std::chrono::milliseconds& target, const std::string& help) {
  // For example, 0.25 becomes llround(250.0) = 250 ms. The default text uses target before
  // parsing: 1500 ms gives "1.500000", cut to "1.50". The range allows 50 ms up to one hour.
  app.add_option_function<double>(
         name, [&target](double seconds) { target = std::chrono::milliseconds(std::llround(seconds * 1000)); },
         help + " (seconds; default " + std::to_string(target.count() / 1000.0).substr(0, 4) + ")")
      ->check(CLI::Range(0.05, 3600.0));
}

void AddEdgeOptions(CLI::App& app, Options& options) {
  EdgeLimits& l = options.limits;
  // This value also sizes the connection pool in Serve.
  app.add_option("--threads", l.call_slots, "Calls run at once, each on its own database connection")
      ->capture_default_str()
      ->check(CLI::Range(1, 1024));
  app.add_option("--max-connections", l.max_connections, "Client connections served at once; more are told busy")
      ->capture_default_str()
      ->check(CLI::Range(1, 20000));
  app.add_option("--queue", l.call_queue, "Calls that may wait for a free thread; more are told busy")
      ->capture_default_str()
      ->check(CLI::Range(0, 100000));
  AddSeconds(app, "--queue-wait", l.queue_wait, "Longest wait of a queued call before it is told busy");
  AddSeconds(app, "--read-timeout", l.read_timeout, "Time a request's head and body may take to arrive");
  AddSeconds(app, "--write-timeout", l.write_timeout, "Time an answer may take to be sent");
  AddSeconds(app, "--idle-timeout", l.idle_timeout, "Time a connection may wait without a request");
  // 1 << 20 is 1 MiB; the body limits below go up to 16 MiB (1 << 24) and 1 GiB (1 << 30).
  app.add_option("--max-header-bytes", l.max_header_bytes, "Bytes of a request line and headers")
      ->capture_default_str()
      ->check(CLI::Range(1024, 1 << 20));
  app.add_option("--max-headers", l.max_header_count, "Header lines of a request")
      ->capture_default_str()
      ->check(CLI::Range(8, 10000));
  app.add_option("--session-body", l.session_body_bytes, "Largest body of a login or logout (bytes)")
      ->capture_default_str()
      ->check(CLI::Range(1024, 1 << 24));
  app.add_option("--module-body", l.module_body_bytes, "Largest body of a call to a data module (bytes)")
      ->capture_default_str()
      ->check(CLI::Range(1024, 1 << 30));
  auto* cert = app.add_option("--tls-cert", options.tls_cert, "Serve HTTPS with this certificate chain (PEM)")
                   ->check(CLI::ExistingFile);
  auto* key = app.add_option("--tls-key", options.tls_key, "The certificate's private key (PEM)")
                  ->check(CLI::ExistingFile);
  // Because the requirement runs both ways, giving either option alone is a parse error.
  cert->needs(key);
  key->needs(cert);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // This is set before add_option so that capture_default_str shows the real default.
  options.db_url = DefaultDatabaseUrl();
  CLI::App app{"qev-server: the application server of the event-quote screen"};
  app.add_option("--db", options.db_url, "Database: sqlite:PATH or postgresql://user@host:port/name")
      ->capture_default_str();
  app.add_option("--listen", options.listen, "Address to serve, HOST:PORT")->capture_default_str();
  app.add_flag("--init-demo", options.init_demo, "Create, migrate and fill a demo database, then exit");
  app.add_flag("--migrate", options.migrate, "Bring the database schema up to date, then exit");
  AddEdgeOptions(app, options);
  app.add_option("--session-idle", options.session_idle_minutes, "Minutes after which an unused session ends")
      ->capture_default_str()
      ->check(CLI::Range(1, 7 * 24 * 60));
  app.add_option("--session-lifetime", options.session_lifetime_hours,
                 "Hours after which a session ends however much it is used")
      ->capture_default_str()
      ->check(CLI::Range(1, 7 * 24));
  // On a parse error or --help, this returns from main with CLI11's exit code.
  CLI11_PARSE(app, argc, argv);

  // What the server creates (the database, its WAL, folders) is its owner's only.
  umask(077);
  SetUpLogging();
  auto address = ParseListen(options.listen);
  if (!address) {
    spdlog::error("--listen must be HOST:PORT, e.g. 127.0.0.1:8400; got '{}'", options.listen);
    // Status 2 marks a bad address; runtime failures below return 1.
    return 2;
  }
  if (std::regex_search(options.db_url, std::regex(R"(^postgres(ql)?://[^/@]*:[^/@]*@)"))) {
    spdlog::warn("the database URL carries a password, which every user of this machine can read in the process "
                 "list: give it in PGPASSWORD or ~/.pgpass instead");
  }
  try {
    PrepareDefaultFolder(options);
    auto db = db::OpenDatabase(options.db_url);
    // --init-demo is tested first, so giving both flags runs only the demo path, which migrates as
    // well.
    if (options.init_demo) return InitDemo(*db);
    if (options.migrate) {
      db::Migrate(*db);
      spdlog::info("database schema at version {}", db::SchemaVersion(*db));
      return 0;
    }
    if (!SchemaIsCurrent(*db)) return 1;
    // This connection was only for the schema check and is closed before Serve opens its own pool.
    db.reset();
    return Serve(options, *address);
  } catch (const std::exception& e) {
    spdlog::error("{}", e.what());
    return 1;
  }
}
