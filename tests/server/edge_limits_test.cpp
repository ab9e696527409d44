// The server at its edge, as a stranger on the network attacks it: the real
// qev-server on a demo database with small limits.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "framework/net/net_connection.h"
#include "framework/net/server_error.h"
#include "framework/net/session_client.h"
#include "server_process_fixture.h"

namespace qev::server::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Operator and password that every Client logs in with. The throttle test relies on this being a
// different operator from the one it locks out.
constexpr const char* kAdmin = "000000000001";
constexpr const char* kAdminPassword = "admin123";

// A raw TCP connection to the server.
class RawSocket {
 public:
  // A failed connect is recorded in connected_ rather than thrown. A socket that never connected
  // therefore shows up only through Connected() or through Send returning false.
  explicit RawSocket(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  // Closing in the destructor hangs up when a test drops its unique_ptr or leaves scope. Copying
  // is deleted so that two objects never close the same descriptor.
  ~RawSocket() { close(fd_); }
  RawSocket(const RawSocket&) = delete;
  RawSocket& operator=(const RawSocket&) = delete;

  bool Connected() const { return connected_; }
  bool Send(const std::string& data) {
    // MSG_NOSIGNAL makes a send on a connection the server has closed return an error instead of
    // raising SIGPIPE and ending the test process. A short or failed send gives false, and that
    // ends the loops that stream bodies and headers.
    return send(fd_, data.data(), data.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(data.size());
  }
  // What the server sends until it closes or `wait` passes.
  std::string Receive(std::chrono::milliseconds wait) {
    std::string answer;
    auto deadline = Clock::now() + wait;
    // Polls in 50 ms slices so the deadline is rechecked at least that often. With a 5 s wait and
    // silence, that is about 100 timed-out polls.
    while (Clock::now() < deadline) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      char buffer[4096];
      ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
      // recv gives 0 when the server closes in order and a negative value on error. Both mark the
      // socket closed and end the read before the deadline.
      if (n <= 0) {
        closed_ = true;
        break;
      }
      answer.append(buffer, static_cast<size_t>(n));
    }
    return answer;
  }
  // True when the server has closed the connection (after what it sent).
  bool ClosedByServer(std::chrono::milliseconds wait) {
    // The bytes are thrown away; only closed_ counts, and it stays true once an earlier Receive
    // has set it.
    Receive(wait);
    return closed_;
  }

 private:
  int fd_;
  bool connected_ = false;
  bool closed_ = false;
};

// A logged-in client of the data modules over HTTP.
struct Client {
  explicit Client(int port) {
    // Host and port are set in the hook that runs before each connect, so every connect by this
    // connection reaches the test server.
    connection.BeforeConnect = [port](fw::NetConnection& c) {
      c.SetHost("127.0.0.1");
      c.SetPort(port);
    };
    // OpenSession throws fw::ServerError when the login fails, so a constructed Client is always
    // logged in.
    fw::OpenSession(connection, kAdmin, kAdminPassword, "0001");
    connection.SetServerName("QEV06400.rdmProcOrca");
  }
  // The median time of a cheap call, in microseconds.
  double MedianCallMicros(int calls) {
    std::vector<double> times;
    for (int i = 0; i < calls; ++i) {
      auto start = Clock::now();
      connection.Call("GetOperControle", {kAdmin});
      times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  }
  fw::NetConnection connection;
};

class EdgeLimitsTest : public ::testing::Test {
 protected:
  // One server process and one demo database serve every test in the suite. The limits are small
  // so tests reach them fast: 3 s read and idle timeouts, 32 headers, 8192 header bytes and a 1
  // MiB module body.
  static void SetUpTestSuite() {
    demo_ = new DemoDatabaseFolder();
    server_ = new ServerProcess(demo_->Url(), {"--threads", "4", "--queue", "16", "--max-connections", "400",
                                               "--read-timeout", "3", "--idle-timeout", "3", "--max-headers", "32",
                                               "--max-header-bytes", "8192", "--module-body", "1048576"});
  }
  // The server is deleted before the database folder it was started on.
  static void TearDownTestSuite() {
    delete server_;
    delete demo_;
  }
  static int Port() { return server_->Port(); }

  // A plain GET / with Connection: close. The page contains "qev-server ok" while the server still
  // serves; it is checked after each attack.
  static bool Healthy() {
    RawSocket s(Port());
    s.Send("GET / HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    return s.Receive(std::chrono::seconds(5)).find("qev-server ok") != std::string::npos;
  }

  static DemoDatabaseFolder* demo_;
  static ServerProcess* server_;
};

DemoDatabaseFolder* EdgeLimitsTest::demo_ = nullptr;
ServerProcess* EdgeLimitsTest::server_ = nullptr;

TEST_F(EdgeLimitsTest, SlowAndIdleConnectionsNeitherDelayALoggedInCallNorStayOpen) {
  Client client(Port());
  // These calls are discarded so that first-call costs stay out of the quiet baseline.
  client.MedianCallMicros(5);  // warm up
  double quiet = client.MedianCallMicros(30);

  std::vector<std::unique_ptr<RawSocket>> idle, slow;
  // 100 connections that send nothing, then 100 that send only a request line and stay inside
  // their headers.
  for (int i = 0; i < 100; ++i) idle.push_back(std::make_unique<RawSocket>(Port()));
  for (int i = 0; i < 100; ++i) {
    slow.push_back(std::make_unique<RawSocket>(Port()));
    slow.back()->Send("POST /rpc/session HTTP/1.1\r\n");
  }
  // The slow ones trickle a header byte every 200 ms, at most 40 times.
  std::atomic<bool> stop{false};
  // 40 rounds of 200 ms last 8 s, well past the 3 s read timeout. The server must therefore cut
  // these connections by time even though bytes keep arriving.
  std::thread trickle([&] {
    for (int round = 0; round < 40 && !stop; ++round) {
      for (auto& s : slow) s->Send("X");
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  // Gives the server time to accept all 200 connections before the second measurement.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  double attacked = client.MedianCallMicros(30);
  // The bound of ten times the quiet median ignores ordinary noise and fails only when calls queue
  // behind the attacking connections.
  EXPECT_LT(attacked, quiet * 10) << "quiet " << quiet << " µs, with 200 slow and idle connections " << attacked
                                  << " µs";

  // Past the read and idle timeouts (3 s) the server has let them all go.
  std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  int still_open = 0;
  // Each socket gets 10 ms. It counts as open unless its reads see recv return 0 or an error.
  for (auto& s : idle) still_open += s->ClosedByServer(std::chrono::milliseconds(10)) ? 0 : 1;
  for (auto& s : slow) still_open += s->ClosedByServer(std::chrono::milliseconds(10)) ? 0 : 1;
  // The trickle stops only after the checks, so the slow connections are still sending while their
  // closure is tested.
  stop = true;
  trickle.join();
  EXPECT_EQ(still_open, 0);
  EXPECT_GT(client.MedianCallMicros(3), 0.0);
}

// Streams a 64 MiB body of "[0,0,..." to a data module without a token;
// gives the server's answer.
std::string HugeBodyWithoutToken(int port) {
  // 64 << 20 is 67108864 bytes, the length announced in Content-Length.
  constexpr size_t kBody = size_t{64} << 20;
  RawSocket s(port);
  // No Authorization header, so the server can refuse before reading any of the body.
  s.Send("POST /rpc/QEV00100.rdmOrcaFesta HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
         "Content-Length: " + std::to_string(kBody) + "\r\n\r\n[");
  std::string chunk;
  // 32768 repetitions of "0," make a 65536-byte chunk; 1024 chunks reach the 64 MiB.
  for (int i = 0; i < 32 * 1024; ++i) chunk += "0,";
  // Stops at the first failed send, which happens once the server has answered and closed.
  for (size_t sent = 0; sent < kBody && s.Send(chunk); sent += chunk.size()) {
  }
  return s.Receive(std::chrono::seconds(5));
}

TEST_F(EdgeLimitsTest, HugeBodiesAreRefusedBeforeTheyAreRead) {
  long before = server_->ResidentKiB();
  ASSERT_GT(before, 0);
  std::vector<std::string> answers(4);
  std::vector<std::thread> senders;
  // Four bodies are streamed at once; buffering them would take 256 MiB, which the memory check
  // would catch.
  for (auto& answer : answers) senders.emplace_back([&answer] { answer = HugeBodyWithoutToken(Port()); });
  for (auto& t : senders) t.join();
  for (const auto& answer : answers) {
    EXPECT_NE(answer.find("\"code\":-32001"), std::string::npos) << answer.substr(0, 300);
  }
  // Allows 4 MiB of growth, a sixteenth of one body.
  EXPECT_LT(server_->ResidentKiB() - before, 4 * 1024) << "KiB grown while refusing four 64 MiB bodies";

  // With a live session the body is still capped by the module limit (1 MiB here).
  Client client(Port());
  RawSocket s(Port());
  // A valid token, a Content-Length of 2000000 above the 1048576 module limit, and no body. The
  // 413 must come from the headers alone.
  s.Send("POST /rpc/QEV00100.rdmOrcaFesta HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " +
         client.connection.Token() + "\r\nContent-Length: 2000000\r\n\r\n");
  // rfind at position 0 checks only that the reply starts with this status line.
  EXPECT_EQ(s.Receive(std::chrono::seconds(5)).rfind("HTTP/1.1 413 ", 0), 0u);
  EXPECT_TRUE(Healthy());
}

TEST_F(EdgeLimitsTest, HeaderFloodsAreRefused) {
  struct Case {
    const char* what;
    std::string header_line;
    int lines;
  };
  // The first case sends 100000 eight-byte lines, far past 32 headers. The second sends 1000 runs
  // of 1000 'a' with no line end, one header line of 1000000 bytes against the 8192-byte limit.
  const Case cases[] = {
      {"many small headers", "X-A: b\r\n", 100000},
      {"one endless header", std::string(1000, 'a'), 1000},
  };
  for (const Case& c : cases) {
    RawSocket s(Port());
    s.Send("GET / HTTP/1.1\r\nHost: x\r\n");
    // Stops once a send fails, because the server answered and closed early.
    for (int i = 0; i < c.lines && s.Send(c.header_line); ++i) {
    }
    EXPECT_EQ(s.Receive(std::chrono::seconds(5)).rfind("HTTP/1.1 431 ", 0), 0u) << c.what;
  }
  EXPECT_TRUE(Healthy());
}

TEST_F(EdgeLimitsTest, TheEleventhWrongPasswordOfAnOperatorWithinAMinuteIsRefusedUnchecked) {
  // Each attempt opens a fresh connection and yields "ok" or the server's error text, so refusals
  // can be compared as strings.
  auto login = [this](const char* code, const char* password) -> std::string {
    fw::NetConnection c;
    c.BeforeConnect = [](fw::NetConnection& n) {
      n.SetHost("127.0.0.1");
      n.SetPort(Port());
    };
    try {
      fw::OpenSession(c, code, password, "0001");
      return "ok";
    } catch (const fw::ServerError& e) {
      return e.what();
    }
  };
  // ASSERT ends the test if the throttle refuses before the tenth failure.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(login("000000000003", "chute"), "Operador ou senha inválidos.") << i;
  // Even the right password is not checked now.
  EXPECT_EQ(login("000000000003", "ricardo2025"),
            "Muitas tentativas de entrada sem sucesso. Aguarde um minuto e tente novamente.");
  // Ten failures from this address do not block another operator.
  EXPECT_EQ(login(kAdmin, kAdminPassword), "ok") << "another operator is not held back";

  int logged = 0;
  // Only checked attempts write this line. The refused eleventh writes none, so the count is 10,
  // not 11.
  for (const std::string& line : server_->LogLines()) {
    if (line.find("login failed: operator '000000000003' from 127.0.0.1") != std::string::npos) ++logged;
  }
  EXPECT_EQ(logged, 10);
}

}  // namespace
}  // namespace qev::server::testing
