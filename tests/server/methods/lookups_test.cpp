// The registered lookups: every one runs on the demo data of both engines,
// none returns a password, and SQL smuggled in as a name or a value reads
// nothing and writes nothing.
#include <gtest/gtest.h>

#include "core/json_codec.h"
#include "server/lookups/lookup_registry.h"
#include "server/methods/orca_festa_fixture.h"
#include "server/modules.h"
#include "server/rpc/method_context.h"

namespace qev::server::testing {
namespace {

using nlohmann::json;

// Wraps the lookup module's Open. Open expects a result and unpacks it. Refusal returns the raw
// reply, so a test can look at "result" or "error" itself.
class LookupsTest : public OrcaFestaTest {
 protected:
  // Turns name/value pairs into the wire form: an array of two-element arrays, [name, value].
  VariantArray Params(const std::vector<std::pair<std::string, Variant>>& params) {
    VariantArray out;
    for (const auto& [name, value] : params) out.push_back(VariantArray{name, value});
    return out;
  }
  DataPacket Open(const std::string& name, const std::vector<std::pair<std::string, Variant>>& params = {}) {
    return Result("Open", {name, Params(params)}, kModuleLookup).AsPacket();
  }
  json Refusal(const std::string& name, const std::vector<std::pair<std::string, Variant>>& params = {}) {
    return Call("Open", {name, Params(params)}, kModuleLookup);
  }
};

TEST_P(LookupsTest, EveryRegisteredLookupRunsAndNoneReturnsAPassword) {
  // Every registered name is opened with no parameters, so each must run with all its parameters
  // null. No returned column may be one that IsPasswordColumn flags.
  for (const std::string& name : ScreenLookups().Names()) {
    SCOPED_TRACE(name);
    json reply = Refusal(name);  // every parameter left null
    ASSERT_TRUE(reply.contains("result")) << reply.dump().substr(0, 300);
    DataPacket rows = VariantFromJson(reply["result"]["value"]).AsPacket();
    EXPECT_FALSE(rows.Fields().empty());
    for (const FieldDef& field : rows.Fields()) EXPECT_FALSE(IsPasswordColumn(field.name)) << field.name;
  }
  EXPECT_EQ(Open("TfrmOrcaFesta.qryVd_Filial", {{"P_CDFILIAL", "0002"}}).Value(0, "NMFILIAL").AsString(),
            "Campinas - Cambuí");
  // The authoriser lookup must return one row with exactly two fields, so no password hash leaks
  // through it.
  DataPacket authoriser = Open("TfrmConfereSenha.qryOperador", {{"P_CDOPERADOR", "000000000003"}, {"P_CDGRUPOPER", "03"}});
  ASSERT_EQ(authoriser.RowCount(), 1u);
  EXPECT_EQ(authoriser.Fields().size(), 2u) << "code and name only";
  DataPacket products = Open("SQL_Pesquisa_Produto", {{"P_CDNVPRODUTO", "5"}, {"P_CDFILIAL", "0001"},
                                                      {"P_IDSOATIVOS", "S"}, {"P_IDTIPOPRODOREV", "S"}});
  EXPECT_GT(products.RowCount(), 0u);
}

// Each trick is sent both as a lookup name and as a parameter value. As a name it must be refused
// as unregistered; this includes a registered name written in lower case. As a value, with "' OR
// '1'='1" appended, it must match no rows.
TEST_P(LookupsTest, SqlSentAsANameOrAValueReadsNothingAndWritesNothing) {
  const DataPacket operators = Query("SELECT * FROM OPERADOR ORDER BY CDOPERADOR");
  const char* const tricks[] = {
      "WITH a AS (SELECT 1 AS [']) UPDATE OPERADOR SET DSHASHSENHA = 'x' --'",
      "SELECT $$'$$ AS A FROM (WITH d AS (DELETE FROM OPERADOR RETURNING 1) SELECT 1) X",
      "SELECT E'\\'' AS A, pg_terminate_backend(pg_backend_pid())",
      "SELECT pg_read_file('/etc/passwd')",
      "SELECT lo_export(1, '/tmp/qev-lo')",
      "TfrmOrcaFesta.qryFilial; DELETE FROM OPERADOR",
      "tfrmorcafesta.qryfilial",
  };
  for (const char* trick : tricks) {
    SCOPED_TRACE(trick);
    json named = Refusal(trick);
    ASSERT_TRUE(named.contains("error")) << named.dump().substr(0, 300);
    EXPECT_NE(named["error"]["message"].get<std::string>().find("não registrada"), std::string::npos);
    EXPECT_EQ(Open("TfrmOrcaFesta.qryVd_Filial", {{"P_CDFILIAL", std::string(trick) + "' OR '1'='1"}}).RowCount(), 0u);
    EXPECT_EQ(Open("TfrmOrcaFesta.qryBairro", {{"P_CDPAIS", trick}, {"P_SGESTADO", "SP"}, {"P_CDMUNICIPIO", "0001"}})
                  .RowCount(),
              0u);
  }
  // A packet given as a parameter value is rejected with -32602, the JSON-RPC invalid-params code.
  json packet = Refusal("TfrmOrcaFesta.qryVd_Filial", {{"P_CDFILIAL", DataPacket()}});
  EXPECT_EQ(packet["error"]["code"], -32602) << "a value that is not a scalar";
  // OPERADOR must be unchanged after all the tricks, and a plain lookup must still answer.
  EXPECT_TRUE(Query("SELECT * FROM OPERADOR ORDER BY CDOPERADOR") == operators);
  EXPECT_EQ(Open("TfrmOrcaFesta.qryFilial").RowCount(), 2u) << "the server still answers";
}

// Registers a lookup method marked read_only whose body updates OPERADOR. The call must fail and
// leave no change. The next lookup must still work, and an ordinary SetConfirmar must still write.
TEST_P(LookupsTest, ALookupCallRunsInAReadOnlyTransaction) {
  // A method of the lookup endpoint that tries to write, as a smuggled statement would.
  MethodSpec write{kModuleLookup, "Escrever", {}, [](MethodContext& ctx, std::vector<Variant>&) {
                     ctx.db().Execute("UPDATE OPERADOR SET NMOPERADOR = 'x'");
                     return Variant();
                   }};
  // The test expects this flag alone to make the write inside the method fail.
  write.read_only = true;
  harness->registry.Register(std::move(write));
  json reply = Call("Escrever", {}, kModuleLookup);
  EXPECT_TRUE(reply.contains("error")) << reply.dump();
  EXPECT_EQ(Count("SELECT COUNT(*) AS QT FROM OPERADOR WHERE NMOPERADOR = 'x'"), 0);
  EXPECT_EQ(Open("TfrmOrcaFesta.qryFilial").RowCount(), 2u) << "the next lookup runs on a sound connection";
  // Nine change sets as SetConfirmar expects, with only slot 0 filled, carrying the quote's new
  // title.
  std::vector<Variant> title(9);
  title[0] = Modified(LoadQuote("0001", Code(1, 10)), 0, {{"DSTITUORCEVE", "Depois"}});
  Result("SetConfirmar", title);
  EXPECT_EQ(LoadQuote("0001", Code(1, 10)).Value(0, "DSTITUORCEVE").AsString(), "Depois") << "writing calls still write";
}

QEV_METHODS_ON_BOTH_ENGINES(LookupsTest);

}  // namespace
}  // namespace qev::server::testing
