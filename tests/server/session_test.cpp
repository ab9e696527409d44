/*
 * Tests login, logout, refused logins, permission lookups and session expiry over SQLite and
 * PostgreSQL. The fixture migrates a harness database, seeds two branches, three operators and
 * permission rows, then builds a Server: its own DatabaseSessionStore, pool and dispatcher,
 * reached by conn through an in-process transport instead of sockets. Several Server objects on
 * one harness database stand in for separate servers, so tests can show that sessions live in the
 * database and survive a restart. StoreOnClock drives DatabaseSessionStore directly with a clock
 * the test advances.
 */
#include <gtest/gtest.h>

#include "db/migrations.h"
#include "db/passwords.h"
#include "framework/net/session_client.h"
#include "server/inprocess/in_process_transport.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server/session/database_session_store.h"
#include "server_fixture.h"

namespace qev::server {
namespace {

using nlohmann::json;
using testing::ServerHarness;

constexpr const char* kSqlBranch = "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES (:P_CDFILIAL, :P_NMFILIAL)";
constexpr const char* kSqlOperator =
    "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR, DSHASHSENHA, CDFILIAL, IDATIVOOPER) "
    "VALUES (:P_CDOPERADOR, :P_NMOPERADOR, :P_DSHASHSENHA, :P_CDFILIAL, :P_IDATIVOOPER)";
// Only operator 000000000001 gets a row of its own here; operator 000000000002 has none, which
// GetOperControle's second test relies on.
constexpr const char* kSqlOperControle =
    "INSERT INTO OPERCONTROLE (CDOPERADOR, CDPROCHABLANOPE, CDPROCHABAPROPE, CDPROCHABFECOPE) "
    "VALUES (:P_CDOPERADOR, 'SEMACESSO', '', 'FECHA')";
// A single module-wide permission row, returned as GetOperControle's second packet.
constexpr const char* kSqlParamControle =
    "INSERT INTO PARAMCONTROLE (CDMODULO, CDPROCHABLANORE, CDPROCHABAPRORE, CDPROCHABFECORE) "
    "VALUES ('QEV06400', 'LANCA', 'APROVA', '')";

// Two branches; a head-office operator, one of branch 0002 and one inactive.
class SessionTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (!testing::TempDatabase::Available(GetParam())) GTEST_SKIP() << "QEV_TEST_PG is not set";
    harness = std::make_unique<ServerHarness>(GetParam());
    auto db = harness->Db();
    db::Migrate(*db);
    db->Execute(kSqlBranch, {{"P_CDFILIAL", "0001"}, {"P_NMFILIAL", "Matriz"}});
    db->Execute(kSqlBranch, {{"P_CDFILIAL", "0002"}, {"P_NMFILIAL", "Filial Sul"}});
    // One hash serves all three operators, so "segredo" is every operator's password.
    std::string hash = db::HashPassword("segredo");
    auto add = [&](const char* code, const char* name, const char* branch, const char* active) {
      db->Execute(kSqlOperator, {{"P_CDOPERADOR", code}, {"P_NMOPERADOR", name}, {"P_DSHASHSENHA", hash},
                                 {"P_CDFILIAL", branch}, {"P_IDATIVOOPER", active}});
    };
    // The first operator has no branch of its own, so its login must name one; the second falls
    // back to branch 0002, and the third is inactive.
    add("000000000001", "Ana Gerente", "", "S");
    add("000000000002", "Bruno Vendas", "0002", "S");
    add("000000000003", "Carla Antiga", "", "N");
    db->Execute(kSqlOperControle, {{"P_CDOPERADOR", "000000000001"}});
    db->Execute(kSqlParamControle);
    // Methods are registered before the first Server exists and before any call.
    RegisterAllMethods(harness->registry);
    first = std::make_unique<Server>(*harness);
    // conn's calls go straight to this server's dispatcher in process.
    conn.SetTransport(std::make_shared<InProcessTransport>(first->dispatcher));
  }

  // One server's own session store, pool and dispatcher on the shared database.
  struct Server {
    // Each Server has its own pool of two connections and its own store, but shares the harness
    // registry and database URL.
    explicit Server(ServerHarness& h) : pool(ConnectionPool::ForUrl(h.database.Url(), 2)), dispatcher(h.registry, sessions, *pool) {}
    // Sessions end after 30 idle minutes or 12 hours after login, whichever comes first.
    DatabaseSessionStore sessions{std::chrono::minutes(30), std::chrono::hours(12)};
    std::unique_ptr<ConnectionPool> pool;
    Dispatcher dispatcher;
  };

  std::unique_ptr<ServerHarness> harness;
  std::unique_ptr<Server> first;
  fw::NetConnection conn;
};

TEST_P(SessionTest, AGoodLoginOpensASessionWithTheLoginContext) {
  // Branch "1" is expected back as code "0001".
  fw::SessionLogin login = fw::OpenSession(conn, "000000000001", "segredo", "1");
  EXPECT_EQ(login.token.size(), 64u);
  EXPECT_EQ(login.operator_name, "Ana Gerente");
  EXPECT_EQ(login.branch_code, "0001");
  EXPECT_EQ(login.branch_name, "Matriz");
  EXPECT_FALSE(login.module_bound);
  // The connection records its calls; the first one is the login.
  EXPECT_TRUE(conn.Calls().Records()[0].ok);

  // The same connection logs in again as the second operator, with an empty branch.
  fw::SessionLogin own = fw::OpenSession(conn, "000000000002", "segredo", "");
  EXPECT_EQ(own.branch_code, "0002") << "without a branch the operator's own is taken";
  EXPECT_EQ(own.branch_name, "Filial Sul");
  EXPECT_NE(own.token, login.token);
}

TEST_P(SessionTest, TheLoginAnswerDoesNotCarryThePasswordBack) {
  // This goes through the harness's own dispatcher and memory session, not the fixture's Server.
  // The second ref, in the password's place, must come back null.
  json reply = harness->Call(kModuleSession, "Login", {"000000000001", "segredo", "0001"});
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  EXPECT_TRUE(reply["result"]["refs"][1].is_null());
}

TEST_P(SessionTest, RefusedLoginsSayWhyWithoutTellingWhichOperatorsExist) {
  struct Case {
    const char* operator_code;
    const char* password;
    const char* branch;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"000000000001", "errada", "0001", "Operador ou senha inválidos."},
      {"000000000001", "", "0001", "Operador ou senha inválidos."},
      {"000000000099", "segredo", "0001", "Operador ou senha inválidos."},
      {"000000000003", "segredo", "0001", "Operador inativo. Procure o administrador do sistema."},
      {"000000000001", "segredo", "0009", "Filial não cadastrada."},
      {"000000000001", "segredo", "", "Filial deve ser informada."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.operator_code) + " " + c.password + " " + c.branch);
    try {
      fw::OpenSession(conn, c.operator_code, c.password, c.branch);
      ADD_FAILURE() << "login accepted";
    } catch (const fw::ServerError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
  // No refused login may leave a session row in the shared table.
  EXPECT_EQ(first->sessions.Count(*harness->Db()), 0u);
}

TEST_P(SessionTest, GetOperControleGivesTheOperatorsAndTheModulesPermissions) {
  fw::SessionLogin login = fw::OpenSession(conn, "000000000001", "segredo", "0001");
  conn.SetServerName(kModuleProcOrca);
  // The answer holds two packets: the operator's permission rows, then the module's.
  Variant result = conn.Call("GetOperControle", {login.operator_code});
  const DataPacket& oper = result[0].AsPacket();
  const DataPacket& param = result[1].AsPacket();
  ASSERT_EQ(oper.RowCount(), 1u);
  // Field sizes are checked as well as values: 12 for the first field and 30 for CDPROCHABLANOPE.
  EXPECT_EQ(oper.Fields()[0].size, 12);
  EXPECT_EQ(oper.Fields()[1].name, "CDPROCHABLANOPE");
  EXPECT_EQ(oper.Fields()[1].size, 30);
  EXPECT_EQ(oper.Value(0, "CDPROCHABLANOPE").AsString(), "SEMACESSO");
  ASSERT_EQ(param.RowCount(), 1u);
  EXPECT_EQ(param.Value(0, "CDPROCHABLANORE").AsString(), "LANCA");

  // The session still belongs to the first operator, who may not read another operator's
  // permissions.
  EXPECT_THROW(conn.Call("GetOperControle", {"000000000002"}), fw::ServerError) << "another operator's rights";

  fw::SessionLogin bruno = fw::OpenSession(conn, "000000000002", "segredo", "0002");
  conn.SetServerName(kModuleProcOrca);
  Variant own = conn.Call("GetOperControle", {bruno.operator_code});
  // The second operator has no row of his own, but the packet still carries all four fields.
  EXPECT_EQ(own[0].AsPacket().RowCount(), 0u) << "no permissions of his own: the module default applies";
  EXPECT_EQ(own[0].AsPacket().Fields().size(), 4u);
}

TEST_P(SessionTest, ALoggedOutTokenIsRefused) {
  fw::SessionLogin login = fw::OpenSession(conn, "000000000001", "segredo", "0001");
  fw::CloseSession(conn, login.token);
  // Closing an already closed token must not throw.
  fw::CloseSession(conn, login.token);  // twice is harmless
  conn.SetServerName(kModuleProcOrca);
  try {
    conn.Call("GetOperControle", {"000000000001"});
    FAIL() << "expected a refusal";
  } catch (const fw::ServerError& e) {
    // IsSessionLost lets a client tell an ended session apart from other server errors.
    EXPECT_TRUE(e.IsSessionLost());
    EXPECT_STREQ(e.what(), "Sessão inválida ou expirada. Entre novamente no sistema.");
  }
}

// A migrated database and a session store whose clock the test moves.
struct StoreOnClock {
  StoreOnClock(std::chrono::seconds idle, std::chrono::seconds lifetime)
      : db(database.Open()), store(idle, lifetime, [this] { return now; }) {
    db::Migrate(*db);
  }
  testing::TempDatabase database;
  std::unique_ptr<db::Database> db;
  DatabaseSessionStore::Clock::time_point now = DatabaseSessionStore::Clock::now();
  DatabaseSessionStore store;
};

TEST(SessionStoreTest, ASessionEndsAfterTheIdleLimitAndUseKeepsItAlive) {
  StoreOnClock s(std::chrono::minutes(10), std::chrono::hours(12));
  auto& now = s.now;
  auto& store = s.store;
  auto& db = *s.db;
  std::string token = store.Open(db, Session{"1", "Ana", "0001", "Matriz"});
  // Idle limit 10 minutes: a touch at 9 minutes and another at 18 both pass, because each counts
  // from the previous use. The session is then idle for 11 minutes, at minute 29, and is refused.
  now += std::chrono::minutes(9);
  ASSERT_TRUE(store.Touch(db, token));
  now += std::chrono::minutes(9);
  ASSERT_TRUE(store.Touch(db, token)) << "the last use counts, not the login";
  now += std::chrono::minutes(11);
  EXPECT_FALSE(store.Touch(db, token));
  // An empty token is refused; afterwards no session is left to count.
  EXPECT_FALSE(store.Touch(db, ""));
  EXPECT_EQ(store.Count(db), 0u);
}

}  // namespace
TEST(SessionStoreTest, ASessionInUseStillEndsAtItsLifetime) {
  StoreOnClock s(std::chrono::minutes(10), std::chrono::hours(1));
  auto& now = s.now;
  std::string token = s.store.Open(*s.db, Session{"1", "Ana", "0001", "Matriz"});
  // Eleven touches 5 minutes apart reach 55 minutes without ever idling 10, so each passes.
  for (int i = 0; i < 11; ++i) {
    now += std::chrono::minutes(5);
    ASSERT_TRUE(s.store.Touch(*s.db, token)) << "after " << (i + 1) * 5 << " minutes";
  }
  // Six more minutes make 61 since login, past the 1-hour lifetime, though idle only 6.
  now += std::chrono::minutes(6);
  EXPECT_FALSE(s.store.Touch(*s.db, token)) << "an hour after the login, however used";
}

TEST(SessionStoreTest, TheDatabaseKeepsADigestOfTheTokenNeverTheToken) {
  StoreOnClock s(std::chrono::minutes(10), std::chrono::hours(1));
  std::string token = s.store.Open(*s.db, Session{"1", "Ana", "0001", "Matriz"});
  // SESSAO must hold a single row whose DSHASHTOKEN is TokenDigest(token) and differs from the
  // token.
  DataPacket rows = s.db->Query("SELECT DSHASHTOKEN FROM SESSAO");
  ASSERT_EQ(rows.RowCount(), 1u);
  EXPECT_EQ(rows.Value(0, "DSHASHTOKEN").AsString(), TokenDigest(token));
  EXPECT_NE(rows.Value(0, "DSHASHTOKEN").AsString(), token);
}

TEST_P(SessionTest, ADeactivatedOperatorsNextCallIsRefusedAndItsSessionsEnd) {
  fw::SessionLogin login = fw::OpenSession(conn, "000000000001", "segredo", "0001");
  fw::NetConnection other;
  other.SetTransport(std::make_shared<InProcessTransport>(first->dispatcher));
  // A second session of the same operator, on branch 0002, through its own connection.
  fw::SessionLogin second = fw::OpenSession(other, "000000000001", "segredo", "0002");
  conn.SetServerName(kModuleProcOrca);
  conn.SetToken(login.token);
  EXPECT_NO_THROW(conn.Call("GetOperControle", {"000000000001"}));

  // The operator is deactivated directly in the database, without going through the server.
  harness->Db()->Execute("UPDATE OPERADOR SET IDATIVOOPER = 'N' WHERE CDOPERADOR = '000000000001'");
  try {
    conn.Call("GetOperControle", {"000000000001"});
    FAIL() << "a deactivated operator's call went through";
  } catch (const fw::ServerError& e) {
    EXPECT_TRUE(e.IsSessionLost());
    EXPECT_STREQ(e.what(), "Operador inativo. Procure o administrador do sistema.");
  }
  // Reactivating does not bring the ended sessions back, the other one included.
  harness->Db()->Execute("UPDATE OPERADOR SET IDATIVOOPER = 'S' WHERE CDOPERADOR = '000000000001'");
  other.SetServerName(kModuleProcOrca);
  other.SetToken(second.token);
  try {
    other.Call("GetOperControle", {"000000000001"});
    FAIL() << "a session of the deactivated operator survived";
  } catch (const fw::ServerError& e) {
    EXPECT_TRUE(e.IsSessionLost());
  }
}

TEST_P(SessionTest, EveryServerOnTheDatabaseSharesTheSessionsAndARestartEndsNone) {
  fw::SessionLogin login = fw::OpenSession(conn, "000000000001", "segredo", "0001");
  // A second server with its own store and dispatcher on the same database.
  Server second(*harness);
  fw::NetConnection other;
  other.SetTransport(std::make_shared<InProcessTransport>(second.dispatcher));
  other.SetServerName(kModuleProcOrca);
  other.SetToken(login.token);
  EXPECT_NO_THROW(other.Call("GetOperControle", {"000000000001"})) << "a session opened on the other server";
  EXPECT_TRUE(second.dispatcher.SessionAlive(login.token));

  // Replacing first destroys the old Server and builds a new one; the token still works because
  // sessions live in the database.
  first = std::make_unique<Server>(*harness);  // the first server restarts
  conn.SetTransport(std::make_shared<InProcessTransport>(first->dispatcher));
  conn.SetServerName(kModuleProcOrca);
  conn.SetToken(login.token);
  EXPECT_NO_THROW(conn.Call("GetOperControle", {"000000000001"})) << "the restart logged the user out";

  // The logout goes through the second server; the first one must refuse the token afterwards.
  fw::CloseSession(other, login.token);  // the logout reaches the other server too
  try {
    conn.Call("GetOperControle", {"000000000001"});
    FAIL() << "a session closed on one server lived on the other";
  } catch (const fw::ServerError& e) {
    EXPECT_TRUE(e.IsSessionLost());
  }
  EXPECT_FALSE(first->dispatcher.SessionAlive(login.token));
}

TEST_P(SessionTest, ADeactivationOnTheDatabaseEndsTheSessionsOnEveryServer) {
  fw::SessionLogin login = fw::OpenSession(conn, "000000000001", "segredo", "0001");
  harness->Db()->Execute("UPDATE OPERADOR SET IDATIVOOPER = 'N' WHERE CDOPERADOR = '000000000001'");
  conn.SetServerName(kModuleProcOrca);
  conn.SetToken(login.token);
  EXPECT_THROW(conn.Call("GetOperControle", {"000000000001"}), fw::ServerError);
  // After reactivation, a server built only now must also consider the session ended.
  harness->Db()->Execute("UPDATE OPERADOR SET IDATIVOOPER = 'S' WHERE CDOPERADOR = '000000000001'");
  Server second(*harness);
  EXPECT_FALSE(second.dispatcher.SessionAlive(login.token)) << "the sessions ended for every server";
}

// The parameter becomes the test-name suffix, so each test runs as …/sqlite and …/postgresql.
INSTANTIATE_TEST_SUITE_P(Engines, SessionTest, ::testing::Values(testing::kSqlite, testing::kPostgres),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace qev::server
