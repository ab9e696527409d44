// The operator authorisation as the dialogs will ask it: the server checks
// the password, the group and the operator's state, and slows guessing.
#include "module/money/operator_authorisation.h"

#include <gtest/gtest.h>

#include "framework/ui/app_context.h"
#include "screen_fixture.h"

namespace qev::module {
namespace {

class OperatorAuthorisationTest : public ScreenFixture {
 protected:
  // Every check runs logged in as kAdmin.
  void SetUp() override { LoginAs(kAdmin); }

  // Each Ask prepares its own NetConnection with the current session's token, transport and call
  // log, then passes the answer through ConfereSenha.
  OperatorAuthorisation Ask(const std::string& group, const std::string& code, const std::string& password) {
    fw::NetConnection net;
    Prepare(net);
    return ConfereSenha(net, group, code, password);
  }

  void Prepare(fw::NetConnection& net) {
    const fw::AppContext& context = fw::AppContext::Current();
    net.SetServerName("QEV00100.rdmOrcaFesta");
    net.SetToken(context.SessionToken());
    net.SetTransport(context.SharedTransport());
    net.SetCallLog(context.SharedCallLog());
    // The host and port are set only in BeforeConnect, when the connection is opened.
    net.BeforeConnect = [](fw::NetConnection& c) {
      c.SetHost("127.0.0.1");
      c.SetPort(8400);
    };
  }
};

TEST_F(OperatorAuthorisationTest, OnlyAnActiveMemberOfTheGroupWithItsPasswordPasses) {
  const OperatorAuthorisation right = Ask("03", "3", "ricardo2025");
  EXPECT_TRUE(right.authorised) << right.refusal;
  EXPECT_EQ(right.operatorCode, "000000000003");
  EXPECT_EQ(right.operatorName, "Ricardo Santos");
  fw::NetConnection net;
  Prepare(net);
  std::vector<Variant> args{"03", "3", "ricardo2025"};
  net.Call("ConfereSenha", args);
  // The call is also made by hand, to see that the password slot of the arguments is null after
  // the call.
  EXPECT_TRUE(args[2].IsNull()) << "the password does not travel back";

  const struct {
    const char* what;
    const char* code;
    const char* password;
    const char* says;
  } refusals[] = {
      {"wrong password", "000000000003", "RICARDO2025", "Senha inválida"},
      {"outside the group, right password", "000000000002", "juliana2025", "Operador não cadastrado."},
      {"unknown operator", "999", "x", "Operador não cadastrado."},
      {"no operator", " ", "x", "Operador deve ser informado."},
  };
  // A member outside the group and an unknown code get the same refusal. The code "3" is accepted
  // as the padded 000000000003.
  for (const auto& r : refusals) {
    const OperatorAuthorisation answer = Ask("03", r.code, r.password);
    EXPECT_FALSE(answer.authorised) << r.what;
    EXPECT_EQ(answer.refusal, r.says) << r.what;
  }

  Db().Execute("UPDATE OPERADOR SET IDATIVOOPER = 'N' WHERE CDOPERADOR = '000000000003'");
  EXPECT_EQ(Ask("03", "3", "ricardo2025").refusal, "Operador não cadastrado.") << "inactive";
  // Once reactivated with no stored hash, the operator is refused even with an empty password.
  Db().Execute("UPDATE OPERADOR SET IDATIVOOPER = 'S', DSHASHSENHA = NULL WHERE CDOPERADOR = '000000000003'");
  EXPECT_EQ(Ask("03", "3", "").refusal, "Senha inválida") << "no password set never passes";
}

TEST_F(OperatorAuthorisationTest, TenWrongTriesInARowSlowTheNextOnes) {
  // Ten refusals for operator 1 in group 04 come first. The eleventh try is held even with the
  // right password, while operator 3 still passes.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Ask("04", "1", "errada").refusal, "Senha inválida") << "try " << i + 1;
  const OperatorAuthorisation held = Ask("04", "1", "admin123");
  EXPECT_FALSE(held.authorised) << "even the right password waits";
  EXPECT_NE(held.refusal.find("Aguarde"), std::string::npos) << held.refusal;
  EXPECT_TRUE(Ask("03", "3", "ricardo2025").authorised) << "another operator is not held";
}

}  // namespace
}  // namespace qev::module
