// qev-server: the application server.
#include <CLI/CLI.hpp>
#include <pthread.h>
#include <signal.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "db/database.h"
#include "db/demo_seed.h"
#include "db/migrations.h"
#include "server/app/server_options.h"
#include "server/http/rpc_http_server.h"
#include "server/methods/register_methods.h"
#include "server/rpc/dispatcher.h"
#include "server/session/session_store.h"
#include "server/storage/connection_pool.h"

namespace {

using namespace qev;
using namespace qev::server;

struct Options {
  std::string db_url;
  std::string listen = "127.0.0.1:8400";
  bool init_demo = false;
  bool migrate = false;
  size_t threads = 32;
  int session_idle_minutes = 120;
  int session_lifetime_hours = 12;
};

void SetUpLogging() {
  auto logger = spdlog::stderr_color_mt("qev-server");
  spdlog::set_default_logger(logger);
  spdlog::set_pattern("%Y-%m-%d %H:%M:%S.%e %^%l%$ %v");
}

// The default SQLite file lives in the user's data folder, created on first use.
void PrepareDefaultFolder(const Options& options) {
  if (options.db_url == DefaultDatabaseUrl()) std::filesystem::create_directories(DefaultDataDir());
}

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
  if (version == db::LatestSchemaVersion()) return true;
  spdlog::error("the database schema is at version {}, this server needs {}: run qev-server --migrate "
                "(or --init-demo for a demo database)",
                version, db::LatestSchemaVersion());
  return false;
}

// Blocks SIGINT and SIGTERM in every thread; a waiter thread turns them into a stop.
sigset_t BlockStopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  return set;
}

int Serve(const Options& options, const ListenAddress& address) {
  sigset_t stop_signals = BlockStopSignals();

  MethodRegistry registry;
  RegisterAllMethods(registry);
  SessionStore sessions(std::chrono::minutes(options.session_idle_minutes),
                        std::chrono::hours(options.session_lifetime_hours));
  auto pool = ConnectionPool::ForUrl(options.db_url, options.threads);
  Dispatcher dispatcher(registry, sessions, *pool);
  RpcHttpServer server(dispatcher, options.threads);

  int port = server.Bind(address.host, address.port);
  if (port < 0) {
    spdlog::error("cannot listen on {}", options.listen);
    return 1;
  }
  std::atomic<bool> finished{false};
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stop_signals, &signal);
    if (finished) return;
    spdlog::info("stopping: finishing the calls in flight");
    // A signal may come before the server has started listening: ask until it ends.
    while (!finished) {
      server.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  spdlog::info("listening on http://{}:{} ({} modules, {} methods)", address.host, port, registry.Modules().size(),
               registry.MethodCount());
  bool served = server.Run();
  finished = true;
  pthread_kill(waiter.native_handle(), SIGTERM);  // wakes the waiter when the server ended on its own
  waiter.join();
  spdlog::info("stopped");
  return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  options.db_url = DefaultDatabaseUrl();
  CLI::App app{"qev-server: the application server of the event-quote screen"};
  app.add_option("--db", options.db_url, "Database: sqlite:PATH or postgresql://user@host:port/name")
      ->capture_default_str();
  app.add_option("--listen", options.listen, "Address to serve, HOST:PORT")->capture_default_str();
  app.add_flag("--init-demo", options.init_demo, "Create, migrate and fill a demo database, then exit");
  app.add_flag("--migrate", options.migrate, "Bring the database schema up to date, then exit");
  app.add_option("--threads", options.threads, "Worker threads (each kept-alive client connection holds one)")
      ->capture_default_str()
      ->check(CLI::Range(1, 1024));
  app.add_option("--session-idle", options.session_idle_minutes, "Minutes after which an unused session ends")
      ->capture_default_str()
      ->check(CLI::Range(1, 7 * 24 * 60));
  app.add_option("--session-lifetime", options.session_lifetime_hours,
                 "Hours after which a session ends however much it is used")
      ->capture_default_str()
      ->check(CLI::Range(1, 7 * 24));
  CLI11_PARSE(app, argc, argv);

  SetUpLogging();
  auto address = ParseListen(options.listen);
  if (!address) {
    spdlog::error("--listen must be HOST:PORT, e.g. 127.0.0.1:8400; got '{}'", options.listen);
    return 2;
  }
  try {
    PrepareDefaultFolder(options);
    auto db = db::OpenDatabase(options.db_url);
    if (options.init_demo) return InitDemo(*db);
    if (options.migrate) {
      db::Migrate(*db);
      spdlog::info("database schema at version {}", db::SchemaVersion(*db));
      return 0;
    }
    if (!SchemaIsCurrent(*db)) return 1;
    db.reset();
    return Serve(options, *address);
  } catch (const std::exception& e) {
    spdlog::error("{}", e.what());
    return 1;
  }
}
