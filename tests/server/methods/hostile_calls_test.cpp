// Calls an operator bound to branch 0001 could forge with a real session over
// HTTP: each is refused (or, for the margin, blocked) and writes nothing.
#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "core/quote_protocol.h"
#include "framework/net/net_connection.h"
#include "framework/net/server_error.h"
#include "framework/net/session_client.h"
#include "server/http/rpc_http_server.h"
#include "server/methods/orca_festa_fixture.h"
#include "server/modules.h"

namespace qev::server::testing {
namespace {

using enum protocol::ConfirmSlot;

// Every table a hostile call could write, in a fixed order.
constexpr const char* kWatchedTables[] = {
    "SELECT * FROM ORCAEVENTO ORDER BY CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE",
    "SELECT * FROM ITORCAEVENTO ORDER BY CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRITEMORCEVE",
    "SELECT * FROM SALAOORCAEVE ORDER BY CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, CDSALAOEVEN",
    "SELECT * FROM LOGALTITORCA ORDER BY CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRITEMORCEVE, NRSEQLOGALT",
    "SELECT * FROM OPERADOR ORDER BY CDOPERADOR",
};

// One forged call: a label for the trace, the module and method it targets, its arguments, and a
// fragment that the server's refusal message must contain.
struct Hostile {
  const char* what;
  const char* module;
  const char* method;
  std::vector<Variant> args;
  const char* says;  // part of the refusal
};

// Runs a real RpcHttpServer on a loopback port and logs in once as operator 000000000002 bound to
// branch 0001. Every call then goes over HTTP with that session's token, the same way a client's
// calls would.
class HostileCallsTest : public OrcaFestaTest {
 protected:
  // The order matters: the data is changed first, then the server is bound and started, then the
  // login is made. Later connections copy token_ in Prepare, so they only work after the login has
  // set it.
  void SetUp() override {
    OrcaFestaTest::SetUp();
    // A skipped base fixture leaves server_ null and serving_ unstarted, and TearDown checks both
    // before using them.
    if (IsSkipped()) return;
    // Commercial approval in use on branch 0001, and quote 2 approved.
    Execute("UPDATE PARAMORCA SET IDUTAPROVCOMORE = 'S' WHERE CDFILIAL = '0001'");
    // Gives quote 2 an approver so that the "clearing an approval" and "discount on an approved
    // quote" cases have an approved quote to attack.
    Execute("UPDATE ORCAEVENTO SET CDVENDAPROVCOM = '0004' WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N",
            {{"P_N", Code(2, 10)}});
    // The HTTP server wraps the harness's own dispatcher, so calls over the wire reach the same
    // methods and database that the fixture's direct calls use.
    server_ = std::make_unique<RpcHttpServer>(harness->dispatcher, EdgeLimits{});
    // Port 0 lets the system pick a free port, and Bind returns the chosen one. A non-positive
    // result means binding failed, and the test stops there.
    port_ = server_->Bind("127.0.0.1", 0);
    ASSERT_GT(port_, 0);
    // Run blocks while serving, so it gets its own thread, which TearDown joins after Stop.
    serving_ = std::thread([this] { server_->Run(); });
    fw::NetConnection login;
    // The login connection is prepared while token_ is still empty. OpenSession supplies the
    // credentials and branch itself.
    Prepare(login, kModuleSession);
    const fw::SessionLogin session = fw::OpenSession(login, "000000000002", "juliana2025", "0001");
    // The refusals below rely on the session being tied to branch 0001. Without a bound module the
    // branch checks would have nothing to compare against.
    ASSERT_TRUE(session.module_bound);
    token_ = session.token;
  }

  // Kept-alive connections are dropped while the server still runs. Then Stop ends Run, so that
  // the join cannot block forever.
  void TearDown() override {
    connections_.clear();
    if (server_) server_->Stop();
    if (serving_.joinable()) serving_.join();
  }

  // Host and port are set in the BeforeConnect hook rather than once, so every connect or
  // reconnect targets the loopback server's port_.
  void Prepare(fw::NetConnection& connection, const std::string& module) {
    connection.SetServerName(module);
    connection.SetToken(token_);
    connection.BeforeConnect = [this](fw::NetConnection& c) {
      c.SetHost("127.0.0.1");
      c.SetPort(port_);
    };
  }

  // A call of the bound operator over HTTP, one kept-alive connection per module.
  Variant CallAsBound(const std::string& module, const std::string& method, std::vector<Variant> args) {
    // operator[] creates an empty entry on a module's first use. Each module then keeps one
    // connection for the rest of the test.
    std::unique_ptr<fw::NetConnection>& connection = connections_[module];
    if (!connection) {
      connection = std::make_unique<fw::NetConnection>();
      Prepare(*connection, module);
    }
    // A refused call throws fw::ServerError, which the tests catch and inspect.
    return connection->Call(method, args);
  }

  // Reads the watched tables in kWatchedTables order. Each query has a full ORDER BY, so two
  // snapshots compare equal only when the rows themselves are unchanged.
  std::vector<DataPacket> Snapshot() {
    std::vector<DataPacket> tables;
    for (const char* sql : kWatchedTables) tables.push_back(Query(sql));
    return tables;
  }

  // Builds the argument list for SetConfirmar: kConfirmSlotCount default Variants, with only the
  // slot at position filled. Confirm(kQuoteSet, x), for example, sends x as the quote changes and
  // leaves every other set empty.
  static std::vector<Variant> Confirm(protocol::ConfirmSlot position, const ChangeSet& changes) {
    std::vector<Variant> sets(kConfirmSlotCount);
    sets[position] = changes;
    return sets;
  }

  std::unique_ptr<RpcHttpServer> server_;
  std::thread serving_;
  int port_ = 0;
  std::string token_;
  // Keyed by module name. Cleared first in TearDown.
  std::map<std::string, std::unique_ptr<fw::NetConnection>> connections_;
};

// All cases run in turn on the same database and session. Each one is checked both for its refusal
// and for an unchanged snapshot. A legitimate save at the end shows that the refusals did not
// disable the session.
TEST_P(HostileCallsTest, ForgedCallsOfABoundOperatorAreRefusedAndWriteNothing) {
  // Quote 1 of branch 0001 is the session's own pending quote, quote 2 was approved in SetUp,
  // quote 4 is closed, and the last quote belongs to branch 0002.
  const DataPacket own = LoadQuote("0001", Code(1, 10));
  const DataPacket approved = LoadQuote("0001", Code(2, 10));
  const DataPacket closed = LoadQuote("0001", Code(4, 10));
  const DataPacket other = LoadQuote("0002", Code(1, 10));
  // The halls of quote 1, sequence "00". The hall case modifies row 0, so at least one row must
  // exist.
  const DataPacket halls = Result("GetSalao", {"0001", Code(1, 10), "00"}).AsPacket();
  ASSERT_GT(halls.RowCount(), 0u);
  // A change-alteration log row whose CDOPERADOR is 000000000001, not the session's operator
  // 000000000002, so SetLogAltIt must refuse it.
  ChangeSet log({{"CDFILIAL", FieldType::String, 4, 0}, {"NRORCAEVENTO", FieldType::String, 10, 0},
                 {"NRSEQORCAEVE", FieldType::String, 2, 0}, {"NRITEMORCEVE", FieldType::String, 10, 0},
                 {"CDOPERADOR", FieldType::String, 12, 0}, {"DSALTERORCEVE", FieldType::String, 200, 0}});
  log.Inserted().push_back({"0001", Code(1, 10), "00", Code(1, 10), "000000000001", "Preço alterado"});
  // Every quote of branch 0002, sent as the arguments of GetOrcamento.
  std::vector<Variant> otherList = AllQuotesOf("0002");

  const std::string orca = "QEV00100.rdmOrcaFesta";
  const Hostile cases[] = {
      {"another branch's list", orca.c_str(), "GetOrcamento", otherList, "filial 0002"},
      {"another branch's items", orca.c_str(), "GetItemProd", {"0002", Code(1, 10), "00"}, "filial 0002"},
      {"another branch's save", orca.c_str(), "SetConfirmar",
       Confirm(kQuoteSet, Modified(other, 0, {{"DSTITUORCEVE", "Alterado"}})), "filial 0002"},
      {"clearing an approval", orca.c_str(), "SetConfirmar",
       Confirm(kQuoteSet, Modified(approved, 0, {{"CDVENDAPROVCOM", ""}})), "aprovação comercial"},
      {"a discount on an approved quote", orca.c_str(), "SetConfirmar",
       Confirm(kQuoteSet, Modified(approved, 0, {{"VRDESCORCEVE", 100.0}})), "não pode ser alterado"},
      {"reopening a closed quote", orca.c_str(), "SetConfirmar",
       Confirm(kQuoteSet, Modified(closed, 0, {{"IDSITUORCEVE", "1"}})), "situação"},
      {"writing an approver", orca.c_str(), "SetConfirmar", Confirm(kQuoteSet, Modified(own, 0, {{"CDVENDAPROVCOM", "0004"}})),
       "aprovação comercial"},
      {"writing a situation", orca.c_str(), "SetConfirmar", Confirm(kQuoteSet, Modified(own, 0, {{"IDSITUORCEVE", "2"}})),
       "situação"},
      {"the quote's recorded operator", orca.c_str(), "SetConfirmar",
       Confirm(kQuoteSet, Modified(own, 0, {{"CDOPEJUSTORC", "000000000001"}})), "operador"},
      {"a hall booked by another operator", orca.c_str(), "SetConfirmar",
       Confirm(kHallSet, Modified(halls, 0, {{"CDOPERADOR", "000000000003"}})), "operador"},
      {"a log row of another operator", orca.c_str(), "SetLogAltIt", {log}, "operador da sessão"},
      {"another operator's rights", kModuleProcOrca, "GetOperControle", {"000000000001"}, "outro operador"},
      {"an unregistered lookup", kModuleLookup, "Open", {"SELECT CDOPERADOR, DSHASHSENHA FROM OPERADOR", Variant()},
       "não registrada"},
      {"a registered lookup with another branch", kModuleLookup, "Open",
       {"SQL_Pesquisa_Produto", VariantArray{VariantArray{"P_CDNVPRODUTO", "5"}, VariantArray{"P_CDFILIAL", "0002"}}},
       "filial 0002"},
      {"a parameter the lookup does not declare", kModuleLookup, "Open",
       {"TfrmOrcaFesta.qryFilial", VariantArray{VariantArray{"P_CDFILIAL", "0002"}}}, "não tem o parâmetro"},
  };
  // Each case is traced by its label, so a failure names the forged call that caused it.
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<DataPacket> before = Snapshot();
    try {
      // A normal return means the server accepted the forged call, which is itself a failure.
      CallAsBound(c.module, c.method, c.args);
      ADD_FAILURE() << "accepted";
    } catch (const fw::ServerError& e) {
      // The refusal must name its reason. It must also not report the session as lost, because the
      // following cases reuse the same token and connections.
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_FALSE(e.IsSessionLost());
    }
    // DataPacket equality over every watched table. Any row written by a refused call makes this
    // fail.
    EXPECT_TRUE(before == Snapshot()) << "something was written";
  }

  // The same session saves its own branch's pending quote.
  CallAsBound(orca, "SetConfirmar", Confirm(kQuoteSet, Modified(own, 0, {{"DSTITUORCEVE", "Novo título"}})));
  // Reloading the quote confirms that the title change from the session's own save reached the
  // database.
  EXPECT_EQ(LoadQuote("0001", Code(1, 10)).Value(0, "DSTITUORCEVE").AsString(), "Novo título");
}

// Branch 0001's costs are raised to 10000 so every item sells at a loss. The client then sends
// each item with VRCUSTOTAL 0. The server's verdict must still report the blocking margin, and
// nothing may be written.
TEST_P(HostileCallsTest, ACostOfZeroSentByTheClientDoesNotPassABlockingMargin) {
  // The branch's registered costs make every billed item sell at a loss.
  Execute("UPDATE CUSTOPROD SET VRCOMPCUSTO = 10000, IDPRODCOMPRA = 'N' WHERE CDFILIAL = '0001'");
  // GetItemProd's result is a list whose first element holds the item packet.
  const DataPacket items = Result("GetItemProd", {"0001", Code(1, 10), "00"})[0].AsPacket();
  // Each row is sent as a modification pair: the stored row as the old value and a copy with
  // VRCUSTOTAL set to 0 as the new one.
  ChangeSet free(items.Fields());
  for (size_t i = 0; i < items.RowCount(); ++i) {
    Row current = items.Rows()[i];
    current[items.RequireField("VRCUSTOTAL")] = 0.0;
    free.Modified().push_back({items.Rows()[i], current});
  }
  const std::vector<DataPacket> before = Snapshot();
  Variant verdict = CallAsBound("QEV00100.rdmOrcaFesta", "SetConfirmar", Confirm(kItemSet, free));
  // The test reads a first element of 3 as a blocked margin, and the third element, the margin,
  // must come out negative despite the zero costs sent.
  EXPECT_EQ(verdict[0].AsInteger(), 3) << "the margin is blocked";
  EXPECT_LT(verdict[2].AsFloat(), 0.0);
  EXPECT_TRUE(before == Snapshot()) << "a blocked confirmation writes nothing";
}

// Naming operator 000000000003 as the releaser is refused until that operator's password has been
// checked through ConfereSenha on the same session. After that check, the identical change set
// saves.
TEST_P(HostileCallsTest, AnItemIsReleasedOnlyByAnOperatorWhoAuthorisedItInThisSession) {
  const DataPacket items = Result("GetItemProd", {"0001", Code(1, 10), "00"})[0].AsPacket();
  const ChangeSet release = Modified(items, 0, {{"CDOPLIBPRORE", "000000000003"}});
  const std::vector<DataPacket> before = Snapshot();
  try {
    CallAsBound("QEV00100.rdmOrcaFesta", "SetConfirmar", Confirm(kItemSet, release));
    ADD_FAILURE() << "a release nobody authorised was saved";
  } catch (const fw::ServerError& e) {
    // The refusal must mention the release, and the snapshot below must show nothing was written.
    EXPECT_NE(std::string(e.what()).find("liberação"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(before == Snapshot());

  // ConfereSenha must answer with operator 000000000003's row. This call goes over the same
  // kept-alive connection and session as the release that follows.
  Variant authoriser = CallAsBound("QEV00100.rdmOrcaFesta", "ConfereSenha", {"03", "3", "ricardo2025"});
  EXPECT_EQ(authoriser.AsPacket().Value(0, "CDOPERADOR").AsString(), "000000000003");
  CallAsBound("QEV00100.rdmOrcaFesta", "SetConfirmar", Confirm(kItemSet, release));
  // Re-reading the items shows that the release operator was stored this time.
  EXPECT_EQ(Result("GetItemProd", {"0001", Code(1, 10), "00"})[0].AsPacket().Value(0, "CDOPLIBPRORE").AsString(),
            "000000000003");
}

QEV_METHODS_ON_BOTH_ENGINES(HostileCallsTest);

}  // namespace
}  // namespace qev::server::testing
