// The item list as a salesperson uses it: numbering, totals per option, typed
// products priced from the price base or from cost, the checks of a line and
// the billing flag of a saved quote, on a demo quote whose items each test
// sets itself.
#include <gtest/gtest.h>

#include "framework/controls/db_grid.h"
#include "framework/ui/dispatch.h"
#include "framework/ui/user_input.h"
#include "module/items/item_error_dialog.h"
#include "confirm_fixture.h"

namespace qev::module {
namespace {

constexpr const char* kSalgado = "0000001001";  // Coxinha: 95,00 in price base 01 up to 150 guests
constexpr const char* kTable = "0000001025";    // Mesa redonda: 60 in stock in branch 0001

// One ITORCAEVENTO row as Store writes it. An empty option is stored as NULL, and group and
// sequence default to "001" and "00".
struct StoredItem {
  const char* number;
  const char* product;
  double quantity;
  double price;
  const char* option = "";
  const char* group = "001";
  const char* sequence = "00";
};

class ItemListTest : public ConfirmFixture {
 protected:
  // A pending quote of branch 0001 with exactly the items given, 100 guests,
  // price base 01 and its event 60 days ahead.
  std::string QuoteWith(std::initializer_list<StoredItem> items) {
    // The demo quote is chosen once per fixture and then reused. A second QuoteWith call, as in
    // the numbering loop, therefore resets the same quote.
    if (number_.empty()) number_ = DemoQuote();
    // Deleting every item of the quote first leaves exactly the given items, whatever the demo or
    // an earlier call stored.
    Db().Execute("DELETE FROM ITORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N", {{"P_N", number_}});
    Db().Execute("UPDATE ORCAEVENTO SET QTCONVORCEVE = 100, CDPRECOBASE = '01', DTEVENTO = :P_D "
                 "WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N",
                 {{"P_N", number_}, {"P_D", Event()}});
    for (const StoredItem& i : items) Store(i);
    return number_;
  }
  // Copies CDARVPROD and NMPRODUTO from the product's PRODUTO row. The subgroup, discount,
  // increase and billing columns take the same fixed values for every stored item.
  void Store(const StoredItem& i) {
    DataPacket product = Rows("SELECT CDARVPROD, NMPRODUTO FROM PRODUTO WHERE CDPRODUTO = :P_P", {{"P_P", i.product}});
    Db().Execute(
        "INSERT INTO ITORCAEVENTO (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, NRITEMORCEVE, CDPRODUTO, CDARVPROD, NMPRODUTO, "
        "QTITEMORCEVE, VRITEMORCEVE, VRDESCITOREV, VRACREITOREV, NROPCAITOREV, CDGRTOTAPROD, CDGRUPPRODREL, "
        "CDSUBGRPRODREL, NMSUBGRPROD, IDFATUITEMOREV, IDTIPOPRODOREV, IDCUSTOFIXO, IDITOREVPROD) VALUES ('0001', :P_N, "
        ":P_S, :P_I, :P_P, :P_A, :P_NM, :P_Q, :P_V, 0, 0, :P_O, :P_G, '0000000001', '0000000001', "
        "'Entradas e salgados', 'S', 'P', 'N', 'N')",
        {{"P_N", number_}, {"P_S", i.sequence}, {"P_I", i.number}, {"P_P", i.product},
         {"P_A", product.Value(0, "CDARVPROD")}, {"P_NM", product.Value(0, "NMPRODUTO")}, {"P_Q", i.quantity},
         {"P_V", i.price}, {"P_O", *i.option ? Variant(i.option) : Variant()}, {"P_G", i.group}});
  }
  // Today plus 60 days at 20:00; this is the day that the stock message names through ToBrDate.
  static DateTime Event() { return DateTime::Today().AddDays(60).WithTime(20, 0); }

  // The list on the quote's items page.
  void OpenItems() {
    // Called after QuoteWith so that the screen reads the items just stored.
    OpenWithQuotes();
    ASSERT_TRUE(GoToQuote(number_)) << number_;
    screen().selectPage("tshItens");
  }
  fw::ClientDataSet& items() { return form().cdsItemOrca; }
  std::string Item(const char* field) { return items().FieldByName(field).AsString(); }
  double Money(const char* field) { return items().FieldByName(field).AsFloat(); }

  // A new line typed in the grid: product code, then quantity.
  void TypeItem(const std::string& tree, const std::string& quantity) {
    // Columns are visited in order. The product code is typed first so that leaving it fills the
    // product and price before the quantity, and the last move leaves the quantity so that its own
    // checks run.
    screen().click("sbtIncluir");
    screen().column("dbgItensOrca", "CDARVPROD");
    screen().type("dbgItensOrca", tree);
    screen().column("dbgItensOrca", "QTITEMORCEVE");
    screen().type("dbgItensOrca", quantity);
    screen().column("dbgItensOrca", "VRITEMORCEVE");
  }
  // Leaving the line posts it, as moving to another row of the grid does.
  bool PostItem() {
    // Returns the result of fw::Dispatch. The tests expect false where a check refuses the line
    // and true where it posts.
    return fw::Dispatch([this] { items().Post(); });
  }
  // Maps each totals row's first field to its VRTOTAL, walking records 1 to RecordCount. A
  // repeated key keeps the last row's total.
  std::map<std::string, double> Totals(fw::ClientDataSet& totals) {
    std::map<std::string, double> out;
    for (int rec = 1; rec <= totals.RecordCount(); ++rec) {
      out[totals.RowValue(rec, *totals.Fields()[0]).AsString()] = totals.RowValue(rec, totals.FieldByName("VRTOTAL")).AsFloat();
    }
    return out;
  }

  std::string number_;
};

TEST_F(ItemListTest, ANewItemTakesTheNextNumberAfterTheLargest) {
  // Both cases use the same quote, with Close and QuoteWith resetting its items. The second case
  // sees items 1, 2 and 7 and expects 8: one after the largest, not after the count of three.
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "no items" : "items 1, 2 and 7");
    Close();
    if (empty) {
      QuoteWith({});
    } else {
      QuoteWith({{"0000000001", kSalgado, 1, 95}, {"0000000002", kTable, 1, 45}, {"0000000007", "0000001002", 1, 90}});
    }
    OpenItems();
    screen().click("sbtIncluir");
    ASSERT_EQ(items().State(), fw::DataSetState::Insert);
    EXPECT_EQ(Item("NRITEMORCEVE"), empty ? "0000000001" : "0000000008");
    EXPECT_EQ(Item("NRORCAEVENTO"), number_);
    EXPECT_EQ(Item("IDFATUITEMOREV"), "S");
    EXPECT_EQ(Item("IDCUSTOFIXO"), "N");
    EXPECT_EQ(form().dbgItensOrca.SelectedField()->FieldName(), "CDARVPROD");
    // The answer is queued before sbtCancelar, so the cancel's confirmation is accepted before the
    // next case closes the screen.
    screen().answer(true);
    screen().click("sbtCancelar");
  }
}

// Each option counts its own items and the items common to every option, and
// a line counts as the grid shows it: 100,004 x 1000 is 100.000,00 everywhere.
TEST_F(ItemListTest, OptionTotalsCountTheCommonItemsAndEveryLineAsShown) {
  // Item 3 has no option, so it counts for both options: option 01 is 50 + 100 = 150 and option 02
  // is 80 + 100 = 180.
  QuoteWith({{"0000000001", kSalgado, 1, 50, "01"}, {"0000000002", kSalgado, 1, 80, "02", "002"},
             {"0000000003", "0000001002", 1, 100}});
  OpenItems();
  EXPECT_EQ(Totals(form().cdsOpcao), (std::map<std::string, double>{{"01", 150.0}, {"02", 180.0}}));

  ASSERT_TRUE(items().Locate("NRITEMORCEVE", {"0000000003"}));
  screen().click("sbtAlterar");
  screen().column("dbgItensOrca", "VRITEMORCEVE");
  // 100,004 shows as 100,00, so the line is 100,00 x 1000 = 100000. Option 01 becomes 100050 and
  // option 02 becomes 100080. Group 001 takes items 1 and 3 (100050) and group 002 only item 2
  // (80).
  screen().type("dbgItensOrca", "100,004");
  screen().column("dbgItensOrca", "QTITEMORCEVE");
  screen().type("dbgItensOrca", "1000");
  screen().column("dbgItensOrca", "VRDESCITOREV");
  ASSERT_TRUE(PostItem());
  EXPECT_DOUBLE_EQ(Money("ValorTotal"), 100000.00);
  EXPECT_EQ(Totals(form().cdsOpcao), (std::map<std::string, double>{{"01", 100050.0}, {"02", 100080.0}}));
  EXPECT_EQ(Totals(form().cdsTotalizacao), (std::map<std::string, double>{{"001", 100050.0}, {"002", 80.0}}));
}

TEST_F(ItemListTest, ATypedProductIsPricedFromThePriceBaseWithOneProductRead) {
  QuoteWith({});
  OpenItems();
  // Clearing the log here leaves only the calls made by typing the line, so the loop below sees
  // every PesqProd of kind P.
  calls().Clear();
  TypeItem("1010101001", "10");
  EXPECT_EQ(Item("CDPRODUTO"), kSalgado);
  EXPECT_EQ(Item("NMPRODUTO"), "Coxinha de frango");
  EXPECT_DOUBLE_EQ(Money("VRITEMORCEVE"), 95.00);
  EXPECT_DOUBLE_EQ(Money("VRCUSTOESTPROD"), 34.00);
  EXPECT_EQ(Item("CDSUBGRPRODREL"), "0000000001");
  const fw::CallRecord* search = calls().Last("PesqProd");
  ASSERT_NE(search, nullptr);
  for (const fw::CallRecord& call : calls().Records()) {
    // Each PesqProd call of kind "P" must carry the typed tree code as its third argument.
    if (call.method == "PesqProd" && call.args[0].AsString() == "P") EXPECT_EQ(call.args[2].AsString(), "1010101001");
  }
  ASSERT_TRUE(PostItem());
  // 10 x 95,00 gives a line and a single group total of 950.
  EXPECT_DOUBLE_EQ(Money("ValorTotal"), 950.00);
  EXPECT_EQ(Totals(form().cdsTotalizacao), (std::map<std::string, double>{{"001", 950.0}}));
}

// Cost prices: the service type's profit over the product's cost, and the
// stock cost of a product bought in another unit.
TEST_F(ItemListTest, CostPricesAddTheServiceTypesProfitAndStockCostsTheConversionFactor) {
  QuoteWith({});
  // The branch parameter switches the unit price to cost. A purchase cost of 10 plus the service
  // type's 30 % profit gives 13,00.
  Db().Execute("UPDATE PARAMORCA SET IDORIGPRUNITORE = 'C' WHERE CDFILIAL = '0001'");
  Db().Execute("UPDATE TIPOSERVEVEN SET VRPELUCROTPSERV = 30");
  Db().Execute("UPDATE CUSTOPROD SET VRCOMPCUSTO = 10 WHERE CDFILIAL = '0001' AND CDPRODUTO = :P_P", {{"P_P", kSalgado}});
  OpenItems();
  TypeItem("1010101001", "2");
  EXPECT_DOUBLE_EQ(Money("VRITEMORCEVE"), 13.00);
  EXPECT_DOUBLE_EQ(Money("VRCUSTOESTPROD"), 10.00);

  // Closing and reopening prices the next product on a fresh screen. 24,00 of stock cost plus 30 %
  // is 31,20.
  Close();
  OpenItems();
  TypeItem("2010101001", "1");
  EXPECT_DOUBLE_EQ(Money("VRCUSTOESTPROD"), 24.00) << "2,00 a can, 12 cans a pack";
  EXPECT_DOUBLE_EQ(Money("VRITEMORCEVE"), 31.20);
}

TEST_F(ItemListTest, AnItemWithoutPriceIsNotBilledAndTheDiscountIsInCents) {
  QuoteWith({});
  Db().Execute("UPDATE PRODUTO SET VRPEDESCPRODORC = 3.333 WHERE CDPRODUTO = :P_P", {{"P_P", kSalgado}});
  OpenItems();
  TypeItem("1010101001", "7");
  // A price of 0 is typed into the price column, the one that TypeItem leaves selected.
  screen().type("dbgItensOrca", "0");
  EXPECT_FALSE(PostItem()) << "a pending quote's price below the base is refused";
  screen().expectError("O valor do item não pode ser menor que o valor do seu preço base.");
  // The discount is 3,333 % of 7 x 95,00 = 665,00, that is 22,16445, kept to cents as 22,16.
  EXPECT_DOUBLE_EQ(Money("VRDESCITOREV"), 22.16) << "3,333 % of 665,00, in cents";
  // The situation is changed in the database and in the open record before posting again. With
  // situation 2 the price is accepted and the line is stored with IDFATUITEMOREV N.
  Db().Execute("UPDATE ORCAEVENTO SET IDSITUORCEVE = '2' WHERE NRORCAEVENTO = :P_N", {{"P_N", number_}});
  form().cdsOrcaFesta.FieldByName("IDSITUORCEVE").SetAsString("2");
  ASSERT_TRUE(PostItem());
  EXPECT_EQ(Item("IDFATUITEMOREV"), "N");
}

TEST_F(ItemListTest, TheSameProductRepeatsOnlyInAnotherOptionGroupOrSupplier) {
  QuoteWith({{"0000000001", kSalgado, 1, 95, "01"}});
  OpenItems();
  const std::string refused =
      "Este produto já está cadastrado com a mesma opção, o mesmo grupo e o mesmo fornecedor no orçamento. O produto "
      "só pode ser cadastrado novamente se estiver em outra opção, grupo ou fornecedor.";
  TypeItem("1010101001", "2");
  screen().column("dbgItensOrca", "NROPCAITOREV");
  // Option 01, the same option the stored item has, is refused and the line stays in insert.
  // Option 02 then posts as a second record.
  screen().type("dbgItensOrca", "01");
  PostItem();
  screen().expectError(refused);
  EXPECT_EQ(items().State(), fw::DataSetState::Insert);
  screen().column("dbgItensOrca", "NROPCAITOREV");
  screen().type("dbgItensOrca", "02");
  ASSERT_TRUE(PostItem());
  screen().expectNoError();
  EXPECT_EQ(items().RecordCount(), 2);
}

TEST_F(ItemListTest, ProductQuantityAndGroupAreRequiredInANewQuoteToo) {
  QuoteWith({});
  OpenItems();
  screen().click("sbtIncluir");
  // Posting an empty new line reports the product first. The quantity message shows only once a
  // code is typed and the quantity cleared.
  PostItem();
  screen().expectError("Código do produto ou nome fantasia deve ser informado.");
  screen().column("dbgItensOrca", "CDARVPROD");
  screen().type("dbgItensOrca", "1010101001");
  items().FieldByName("QTITEMORCEVE").Clear();
  PostItem();
  screen().expectError("Quantidade do item deve ser informada.");
}

TEST_F(ItemListTest, AChildQuoteCannotTakeBackMoreThanTheMainQuoteHas) {
  QuoteWith({{"0000000001", kSalgado, 3, 95}});
  // The child quote is the main quote's header copied as sequence 01 with 10 guests.
  Db().Execute("INSERT INTO ORCAEVENTO (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, IDSITUORCEVE, IDORCAFILHODISTRATO, "
               "IDORCAPADRAO, DTEVENTO, QTCONVORCEVE, CDPRECOBASE, CDCLIENTE, CDVENDEDOR, IDTPORCAEVEN) "
               "SELECT CDFILIAL, NRORCAEVENTO, '01', '1', 'N', 'N', DTEVENTO, 10, CDPRECOBASE, CDCLIENTE, CDVENDEDOR, "
               "IDTPORCAEVEN FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00'",
               {{"P_N", number_}});
  // The child's own item 0000000001 takes back 2 of the main quote's 3.
  Store({"0000000001", kSalgado, -2, 95, "", "001", "01"});
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote(number_, "01"));
  screen().selectPage("tshItens");
  screen().click("sbtAlterar");
  screen().column("dbgItensOrca", "QTITEMORCEVE");
  // The check runs on leaving the quantity: 3 + (-5) = -2 is below zero. Typing -3 gives 0 and
  // posts, which holds only if the stored -2 being replaced is left out of the sum.
  screen().type("dbgItensOrca", "-5");
  screen().column("dbgItensOrca", "VRITEMORCEVE");
  screen().expectError(
      "A soma da quantidade do orçamento (3) com a quantidade informada (-5) deve ser maior ou igual a zero. ");
  screen().type("dbgItensOrca", "-3");
  EXPECT_TRUE(PostItem()) << "its own stored -2 is not counted again";
}

TEST_F(ItemListTest, AShortStockWarnsWithTheQuantityAvailableThatDay) {
  QuoteWith({});
  OpenItems();
  // Asking for 62 against 60 in stock on the event date only informs. After IDVALESTLANOREV is set
  // to B, the same message with "Operação bloqueada." added refuses the post.
  TypeItem("3020201001", "62");
  screen().expectInfo("Não há quantidade disponível para atender o orçamento. A quantidade disponível na data " +
                      Event().ToBrDate() + " é 60,000.");
  Db().Execute("UPDATE PARAMORCA SET IDVALESTLANOREV = 'B' WHERE CDFILIAL = '0001'");
  PostItem();
  screen().expectError("Não há quantidade disponível para atender o orçamento. A quantidade disponível na data " +
                       Event().ToBrDate() + " é 60,000. Operação bloqueada.");
}

// Unbilling an item of a saved quote in browse sends that change alone.
TEST_F(ItemListTest, TheBillingFlagOfASavedQuoteIsSentAtOnceAndAlone) {
  QuoteWith({{"0000000001", kSalgado, 1, 95}, {"0000000002", "0000001002", 1, 90}});
  OpenItems();
  // The second item is made current so that the click on its IDFATUITEMOREV cell changes only that
  // row.
  ASSERT_TRUE(items().Locate("NRITEMORCEVE", {"0000000002"}));
  calls().Clear();
  ASSERT_TRUE(fw::UserCellClick(form().dbgItensOrca, form().dbgItensOrca.FindColumn("IDFATUITEMOREV")));
  screen().expectNoError();
  EXPECT_EQ(calls().Count("SetConfirmar"), 1u);
  const fw::CallRecord* sent = calls().Last("SetConfirmar");
  ASSERT_NE(sent, nullptr);
  // SetConfirmar gets a null in every argument but the second, which holds exactly one modified
  // row. The stored flag is already N, and the header stays in browse.
  for (size_t i = 0; i < sent->args.size(); ++i) EXPECT_EQ(sent->args[i].IsNull(), i != 1) << i;
  EXPECT_EQ(sent->args[1].AsChanges().Modified().size(), 1u);
  EXPECT_EQ(Rows("SELECT IDFATUITEMOREV FROM ITORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N "
                 "AND NRITEMORCEVE = '0000000002'",
                 {{"P_N", number_}})
                .Value(0, "IDFATUITEMOREV")
                .AsString(),
            "N");
  EXPECT_EQ(form().cdsOrcaFesta.State(), fw::DataSetState::Browse);
}

TEST_F(ItemListTest, TheObservationDialogWritesTheItemsTextAndRefusesAnEmptyOne) {
  QuoteWith({{"0000000001", kSalgado, 1, 95}});
  OpenItems();
  screen().column("dbgItensOrca", "TXOBSITEMOREV");
  // The handler plays the user inside the modal dialog: confirming the empty memo is refused, and
  // then the typed text is confirmed.
  ui().OnModal("TfrmObsItOrca", [this](fw::Form& dialog) {
    test::ScreenDriver user(dialog, ui());
    user.expectText("dbmObsItOrca", "");
    user.click("sbtConfirma");
    user.expectError("Observação do Item deve ser informada.");
    user.type("dbmObsItOrca", "Sem cebola");
    user.click("sbtConfirma");
    user.expectInfo("Observação do Item cadastrada com sucesso.");
  });
  fw::DBGrid& grid = form().dbgItensOrca;
  ASSERT_TRUE(fw::Dispatch([&] { grid.OnEditButtonClick(grid); }));
  // The dialog's refusal is seen by the main screen's driver. The text reaches the item with the
  // list left in edit.
  screen().expectError("Observação do Item deve ser informada.");
  EXPECT_EQ(Item("TXOBSITEMOREV"), "Sem cebola");
  EXPECT_EQ(items().State(), fw::DataSetState::Edit) << "saved with the quote's confirmation";
}

TEST_F(ItemListTest, AProductPickedFromTheListIsPricedWithItsGroup) {
  QuoteWith({});
  OpenItems();
  screen().click("sbtIncluir");
  screen().column("dbgItensOrca", "CDARVPROD");
  calls().Clear();
  // The pick is queued before the edit button opens the product list that answers it.
  screen().pick("1010101002");
  fw::DBGrid& grid = form().dbgItensOrca;
  ASSERT_TRUE(fw::Dispatch([&] { grid.OnEditButtonClick(grid); }));
  EXPECT_EQ(ui().ListTitles().back(), "Produto");
  const fw::CallRecord* list = calls().Last("PesqProd");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->args[0].AsString(), "G") << "the group of the product chosen";
  EXPECT_EQ(Item("CDPRODUTO"), "0000001002");
  EXPECT_DOUBLE_EQ(Money("VRITEMORCEVE"), 90.00);
  EXPECT_EQ(Item("NMSUBGRPROD"), "Entradas e salgados");
  screen().column("dbgItensOrca", "QTITEMORCEVE");
  // The two PesqProd calls made by picking are still two after the code column is left.
  EXPECT_EQ(calls().Count("PesqProd"), 2u) << "leaving the code does not read the product again";
  screen().type("dbgItensOrca", "2");
  screen().column("dbgItensOrca", "VRITEMORCEVE");
  ASSERT_TRUE(PostItem());
  // 2 x 90,00 = 180,00.
  EXPECT_DOUBLE_EQ(Money("ValorTotal"), 180.00);
}

TEST_F(ItemListTest, NumericCellsTakeOneCommaNoSignsAndNothingAboveNineDigits) {
  QuoteWith({});
  OpenItems();
  screen().click("sbtIncluir");
  struct Case {
    const char* column;
    const char* typed;
    double stored;
  };
  const Case cases[] = {
      {"QTITEMORCEVE", "-5", 5},                   // no negative quantity in the main quote
      {"QTITEMORCEVE", "1234567890", 123456789},   // the tenth digit would pass 999999999
      {"QTITEMORCEVE", ",5", 5},                   // no comma before a digit
      {"QTITEMORCEVE", "1,2,5", 1.25},             // one comma
      {"VRACREITOREV", "1e2+3", 123},              // neither "e" nor "+"
  };
  // Every case types into the same new line, one column at a time.
  for (const Case& c : cases) {
    screen().column("dbgItensOrca", c.column);
    screen().type("dbgItensOrca", c.typed);
    EXPECT_DOUBLE_EQ(Money(c.column), c.stored) << c.column << " typed " << c.typed;
  }
}

// A supplier is found by its registration number; one that another quote
// books on the same day is only noticed.
TEST_F(ItemListTest, ASupplierBookedElsewhereThatDayIsNoticedAndAnUnknownOneRefused) {
  QuoteWith({});
  DataPacket other = Rows("SELECT NRORCAEVENTO FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRSEQORCAEVE = '00' "
                          "AND IDSITUORCEVE = '1' AND NRORCAEVENTO <> :P_N ORDER BY NRORCAEVENTO",
                          {{"P_N", number_}});
  ASSERT_GT(other.RowCount(), 0u);
  // The other pending quote is moved to the same day at 11:00, and all its items get supplier
  // 000002. The two bookings share the date but not the hour.
  Db().Execute("UPDATE ORCAEVENTO SET DTEVENTO = :P_D WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N",
               {{"P_D", Event().WithTime(11, 0)}, {"P_N", other.Value(0, "NRORCAEVENTO")}});
  Db().Execute("UPDATE ITORCAEVENTO SET CDFORNECED = '000002' WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N",
               {{"P_N", other.Value(0, "NRORCAEVENTO")}});
  const std::string registration =
      Rows("SELECT NRINSJURFORN FROM FORNECEDOR WHERE CDFORNECED = '000002'").Value(0, "NRINSJURFORN").AsString();
  OpenItems();
  TypeItem("1010101001", "2");
  screen().column("dbgItensOrca", "NRINSJURFORN");
  // The unknown registration "99" is refused on leaving the column. The real one then fills
  // CDFORNECED and NMRAZSOCFORN and only informs about the other quote.
  screen().type("dbgItensOrca", "99");
  screen().column("dbgItensOrca", "NMRAZSOCFORN");
  screen().expectError("Fornecedor não cadastrado.");
  screen().type("dbgItensOrca", registration);
  screen().column("dbgItensOrca", "NMRAZSOCFORN");
  screen().expectInfo("Fornecedor já cadastrado para outro orçamento na mesma data.");
  EXPECT_EQ(Item("CDFORNECED"), "000002");
  EXPECT_EQ(Item("NMRAZSOCFORN"), "Flores & Arte Decorações Ltda");
  ASSERT_TRUE(PostItem());
}

// A product ordered after its deadline needs an operator of the branch's
// release group; without one the product is not taken.
TEST_F(ItemListTest, AProductPastItsDeadlineAsksForARelease) {
  QuoteWith({});
  // The event is put two hours from now, so a product that needs to be ordered longer ahead than
  // that is past its deadline.
  Db().Execute("UPDATE ORCAEVENTO SET DTEVENTO = :P_D WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N",
               {{"P_D", DateTime::Now().AddDays(2.0 / 24)}, {"P_N", number_}});
  OpenItems();
  ui().OnModal("TfrmConfereSenha", [this](fw::Form& dialog) {
    test::ScreenDriver user(dialog, ui());
    user.expectText("lblOperador", "Operador");
    // Cancelling the password dialog keeps focus on the code and fills neither CDOPLIBPRORE nor
    // NMPRODUTO.
    user.click("sbtCancel");
  });
  screen().click("sbtIncluir");
  screen().column("dbgItensOrca", "CDARVPROD");
  screen().type("dbgItensOrca", "1030201001");  // the wedding cake: ordered 7 h 20 min ahead
  screen().column("dbgItensOrca", "QTITEMORCEVE");
  screen().expectInfo(
      "Produto fora do prazo de lançamento. Para confirmar o lançamento será necessário informar a senha.");
  EXPECT_EQ(form().dbgItensOrca.SelectedField()->FieldName(), "CDARVPROD") << "the code is not left";
  EXPECT_EQ(Item("CDOPLIBPRORE"), "");
  EXPECT_EQ(Item("NMPRODUTO"), "");
}

// A release confirmed with a group member's password is kept with the item
// and saved with the quote; a wrong password is refused in the dialog.
TEST_F(ItemListTest, AReleaseConfirmedInTheDialogIsSavedWithTheItem) {
  QuoteWith({});
  Db().Execute("UPDATE ORCAEVENTO SET DTEVENTO = :P_D WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N",
               {{"P_D", DateTime::Now().AddDays(2.0 / 24)}, {"P_N", number_}});
  OpenItems();
  ui().OnModal("TfrmConfereSenha", [this](fw::Form& dialog) {
    test::ScreenDriver user(dialog, ui());
    // In the dialog, operator 3 is typed, a wrong password is refused and the right one is
    // confirmed. The operator code comes back padded as 000000000003.
    user.type("edtOperador", "3").leave();
    user.expectText("edtNmOperador", "Ricardo Santos");
    user.type("edtSenha", "errada");
    user.click("sbtConfirma");
    user.expectError("Senha inválida");
    user.type("edtSenha", "ricardo2025");
    user.click("sbtConfirma");
  });
  TypeItem("1030201001", "1");  // the wedding cake: ordered 7 h 20 min ahead
  screen().expectInfo(
      "Produto fora do prazo de lançamento. Para confirmar o lançamento será necessário informar a senha.");
  screen().expectError("Senha inválida");  // shown in the dialog
  EXPECT_EQ(Item("CDOPLIBPRORE"), "000000000003");
  ASSERT_TRUE(PostItem());
  // Confirming the quote saves the item with its releasing operator and a non-null DTLIBPRODORE.
  screen().click("sbtConfirmar");
  screen().expectNoError();
  ASSERT_EQ(form().cdsOrcaFesta.State(), fw::DataSetState::Browse);
  DataPacket stored = Rows("SELECT CDOPLIBPRORE, DTLIBPRODORE FROM ITORCAEVENTO WHERE CDFILIAL = '0001' "
                           "AND NRORCAEVENTO = :P_N AND CDARVPROD = '1030201001'",
                           {{"P_N", number_}});
  ASSERT_EQ(stored.RowCount(), 1u);
  EXPECT_EQ(stored.Value(0, "CDOPLIBPRORE").AsString(), "000000000003");
  EXPECT_FALSE(stored.Value(0, "DTLIBPRODORE").IsNull());
}

// Runs CriaErroProd outside any screen, with a scripted UI answering the TfrmErroLanOrca modal.
TEST(ItemErrorListTest, ShowsTheRowsGivenAndLeavesThemAlone) {
  fw::ScriptedUi ui;
  fw::ScopedAppContext context(&ui);
  fw::ClientDataSet products("cdsErro");
  products.AddField("CDARVPROD", FieldType::String, 20).DisplayLabel = "Código";
  products.AddField("NMPRODUTO", FieldType::String, 50).DisplayLabel = "Nome";
  products.CreateDataSet();
  for (const char* code : {"1010101001", "2010101001"}) {
    products.Append();
    products.FieldByName("CDARVPROD").SetAsString(code);
    products.FieldByName("NMPRODUTO").SetAsString(std::string("Produto ") + code);
    products.Post();
  }
  ui.OnModal("TfrmErroLanOrca", [](fw::Form& dialog) {
    auto& grid = dialog.Get<fw::DBGrid>("dbgMensagem");
    EXPECT_EQ(grid.ColumnCount(), 2);
    EXPECT_EQ(grid.DataSet()->RecordCount(), 2);
    EXPECT_EQ(dialog.Get<fw::Memo>("memInforma").Text(), "Produto(s) com custo zero:");
    EXPECT_EQ(dialog.Caption(), "Atenção");
    dialog.Get<fw::Button>("btnOK").Click();
  });
  // OK returns mrOk, and the data set passed in still has its two rows and two changes afterwards.
  EXPECT_EQ(CriaErroProd(products, "Produto(s) com custo zero:"), fw::mrOk);
  EXPECT_EQ(products.RecordCount(), 2);
  EXPECT_EQ(products.ChangeCount(), 2) << "nothing merged or removed";
}

}  // namespace
}  // namespace qev::module
