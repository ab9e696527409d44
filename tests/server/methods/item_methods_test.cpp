// The lookups and checks behind the item list, on a few rows of their own over
// the demo registers.
#include "core/date_time.h"
#include "server/methods/orca_festa_fixture.h"

namespace qev::server::testing {
namespace {

constexpr const char* kTable = "0000001025";    // Mesa redonda: counted stock, 60 in branch 0001, 40 in 0002
constexpr const char* kSalgado = "0000001001";  // Coxinha: 95,00 in price base 01 up to 150 guests
constexpr const char* kPack = "0000001011";     // Refrigerante: bought by the can, 2,00 x 12

// Adds helpers that insert the test's own quotes and items with only a few columns, on top of the
// demo data.
class ItemMethodsTest : public OrcaFestaTest {
 protected:
  // A date 400 days after today, so the event date stays in the future whenever the test runs.
  DateTime Day() const { return DateTime::Today().AddDays(400); }

  // Inserts a quote header. By default it is in situation "1", has 100 guests and belongs to
  // branch 0001.
  void Quote(const std::string& number, const std::string& sequence, const DateTime& event,
             const std::string& situation = "1", double guests = 100, const std::string& branch = "0001") {
    Execute("INSERT INTO ORCAEVENTO (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, IDSITUORCEVE, DTEVENTO, QTCONVORCEVE) "
            "VALUES (:P_B, :P_N, :P_S, :P_SIT, :P_D, :P_G)",
            {{"P_B", branch}, {"P_N", number}, {"P_S", sequence}, {"P_SIT", situation}, {"P_D", event},
             {"P_G", guests}});
  }
  // Every inserted item gets VRDESCITOREV 1.5, which GetVerifQtItem's check reads back. An empty
  // supplier is stored as a null Variant, not as an empty string.
  void Item(const std::string& number, const std::string& sequence, const std::string& item,
            const std::string& product, double quantity, const std::string& supplier = "",
            const std::string& branch = "0001") {
    Execute("INSERT INTO ITORCAEVENTO (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRITEMORCEVE, CDPRODUTO, QTITEMORCEVE, "
            "VRDESCITOREV, CDFORNECED) VALUES (:P_B, :P_N, :P_S, :P_I, :P_P, :P_Q, 1.5, :P_F)",
            {{"P_B", branch}, {"P_N", number}, {"P_S", sequence}, {"P_I", item}, {"P_P", product},
             {"P_Q", quantity}, {"P_F", supplier.empty() ? Variant() : Variant(supplier)}});
  }
  DataPacket Packet(const std::string& method, const std::vector<Variant>& args) {
    return Result(method, args).AsPacket();
  }
};

// PesqProd's arguments are a mode, a price base, a tree code and a guest count. Base "1" and base
// "01" both give 95.00 for 100 guests, while 200 guests switch to the table's 88.35. A labour code
// or base "09" give no rows.
TEST_P(ItemMethodsTest, PesqProdListsThePriceBaseForTheGuestsOrOneProductByItsCode) {
  struct Case {
    std::vector<Variant> args;
    size_t rows;
    const char* product;  // the row to read
    double price;
  };
  const Case cases[] = {
      {{"P", "1", "", 100.0}, 24, "1010101001", 95.00},
      {{"P", "01", "", 200.0}, 24, "1010101001", 88.35},  // the table's price above 150 guests
      {{"P", "02", "", 100.0}, 24, "1010101001", 101.65},
      {{"P", "01", "1010101001", 100.0}, 1, "1010101001", 95.00},
      {{"P", "01", "3010101001", 100.0}, 0, "", 0},  // labour has no price in a product table
      {{"P", "09", "", 100.0}, 0, "", 0},
  };
  for (const Case& c : cases) {
    DataPacket products = Packet("PesqProd", c.args);
    EXPECT_EQ(products.RowCount(), c.rows) << c.args[1].AsString() << " " << c.args[2].AsString();
    for (size_t i = 0; i < products.RowCount(); ++i) {
      // Only the row of the case's tree code is checked. Cases with no rows expected skip this
      // loop entirely.
      if (products.Value(i, "CDARVPROD").AsString() != c.product) continue;
      EXPECT_DOUBLE_EQ(products.Value(i, "VRITEPREBASE").AsFloat(), c.price);
      EXPECT_EQ(products.Value(i, "CDPRODUTO").AsString(), kSalgado);
      EXPECT_EQ(products.Value(i, "NMFANTPRODUTO").AsString(), "Coxinha de frango");
    }
  }

  // Mode "G" answers with the product group of the tree code instead of prices.
  DataPacket groups = Packet("PesqProd", {"G", "", "1010101001", 100.0});
  ASSERT_EQ(groups.RowCount(), 1u);
  EXPECT_EQ(groups.Value(0, "CDGRUPPROD").AsString(), "0000000001");
  EXPECT_EQ(groups.Value(0, "NMSUBGRPROD").AsString(), "Entradas e salgados");
  // An unknown mode such as "X" must return an error rather than rows.
  EXPECT_NE(Error("PesqProd", {"X", "", "", 0.0}), "");
}

TEST_P(ItemMethodsTest, CostsComeFromTheBranchAndTheServiceType) {
  // The canned drink comes back with its unit cost 2.00, a conversion factor of 12 and purchase
  // flag "S". A labour product has no purchase row at all.
  DataPacket pack = Packet("GetProdutoCompra", {"1", kPack});
  ASSERT_EQ(pack.RowCount(), 1u);
  EXPECT_DOUBLE_EQ(pack.Value(0, "VRCOMPCUSTO").AsFloat(), 2.00);
  EXPECT_DOUBLE_EQ(pack.Value(0, "VRFATOCONV").AsFloat(), 12.0);
  EXPECT_EQ(pack.Value(0, "PRODCOMPRA").AsString(), "S");
  EXPECT_EQ(Packet("GetProdutoCompra", {"0001", "0000001017"}).RowCount(), 0u) << "labour has no purchase cost";

  // The service type is stored as '090' but requested as "90", so the method has to match the
  // shorter code to it.
  Execute("INSERT INTO TIPOSERVEVEN (CDTPSERVEVEN, NMTPSERVEVEN, VRPELUCROTPSERV) VALUES ('090', 'Teste', 30)");
  DataPacket profit = Packet("GetVrPercTpServ", {"90"});
  ASSERT_EQ(profit.RowCount(), 1u);
  EXPECT_DOUBLE_EQ(profit.Value(0, "VRPELUCROTPSERV").AsFloat(), 30.0);

  // Called without arguments. It must return 26 costed products and no price-base column.
  DataPacket costed = Packet("GetCustoPesqProd", {});
  EXPECT_EQ(costed.RowCount(), 26u) << "the quoted products with a cost in the session's branch";
  EXPECT_EQ(costed.FieldIndex("VRITEPREBASE"), -1);
}

TEST_P(ItemMethodsTest, SupplierPriceIsTheValidOneOrZero) {
  const DateTime today = DateTime::Today();
  // Only the supplier, the product and the date vary between calls. The other arguments stay
  // fixed.
  auto price = [&](const char* supplier, const char* product, const Variant& date) {
    return Result("GetPrecoFornecedor",
                  {supplier, product, date, "S", "0001", "", "00", "", Variant(), "100"}).AsFloat();
  };
  EXPECT_DOUBLE_EQ(price("000001", "0000001015", today), 38.50);
  // A date three years ahead falls outside the price's validity, so the answer is 0.
  EXPECT_DOUBLE_EQ(price("000001", "0000001015", DateTime::FromDate(today.Year() + 3, 1, 1)), 0.0) << "expired";
  EXPECT_DOUBLE_EQ(price("000002", "0000001015", today), 0.0) << "another supplier's product";
  // The same product asked with "N", "01" and "1" in place of the usual values must fail instead
  // of returning a price.
  EXPECT_NE(Error("GetPrecoFornecedor", {"000001", "0000001015", today, "N", "0001", "", "00", "01", Variant(), "1"}),
            "");
}

TEST_P(ItemMethodsTest, ChildQuoteQuantityLeavesOutTheLineBeingEdited) {
  Quote("0000009001", "00", Day());
  Quote("0000009001", "01", Day());
  Item("0000009001", "00", "0000000001", kSalgado, 3);
  Item("0000009001", "01", "0000000001", kSalgado, -2);
  Item("0000009001", "01", "0000000002", "0000001002", 5);
  auto family = [&](const Variant& item) {
    // The quote number is passed as "9001" while the rows store "0000009001", and the expected
    // totals show the two must match.
    return Packet("GetProdOrca", {"0001", "9001", kSalgado, "01", item}).Value(0, "QTITEMORCEVE").AsFloat();
  };
  EXPECT_DOUBLE_EQ(family("0000000001"), 3.0) << "the edited line counts with its new quantity only";
  EXPECT_DOUBLE_EQ(family(""), 1.0) << "a new line adds to everything stored";
  EXPECT_DOUBLE_EQ(Packet("GetProdOrca", {"0001", "9001", "0000001099", "01", ""}).Value(0, "QTITEMORCEVE").AsFloat(),
                   0.0);

  Item("0000009001", "01", "0000000003", kSalgado, -1);  // the product again, in another line
  DataPacket stored = Packet("GetVerifQtItem", {"9001", "01", "1", kSalgado, "1"});
  ASSERT_EQ(stored.RowCount(), 1u) << "the item's own line only";
  EXPECT_EQ(Packet("GetVerifQtItem", {"9001", "01", "1", kSalgado, ""}).RowCount(), 0u) << "a new item has none";
  EXPECT_EQ(stored.Value(0, "NRITEMORCEVE").AsString(), "0000000001");
  EXPECT_DOUBLE_EQ(stored.Value(0, "QTITEMORCEVE").AsFloat(), -2.0);
  EXPECT_DOUBLE_EQ(stored.Value(0, "VRDESCITOREV").AsFloat(), 1.5);
}

// Branch 0001 counts 60 tables. Quote 9002 on the same morning takes 50. The cancelled quote, the
// next day's quote and the asking quote's own 7 do not count. Asking 10 leaves 60 - 50 - 10 = 0,
// and asking 12 leaves -2. Branch 0002 counts 40 with only the asking quote's line, so 40 - 10 =
// 30.
TEST_P(ItemMethodsTest, StockBalanceCountsTheLiveQuotesOfTheSameDay) {
  const DateTime day = Day().WithTime(20, 0);
  Quote("0000009001", "00", day);
  // Half a day before 20:00 is 08:00 on the same date, so this quote still counts.
  Quote("0000009002", "00", day.AddDays(-0.5));            // same day, morning
  Quote("0000009003", "00", day, "8");                     // cancelled
  Quote("0000009004", "00", day.AddDays(1));               // next day
  Item("0000009001", "00", "0000000001", kTable, 7);       // the asking quote's own line
  Item("0000009002", "00", "0000000001", kTable, 50);
  Item("0000009003", "00", "0000000001", kTable, 30);
  Item("0000009004", "00", "0000000001", kTable, 30);
  Quote("0000009001", "00", day, "1", 100, "0002");
  Item("0000009001", "00", "0000000001", kTable, 35, "", "0002");

  auto stock = [&](const char* branch, const char* product, double quantity, const Variant& date) {
    return Result("GetValidaEstoque",
                  {branch, "9001", "00", date, product, quantity, "0000000007", "0000000001", "1058", "SP", "0001"});
  };
  struct Case {
    const char* branch;
    const char* product;
    double quantity;
    Variant date;
    // Variants, so that a null mode and a null balance can stand for "no answer", as for food.
    Variant mode, balance;
  };
  const Case cases[] = {
      {"0001", kTable, 10, day, "MENS_AVISO", 0.0},
      {"0001", kTable, 12, day, "MENS_AVISO", -2.0},  // 10 available
      {"0001", kTable, 12, Variant(), "MENS_AVISO", -2.0},  // the stored event date
      {"0002", kTable, 10, day, "MENS_BLOQ", 30.0},  // another branch's stock, its own quotes
      {"0001", kSalgado, 1000, day, Variant(), Variant()},  // food is not counted
  };
  for (const Case& c : cases) {
    Variant answer = stock(c.branch, c.product, c.quantity, c.date);
    EXPECT_EQ(answer[0], c.mode) << c.branch << " " << c.quantity;
    // Whether each answer is null is compared first. Values are compared only when a balance is
    // expected.
    EXPECT_EQ(answer[1].IsNull(), c.balance.IsNull());
    if (!c.balance.IsNull()) {
      EXPECT_DOUBLE_EQ(answer[1].AsFloat(), c.balance.AsFloat()) << c.branch << " " << c.quantity;
    }
  }
  // With this branch flag turned off, even a request for 100 tables gets a null mode.
  Execute("UPDATE PARAMORCA SET IDVALESTLANOREV = 'N' WHERE CDFILIAL = '0001'");
  EXPECT_TRUE(stock("0001", kTable, 100, day)[0].IsNull()) << "the branch does not check stock";
}

TEST_P(ItemMethodsTest, GuestsOfTheOtherSequencesAndTheProductDeadline) {
  Quote("0000009001", "00", Day(), "1", 100);
  Quote("0000009001", "01", Day(), "1", 20);
  Quote("0000009001", "02", Day(), "1", 15);
  // For sequence 02 the answer is the guests of the other sequences only: 100 + 20 = 120, leaving
  // out its own 15. An empty branch is an error.
  EXPECT_DOUBLE_EQ(Result("GetConvOrceve", {"0001", "9001", "02"}).AsFloat(), 120.0);
  EXPECT_NE(Error("GetConvOrceve", {"", "9001", "02"}), "");

  // A product with a deadline returns it as the string "0720". Another product returns a null
  // deadline.
  DataPacket deadline = Packet("GetPrazoProd", {"1030201001"});
  ASSERT_EQ(deadline.RowCount(), 1u);
  EXPECT_EQ(deadline.Value(0, "HRLIMPRODORE").AsString(), "0720");
  EXPECT_TRUE(Packet("GetPrazoProd", {"1010101001"}).Value(0, "HRLIMPRODORE").IsNull());
}

// Four quotes book supplier 000002 for the same product. Asked from quote 9001 for that day, only
// 9002 comes back: 9001 is the asker, 9003 is in situation "0", and 9004 falls on the next day.
TEST_P(ItemMethodsTest, SupplierBookedElsewhereThatDayAndWhenItMayBeSwapped) {
  Quote("0000009001", "00", Day().WithTime(12, 0));
  Quote("0000009002", "00", Day().WithTime(19, 0));
  Quote("0000009003", "00", Day().WithTime(19, 0), "0");  // distrato
  Quote("0000009004", "00", Day().AddDays(1));
  for (const char* number : {"0000009001", "0000009002", "0000009003", "0000009004"}) {
    Item(number, "00", "0000000001", "0000001027", 10, "000002");
  }
  DataPacket booked = Packet("GetVd_FornecedorIt", {Day(), "000002", "9001"});
  ASSERT_EQ(booked.RowCount(), 1u);
  EXPECT_EQ(booked.Value(0, "NRORCAEVENTO").AsString(), "0000009002");
  EXPECT_EQ(Packet("GetVd_FornecedorIt", {Day(), "000001", "9001"}).RowCount(), 0u);

  // Quote 9005 lies three days in the past with situation "2". With 9003 in situation "0" and a
  // quote number 9999 that has no row, these make up the cases that must not be swappable.
  Quote("0000009005", "00", DateTime::Today().AddDays(-3), "2");
  struct Case {
    const char* number;
    bool swappable;
  };
  for (const Case& c : {Case{"9002", true}, Case{"9003", false}, Case{"9005", false}, Case{"9999", false}}) {
    EXPECT_EQ(Result("getTrocaForn", {"0001", c.number, "00", "000002"}).AsBoolean(), c.swappable) << c.number;
  }
}

// The first item sends costs 1.0 and 0.1, yet it is saved with the server's 35.36 per unit and 10
// × 35.36 = 353.60 in total. The second item has no product code, so the 120 typed for it is kept.
TEST_P(ItemMethodsTest, SavedItemsCarryTheServersCostsNotTheClients) {
  Quote("0000009001", "00", Day(), "1", 100, "0002");  // branch 0002 keeps the cost of every line
  std::vector<FieldDef> fields = Result("GetItemProd", {"0002", "9001", "00"})[0].AsPacket().Fields();
  // SetConfirmar takes nine change sets. Only slot 1, which holds the items here, is filled.
  std::vector<Variant> sets(9);
  sets[1] = Inserted(fields, {{{"CDFILIAL", "0002"}, {"NRORCAEVENTO", "0000009001"}, {"NRSEQORCAEVE", "00"},
                               {"CDPRODUTO", kSalgado}, {"QTITEMORCEVE", 10.0}, {"VRITEMORCEVE", 100.0},
                               {"VRCUSTOTAL", 1.0}, {"VRCUSTOESTPROD", 0.1}, {"IDFATUITEMOREV", "S"},
                               {"CDGRTOTAPROD", "001"}},
                              {{"CDFILIAL", "0002"}, {"NRORCAEVENTO", "0000009001"}, {"NRSEQORCAEVE", "00"},
                               {"NMFANTPRODOREV", "Mesa de frios da casa"}, {"QTITEMORCEVE", 1.0},
                               {"VRITEMORCEVE", 300.0}, {"VRCUSTOTAL", 120.0}, {"IDFATUITEMOREV", "S"},
                               {"CDGRTOTAPROD", "001"}}});
  Result("SetConfirmar", sets);
  DataPacket saved = Query(
      "SELECT VRCUSTOTAL, VRCUSTOESTPROD FROM ITORCAEVENTO WHERE CDFILIAL = '0002' AND NRORCAEVENTO = '0000009001' "
      "ORDER BY NRITEMORCEVE");
  // Ordered by item number, so row 0 is the registered product and row 1 is the free-text line, as
  // inserted.
  ASSERT_EQ(saved.RowCount(), 2u);
  EXPECT_DOUBLE_EQ(saved.Value(0, "VRCUSTOESTPROD").AsFloat(), 35.36) << "34,00 in branch 0002's costs";
  EXPECT_DOUBLE_EQ(saved.Value(0, "VRCUSTOTAL").AsFloat(), 353.60);
  EXPECT_DOUBLE_EQ(saved.Value(1, "VRCUSTOTAL").AsFloat(), 120.0) << "an unregistered product keeps what was typed";
}

QEV_METHODS_ON_BOTH_ENGINES(ItemMethodsTest);

}  // namespace
}  // namespace qev::server::testing
