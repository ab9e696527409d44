/*
 * Builds a complete RPC server for benchmarks in one object. Seeded runs in the initialiser of
 * url_, so migration and seeding finish before the constructor body opens the pool. The body then
 * registers the methods, sizes the pool to the edge limits' call slots, wires the dispatcher and
 * HTTP server, binds a loopback port, serves on a background thread and logs in as the first demo
 * operator. Callers check Running before using Port or Login. The destructor stops the server and
 * joins its thread.
 */
#pragma once

// What the HTTP benchmarks share: a seeded database, a real server on a free
// loopback port in its own thread, the demo administrator's login, and the
// open quote-list arguments.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/date_time.h"
#include "core/variant.h"
#include "db/database.h"
#include "db/demo_seed.h"
#include "db/migrations.h"
#include "framework/net/net_connection.h"
#include "framework/net/session_client.h"
#include "server/http/edge_limits.h"
#include "server/http/rpc_http_server.h"
#include "server/methods/register_methods.h"
#include "server/rpc/dispatcher.h"
#include "server/session/database_session_store.h"
#include "server/storage/connection_pool.h"

namespace qev::bench {

class BenchServer {
 public:
  BenchServer(const std::string& url, int quotes, int items) : url_(Seeded(url, quotes, items)) {
    server::RegisterAllMethods(registry_);
    pool_ = server::ConnectionPool::ForUrl(url_, limits_.call_slots);
    dispatcher_ = std::make_unique<server::Dispatcher>(registry_, sessions_, *pool_);
    server_ = std::make_unique<server::RpcHttpServer>(*dispatcher_, limits_);
    // Port 0 lets the system pick a free port, and Bind's result becomes the real port. A negative
    // result stops construction here: no thread starts and login_ stays default, so Running
    // reports false.
    port_ = server_->Bind("127.0.0.1", 0);
    if (port_ < 0) return;
    // The thread uses server_ through this. The destructor joins it before any member is
    // destroyed, so the server, dispatcher and pool outlive the thread.
    serving_ = std::thread([this] { server_->Run(); });
    fw::NetConnection session;
    session.SetHost("127.0.0.1");
    session.SetPort(port_);
    // front() needs the demo seed to define at least one operator; the login asks for no branch.
    const auto& op = db::DemoOperators().front();
    login_ = fw::OpenSession(session, op.code, op.password, "");
  }
  ~BenchServer() {
    // Not joinable means Bind failed and Run never started, so there is nothing to stop.
    if (!serving_.joinable()) return;
    server_->Stop();
    serving_.join();
  }
  BenchServer(const BenchServer&) = delete;
  BenchServer& operator=(const BenchServer&) = delete;

  bool Running() const { return port_ >= 0; }
  int Port() const { return port_; }
  const fw::SessionLogin& Login() const { return login_; }
  const server::EdgeLimits& Limits() const { return limits_; }

 private:
  // Static so it can run in the member initialiser. The opened database closes when this returns,
  // and only the URL is kept.
  static std::string Seeded(const std::string& url, int quotes, int items) {
    auto db = db::OpenDatabase(url);
    db::Migrate(*db);
    db::SeedScale(*db, quotes, items);
    return url;
  }

  std::string url_;
  server::MethodRegistry registry_;
  server::DatabaseSessionStore sessions_{std::chrono::minutes(60), std::chrono::hours(12)};
  server::EdgeLimits limits_;
  std::unique_ptr<server::ConnectionPool> pool_;
  std::unique_ptr<server::Dispatcher> dispatcher_;
  std::unique_ptr<server::RpcHttpServer> server_;
  int port_ = -1;
  std::thread serving_;
  fw::SessionLogin login_;
};

// GetOrcamento's arguments with every criterion open but the branch and the
// situations "1" to "9".
inline std::vector<Variant> QuoteListArgs(const std::string& branch) {
  return {branch, DateTime(), DateTime(), "T", DateTime(), DateTime(), "",  "", "T", "", "T", "", "T", "",
          "T",    "",         "T",        "",  "T",        "",         "T", "T", "123456789", "T", "", "T",
          "",     "T"};
}

}  // namespace qev::bench
