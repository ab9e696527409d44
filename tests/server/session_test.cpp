#include <gtest/gtest.h>

#include "db/migrations.h"
#include "db/passwords.h"
#include "framework/net/session_client.h"
#include "server/inprocess/in_process_transport.h"
#include "server/methods/register_methods.h"
#include "server/modules.h"
#include "server_fixture.h"

namespace qev::server {
namespace {

using nlohmann::json;
using testing::ServerHarness;

constexpr const char* kSqlBranch = "INSERT INTO FILIAL (CDFILIAL, NMFILIAL) VALUES (:P_CDFILIAL, :P_NMFILIAL)";
constexpr const char* kSqlOperator =
    "INSERT INTO OPERADOR (CDOPERADOR, NMOPERADOR, DSHASHSENHA, CDFILIAL, IDATIVOOPER) "
    "VALUES (:P_CDOPERADOR, :P_NMOPERADOR, :P_DSHASHSENHA, :P_CDFILIAL, :P_IDATIVOOPER)";
constexpr const char* kSqlOperControle =
    "INSERT INTO OPERCONTROLE (CDOPERADOR, CDPROCHABLANOPE, CDPROCHABAPROPE, CDPROCHABFECOPE) "
    "VALUES (:P_CDOPERADOR, 'SEMACESSO', '', 'FECHA')";
constexpr const char* kSqlParamControle =
    "INSERT INTO PARAMCONTROLE (CDMODULO, CDPROCHABLANORE, CDPROCHABAPRORE, CDPROCHABFECORE) "
    "VALUES ('QEV06400', 'LANCA', 'APROVA', '')";

// Two branches; a head-office operator, one of branch 0002 and one inactive.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto db = harness.Db();
    db::Migrate(*db);
    db->Execute(kSqlBranch, {{"P_CDFILIAL", "0001"}, {"P_NMFILIAL", "Matriz"}});
    db->Execute(kSqlBranch, {{"P_CDFILIAL", "0002"}, {"P_NMFILIAL", "Filial Sul"}});
    std::string hash = db::HashPassword("segredo");
    auto add = [&](const char* code, const char* name, const char* branch, const char* active) {
      db->Execute(kSqlOperator, {{"P_CDOPERADOR", code}, {"P_NMOPERADOR", name}, {"P_DSHASHSENHA", hash},
                                 {"P_CDFILIAL", branch}, {"P_IDATIVOOPER", active}});
    };
    add("000000000001", "Ana Gerente", "", "S");
    add("000000000002", "Bruno Vendas", "0002", "S");
    add("000000000003", "Carla Antiga", "", "N");
    db->Execute(kSqlOperControle, {{"P_CDOPERADOR", "000000000001"}});
    db->Execute(kSqlParamControle);
    harness.RegisterSessionOperator();
    RegisterAllMethods(harness.registry);
    conn.SetTransport(std::make_shared<InProcessTransport>(harness.dispatcher));
  }

  ServerHarness harness;
  fw::NetConnection conn;
};

TEST_F(SessionTest, AGoodLoginOpensASessionWithTheLoginContext) {
  fw::SessionLogin login = fw::OpenSession(conn, "000000000001", "segredo", "1");
  EXPECT_EQ(login.token.size(), 64u);
  EXPECT_EQ(login.operator_name, "Ana Gerente");
  EXPECT_EQ(login.branch_code, "0001");
  EXPECT_EQ(login.branch_name, "Matriz");
  EXPECT_FALSE(login.module_bound);
  EXPECT_TRUE(conn.Calls().Records()[0].ok);

  fw::SessionLogin own = fw::OpenSession(conn, "000000000002", "segredo", "");
  EXPECT_EQ(own.branch_code, "0002") << "without a branch the operator's own is taken";
  EXPECT_EQ(own.branch_name, "Filial Sul");
  EXPECT_NE(own.token, login.token);
}

TEST_F(SessionTest, TheLoginAnswerDoesNotCarryThePasswordBack) {
  json reply = harness.Call(kModuleSession, "Login", {"000000000001", "segredo", "0001"});
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  EXPECT_TRUE(reply["result"]["refs"][1].is_null());
}

TEST_F(SessionTest, RefusedLoginsSayWhyWithoutTellingWhichOperatorsExist) {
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
  EXPECT_EQ(harness.sessions.Count(), 1u) << "only the harness's own session is open";
}

TEST_F(SessionTest, GetOperControleGivesTheOperatorsAndTheModulesPermissions) {
  fw::SessionLogin login = fw::OpenSession(conn, "000000000001", "segredo", "0001");
  conn.SetServerName(kModuleProcOrca);
  Variant result = conn.Call("GetOperControle", {login.operator_code});
  const DataPacket& oper = result[0].AsPacket();
  const DataPacket& param = result[1].AsPacket();
  ASSERT_EQ(oper.RowCount(), 1u);
  EXPECT_EQ(oper.Fields()[0].size, 12);
  EXPECT_EQ(oper.Fields()[1].name, "CDPROCHABLANOPE");
  EXPECT_EQ(oper.Fields()[1].size, 30);
  EXPECT_EQ(oper.Value(0, "CDPROCHABLANOPE").AsString(), "SEMACESSO");
  ASSERT_EQ(param.RowCount(), 1u);
  EXPECT_EQ(param.Value(0, "CDPROCHABLANORE").AsString(), "LANCA");

  EXPECT_THROW(conn.Call("GetOperControle", {"000000000002"}), fw::ServerError) << "another operator's rights";

  fw::SessionLogin bruno = fw::OpenSession(conn, "000000000002", "segredo", "0002");
  conn.SetServerName(kModuleProcOrca);
  Variant own = conn.Call("GetOperControle", {bruno.operator_code});
  EXPECT_EQ(own[0].AsPacket().RowCount(), 0u) << "no permissions of his own: the module default applies";
  EXPECT_EQ(own[0].AsPacket().Fields().size(), 4u);
}

TEST_F(SessionTest, ALoggedOutTokenIsRefused) {
  fw::SessionLogin login = fw::OpenSession(conn, "000000000001", "segredo", "0001");
  fw::CloseSession(conn, login.token);
  fw::CloseSession(conn, login.token);  // twice is harmless
  conn.SetServerName(kModuleProcOrca);
  try {
    conn.Call("GetOperControle", {"000000000001"});
    FAIL() << "expected a refusal";
  } catch (const fw::ServerError& e) {
    EXPECT_TRUE(e.IsSessionLost());
    EXPECT_STREQ(e.what(), "Sessão inválida ou expirada. Entre novamente no sistema.");
  }
}

TEST(SessionStoreTest, ASessionEndsAfterTheIdleLimitAndUseKeepsItAlive) {
  auto now = SessionStore::Clock::time_point{};
  SessionStore store(std::chrono::minutes(10), [&] { return now; });
  std::string token = store.Open(Session{"1", "Ana", "0001", "Matriz"});
  now += std::chrono::minutes(9);
  ASSERT_TRUE(store.Touch(token));
  now += std::chrono::minutes(9);
  ASSERT_TRUE(store.Touch(token)) << "the last use counts, not the login";
  now += std::chrono::minutes(11);
  EXPECT_FALSE(store.Touch(token));
  EXPECT_FALSE(store.Touch(""));
  EXPECT_EQ(store.Count(), 0u);
}

}  // namespace
TEST(SessionStoreTest, ASessionInUseStillEndsAtItsLifetime) {
  auto now = SessionStore::Clock::time_point{};
  SessionStore store(std::chrono::minutes(10), std::chrono::hours(1), [&] { return now; });
  std::string token = store.Open(Session{"1", "Ana", "0001", "Matriz"});
  for (int i = 0; i < 11; ++i) {
    now += std::chrono::minutes(5);
    ASSERT_TRUE(store.Touch(token)) << "after " << (i + 1) * 5 << " minutes";
  }
  now += std::chrono::minutes(6);
  EXPECT_FALSE(store.Touch(token)) << "an hour after the login, however used";
}

TEST_F(SessionTest, ADeactivatedOperatorsNextCallIsRefusedAndItsSessionsEnd) {
  fw::SessionLogin login = fw::OpenSession(conn, "000000000001", "segredo", "0001");
  fw::NetConnection other;
  other.SetTransport(std::make_shared<InProcessTransport>(harness.dispatcher));
  fw::SessionLogin second = fw::OpenSession(other, "000000000001", "segredo", "0002");
  conn.SetServerName(kModuleProcOrca);
  conn.SetToken(login.token);
  EXPECT_NO_THROW(conn.Call("GetOperControle", {"000000000001"}));

  harness.Db()->Execute("UPDATE OPERADOR SET IDATIVOOPER = 'N' WHERE CDOPERADOR = '000000000001'");
  try {
    conn.Call("GetOperControle", {"000000000001"});
    FAIL() << "a deactivated operator's call went through";
  } catch (const fw::ServerError& e) {
    EXPECT_TRUE(e.IsSessionLost());
    EXPECT_STREQ(e.what(), "Operador inativo. Procure o administrador do sistema.");
  }
  // Reactivating does not bring the ended sessions back, the other one included.
  harness.Db()->Execute("UPDATE OPERADOR SET IDATIVOOPER = 'S' WHERE CDOPERADOR = '000000000001'");
  other.SetServerName(kModuleProcOrca);
  other.SetToken(second.token);
  try {
    other.Call("GetOperControle", {"000000000001"});
    FAIL() << "a session of the deactivated operator survived";
  } catch (const fw::ServerError& e) {
    EXPECT_TRUE(e.IsSessionLost());
  }
}

}  // namespace qev::server
