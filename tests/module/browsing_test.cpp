// Loading the quote list and browsing it: the filter's arguments, what the
// list and the header show, refresh, the payment page and the pages a state
// of the quote allows.
#include <gtest/gtest.h>

#include <map>

#include "core/quote_protocol.h"
#include "module/quote/browsing.h"
#include "screen_fixture.h"

namespace qev::module {
namespace {

class BrowsingTest : public ScreenFixture {
 protected:
  // Reads a column of the current quote in the list as a string.
  std::string Field(const char* name) { return form().cdsOrcaFesta.FieldByName(name).AsString(); }
};

using enum protocol::QuoteListArg;

// GetOrcamento's 28 arguments for the dialog's defaults (only Pendente).
std::vector<Variant> DefaultArgs() {
  // Every slot starts as "". Each listed "all" flag is then "T", meaning no bound on that
  // criterion. kAllSituations is not among them and stays "".
  std::vector<Variant> args(kQuoteListArgCount, Variant(""));
  for (size_t flag : {kAllEventDates, kAllNumbers, kAllSellers, kAllClients, kAllServiceTypes, kAllEventTypes,
                      kAllProducts, kAllLabour, kAllValidDates, kAllNewClients, kAllTitles}) {
    args[flag] = "T";
  }
  args[kBranch] = "0001";
  // The four dates are default DateTime values when no date bound is given.
  for (size_t date : {kEventFrom, kEventTo, kValidFrom, kValidTo}) args[date] = DateTime();
  // Situations go as a string of digits, one for each box checked: "1" alone, all ten as
  // "1234567890", the first nine as "123456789".
  args[kSituations] = "1";
  return args;
}

TEST_F(BrowsingTest, FilterChoicesReachTheServerAsTheTwentyEightArguments) {
  struct Case {
    const char* name;
    FilterAnswer answer;
    std::map<size_t, Variant> changed;  // positions that differ from the defaults
  };
  // Nine of the situation boxes, without the one the case name leaves out.
  FilterAnswer firstNine;
  firstNine.situations = {"chbPendente", "chbAprovado",   "chbFechado",   "chbProducao", "chbMateriais",
                          "chbTotalmente", "chbEncerrado", "chbCancelado", "chbAdiado"};
  FilterAnswer range;
  range.numberFrom = "5";
  range.numberTo = "9";
  FilterAnswer one;
  one.numberFrom = "12";
  FilterAnswer events;
  events.eventFrom = "01/02/2026";
  events.eventTo = "28/02/2027";
  FilterAnswer validity;
  validity.validFrom = "10/03/2026";
  validity.validTo = "20/03/2026";
  FilterAnswer lists;
  lists.sellers = std::vector<std::string>{"0001", "0003"};
  lists.eventTypes = std::vector<std::string>{"002"};
  FilterAnswer texts;
  texts.newClient = "Silva";
  texts.title = "FORMATURA";

  // Each case lists only the positions that differ from DefaultArgs. Numbers are padded to ten
  // digits, a lone "from" number also fills "to", and list choices are joined with "_".
  const Case cases[] = {
      {"only Pendente", FilterAnswer{}, {}},
      {"every situation", AllSituations(), {{kSituations, "1234567890"}, {kAllSituations, ""}}},
      {"all but Distrato", firstNine, {{kSituations, "123456789"}, {kAllSituations, "T"}}},
      {"a number range", range, {{kNumberFrom, "0000000005"}, {kNumberTo, "0000000009"}, {kAllNumbers, ""}}},
      {"one number", one, {{kNumberFrom, "0000000012"}, {kNumberTo, "0000000012"}, {kAllNumbers, ""}}},
      {"event dates",
       events,
       {{kEventFrom, DateTime::FromDate(2026, 2, 1)},
        {kEventTo, DateTime::FromDate(2027, 2, 28)},
        {kAllEventDates, ""}}},
      {"validity dates",
       validity,
       {{kValidFrom, DateTime::FromDate(2026, 3, 10)},
        {kValidTo, DateTime::FromDate(2026, 3, 20)},
        {kAllValidDates, ""}}},
      {"new client and title",
       texts,
       {{kNewClient, "Silva"}, {kAllNewClients, ""}, {kTitle, "FORMATURA"}, {kAllTitles, ""}}},
      {"lists", lists, {{kSellers, "0001_0003"}, {kAllSellers, ""}, {kEventTypes, "002"}, {kAllEventTypes, ""}}},
  };
  // The screen is opened once. Each case sets the filter's answers and clicks the filter, then
  // checks the last GetOrcamento call.
  OpenWithQuotes();
  for (const Case& c : cases) {
    AnswerFilter(c.answer);
    screen().click("sbtFiltro");
    const fw::CallRecord* call = calls().Last("GetOrcamento");
    ASSERT_NE(call, nullptr) << c.name;
    std::vector<Variant> expected = DefaultArgs();
    for (const auto& [position, value] : c.changed) expected[position] = value;
    ASSERT_EQ(call->args.size(), size_t{kQuoteListArgCount}) << c.name;
    for (size_t i = 0; i < expected.size(); ++i) {
      // Positions are printed one-based in the failure message.
      EXPECT_EQ(call->args[i], expected[i]) << c.name << ", argument " << i + 1;
    }
  }
}

TEST_F(BrowsingTest, TheListShowsTheBranchQuotesWithTheirSituationAndClient) {
  OpenWithQuotes();
  // The number of quotes on the list must equal the number of branch 0001 rows in the database.
  const DataPacket stored = Rows("SELECT COUNT(*) AS QT FROM ORCAEVENTO WHERE CDFILIAL = '0001'");
  EXPECT_EQ(form().cdsOrcaFesta.RecordCount(), stored.Value(0, "QT").AsInteger());
  const std::vector<std::string> titles = {"Nr. Orçamento", "Seq.", "Cliente", "Situação", "Evento",
                                           "Data do Evento ", "Serviço", "Inclusão", "Título do Orçamento"};
  ASSERT_EQ(form().dbgPadrao.ColumnCount(), static_cast<int>(titles.size()));
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(form().dbgPadrao.Columns(i).Title, titles[i]);

  ASSERT_TRUE(GoToQuote("0000000001", "02"));
  const int situation = form().dbgPadrao.FindColumn("IDSITUORCEVE");
  EXPECT_EQ(form().dbgPadrao.DrawCell(situation).text, "Pendente");
  const std::string client = Field("NMFANTCLIE");
  // The header caption shows number/sequence, a dash, then the client's trade name.
  EXPECT_EQ(form().dbtNome.Caption(), "0000000001/02 - " + client);

  // A new client's quote shows the name typed for it.
  ASSERT_TRUE(GoToQuote("0000000012"));
  // For a quote with a new client, the client column draws the name typed into the quote.
  EXPECT_EQ(form().dbgPadrao.DrawCell(form().dbgPadrao.FindColumn("CLIENTE")).text, Field("NMCLIEORCEVE"));
  ASSERT_TRUE(GoToQuote("0000000011"));
  EXPECT_EQ(form().dbgPadrao.DrawCell(situation).text, "Distrato");
}

TEST_F(BrowsingTest, MovingToAQuoteShowsItsHeaderAndLoadsTheActivePage) {
  OpenWithQuotes();
  // The log is cleared, so the counts below cover only the move to the quote.
  calls().Clear();
  ASSERT_TRUE(GoToQuote("0000000003"));
  screen().expectText("medNrOrcamento", "0000000003");
  screen().expectText("edtTipoEvento", Field("NMTIPOEVENTO"));
  screen().expectText("edtVendedor", Field("NMFANVEN"));
  const DateTime event = form().cdsOrcaFesta.FieldByName("DTEVENTO").AsDateTime();
  screen().expectText("depData", event.ToBrDate());
  // Time and duration are kept as four digits without a colon. The time label shows the same time
  // with a colon.
  screen().expectText("medHora", "2000");
  screen().expectText("medDuracao", "0500");  // five hours
  EXPECT_EQ(form().Get<fw::Label>("lblHora").Caption(), "20:00");
  EXPECT_EQ(form().Get<fw::Label>("lblData").Caption(), event.ToBrDate());
  EXPECT_EQ(form().Get<fw::Label>("lblNrConvidados").Caption(), "120");
  EXPECT_FALSE(form().cdsOrcaFesta.State() == fw::DataSetState::Edit) << "showing the header edits nothing";
  // Exactly one call each, so the move neither skips the items nor loads them twice.
  EXPECT_EQ(calls().Count("GetItemProd"), 1u) << "the list page loads the items";
  EXPECT_EQ(calls().Count("getCustoFixo"), 1u);
  EXPECT_EQ(calls().Count("GetVerifDtEvenOrc"), 0u) << "a main quote has no parent";
  EXPECT_EQ(form().cdsItemOrca.FieldByName("NRORCAEVENTO").AsString(), "0000000003");

  calls().Clear();
  ASSERT_TRUE(GoToQuote("0000000001", "01"));
  // A quote with sequence "01" is a child, so its parent's event date is loaded as well.
  EXPECT_EQ(calls().Count("GetVerifDtEvenOrc"), 1u) << "a child quote loads its parent's date";
  EXPECT_FALSE(form().cdsVerifDtEvenOrc.IsEmpty());
}

TEST_F(BrowsingTest, RefreshReloadsTheListAndKeepsTheCurrentQuote) {
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote("0000000014", "01"));
  // The database is changed behind the screen. sbtVerificar then reads the list again (the second
  // GetOrcamento call), stays on the same quote and empties the installments box.
  Db().Execute("UPDATE ORCAEVENTO SET DSTITUORCEVE = 'Renovado' WHERE CDFILIAL = '0001' "
               "AND NRORCAEVENTO = '0000000014' AND NRSEQORCAEVE = '01'");
  form().Get<fw::Edit>("edtQtParcelas").SetText("3");
  screen().click("sbtVerificar");
  EXPECT_EQ(calls().Count("GetOrcamento"), 2u);
  EXPECT_EQ(Field("NRORCAEVENTO"), "0000000014");
  EXPECT_EQ(Field("NRSEQORCAEVE"), "01");
  EXPECT_EQ(Field("DSTITUORCEVE"), "Renovado") << "the list was read again";
  screen().expectText("edtQtParcelas", "");
}

TEST_F(BrowsingTest, ThePaymentPageShowsTheStoredPaymentMode) {
  OpenWithQuotes();
  screen().selectPage("tshFormaPgto");
  struct Case {
    const char* mode;
    int item;  // coming from quote 3, whose mode is "F" (item 1)
  };
  // An unknown mode leaves the radio group where quote 3 put it. An empty mode is stored as a null
  // value.
  const Case cases[] = {{"X", 1}, {"E", 0}, {"", 0}, {"F", 1}, {"V", 2}};
  for (const Case& c : cases) {
    Db().Execute("UPDATE ORCAEVENTO SET IDTPFORMPGTOREV = :P_M, NRDIAPGTOREV = 15, QTPARCPGTOREV = 4 "
                 "WHERE CDFILIAL = '0001' AND NRORCAEVENTO = '0000000002'",
                 {{"P_M", c.mode[0] ? Variant(c.mode) : Variant()}});
    // Visiting quote 3 and refreshing first puts the group at item 1, so each case starts from the
    // same place.
    ASSERT_TRUE(GoToQuote("0000000003"));
    screen().click("sbtVerificar");
    ASSERT_EQ(form().drgFormPgto.ItemIndex(), 1);
    calls().Clear();
    ASSERT_TRUE(GoToQuote("0000000002"));
    EXPECT_EQ(form().drgFormPgto.ItemIndex(), c.item) << "mode '" << c.mode << "'";
    const fw::CallRecord* installments = calls().Last("GetPrazoPgto");
    // Installments are fetched only for mode "V", with the quote number as the second argument.
    EXPECT_EQ(installments != nullptr, std::string(c.mode) == "V") << "mode '" << c.mode << "'";
    if (installments) {
      EXPECT_EQ(installments->args[1].AsString(), "0000000002");
    }
    // For mode "F", the fixed day and installment count come from the 15 and 4 written above.
    if (std::string(c.mode) == "F") {
      EXPECT_EQ(form().speDiaFixo.Value(), 15);
      EXPECT_EQ(form().speParcela.Value(), 4);
    }
  }
  EXPECT_EQ(form().cdsOrcaFesta.State(), fw::DataSetState::Browse) << "showing the mode edits nothing";
}

TEST_F(BrowsingTest, EditingOnThePaymentPageLocksTheOtherPages) {
  OpenWithQuotes();
  // Alter acts on the payment page of a quote paid by payment form, with installments.
  ASSERT_TRUE(GoToQuote("0000000001"));
  screen().selectPage("tshFormaPgto");
  // The totals panel shows on the payment page.
  EXPECT_TRUE(form().panPaiValores.Visible());
  screen().click("sbtAlterar");
  ASSERT_EQ(form().cdsOrcaFesta.State(), fw::DataSetState::Edit);
  // While editing from the payment page, the other six pages and the branch panel are disabled.
  for (fw::TabSheet* page : {&form().tshFolhaDados, &form().tshFormulario, &form().tshItens, &form().tshMaoObra,
                             &form().tshDadosAdic, &form().tshObservacao}) {
    EXPECT_FALSE(page->Enabled()) << page->Name();
  }
  EXPECT_TRUE(form().tshFormaPgto.Enabled());
  screen().expectEnabled("panFilial", false);

  // answer(true) answers the cancel confirmation with yes before the click.
  screen().answer(true).click("sbtCancelar");
  for (fw::TabSheet* page : {&form().tshFolhaDados, &form().tshFormulario, &form().tshItens, &form().tshFormaPgto}) {
    EXPECT_TRUE(page->Enabled()) << page->Name();
  }
  screen().expectEnabled("panFilial", true);

  // Editing on the header page keeps the detail pages open, the list closed.
  screen().selectPage("tshFormulario");
  EXPECT_FALSE(form().panPaiValores.Visible()) << "no totals under the header";
  screen().click("sbtAlterar");
  // Altering from the header page closes the data sheet and the payment page but leaves the items
  // page open.
  EXPECT_FALSE(form().tshFolhaDados.Enabled());
  EXPECT_TRUE(form().tshItens.Enabled());
  EXPECT_FALSE(form().tshFormaPgto.Enabled());
}

TEST_F(BrowsingTest, ListColoursMarkApprovedAndCancellationQuotes) {
  LoginAs(DemoLogin{"000000000001", "admin123", "0002"});  // branch with commercial approval
  OpenWithQuotes();
  QuoteBrowsing& browsing = form().Browsing();
  // The lambda uses EXPECT instead of ASSERT because ASSERT cannot be used in a lambda that
  // returns a value. It asks for the colours of the current record, unselected.
  auto fontOf = [&](const char* number, const char* sequence) {
    EXPECT_TRUE(GoToQuote(number, sequence));
    return browsing.QuoteListColours(form().cdsOrcaFesta.RecNo(), false).font;
  };
  EXPECT_EQ(fontOf("0000000002", "00"), fw::TColor::Blue) << "pending and approved";
  EXPECT_EQ(form().dbtNome.FontColor, fw::TColor::Blue);
  EXPECT_EQ(fontOf("0000000009", "00"), fw::TColor::WindowText);
  EXPECT_EQ(form().dbtNome.FontColor, fw::TColor::WindowText);
  // Marking the quote with the cancellation flag and refreshing turns its font red, over the blue
  // of an approved quote.
  Db().Execute("UPDATE ORCAEVENTO SET IDORCAFILHODISTRATO = 'S' WHERE CDFILIAL = '0002' AND NRORCAEVENTO = '0000000002'");
  screen().click("sbtVerificar");
  EXPECT_EQ(fontOf("0000000002", "00"), fw::TColor::Red) << "red wins";
  // A selected row gets the highlight colours whatever the quote's state.
  const CellColours selected = browsing.QuoteListColours(1, true);
  EXPECT_EQ(selected.brush, fw::TColor::Highlight);
  EXPECT_EQ(selected.font, fw::TColor::HighlightText);
  // Column 0 is drawn on the InfoBk background.
  EXPECT_EQ(form().dbgPadrao.DrawCell(0).brush, fw::TColor::InfoBk);
  EXPECT_TRUE(form().Get<fw::Label>("lblOrcaAprCom").Visible()) << "the approval legend shows on this branch";
}

TEST_F(BrowsingTest, TheCostColumnStaysOnlyWhenPricesComeFromCost) {
  struct Case {
    const char* branch;
    bool kept;
  };
  // The cost column and its field stay visible only on branch 0002.
  for (const Case& c : {Case{"0001", false}, Case{"0002", true}}) {  // "P" and "A" in the demo
    LoginAs(DemoLogin{"000000000001", "admin123", c.branch});
    OpenWithQuotes();
    EXPECT_EQ(form().dbgItensOrca.FindColumn("VRCUSTOTAL") >= 0, c.kept) << c.branch;
    EXPECT_EQ(form().cdsItemOrca.FieldByName("VRCUSTOTAL").Visible, c.kept);
    // When the cost column is dropped, the approval legend must be hidden.
    EXPECT_FALSE(form().Get<fw::Label>("lblOrcaAprCom").Visible() && !c.kept) << "no approval legend on 0001";
    // Each branch's screen is closed before the next login opens a new one.
    Close();
  }
}

TEST_F(BrowsingTest, AChildQuoteRefusesALoneMinusAsItsGuestCount) {
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote("0000000001", "01"));
  screen().selectPage("tshFormulario");
  // A lone minus sign is refused, and the stored count keeps its value of 90.
  screen().type("dbeNrConvidados", "-");
  screen().expectError("Nr. de convidados deve ser informado.");
  screen().expectFocus("dbeNrConvidados");
  EXPECT_EQ(form().cdsOrcaFesta.FieldByName("QTCONVORCEVE").AsFloat(), 90.0) << "the count is not written";

  // A valid count is written straight into the record.
  screen().type("dbeNrConvidados", "95");
  EXPECT_EQ(form().cdsOrcaFesta.FieldByName("QTCONVORCEVE").AsFloat(), 95.0);
}

}  // namespace
}  // namespace qev::module
