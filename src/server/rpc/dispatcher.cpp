#include "server/rpc/dispatcher.h"

#include <malloc.h>
#include <spdlog/spdlog.h>

#include <chrono>

#include "core/json_codec.h"
#include "server/auth/call_guard.h"
#include "server/rpc/log_text.h"
#include "server/rpc/method_context.h"
#include "server/rpc/request_decoding.h"
#include "server/rpc/rpc_error.h"
#include "server/rpc/rpc_texts.h"

namespace qev::server {

namespace {

using nlohmann::json;

// A text for the user is a sentence or two; one that quotes a request's value
// at length (a method's refusal naming what it cannot read) is cut.
constexpr size_t kMaxErrorBytes = 600;

// After an answer this large its rows and tree are freed; their pages go back
// to the system instead of staying with the allocator until the next one.
constexpr size_t kReleaseMemoryAfterBytes = 1024 * 1024;

std::string ErrorResponse(const json& id, int code, const std::string& message) {
  json response = {{"jsonrpc", "2.0"},
                   {"id", id},
                   {"error", {{"code", code}, {"message", texts::Excerpt(message, kMaxErrorBytes)}}}};
  return response.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string SuccessResponse(const json& id, const std::string& result_text) {
  return R"({"jsonrpc":"2.0","id":)" + id.dump() + R"(,"result":)" + result_text + "}";
}

// A read-only call's SQLite connection refuses writes until the guard ends;
// made before the transaction begins, which then begins deferred and reads
// from a snapshot without taking the write lock.
class QueryOnlyConnection {
 public:
  QueryOnlyConnection(db::Database& db, bool read_only) : db_(db), on_(read_only && db.Dialect() == "sqlite") {
    if (on_) db_.ExecuteScript("PRAGMA query_only = ON");
  }
  ~QueryOnlyConnection() {
    if (!on_) return;
    try {
      db_.ExecuteScript("PRAGMA query_only = OFF");
    } catch (...) {
    }
  }
  QueryOnlyConnection(const QueryOnlyConnection&) = delete;
  QueryOnlyConnection& operator=(const QueryOnlyConnection&) = delete;

 private:
  db::Database& db_;
  bool on_;
};

// PostgreSQL: a read-only call reads one snapshot and refuses writes for the
// rest of its transaction.
void MakeReadOnlyTransaction(db::Database& db) {
  if (db.Dialect() == "postgresql") db.ExecuteScript("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

Dispatcher::Dispatcher(const MethodRegistry& registry, SessionStore& sessions, ConnectionPool& pool)
    : registry_(registry), sessions_(sessions), pool_(pool) {}

std::string Dispatcher::Handle(const std::string& module, const std::string& body, const std::string& token,
                               const std::string& client_address) {
  auto start = std::chrono::steady_clock::now();
  std::string label = LogSafe(module) + ".?";
  json id = nullptr;
  json request;
  try {
    request = ParseRequest(body);
    id = IdOrNull(request);
    RequestId(request);
    label = LogSafe(module) + "." + LogSafe(request["method"].get_ref<const std::string&>());
    const MethodSpec& spec = Resolve(module, request);
    std::string result = Run(spec, request, token, client_address);
    if (result.size() >= kReleaseMemoryAfterBytes) malloc_trim(0);
    spdlog::info("{} {:.1f} ms ok", label, MillisecondsSince(start));
    return SuccessResponse(id, result);
  } catch (const RpcFault& fault) {
    spdlog::info("{} {:.1f} ms error {}: {}", label, MillisecondsSince(start), fault.code(), LogSafe(fault.what(), 400));
    return ErrorResponse(id, fault.code(), LogSafe(fault.what(), 400));
  } catch (const std::exception& e) {
    spdlog::error("{} {:.1f} ms failed: {}", label, MillisecondsSince(start), LogSafe(e.what(), 400));
    return ErrorResponse(id, kInternalError, texts::InternalError(label));
  } catch (...) {
    spdlog::error("{} {:.1f} ms failed with an unknown exception", label, MillisecondsSince(start));
    return ErrorResponse(id, kInternalError, texts::InternalError(label));
  }
}

const MethodSpec& Dispatcher::Resolve(const std::string& module, const json& request) const {
  if (!registry_.HasModule(module)) throw RpcFault(kMethodNotFound, texts::UnknownModule(module));
  const std::string& name = request["method"].get_ref<const std::string&>();
  const MethodSpec* spec = registry_.Find(module, name);
  if (spec == nullptr) throw RpcFault(kMethodNotFound, texts::UnknownMethod(module, name));
  return *spec;
}

bool Dispatcher::SessionAlive(const std::string& token) {
  if (token.empty()) return false;
  try {
    auto lease = pool_.Acquire();
    try {
      return sessions_.Touch(*lease, token).has_value();
    } catch (const db::DatabaseError&) {
      lease.Discard();
      throw;
    }
  } catch (const std::exception& e) {
    spdlog::error("session check failed: {}", LogSafe(e.what(), 400));
    return false;
  }
}

// Runs outside the call's transaction: the session's last use and the ending
// of a deactivated operator's sessions stay written whatever the call does.
std::optional<Session> Dispatcher::Authenticate(const MethodSpec& spec, db::Database& db, const std::string& token) {
  if (!spec.needs_session) return std::nullopt;
  auto session = sessions_.Touch(db, token);
  if (!session) throw RpcFault(kNotAuthenticated, texts::NoSession());
  auth::RequireActiveOperator(db, sessions_, *session);
  return session;
}

std::vector<Variant> Dispatcher::DecodeArgs(const MethodSpec& spec, const json& request) const {
  return server::DecodeArgs(spec.name, spec.args, request);
}

std::string Dispatcher::Run(const MethodSpec& spec, const json& request, const std::string& token,
                            const std::string& client_address) {
  auto lease = pool_.Acquire();
  try {
    const std::optional<Session> session = Authenticate(spec, *lease, token);
    std::vector<Variant> args = DecodeArgs(spec, request);
    if (session) auth::RequireSessionBranch(*session, spec, args);
    QueryOnlyConnection query_only(*lease, spec.read_only);
    db::Transaction transaction(*lease);
    if (spec.read_only) MakeReadOnlyTransaction(*lease);
    MethodContext context(*lease, sessions_, session ? &*session : nullptr, token, spec.module, spec.name);
    context.SetClientAddress(client_address);
    Variant value = spec.handler(context, args);
    json refs = json::array();
    for (const Variant& arg : args) refs.push_back(ToJson(arg));
    // Encoded before the commit: an answer that cannot be sent must not leave a write behind.
    std::string result = json{{"value", ToJson(value)}, {"refs", std::move(refs)}}.dump();
    transaction.Commit();
    return result;
  } catch (const db::DatabaseError&) {
    lease.Discard();
    throw;
  }
}

}  // namespace qev::server
