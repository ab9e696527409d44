/*
 * Tests the RPC dispatcher through ServerHarness: by-reference write-back, rollback of a failing
 * call's database writes, and the JSON-RPC 2.0 error replies to malformed, unauthenticated or
 * mistyped requests. SetUp creates NOTA and registers Echo, Swap, Grow and Write under one module.
 * Write inserts a note before it may throw, so Notes() shows whether a failed call's writes were
 * undone. Call is used for ordinary requests, and Post sends a raw body with a chosen token for
 * the error cases.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/json_codec.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"
#include "server_fixture.h"

namespace qev::server {
namespace {

using nlohmann::json;
using testing::ServerHarness;

constexpr const char* kModule = "TEST.rdmTeste";
constexpr const char* kSqlCreateNote = "CREATE TABLE NOTA (TXNOTA VARCHAR(50))";
constexpr const char* kSqlInsertNote = "INSERT INTO NOTA (TXNOTA) VALUES (:P_TXNOTA)";
constexpr const char* kSqlCountNotes = "SELECT COUNT(*) AS QT FROM NOTA";

class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Db()->Execute(kSqlCreateNote);
    harness.RegisterSessionOperator();
    auto& r = harness.registry;
    r.DeclareModule(kModule);
    r.Register({kModule, "Echo", {ArgString("TEXTO")}, [](MethodContext&, std::vector<Variant>& a) { return a[0]; }});
    r.Register({kModule, "Swap", {ArgString("A"), ArgString("B")}, [](MethodContext&, std::vector<Variant>& a) {
                  std::swap(a[0], a[1]);
                  // The returned value travels separately from the written-back arguments.
                  return Variant(VariantArray{1, "x"});
                }});
    r.Register({kModule, "Grow", {ArgPacket("PACOTE")}, [](MethodContext&, std::vector<Variant>& a) {
                  // The packet is copied, grown by one row and stored back into the slot; only the
                  // stored copy returns in refs[0].
                  DataPacket p = a[0].AsPacket();
                  p.AddRow({Variant("novo")});
                  a[0] = p;
                  return Variant(static_cast<int64_t>(p.RowCount()));
                }});
    r.Register({kModule, "Write", {ArgString("TEXTO"), ArgString("FALHA")}, [](MethodContext& c, std::vector<Variant>& a) {
                  c.db().Execute(kSqlInsertNote, {{"P_TXNOTA", a[0]}});
                  // The insert runs before either throw, so both failures leave a written row that
                  // the dispatcher must roll back.
                  if (a[1].AsString() == "negocio") throw BusinessError("Nota recusada pelo servidor.");
                  if (a[1].AsString() == "interna") throw std::runtime_error("disk on fire");
                  return Variant();
                }});
  }

  int64_t Notes() { return harness.Db()->Query(kSqlCountNotes).Value(0, "QT").AsInteger(); }

  ServerHarness harness;
};

TEST_F(DispatcherTest, ByReferenceArgumentsComeBackWithTheResult) {
  json reply = harness.Call(kModule, "Swap", {"um", "dois"});
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  // Requests sent through harness.Call carry id 7.
  EXPECT_EQ(reply["id"], 7);
  EXPECT_EQ(reply["result"]["value"], json::array({1, "x"}));
  // refs lists every argument after the method ran, in order, so the swap shows up here.
  EXPECT_EQ(reply["result"]["refs"], json::array({"dois", "um"}));

  DataPacket packet({{"NMITEM", FieldType::String, 20, 0}});
  packet.AddRow({Variant("velho")});
  reply = harness.Call(kModule, "Grow", json::array({ToJson(packet)}));
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  // One row sent plus one row added gives 2.
  EXPECT_EQ(reply["result"]["value"], 2);
  DataPacket back = VariantFromJson(reply["result"]["refs"][0]).AsPacket();
  ASSERT_EQ(back.RowCount(), 2u);
  EXPECT_EQ(back.Value(1, "NMITEM").AsString(), "novo");
}

TEST_F(DispatcherTest, WritesOfACallThatFailsAreRolledBack) {
  json ok = harness.Call(kModule, "Write", {"primeira", ""});
  ASSERT_TRUE(ok.contains("result")) << ok.dump();
  EXPECT_EQ(Notes(), 1);

  json refused = harness.Call(kModule, "Write", {"segunda", "negocio"});
  EXPECT_EQ(refused["error"]["code"], kBusinessError);
  EXPECT_EQ(refused["error"]["message"], "Nota recusada pelo servidor.");

  json broken = harness.Call(kModule, "Write", {"terceira", "interna"});
  EXPECT_EQ(broken["error"]["code"], kInternalError);
  // The internal error names the failing method but hides the exception text.
  EXPECT_NE(broken["error"]["message"].get<std::string>().find("Write"), std::string::npos);
  EXPECT_EQ(broken["error"]["message"].get<std::string>().find("disk"), std::string::npos) << "no internals leak";

  // Only the note from the successful call remains.
  EXPECT_EQ(Notes(), 1);
}

struct BadRequest {
  const char* name;
  const char* module;
  std::string body;
  // Chooses which token Post sends: the harness token, an empty one, or a well-formed but unknown
  // one.
  enum { kGoodToken, kNoToken, kWrongToken } token;
  int code;
  // The reply message only has to contain this text.
  const char* text;  // part of the message
};

TEST_F(DispatcherTest, BadRequestsGetAClearErrorAndTheServerKeepsServing) {
  // "blob" is not a field type, so decoding the packet argument fails.
  const json packet_with_bad_type = {{"$packet", {{"fields", {{{"name", "A"}, {"type", "blob"}}}}, {"rows", json::array()}}}};
  const std::vector<BadRequest> cases = {
      {"malformed json", kModule, R"({"jsonrpc":"2.0","id":1,"method":"Echo","params":["a")", BadRequest::kGoodToken,
       kParseError, "JSON válido"},
      {"not an object", kModule, R"("Echo")", BadRequest::kGoodToken, kInvalidRequest, "JSON-RPC 2.0"},
      {"batch", kModule, R"([{"jsonrpc":"2.0","id":1,"method":"Echo","params":["a"]}])", BadRequest::kGoodToken,
       kInvalidRequest, "lote"},
      {"wrong version", kModule, R"({"jsonrpc":"1.0","id":1,"method":"Echo","params":["a"]})", BadRequest::kGoodToken,
       kInvalidRequest, "JSON-RPC 2.0"},
      {"no id", kModule, R"({"jsonrpc":"2.0","method":"Echo","params":["a"]})", BadRequest::kGoodToken,
       kInvalidRequest, "\"id\""},
      {"unknown module", "QEV99999.rdmNada", R"({"jsonrpc":"2.0","id":1,"method":"Echo","params":["a"]})",
       BadRequest::kGoodToken, kMethodNotFound, "QEV99999.rdmNada"},
      {"unknown method", kModule, R"({"jsonrpc":"2.0","id":1,"method":"echo","params":["a"]})", BadRequest::kGoodToken,
       kMethodNotFound, "TEST.rdmTeste.echo"},
      {"too few arguments", kModule, R"({"jsonrpc":"2.0","id":1,"method":"Swap","params":["a"]})",
       BadRequest::kGoodToken, kInvalidParams, "espera 2 argumento(s); recebeu 1"},
      {"too many arguments", kModule, R"({"jsonrpc":"2.0","id":1,"method":"Echo","params":["a","b"]})",
       BadRequest::kGoodToken, kInvalidParams, "espera 1 argumento(s); recebeu 2"},
      {"named params", kModule, R"({"jsonrpc":"2.0","id":1,"method":"Echo","params":{"TEXTO":"a"}})",
       BadRequest::kGoodToken, kInvalidParams, "posicional"},
      {"wrong kind", kModule, R"({"jsonrpc":"2.0","id":1,"method":"Grow","params":["a"]})", BadRequest::kGoodToken,
       kInvalidParams, "Argumento 1 (PACOTE) do método Grow deve ser pacote de dados ou nulo; recebeu texto"},
      {"broken packet", kModule,
       json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "Grow"}, {"params", json::array({packet_with_bad_type})}}.dump(),
       BadRequest::kGoodToken, kInvalidParams, "Argumento 1 do método Grow inválido"},
      {"too deep", kModule,
       R"({"jsonrpc":"2.0","id":1,"method":"Echo","params":[)" + std::string(200, '[') + std::string(200, ']') + "]}",
       BadRequest::kGoodToken, kInvalidRequest, "aninhamento"},
      {"missing token", kModule, R"({"jsonrpc":"2.0","id":1,"method":"Echo","params":["a"]})", BadRequest::kNoToken,
       kNotAuthenticated, "Sessão inválida ou expirada"},
      {"unknown token", kModule, R"({"jsonrpc":"2.0","id":1,"method":"Echo","params":["a"]})",
       BadRequest::kWrongToken, kNotAuthenticated, "Sessão inválida ou expirada"},
      {"write without token", kModule, R"({"jsonrpc":"2.0","id":1,"method":"Write","params":["a",""]})",
       BadRequest::kNoToken, kNotAuthenticated, "Sessão"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // 64 'a' characters have the shape of a token but belong to no session.
    std::string token = c.token == BadRequest::kGoodToken ? harness.token
                        : c.token == BadRequest::kWrongToken ? std::string(64, 'a')
                                                             : std::string();
    json reply = harness.Post(c.module, c.body, token);
    ASSERT_TRUE(reply.contains("error")) << reply.dump();
    // An error reply must never also carry a result.
    EXPECT_FALSE(reply.contains("result"));
    EXPECT_EQ(reply["jsonrpc"], "2.0");
    EXPECT_EQ(reply["error"]["code"], c.code);
    std::string message = reply["error"]["message"];
    EXPECT_NE(message.find(c.text), std::string::npos) << message;

    // After each bad request, an ordinary call still has to succeed.
    json still = harness.Call(kModule, "Echo", {"ainda aqui"});
    EXPECT_EQ(still["result"]["value"], "ainda aqui");
  }
  // The "write without token" case must be refused before Write inserts anything.
  EXPECT_EQ(Notes(), 0);
}

TEST_F(DispatcherTest, AnErrorCarriesTheRequestIdWhenItCanBeRead) {
  // The method Nada is unknown, but the id could be read, so the error echoes "abc".
  json reply = harness.Post(kModule, R"({"jsonrpc":"2.0","id":"abc","method":"Nada","params":[]})", harness.token);
  EXPECT_EQ(reply["id"], "abc");
  // An unparseable body has no readable id, so the reply's id is null.
  reply = harness.Post(kModule, "{", harness.token);
  EXPECT_TRUE(reply["id"].is_null());
}

}  // namespace
}  // namespace qev::server
