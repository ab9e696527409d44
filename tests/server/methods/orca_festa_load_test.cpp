// The detail loads of the current quote: positions of the elements, totals
// per group and option, department costs and the facts of the main quote.
#include "core/quote_protocol.h"
#include "server/methods/orca_festa_fixture.h"

namespace qev::server::testing {
namespace {

using enum protocol::ConfirmSlot;

// Fixture for the detail loads. QuoteWithOptions stores a quote with one common item and two
// option items, whose sums the totals test traces.
class LoadTest : public OrcaFestaTest {
 protected:
  // A stored quote with three items: one common to every option (10.004 × 1000,
  // registered cost 5.00 a unit) and one per option (cost 10.00); returns its number.
  std::string QuoteWithOptions() {
    // These fix the registered costs the department figures use: 5 a unit for product 1001 and 10
    // for 1002, at branch 0001.
    Execute("UPDATE CUSTOPROD SET VRCOMPCUSTO = 5, IDPRODCOMPRA = 'N' WHERE CDFILIAL = '0001' AND CDPRODUTO = '0000001001'");
    Execute("UPDATE CUSTOPROD SET VRCOMPCUSTO = 10, IDPRODCOMPRA = 'N' WHERE CDFILIAL = '0001' AND CDPRODUTO = '0000001002'");
    std::vector<FieldDef> header = LoadQuote("0001", Code(1, 10)).Fields();
    std::vector<FieldDef> items = Result("GetItemProd", {"0001", Code(1, 10), "00"})[0].AsPacket().Fields();
    std::vector<Variant> sets(kConfirmSlotCount);
    // Only branch, sequence and title are given, so the server assigns the number.
    sets[kQuoteSet] = Inserted(header, {{{"CDFILIAL", "0001"}, {"NRSEQORCAEVE", "00"}, {"DSTITUORCEVE", "Opções"}}});
    auto item = [](const char* product, const char* group, const char* option, double price, double quantity,
                   const char* department) {
      return std::map<std::string, Variant>{{"CDPRODUTO", product},      {"CDGRTOTAPROD", group},
                                            {"NROPCAITOREV", option},    {"VRITEMORCEVE", price},
                                            {"QTITEMORCEVE", quantity},  {"IDFATUITEMOREV", "S"},
                                            {"CDDEPTPEDORC", department}, {"VRCUSTOTAL", 0.0}};
    };
    // The cost the client sends (0 here) does not count: the branch's registered one does.
    sets[kItemSet] = Inserted(items, {item("0000001001", "001", "", 10.004, 1000, "001"),
                                      item("0000001002", "002", "01", 50, 1, "003"),
                                      item("0000001002", "002", "02", 30, 1, "003")});
    Variant saved = Result("SetConfirmar", sets);
    EXPECT_FALSE(saved.IsNull());
    // The number is hard-coded: the confirmed quote is expected to be number 18 on a freshly
    // seeded database.
    return Code(18, 10);
  }
};

TEST_P(LoadTest, ItemTotalsCountEachOptionWithTheCommonItemsAndDepartmentsAgainstTheirTarget) {
  Variant loaded = Result("GetItemProd", {"0001", QuoteWithOptions(), "00"});
  EXPECT_EQ(loaded[0].AsPacket().RowCount(), 3u);
  EXPECT_EQ(loaded[0].AsPacket().Value(0, "IDCHECK").AsString(), "N");
  // Element 4 of the answer must be null.
  EXPECT_TRUE(loaded[4].IsNull());

  const DataPacket& groups = loaded[1].AsPacket();
  ASSERT_EQ(groups.RowCount(), 2u);
  EXPECT_EQ(groups.Value(0, "CDGRTOTAPROD").AsString(), "001");
  // 10.00 × 1000 = 10000, not 10.004 × 1000 = 10004.
  EXPECT_DOUBLE_EQ(groups.Value(0, "VRTOTAL").AsFloat(), 10000.00) << "the totals count the line as the grid shows it";
  // Group 002 adds both option lines: 50 + 30 = 80.
  EXPECT_DOUBLE_EQ(groups.Value(1, "VRTOTAL").AsFloat(), 80.00);

  const DataPacket& options = loaded[2].AsPacket();
  ASSERT_EQ(options.RowCount(), 2u);
  EXPECT_EQ(options.Value(0, "NROPCAITOREV").AsString(), "01");
  // Each option adds its own line to the common group: 10000 + 50 = 10050 for 01 and 10000 + 30 =
  // 10030 for 02.
  EXPECT_DOUBLE_EQ(options.Value(0, "VRTOTAL").AsFloat(), 10050.00);
  EXPECT_DOUBLE_EQ(options.Value(1, "VRTOTAL").AsFloat(), 10030.00);

  const DataPacket& costs = loaded[5].AsPacket();
  ASSERT_EQ(costs.RowCount(), 2u);
  EXPECT_EQ(costs.Value(0, "CDDEPTO").AsString(), "001");
  EXPECT_DOUBLE_EQ(costs.Value(0, "VRVENDA").AsFloat(), 10000.00) << "the sale counts the line as the screen shows it";
  // Department 001 costs 5 × 1000 = 5000 against a sale of 10000, which is 50 %.
  EXPECT_DOUBLE_EQ(costs.Value(0, "VRPECUSTO").AsFloat(), 50.00);
  EXPECT_EQ(costs.Value(0, "IDACIMAMETA").AsString(), "S") << "above the kitchen's 38 %";
  // Department 003 costs 10 + 10 = 20 against 50 + 30 = 80, which is 25 %.
  EXPECT_DOUBLE_EQ(costs.Value(1, "VRPECUSTO").AsFloat(), 25.00);
  EXPECT_EQ(costs.Value(1, "IDACIMAMETA").AsString(), "N");
  EXPECT_EQ(loaded[6].AsPacket().RowCount(), 6u) << "every department";
}

TEST_P(LoadTest, GeneralDetailsComeAtTheirPositions) {
  Variant general = Result("GetGeral", {"0001", Code(12, 10), "00"});  // a new client's quote
  // GetGeral answers with eight elements, of which 0, 4 and 5 are null.
  ASSERT_EQ(general.Size(), 8u);
  for (size_t unused : {0, 4, 5}) EXPECT_TRUE(general[unused].IsNull()) << unused;
  EXPECT_GT(general[1].AsPacket().RowCount(), 0u);
  // IDCHECK is the labour list's first column, the mark that SetDeletarMaoObra reads.
  EXPECT_EQ(general[1].AsPacket().FieldIndex("IDCHECK"), 0);
  EXPECT_EQ(general[2].AsPacket().Value(0, "CDDEPTO").AsString(), "001");
  EXPECT_EQ(general[3].AsPacket().RowCount(), 1u);
  EXPECT_EQ(general[6].AsPacket().Value(0, "NMFANTCLIE").AsString(), "Renata Cardoso");
  EXPECT_EQ(general[7].AsPacket().Value(0, "CDINTECLIEOREV").AsString(), "01");
  // A key that names no quote loads empty lists.
  EXPECT_EQ(Result("GetGeral", {"0001", "", ""})[1].AsPacket().RowCount(), 0u);
}

TEST_P(LoadTest, FactsOfTheMainQuoteAndItsNumber) {
  const DataPacket main = LoadQuote("0001", Code(1, 10));
  // The number "1" must be matched against the stored zero-filled Code(1, 10).
  DataPacket event = Result("GetVerifDtEvenOrc", {"1", "0001"}).AsPacket();  // number first, zero-filled
  ASSERT_EQ(event.RowCount(), 1u);
  EXPECT_EQ(event.Value(0, "DTEVENTO"), main.Value(0, "DTEVENTO"));
  EXPECT_EQ(event.Value(0, "CDTPRECEOREV").AsString(), "01");

  // Quote 1's highest sequence is "02", and quote 2 has only "00". An unknown number returns no
  // row at all.
  EXPECT_EQ(Result("GetMaiorSeqOrca", {"0001", Code(1, 10)}).AsPacket().Value(0, "NRSEQORCAEVE").AsString(), "02");
  EXPECT_EQ(Result("GetMaiorSeqOrca", {"0001", Code(2, 10)}).AsPacket().Value(0, "NRSEQORCAEVE").AsString(), "00");
  EXPECT_EQ(Result("GetMaiorSeqOrca", {"0001", Code(999, 10)}).AsPacket().RowCount(), 0u);

  EXPECT_EQ(Result("getCustoFixo", {"0001", Code(3, 10)}).AsPacket().Value(0, "IDUTILCUSTOFIXOORCA").AsString(), "S");
  EXPECT_EQ(Result("getCustoFixo", {"0001", Code(1, 10)}).AsPacket().Value(0, "IDUTILCUSTOFIXOORCA").AsString(), "N");

  // The client code comes from the loaded header, so the address is that of quote 1's client.
  DataPacket address = Result("GetCliente", {main.Value(0, "CDCLIENTE")}).AsPacket();
  ASSERT_EQ(address.RowCount(), 1u);
  EXPECT_EQ(address.Value(0, "IDTPENDECLIE").AsString(), "P");
  EXPECT_EQ(address.Value(0, "NMPAIS").AsString(), "Brasil");
  EXPECT_FALSE(address.Value(0, "NMMUNICIPIO").AsString().empty());
}

QEV_METHODS_ON_BOTH_ENGINES(LoadTest);

}  // namespace
}  // namespace qev::server::testing
