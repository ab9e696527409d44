// The lookups behind the quote header's checks, on the demo company.
#include "core/json_codec.h"
#include "db/tax_numbers.h"
#include "server/methods/orca_festa_fixture.h"

namespace qev::server::testing {
namespace {

class HeaderMethodsTest : public OrcaFestaTest {
 protected:
  DataPacket Packet(const std::string& method, const std::vector<Variant>& args) {
    return Result(method, args).AsPacket();
  }
  std::vector<std::string> Column(const DataPacket& packet, const std::string& field) {
    std::vector<std::string> values;
    for (size_t i = 0; i < packet.RowCount(); ++i) values.push_back(packet.Value(i, field).AsString());
    return values;
  }
};

TEST_P(HeaderMethodsTest, CodeLookupsNormaliseTheCodeAndListEverythingForAnEmptyOne) {
  struct Case {
    const char* method;
    std::vector<Variant> args;
    const char* field;
    std::vector<std::string> expected;
  };
  // Short codes are zero-filled ("5" becomes "0005"). Empty or null codes list everything, and
  // unknown codes give no rows.
  const Case cases[] = {
      {"GetPesqVendedor", {"5"}, "CDVENDEDOR", {"0005"}},
      {"GetPesqVendedor", {"77"}, "CDVENDEDOR", {}},
      {"GetTipoRece", {"2"}, "NMTPRECEOREV", {"Cortesia da casa"}},
      {"GetTipoRece", {""}, "CDTPRECEOREV", {"01", "02", "03"}},
      {"GetTipoRece", {Variant()}, "CDTPRECEOREV", {"01", "02", "03"}},
      {"GetCurso", {"3"}, "NMCURSO", {"Engenharia Civil"}},
      {"GetCurso", {"0099"}, "CDCURSO", {}},
      {"GetCurso", {""}, "CDCURSO", {"0001", "0002", "0003", "0004", "0005", "0006"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Column(Packet(c.method, c.args), c.field), c.expected) << c.method << "(" << c.args[0].AsString() << ")";
  }
  // An empty seller code lists all nine sellers.
  EXPECT_EQ(Packet("GetPesqVendedor", {""}).RowCount(), 9u);
}

TEST_P(HeaderMethodsTest, SellerComesWithTheNamesOfSupervisorAndManager) {
  DataPacket seller = Packet("GetPesqVendedor", {"0005"});
  ASSERT_EQ(seller.RowCount(), 1u);
  EXPECT_EQ(seller.Value(0, "NMFANVEN").AsString(), "Juliana Ribeiro");
  EXPECT_EQ(seller.Value(0, "CDVENDEDORSUP").AsString(), "0003");
  EXPECT_EQ(seller.Value(0, "NMFANSUP").AsString(), "Ricardo Santos");
  EXPECT_EQ(seller.Value(0, "CDVENDEDORGER").AsString(), "0001");
  EXPECT_EQ(seller.Value(0, "NMFANGER").AsString(), "Marcos Oliveira");
  // NMFANVEN is declared 50 wide.
  EXPECT_EQ(seller.Fields()[seller.FieldIndex("NMFANVEN")].size, 50);

  DataPacket alone = Packet("GetPesqVendedor", {"0009"});
  ASSERT_EQ(alone.RowCount(), 1u);
  // A seller with no supervisor gives null names and codes, not empty strings.
  EXPECT_TRUE(alone.Value(0, "CDVENDEDORSUP").IsNull());
  EXPECT_TRUE(alone.Value(0, "NMFANGER").IsNull());
}

TEST_P(HeaderMethodsTest, ClientByTaxNumberGivesItsTypeBackAndTheListFormListsAll) {
  // The tax number derived from this base is the one stored for client 000001 in the demo data.
  const std::string cpf = db::CpfFromBase("529982247");
  // Call is used instead of Result so the third reference argument can be read back from refs.
  nlohmann::json reply = Call("GetClie", {"VD", cpf, ""});
  ASSERT_TRUE(reply.contains("result")) << reply.dump();
  DataPacket client = VariantFromJson(reply["result"]["value"]).AsPacket();
  ASSERT_EQ(client.RowCount(), 1u);
  EXPECT_EQ(client.Value(0, "CDCLIENTE").AsString(), "000001");
  EXPECT_EQ(client.Value(0, "NMFANTCLIE").AsString(), "Ana Paula Souza");
  EXPECT_EQ(reply["result"]["refs"][2], "F") << "the type travels back by reference";

  // Asking for type J with this number gives no row.
  EXPECT_EQ(Packet("GetClie", {"VD", cpf, "J"}).RowCount(), 0u) << "a person's number is no company";
  EXPECT_EQ(Packet("GetClie", {"VD", "00000000000", "F"}).RowCount(), 0u);

  // "PE" with empty criteria lists all twelve clients with their mobile field, while an unknown
  // form "XX" is refused.
  DataPacket all = Packet("GetClie", {"PE", "", ""});
  EXPECT_EQ(all.RowCount(), 12u);
  EXPECT_GE(all.FieldIndex("NRCELULARCLI"), 0);
  EXPECT_NE(Error("GetClie", {"XX", "", ""}), "");
}

TEST_P(HeaderMethodsTest, ClientObservationsCarryTheOperatorName) {
  DataPacket notes = Packet("GetObsCliente", {"000001"});
  ASSERT_EQ(notes.RowCount(), 1u);
  EXPECT_EQ(notes.Value(0, "NMOPERADOR").AsString(), "Administrador do Sistema");
  EXPECT_NE(notes.Value(0, "DSOBSERVCLIE").AsString().find("frutos do mar"), std::string::npos);
  // A client without notes gives no rows.
  EXPECT_EQ(Packet("GetObsCliente", {"000002"}).RowCount(), 0u);
}

TEST_P(HeaderMethodsTest, RepeatedQuotesMatchTheClientAtTheSameMinute) {
  // The first stored quote with a known client, so the lookup below has something to find.
  DataPacket stored = Query(
      "SELECT CDFILIAL, NRORCAEVENTO, CDCLIENTE, DTEVENTO FROM ORCAEVENTO WHERE NRSEQORCAEVE = '00' AND "
      "CDCLIENTE <> '*' ORDER BY CDFILIAL, NRORCAEVENTO");
  ASSERT_GT(stored.RowCount(), 0u);
  const std::string client = stored.Value(0, "CDCLIENTE").AsString();
  const DateTime event = stored.Value(0, "DTEVENTO").AsDateTime();

  // The event time is cut to the minute; the same minute matches, and a day later or an unknown
  // client does not.
  DataPacket same = Packet("GetOrcaRepete", {client, "", event.WithTime(event.Hour(), event.Minute())});
  ASSERT_GE(same.RowCount(), 1u);
  EXPECT_EQ(same.Value(0, "NRORCAEVENTO").AsString(), stored.Value(0, "NRORCAEVENTO").AsString());
  EXPECT_EQ(Packet("GetOrcaRepete", {client, "", event.WithTime(event.Hour(), event.Minute()).AddDays(1)}).RowCount(),
            0u);
  EXPECT_EQ(Packet("GetOrcaRepete", {"000099", "", event}).RowCount(), 0u);

  // A new client is known by name: case and blanks do not matter, "*" is no client.
  DataPacket newClient = Query(
      "SELECT NRORCAEVENTO, NMCLIEORCEVE, DTEVENTO FROM ORCAEVENTO WHERE CDCLIENTE = '*' ORDER BY NRORCAEVENTO");
  ASSERT_GT(newClient.RowCount(), 0u);
  std::string name = newClient.Value(0, "NMCLIEORCEVE").AsString();
  // The name is uppercased and padded with blanks below, so the match must ignore case and
  // surrounding spaces.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const DateTime at = newClient.Value(0, "DTEVENTO").AsDateTime();
  DataPacket byName = Packet("GetOrcaRepete", {"*", " " + name + " ", at.WithTime(at.Hour(), at.Minute())});
  ASSERT_GE(byName.RowCount(), 1u);
  EXPECT_EQ(byName.Value(0, "NRORCAEVENTO").AsString(), newClient.Value(0, "NRORCAEVENTO").AsString());
  // A "*" client with an empty name matches nothing.
  EXPECT_EQ(Packet("GetOrcaRepete", {"*", "", at}).RowCount(), 0u);
}

TEST_P(HeaderMethodsTest, MidnightEventStoredOneSecondPastMidnightIsFoundAtMidnight) {
  DataPacket stored = Query("SELECT CDFILIAL, NRORCAEVENTO, CDCLIENTE, DTEVENTO FROM ORCAEVENTO "
                            "WHERE NRSEQORCAEVE = '00' AND CDCLIENTE <> '*' ORDER BY NRORCAEVENTO");
  const DateTime day = stored.Value(0, "DTEVENTO").AsDateTime().DatePart();
  // Moves the event to one second past midnight of its own day.
  Execute("UPDATE ORCAEVENTO SET DTEVENTO = :P_DT WHERE CDFILIAL = :P_F AND NRORCAEVENTO = :P_N",
          {{"P_DT", day.WithTime(0, 0, 1)}, {"P_F", stored.Value(0, "CDFILIAL")}, {"P_N", stored.Value(0, "NRORCAEVENTO")}});
  // The lookup at midnight must still find it.
  EXPECT_GE(Packet("GetOrcaRepete", {stored.Value(0, "CDCLIENTE"), "", day}).RowCount(), 1u);
}

TEST_P(HeaderMethodsTest, EventTypeWithTheTypeTheStoredQuoteHad) {
  DataPacket quote = Query("SELECT NRORCAEVENTO, CDTIPOEVENTO FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND "
                           "NRSEQORCAEVE = '00' ORDER BY NRORCAEVENTO");
  const std::string number = quote.Value(0, "NRORCAEVENTO").AsString();
  // Result holds two packets: [0] is the requested type "4" and [1] is the type stored on that
  // quote.
  Variant result = Result("GetVd_TipoEvento", {"4", number});
  const DataPacket& type = result[0].AsPacket();
  ASSERT_EQ(type.RowCount(), 1u);
  EXPECT_EQ(type.Value(0, "NMTIPOEVENTO").AsString(), "Corporativo");
  EXPECT_EQ(type.Value(0, "IDUTILCUSTOFIXOEVEN").AsString(), "S");
  ASSERT_EQ(result[1].AsPacket().RowCount(), 1u);
  EXPECT_EQ(result[1].AsPacket().Value(0, "CDTIPOEVENTO").AsString(), quote.Value(0, "CDTIPOEVENTO").AsString());

  Variant fresh = Result("GetVd_TipoEvento", {"001", ""});
  // Type "001" zero-fills and does not use fixed cost.
  EXPECT_EQ(fresh[0].AsPacket().Value(0, "IDUTILCUSTOFIXOEVEN").AsString(), "N");
  EXPECT_EQ(fresh[1].AsPacket().RowCount(), 0u) << "a new quote has no stored type";
  // An unknown type gives an empty first packet.
  EXPECT_EQ(Result("GetVd_TipoEvento", {"999", ""})[0].AsPacket().RowCount(), 0u);
}

TEST_P(HeaderMethodsTest, DaysToTheStoredEventAsText) {
  DataPacket quote = Query("SELECT NRORCAEVENTO FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRSEQORCAEVE = '00' "
                           "ORDER BY NRORCAEVENTO");
  const std::string number = quote.Value(0, "NRORCAEVENTO").AsString();
  // The event is set six days ahead at 20:00. The count is still "6", and it comes back as text.
  Execute("UPDATE ORCAEVENTO SET DTEVENTO = :P_DT WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N AND "
          "NRSEQORCAEVE = '00'",
          {{"P_DT", DateTime::Today().AddDays(6).WithTime(20, 0)}, {"P_N", number}});
  EXPECT_EQ(Result("GetVdNrDias", {"1", number, "00"}).AsString(), "6");
  // A quote that does not exist gives "-1".
  EXPECT_EQ(Result("GetVdNrDias", {"0001", "9999999999", "00"}).AsString(), "-1");
}

TEST_P(HeaderMethodsTest, RestrictionsAndPreferencesOfAClientForAProduct) {
  // Products are found by their tree code, so the test does not depend on product numbering.
  const std::string restricted =
      Query("SELECT CDPRODUTO FROM PRODUTO WHERE CDARVPROD = '1010201001'").Value(0, "CDPRODUTO").AsString();
  Variant result = Result("GetRestri_Prefe", {"000001", restricted});
  ASSERT_EQ(result[0].AsPacket().RowCount(), 1u);
  EXPECT_FALSE(result[0].AsPacket().Value(0, "NMPRODUTO").AsString().empty());
  // The second packet holds preferences and is empty for a restricted product.
  EXPECT_EQ(result[1].AsPacket().RowCount(), 0u);
  EXPECT_EQ(Result("GetRestri_Prefe", {"000002", restricted})[0].AsPacket().RowCount(), 0u);

  const std::string preferred =
      Query("SELECT CDPRODUTO FROM PRODUTO WHERE CDARVPROD = '2020201001'").Value(0, "CDPRODUTO").AsString();
  Variant preference = Result("GetRestri_Prefe", {"000005", preferred});
  EXPECT_EQ(preference[0].AsPacket().RowCount(), 0u) << "a preference is no restriction";
  EXPECT_EQ(preference[1].AsPacket().RowCount(), 1u);
}

TEST_P(HeaderMethodsTest, InterlocutorsAreTheClientsOwn) {
  // Client 000005 has two interlocutors, listed in this order.
  EXPECT_EQ(Column(Packet("GetInterlocutor", {"000005", ""}), "NMINTECLIE"),
            (std::vector<std::string>{"Sandra Vieira", "Paulo Henrique Dias"}));
  // The interlocutor code "2" matches; the method zero-fills it.
  DataPacket one = Packet("GetInterlocutor", {"000005", "2"});
  ASSERT_EQ(one.RowCount(), 1u);
  EXPECT_EQ(one.Value(0, "DSTPINTECLIE").AsString(), "Compras");
  EXPECT_EQ(Packet("GetInterlocutor", {"000001", "01"}).RowCount(), 0u) << "a person has no interlocutors";
  // An empty client gives no rows, not every interlocutor.
  EXPECT_EQ(Packet("GetInterlocutor", {"", ""}).RowCount(), 0u);
}

// Instantiates every test of this fixture once per database engine.
QEV_METHODS_ON_BOTH_ENGINES(HeaderMethodsTest);

}  // namespace
}  // namespace qev::server::testing
