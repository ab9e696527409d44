// Requests made to hurt the server: each is refused as invalid, the log keeps
// one line per call, and the next call is served.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <sstream>

#include "server/methods/register_methods.h"
#include "server/rpc/method_context.h"
#include "server/rpc/rpc_error.h"
#include "server_fixture.h"

namespace qev::server {
namespace {

using nlohmann::json;
using testing::ServerHarness;

constexpr const char* kOrcaFesta = "QEV00100.rdmOrcaFesta";
constexpr const char* kTestModule = "TEST.rdmTeste";

// The spdlog lines written while it lives.
class CapturedLog {
 public:
  // Swaps in a default logger that writes only the message text (%v) at info level into text_, and
  // keeps the previous logger for the destructor to restore. A fresh one per case means each case
  // counts only its own lines.
  CapturedLog() : previous_(spdlog::default_logger()) {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(text_);
    auto logger = std::make_shared<spdlog::logger>("captured", sink);
    logger->set_pattern("%v");
    logger->set_level(spdlog::level::info);
    spdlog::set_default_logger(logger);
  }
  ~CapturedLog() { spdlog::set_default_logger(previous_); }
  std::string Text() const { return text_.str(); }

 private:
  std::shared_ptr<spdlog::logger> previous_;
  std::ostringstream text_;
};

// The id is fixed at 3; replies are matched by content, not id.
json Request(const std::string& method, const json& params) {
  return {{"jsonrpc", "2.0"}, {"id", 3}, {"method", method}, {"params", params}};
}

// GetOrcamento's 28 arguments, all criteria lifted, with one replaced.
json QuoteListWith(size_t index, const json& value) {
  json params = json::array();
  for (int i = 0; i < 28; ++i) params.push_back("");
  params[0] = "0001";
  params[index] = value;
  return params;
}

// One field description with no inserted rows goes in a $changes object as the first argument. The
// other eight arguments are null.
json ChangesWithField(const json& field) {
  json changes = {{"$changes", {{"fields", json::array({field})}, {"inserted", json::array()}}}};
  json params = json::array({changes});
  for (int i = 1; i < 9; ++i) params.push_back(nullptr);
  return params;
}

TEST(HostileRequestTest, HostileBodiesAreRefusedAsInvalidAndTheServerServesOn) {
  ServerHarness harness;
  RegisterAllMethods(harness.registry);
  harness.registry.DeclareModule(kTestModule);
  harness.RegisterSessionOperator();
  // Echo returns its argument and proves the server still serves. Refuse throws a BusinessError
  // that quotes its whole argument.
  harness.registry.Register(
      {kTestModule, "Echo", {ArgString("TEXTO")}, [](MethodContext&, std::vector<Variant>& a) { return a[0]; }});
  harness.registry.Register({kTestModule, "Refuse", {ArgString("TEXTO")},
                             [](MethodContext&, std::vector<Variant>& a) -> Variant {
                               throw BusinessError("Valor recusado: " + a[0].AsString() + ".");
                             }});
  // The literal is split so that "01" is not read as part of an octal escape. The length 5 is
  // explicit because a const char* constructor would stop at the NUL.
  const std::string nul("00\0" "01", 5);
  // 10 << 20 is 10485760 'M' characters.
  const std::string long_name(10 << 20, 'M');

  struct Case {
    const char* what;
    std::string module;
    std::string body;
    int code;
    const char* text;
  };
  // Each case gives the module posted to, the raw body, the expected JSON-RPC code and a fragment
  // of the message. The line-break method name carries text shaped like a log line; the one-line
  // log check below catches it if it is written out verbatim.
  const std::vector<Case> cases = {
      {"NUL in the login's operator", "session", Request("Login", {nul, "x", "0001"}).dump(), kInvalidParams,
       "caractere nulo"},
      {"NUL in GetSalao's first argument", kOrcaFesta, Request("GetSalao", {nul, "1", "00"}).dump(), kInvalidParams,
       "caractere nulo"},
      {"NUL in GetOrcamento's branch", kOrcaFesta, Request("GetOrcamento", QuoteListWith(0, nul)).dump(),
       kInvalidParams, "caractere nulo"},
      {"1e300 as a date", kOrcaFesta, Request("GetOrcamento", QuoteListWith(1, 1e300)).dump(), kInvalidParams,
       "não é uma data"},
      {"-1e300 as a date", kOrcaFesta, Request("GetOrcamento", QuoteListWith(2, -1e300)).dump(), kInvalidParams,
       "não é uma data"},
      {"a fractional field size", kOrcaFesta,
       Request("SetConfirmar", ChangesWithField({{"name", "A"}, {"type", "string"}, {"size", 1.5}})).dump(),
       kInvalidParams, "size that is not a whole number"},
      {"a huge field size", kOrcaFesta,
       Request("SetConfirmar", ChangesWithField({{"name", "A"}, {"type", "string"}, {"size", 1e300}})).dump(),
       kInvalidParams, "size that is not a whole number"},
      {"negative flags", kOrcaFesta,
       Request("SetConfirmar", ChangesWithField({{"name", "A"}, {"type", "string"}, {"flags", -1}})).dump(),
       kInvalidParams, "flags out of range"},
      {"flags as text", kOrcaFesta,
       Request("SetConfirmar", ChangesWithField({{"name", "A"}, {"type", "string"}, {"flags", "2"}})).dump(),
       kInvalidParams, "flags that is not a whole number"},
      {"a 10 MB method name", kOrcaFesta, Request(long_name, json::array()).dump(), kMethodNotFound, "MMMM…"},
      {"a method name with a line break", kOrcaFesta,
       Request("GetSalao\n2026-01-01 00:00:00.000 info session.Login 1.0 ms ok", json::array()).dump(),
       kMethodNotFound, "Método desconhecido"},
      {"a number beyond any double", kOrcaFesta,
       R"({"jsonrpc":"2.0","id":1,"method":"GetOrcamento","params":["0001",1e99999]})", kParseError,
       "number overflow"},
      {"a 1 MB text a refusal quotes", kTestModule, Request("Refuse", {std::string(1 << 20, '9')}).dump(),
       kBusinessError, "Valor recusado: 9999"},
      {"a body that is not JSON", kOrcaFesta, std::string("\0\1\2", 3), kParseError, "JSON válido"},
      {"invalid UTF-8 in a text", kOrcaFesta, "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"GetSalao\",\"params\":[\"\xff\"]}",
       kParseError, "JSON válido"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CapturedLog log;
    // Every case is posted with a valid token, so refusals come from validating the body, not from
    // the session.
    json reply = harness.Post(c.module, c.body, harness.token);
    ASSERT_TRUE(reply.contains("error")) << reply.dump().substr(0, 300);
    EXPECT_EQ(reply["error"]["code"], c.code);
    std::string message = reply["error"]["message"];
    EXPECT_NE(message.find(c.text), std::string::npos) << message.substr(0, 300);
    // Inputs reach 10 MB, yet the message must stay under 700 bytes.
    EXPECT_LT(message.size(), 700u) << "an error quotes only a short prefix";
    std::string logged = log.Text();
    // Exactly one newline means each call logs one line, including the method name with an
    // embedded line break.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << "one log line per call: " << logged.substr(0, 300);
    EXPECT_LT(logged.size(), 1200u);

    // Runs after every case on the same harness, showing a refused request leaves the server able
    // to answer.
    json still = harness.Call(kTestModule, "Echo", {"ainda aqui"});
    EXPECT_EQ(still["result"]["value"], "ainda aqui") << still.dump().substr(0, 300);
  }
}

}  // namespace
}  // namespace qev::server
