/*
 * Drives NetConnection against ScriptedTransport, which records what each Post was sent and
 * answers through a replaceable function. This lets the JSON-RPC request shape, connection order
 * and reply checks be tested without a server. The fixture sets the module name, token and
 * transport, and gives BeforeConnect the host and port. A Call connects when needed and runs
 * BeforeConnect before opening. The tests also check that a rejected reply leaves the caller's
 * arguments untouched and that calls are recorded in a CallLog that connections can share.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/net/net_connection.h"
#include "framework/net/server_error.h"

namespace qev::fw {
namespace {

using nlohmann::json;

// Answers every request with a scripted text and remembers what it saw.
class ScriptedTransport : public Transport {
 public:
  void Open(const std::string& host, int port) override { opened.push_back(host + ":" + std::to_string(port)); }
  void Close() override { ++closed; }
  // The posted body is parsed and its id handed to answer, so replies can echo it. answer must be
  // set before any call is made.
  std::string Post(const std::string& module, const std::string& body, const std::string& token) override {
    last_module = module;
    last_body = json::parse(body);
    last_token = token;
    return answer(last_body["id"]);
  }

  std::function<std::string(const json& id)> answer;
  std::vector<std::string> opened;
  int closed = 0;
  std::string last_module;
  json last_body;
  std::string last_token;
};

class NetConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conn.SetServerName("QEV00100.rdmOrcaFesta");
    conn.SetToken("tok");
    conn.SetTransport(transport);
    conn.BeforeConnect = [](NetConnection& c) {
      c.SetHost("servidor");
      c.SetPort(8400);
    };
  }

  // Wraps the given result or error members in a well-formed reply that copies each request's id,
  // so one AnswerWith serves any number of calls.
  void AnswerWith(json result_or_error) {
    transport->answer = [result_or_error](const json& id) {
      json reply = {{"jsonrpc", "2.0"}, {"id", id}};
      for (auto& [k, v] : result_or_error.items()) reply[k] = v;
      return reply.dump();
    };
  }

  std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
  NetConnection conn;
};

TEST_F(NetConnectionTest, ConnectingRunsBeforeConnectFirstAndACallConnectsWhenNeeded) {
  // refs holds one entry for the one argument passed. The refs-missing case below shows that its
  // length must match the argument count.
  AnswerWith({{"result", {{"value", "ok"}, {"refs", json::array({"a"})}}}});
  EXPECT_EQ(conn.Call("GetSalao", {"a"}).AsString(), "ok");
  EXPECT_EQ(transport->opened, (std::vector<std::string>{"servidor:8400"}));
  EXPECT_EQ(transport->last_module, "QEV00100.rdmOrcaFesta");
  EXPECT_EQ(transport->last_token, "tok");
  EXPECT_EQ(transport->last_body["method"], "GetSalao");
  EXPECT_EQ(transport->last_body["params"], json::array({"a"}));

  // Dropping the connection closes the transport once. Reconnecting opens it again, which leaves
  // two entries in opened.
  conn.SetConnected(false);
  EXPECT_EQ(transport->closed, 1);
  conn.SetConnected(true);
  EXPECT_EQ(transport->opened.size(), 2u);
}

TEST_F(NetConnectionTest, UnreadableAnswersLeaveTheArgumentsAsTheyWere) {
  struct Case {
    const char* name;
    std::function<std::string(const json&)> answer;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"not json", [](const json&) { return std::string("<html>"); }, "Resposta inválida"},
      {"other id", [](const json&) { return R"({"jsonrpc":"2.0","id":999,"result":{"value":1,"refs":["x",2]}})"; },
       "identificador"},
      {"refs missing one", [](const json& id) {
         return json{{"jsonrpc", "2.0"}, {"id", id}, {"result", {{"value", 1}, {"refs", json::array({"x"})}}}}.dump();
       }, "argumentos"},
      {"broken ref", [](const json& id) {
         return json{{"jsonrpc", "2.0"}, {"id", id},
                     {"result", {{"value", 1}, {"refs", json::array({"x", {{"$date", "2026-02-30"}}})}}}}.dump();
       }, "Malformed value"},
  };
  // Each case must throw a TransportError whose text contains its fragment. args must still hold
  // "antes" and 1 afterwards, so no part of a rejected reply reaches the caller's values.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    transport->answer = c.answer;
    std::vector<Variant> args{"antes", 1};
    try {
      conn.Call("SetConfirmar", args);
      ADD_FAILURE() << "accepted";
    } catch (const TransportError& e) {
      EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
    }
    EXPECT_EQ(args[0].AsString(), "antes");
    EXPECT_EQ(args[1].AsInteger(), 1);
  }
}

TEST_F(NetConnectionTest, AServerErrorCarriesItsTextAndCodeAndIsRecorded) {
  // The error object becomes a ServerError that carries the server's message word for word. The
  // failed call is still logged, with that text as its error.
  AnswerWith({{"error", {{"code", -32000}, {"message", "Orçamento não cadastrado."}}}});
  try {
    conn.Call("GetOrcamento", {"0001"});
    FAIL();
  } catch (const ServerError& e) {
    EXPECT_STREQ(e.what(), "Orçamento não cadastrado.");
    EXPECT_EQ(e.code(), ServerError::kBusiness);
    EXPECT_FALSE(e.IsSessionLost());
  }
  ASSERT_NE(conn.Calls().Last("GetOrcamento"), nullptr);
  EXPECT_EQ(conn.Calls().Last("GetOrcamento")->error, "Orçamento não cadastrado.");

  // Connections of one screen can share a log.
  auto shared = std::make_shared<CallLog>();
  // other has no BeforeConnect and shares the scripted transport. Once both connections point at
  // the shared log, their records appear in call order, each with its own module.
  NetConnection other;
  other.SetServerName("QEV06400.rdmProcOrca");
  other.SetTransport(transport);
  other.SetCallLog(shared);
  conn.SetCallLog(shared);
  AnswerWith({{"result", {{"value", nullptr}, {"refs", json::array()}}}});
  conn.Call("GetSalao");
  other.Call("GetOperControle");
  EXPECT_EQ(shared->Methods(), (std::vector<std::string>{"GetSalao", "GetOperControle"}));
  EXPECT_EQ(shared->Records()[1].module, "QEV06400.rdmProcOrca");
}

}  // namespace
}  // namespace qev::fw
