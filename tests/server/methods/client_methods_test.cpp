// The client's and halls' addresses, tastings, the delivery address removal
// and the write-backs of the confirmation.
#include "server/methods/orca_festa_fixture.h"

namespace qev::server::testing {
namespace {

class ClientMethodsTest : public OrcaFestaTest {
 protected:
  // A company client (it has a main and a billing address).
  std::string CompanyClient() {
    // MIN picks the lowest company client code, so every call returns the same client.
    return Query("SELECT MIN(CDCLIENTE) AS C FROM CLIENTE WHERE IDTPIJURCLIE = 'J'").Value(0, "C").AsString();
  }
};

TEST_P(ClientMethodsTest, ClientAddressesComeInOrderWithTheNamesOfTheirPlaces) {
  const std::string client = CompanyClient();
  DataPacket list = Result("GetEndeClie", {client}).AsPacket();
  // Main address ("P") comes before billing ("C").
  ASSERT_EQ(list.RowCount(), 2u);
  EXPECT_EQ(list.Value(0, "IDTPENDECLIE").AsString(), "P");
  EXPECT_EQ(list.Value(1, "IDTPENDECLIE").AsString(), "C");
  EXPECT_EQ(list.Value(0, "NMPAIS").AsString(), "Brasil");
  EXPECT_FALSE(list.Value(0, "NMMUNICIPIO").AsString().empty());
  EXPECT_FALSE(list.Value(0, "NMBAIRRO").AsString().empty());
  EXPECT_EQ(list.Fields()[list.FieldIndex("DSPTOREFECLI")].size, 30);
  // An unknown client gives an empty packet rather than an error.
  EXPECT_EQ(Result("GetEndeClie", {"999999"}).AsPacket().RowCount(), 0u);
}

TEST_P(ClientMethodsTest, HallAddressByCodeZeroFilled) {
  // "1" is zero-filled to "001" before the lookup.
  DataPacket hall = Result("GetEndSalao", {"1"}).AsPacket();
  ASSERT_EQ(hall.RowCount(), 1u);
  EXPECT_EQ(hall.Value(0, "CDSALAOEVEN").AsString(), "001");
  EXPECT_EQ(hall.Value(0, "DSENDSALAOEV").AsString(), "Av. Ibirapuera, 2500");
  EXPECT_EQ(hall.Value(0, "NMMUNICIPIO").AsString(), "São Paulo");
  EXPECT_EQ(hall.Value(0, "NMBAIRRO").AsString(), "Moema");
  EXPECT_EQ(hall.Value(0, "DSPTOREFESAL").AsString(), "Portão principal");
  EXPECT_EQ(Result("GetEndSalao", {"999"}).AsPacket().RowCount(), 0u);
}

TEST_P(ClientMethodsTest, OnlyScheduledTastingsCount) {
  struct Case {
    const char* number;
    const char* situation;  // of the demo tasting, changed first when set
    size_t rows;
  };
  // Cases run in order on one database. The third and fourth first set every tasting's situation,
  // and that change stays for later cases; only the untouched demo tasting 1 counts.
  const Case cases[] = {{"1", nullptr, 1}, {"2", nullptr, 0}, {"1", "R", 0}, {"1", "C", 0}};
  for (const Case& c : cases) {
    if (c.situation) Execute("UPDATE DEGUSTACAO SET IDSITDEGUST = :P_S", {{"P_S", c.situation}});
    // Called twice: Call gives the raw reply to check its three refs, and Result gives the packet.
    nlohmann::json answer = Call("getExisteDegustacao", {"0001", c.number, "00"});
    ASSERT_TRUE(answer.contains("result")) << answer.dump();
    DataPacket rows = Result("getExisteDegustacao", {"0001", c.number, "00"}).AsPacket();
    EXPECT_EQ(rows.RowCount(), c.rows) << c.number << " " << (c.situation ? c.situation : "A");
    EXPECT_EQ(answer["result"]["refs"].size(), 3u);
  }
}

TEST_P(ClientMethodsTest, NewClientAddressesAsStored) {
  // Code(12, 10) zero-fills to ten digits, as the "0000000999" in the error below shows for
  // Code(999, 10).
  DataPacket stored = Result("VerifEndeNovoClie", {"0001", Code(12, 10), "00"}).AsPacket();
  ASSERT_EQ(stored.RowCount(), 1u);
  EXPECT_EQ(stored.Value(0, "DSENDECLIORE").AsString(), "Rua Barão de Jaguara, 1481");
  EXPECT_EQ(stored.Value(0, "NRENDNOVOCLI").AsString(), "001") << "the changes sent back find their row";
  EXPECT_EQ(Result("VerifEndeNovoClie", {"0001", Code(1, 10), "00"}).AsPacket().RowCount(), 0u);
}

TEST_P(ClientMethodsTest, RemovingTheDeliveryAddressClearsItAndRaisesTheVersion) {
  const std::string number = Code(1, 10);
  const DataPacket before = LoadQuote("0001", number);
  ASSERT_FALSE(before.Value(0, "DSENDENTOREV").AsString().empty());
  // Number and branch are passed unpadded and are zero-filled by the method.
  Result("SetUpdEndCliEnt", {"1", "00", "1"});  // number, sequence, branch; codes zero-filled
  const DataPacket after = LoadQuote("0001", number);
  EXPECT_EQ(after.Value(0, "IDENDENTOREV").AsString(), "T");
  for (const char* column : {"DSENDENTOREV", "CDPAIS", "SGESTADO", "CDMUNICIPIO", "CDBAIRRO", "NMBAIRRO",
                             "DSCOMPENDORCEVE", "DSREFENDOREV"}) {
    EXPECT_TRUE(after.Value(0, column).AsString().empty()) << column;
  }
  // The version rises by exactly one for the removal.
  EXPECT_EQ(after.Value(0, "NRVERSAO").AsInteger(), before.Value(0, "NRVERSAO").AsInteger() + 1);
  EXPECT_EQ(after.Value(0, "DSTITUORCEVE"), before.Value(0, "DSTITUORCEVE")) << "nothing else changes";
}

TEST_P(ClientMethodsTest, DeliveryAddressOfAMissingOrClosedQuoteStays) {
  EXPECT_EQ(Error("SetUpdEndCliEnt", {Code(999, 10), "00", "0001"}),
            "Orçamento 0000000999/00 não cadastrado.");
  EXPECT_EQ(Error("SetUpdEndCliEnt", {Code(4, 10), "00", "0001"}),  // closed ("3")
            "O orçamento 0000000004/00 não está pendente e não pode ser alterado.");
  // The refused call on the closed quote left its delivery address in place.
  EXPECT_FALSE(LoadQuote("0001", Code(4, 10)).Value(0, "DSENDENTOREV").AsString().empty());
}

TEST_P(ClientMethodsTest, ClientReferencePointIsWrittenBack) {
  const std::string client = CompanyClient();
  DataPacket address = Result("GetCliente", {client}).AsPacket();
  ASSERT_EQ(address.RowCount(), 1u);
  // Changes only the reference point of the first row, the main address.
  address.Rows()[0][address.FieldIndex("DSPTOREFECLI")] = Variant("Portaria B");
  Result("SetCliente", {address});
  const char* sql = "SELECT IDTPENDECLIE, DSPTOREFECLI FROM ENDECLIE WHERE CDCLIENTE = :P_C ORDER BY NRSEQENDECLIE";
  DataPacket stored = Query(sql, {{"P_C", client}});
  EXPECT_EQ(stored.Value(0, "DSPTOREFECLI").AsString(), "Portaria B");
  // Rows are ordered by sequence, so row 1 is the billing address.
  EXPECT_TRUE(stored.Value(1, "DSPTOREFECLI").AsString().empty()) << "the billing address is not touched";

  // An unchanged or empty packet writes nothing; a client without that address is refused.
  Result("SetCliente", {Variant()});
  Result("SetCliente", {Result("GetCliente", {"999999"})});
  // The same changed packet, now pointing at a client with no address, must be refused.
  address.Rows()[0][address.FieldIndex("CDCLIENTE")] = Variant("999999");
  EXPECT_EQ(Error("SetCliente", {address}), "Endereço do cliente não cadastrado.");
}

TEST_P(ClientMethodsTest, HallAddressIsWrittenBackButNotItsName) {
  DataPacket hall = Result("GetEndSalao", {"002"}).AsPacket();
  // Both the address complement and the name change, but only the complement may be stored.
  hall.Rows()[0][hall.FieldIndex("DSCOMPENDSAL")] = Variant("Portão 2");
  hall.Rows()[0][hall.FieldIndex("NMSALAOEVEN")] = Variant("Outro nome");
  Result("SetEndSalao", {hall});
  DataPacket stored = Query("SELECT DSCOMPENDSAL, DSENDSALAOEV, NMSALAOEVEN FROM SALAOEVEN WHERE CDSALAOEVEN = '002'");
  EXPECT_EQ(stored.Value(0, "DSCOMPENDSAL").AsString(), "Portão 2");
  EXPECT_EQ(stored.Value(0, "DSENDSALAOEV").AsString(), "Rua Cardeal Arcoverde, 900");
  EXPECT_EQ(stored.Value(0, "NMSALAOEVEN").AsString(), "Salão Cristal") << "only the address belongs to the screen";

  hall.Rows()[0][hall.FieldIndex("CDSALAOEVEN")] = Variant("999");
  EXPECT_EQ(Error("SetEndSalao", {hall}), "Salão não cadastrado.");
}

// Instantiates every test of this fixture once per database engine.
QEV_METHODS_ON_BOTH_ENGINES(ClientMethodsTest);

}  // namespace
}  // namespace qev::server::testing
