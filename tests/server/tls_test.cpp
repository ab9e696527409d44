// HTTPS between the client framework and the real server program.
#include <gtest/gtest.h>

#include <memory>

#include "core/quote_protocol.h"
#include "framework/net/http_transport.h"
#include "framework/net/net_connection.h"
#include "framework/net/server_error.h"
#include "framework/net/session_client.h"
#include "methods/orca_festa_fixture.h"
#include "server_process_fixture.h"
#include "tls_fixture.h"

namespace qev::server::testing {
namespace {

using enum protocol::ConfirmSlot;

// Shares one server process, demo database and certificate set across every test in the suite,
// held in static members.
class TlsTest : public ::testing::Test {
 protected:
  // The certificates must be written into the demo folder before the server starts, because the
  // server is given the certificate and key paths as arguments.
  static void SetUpTestSuite() {
    demo_ = new DemoDatabaseFolder();
    certs_ = MakeTestCertificates(demo_->Folder());
    server_ = new ServerProcess(demo_->Url(), {"--tls-cert", certs_.cert_file.string(), "--tls-key",
                                               certs_.key_file.string()});
  }
  // Deletes in reverse order of creation, so the server is gone before the folder holding its
  // database and certificates.
  static void TearDownTestSuite() {
    delete server_;
    delete demo_;
  }

  // A connection to the quote module that trusts the given authority.
  static void Prepare(fw::NetConnection& connection, fw::TlsTrust trust) {
    connection.SetTransport(std::make_shared<fw::HttpTransport>(trust));
    // Host and port are set each time the connection connects, so the port is read from the
    // running server then.
    connection.BeforeConnect = [](fw::NetConnection& c) {
      c.SetHost("127.0.0.1");
      c.SetPort(server_->Port());
    };
  }

  // Returns "connected" when connecting succeeds, otherwise the TransportError text; exceptions of
  // any other type propagate to the test.
  static std::string ConnectionError(fw::TlsTrust trust) {
    fw::NetConnection connection;
    Prepare(connection, trust);
    connection.SetServerName("session");
    try {
      connection.SetConnected(true);
      return "connected";
    } catch (const fw::TransportError& e) {
      return e.what();
    }
  }

  static DemoDatabaseFolder* demo_;
  static TestCertificates certs_;
  static ServerProcess* server_;
};

DemoDatabaseFolder* TlsTest::demo_ = nullptr;
TestCertificates TlsTest::certs_;
ServerProcess* TlsTest::server_ = nullptr;

TEST_F(TlsTest, AClientThatTrustsTheAuthorityLogsInAndSavesAQuote) {
  fw::NetConnection connection;
  Prepare(connection, {true, certs_.ca_file.string()});
  fw::OpenSession(connection, "000000000001", "admin123", "0001");
  connection.SetServerName("QEV00100.rdmOrcaFesta");

  std::vector<Variant> list_args = AllQuotesOf("0001");
  std::vector<Variant> args = list_args;
  DataPacket quotes = connection.Call("GetOrcamento", args)[0].AsPacket();
  ASSERT_GT(quotes.RowCount(), 0u);
  // Only the quote slot is filled; every other confirm slot stays an empty Variant.
  std::vector<Variant> sets(kConfirmSlotCount);
  sets[kQuoteSet] = Modified(quotes, 0, {{"DSTITUORCEVE", "Título gravado por HTTPS"}});
  connection.Call("SetConfirmar", sets);

  // args is copied afresh from list_args so the reload sends the same arguments as the first call.
  args = list_args;
  DataPacket reloaded = connection.Call("GetOrcamento", args)[0].AsPacket();
  const std::string number = quotes.Value(0, "NRORCAEVENTO").AsString();
  bool saved = false;
  // saved becomes true if any reloaded row has the edited quote's number together with the new
  // title.
  for (size_t row = 0; row < reloaded.RowCount(); ++row) {
    saved |= reloaded.Value(row, "NRORCAEVENTO").AsString() == number &&
             reloaded.Value(row, "DSTITUORCEVE").AsString() == "Título gravado por HTTPS";
  }
  EXPECT_TRUE(saved);
}

TEST_F(TlsTest, AClientThatDoesNotTrustTheCertificateRefusesToConnect) {
  // The other authority signed nothing here, so verifying the server certificate against it fails,
  // and the message names that file.
  std::string wrong_ca = ConnectionError({true, certs_.other_ca_file.string()});
  EXPECT_NE(wrong_ca.find("o certificado do servidor não é reconhecido pela autoridade certificadora de " +
                          certs_.other_ca_file.string()),
            std::string::npos)
      << wrong_ca;
  // No file named nenhum.pem is written to the folder, so the authority file cannot be found.
  EXPECT_NE(ConnectionError({true, (demo_->Folder() / "nenhum.pem").string()})
                .find("Arquivo da autoridade certificadora não encontrado"),
            std::string::npos);
  // {false, ""} asks for plain HTTP.
  EXPECT_NE(ConnectionError({false, ""}).find("Não foi possível conectar"), std::string::npos)
      << "plain HTTP gets no answer from an HTTPS server";
}

}  // namespace
}  // namespace qev::server::testing
