/*
 * Tests fw::NetConnection end to end: through InProcessTransport on the harness dispatcher, over
 * HTTP against an RpcHttpServer on a loopback port, and against a port with no listener. The
 * fixture registers Dobrar, which doubles its text and number arguments in place and returns the
 * caller's operator code, and Recusar, which always throws a BusinessError. Prepare sets module
 * and token directly but leaves host and port to the BeforeConnect hook, so the tests also show
 * that the hook runs when the connection opens.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <httplib.h>
#include <thread>

#include "framework/net/net_connection.h"
#include "framework/net/server_error.h"
#include "server/http/rpc_http_server.h"
#include "server/inprocess/in_process_transport.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"
#include "server_fixture.h"

namespace qev::server {
namespace {

using testing::ServerHarness;

constexpr const char* kModule = "TEST.rdmTeste";

// Methods that show the call path: by-reference write-back, a business
// refusal, and the caller's session.
void RegisterRoundTripMethods(MethodRegistry& r) {
  r.DeclareModule(kModule);
  r.Register({kModule, "Dobrar", {ArgString("NOME"), ArgNumber("QT")}, [](MethodContext& c, std::vector<Variant>& a) {
                // The argument slots are written in place; the client sees the new values because
                // arguments come back by reference.
                a[0] = a[0].AsString() + a[0].AsString();
                a[1] = a[1].AsFloat() * 2;
                // The result is a two-element array: the operator code, then null.
                return Variant(VariantArray{c.session().operator_code, Variant()});
              }});
  r.Register({kModule, "Recusar", {}, [](MethodContext&, std::vector<Variant>&) -> Variant {
                throw BusinessError("Orçamento não cadastrado.");
              }});
}

// A port nobody listens on: bound to learn its number, then released.
int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port is left at zero, so the system picks the port.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

class ClientRoundTripTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.RegisterSessionOperator();
    RegisterRoundTripMethods(harness.registry);
  }

  // A connection as the screen sets it up: host and port arrive in BeforeConnect.
  void Prepare(fw::NetConnection& conn, int port) {
    conn.SetServerName(kModule);
    conn.SetToken(harness.token);
    // Host and port are applied only when the connection opens; the in-process test reads Host()
    // afterwards to prove the hook ran.
    conn.BeforeConnect = [port](fw::NetConnection& c) {
      c.SetHost("127.0.0.1");
      c.SetPort(port);
    };
  }

  ServerHarness harness;
};

TEST_F(ClientRoundTripTest, InProcessCallsWriteBackArgumentsAndRaiseServerTexts) {
  fw::NetConnection conn;
  // The in-process transport never uses port 8400, but the hook still sets the host.
  Prepare(conn, 8400);
  conn.SetTransport(std::make_shared<InProcessTransport>(harness.dispatcher));

  std::vector<Variant> args{"ab", 2.5};
  Variant result = conn.Call("Dobrar", args);
  EXPECT_TRUE(conn.Connected());
  EXPECT_EQ(conn.Host(), "127.0.0.1");
  // ADMIN is the operator code of the session behind the harness token.
  EXPECT_EQ(result[0].AsString(), "ADMIN");
  EXPECT_TRUE(result[1].IsNull());
  // Index 5 lies beyond the two-element result.
  EXPECT_TRUE(result[5].IsNull()) << "a missing element reads as null";
  EXPECT_EQ(args[0].AsString(), "abab");
  EXPECT_EQ(args[1].AsFloat(), 5.0);

  try {
    conn.Call("Recusar");
    FAIL() << "expected a server error";
  } catch (const fw::ServerError& e) {
    EXPECT_STREQ(e.what(), "Orçamento não cadastrado.");
    EXPECT_EQ(e.code(), fw::ServerError::kBusiness);
  }

  // With an empty token the server refuses the call, and the error reports the session as lost.
  conn.SetToken("");
  try {
    conn.Call("Dobrar", {"x", 1});
    FAIL() << "expected a refusal without session";
  } catch (const fw::ServerError& e) {
    EXPECT_TRUE(e.IsSessionLost());
  }

  const auto& calls = conn.Calls().Records();
  // Every call is recorded, including the two that failed.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(conn.Calls().Methods(), (std::vector<std::string>{"Dobrar", "Recusar", "Dobrar"}));
  EXPECT_EQ(calls[0].module, kModule);
  // Records keep the arguments as sent ("ab"), not as written back ("abab").
  EXPECT_EQ(calls[0].args[0].AsString(), "ab") << "arguments are recorded as sent";
  EXPECT_TRUE(calls[0].ok);
  EXPECT_FALSE(calls[1].ok);
  EXPECT_EQ(calls[1].error, "Orçamento não cadastrado.");
}

TEST_F(ClientRoundTripTest, ConcurrentCallsOverHttpOnALocalPort) {
  constexpr int kClients = 6;
  constexpr int kCallsEach = 15;
  // Fewer call slots than clients: calls wait their turn in the queue.
  EdgeLimits limits;
  limits.call_slots = 3;
  RpcHttpServer server(harness.dispatcher, limits);
  // Binding port 0 lets the system choose, and Bind returns the chosen port.
  int port = server.Bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.Run(); });

  httplib::Client health("127.0.0.1", port);
  auto res = health.Get("/");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->body, "qev-server ok\n");

  std::atomic<int> good{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    // c is captured by value, and each thread uses its own connection.
    clients.emplace_back([&, c] {
      fw::NetConnection conn;
      Prepare(conn, port);
      for (int i = 0; i < kCallsEach; ++i) {
        std::vector<Variant> args{std::to_string(c), i};
        try {
          conn.Call("Dobrar", args);
          // For example, client 4 on call 7 sends "4" and 7 and expects "44" and 14. Exceptions
          // are swallowed but leave good uncounted, so the check below needs all 90 calls to
          // succeed.
          if (args[0].AsString() == std::to_string(c) + std::to_string(c) && args[1].AsInteger() == 2 * i) ++good;
        } catch (const std::exception&) {
        }
      }
    });
  }
  for (auto& t : clients) t.join();
  EXPECT_EQ(good.load(), kClients * kCallsEach);

  // An HTTP client gets the same errors, and the server goes on.
  {
    fw::NetConnection stranger;
    Prepare(stranger, port);
    // An unknown token is refused over HTTP just as it is in process.
    stranger.SetToken("nope");
    EXPECT_THROW(stranger.Call("Dobrar", {"a", 1}), fw::ServerError);
  }

  // Stop makes Run return, so the serving thread can be joined.
  server.Stop();
  serving.join();
  EXPECT_FALSE(server.IsRunning());
}

TEST(HttpTransportTest, AServerThatCannotBeReachedGivesATransportError) {
  int port = FreePort();

  fw::NetConnection conn;
  conn.SetServerName(kModule);
  conn.SetHost("127.0.0.1");
  conn.SetPort(port);
  try {
    // SetConnected(true) is what attempts the connection. The failure throws and leaves
    // Connected() false.
    conn.SetConnected(true);
    FAIL() << "expected a transport error";
  } catch (const fw::TransportError& e) {
    EXPECT_NE(std::string(e.what()).find("Não foi possível conectar ao servidor de aplicação 127.0.0.1:"),
              std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(conn.Connected());
}

}  // namespace
}  // namespace qev::server
