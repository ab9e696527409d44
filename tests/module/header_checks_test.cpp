// The coded fields of the header: leaving them, the strict checks of the
// confirmation, the lookup buttons, the client and the branch.
#include "db/tax_numbers.h"
#include "header_fixture.h"

namespace qev::module {
namespace {

// Adds nothing to HeaderFixture, so every test below works only through the fixture's screen,
// form, call log and database helpers.
class HeaderChecksTest : public HeaderFixture {};

// One row of the table shared by the two coded-field tests: the edit and its name box, a known
// code as typed and as shown after leaving, its registered name, an unregistered code with its
// error, and the error the strict check gives for an empty code.
struct CodedField {
  const char* edit;
  const char* nameBox;
  const char* typed;       // a known code, short
  const char* code;        // as normalised
  const char* name;        // its name
  const char* unknown;     // a code not registered
  const char* notFound;    // message for it
  const char* missing;     // message for an empty code on confirmation
  // Runs only this field's strict check on the header checks, passing true as the
  // confirmation-time tests do.
  std::function<void(HeaderChecks&)> strict;
};

// Codes are shown padded with leading zeros to each field's own width, so seller 5 becomes 0005,
// receipt type 2 becomes 02 and event type 3 becomes 003.
std::vector<CodedField> CodedFields() {
  return {
      {"dbeVendedor", "edtVendedor", "5", "0005", "Juliana Ribeiro", "99", "Vendedor não cadastrado.",
       "Código do vendedor deve ser informado.", [](HeaderChecks& h) { h.Vd_Vendedor(true); }},
      {"dbeCdTipoRece", "edtNmTipoRece", "2", "02", "Cortesia da casa", "9", "Tipo não cadastrado.",
       "Tipo deve ser informado.", [](HeaderChecks& h) { h.Vd_CdTipoRece(true); }},
      {"dbeTipoEvento", "edtTipoEvento", "3", "003", "Aniversário", "77", "Tipo de evento não cadastrado.",
       "Tipo de evento deve ser informado.", [](HeaderChecks& h) { h.Vd_TipoEvento(true); }},
      {"dbeTipoServ", "edtTipoServ", "2", "002", "Coquetel volante", "88", "Tipo de serviço não cadastrado.",
       "Tipo de Serviço deve ser informado.", [](HeaderChecks& h) { h.Vd_TipoServico(true); }},
  };
}

TEST_F(HeaderChecksTest, LeavingACodedFieldAcceptsEmptyRefusesUnknownAndNamesKnown) {
  AlterQuote();
  for (const CodedField& c : CodedFields()) {
    SCOPED_TRACE(c.edit);
    // An empty code raises no error and lets focus move on, so the field is only required later by
    // the strict check.
    screen().type(c.edit, "").leave();
    screen().expectNoError();
    EXPECT_NE(form().ActiveControl()->Name(), c.edit) << "an empty code passes on leaving";

    // An unknown code keeps focus in the edit, brings the form page forward and leaves the name
    // box empty, so no stale name survives.
    screen().type(c.edit, c.unknown).leave();
    screen().expectError(c.notFound);
    screen().expectFocus(c.edit);
    EXPECT_EQ(ActivePage(), "tshFormulario");
    EXPECT_EQ(Text(c.nameBox), "");

    // Typing the known code leaves the field valid before the next row, and it writes the columns
    // checked after the loop.
    screen().type(c.edit, c.typed).leave();
    screen().expectText(c.edit, c.code);
    screen().expectText(c.nameBox, c.name);
  }
  // After the loop the quote holds each row's known code; the receipt, event and service types
  // also store their names.
  EXPECT_EQ(Column("CDVENDEDOR"), "0005");
  EXPECT_EQ(Column("CDTPRECEOREV"), "02");
  EXPECT_EQ(Column("NMTPRECEOREV"), "Cortesia da casa");
  EXPECT_EQ(Column("CDTIPOEVENTO"), "003");
  EXPECT_EQ(Column("NMTIPOEVENTO"), "Aniversário");
  EXPECT_EQ(Column("CDTPSERVEVEN"), "002");
  EXPECT_EQ(Column("NMTPSERVEVEN"), "Coquetel volante");
}

TEST_F(HeaderChecksTest, ConfirmingWithAnEmptyCodeRefusesItOnTheFormPage) {
  AlterQuote();
  for (const CodedField& c : CodedFields()) {
    SCOPED_TRACE(c.edit);
    screen().type(c.edit, "").leave();
    // Moving to tshDadosAdic first shows that a failing strict check brings the form page back.
    screen().selectPage("tshDadosAdic");
    Confirming([&] { c.strict(header()); });
    screen().expectError(c.missing);
    EXPECT_EQ(ActivePage(), "tshFormulario");
    screen().expectFocus(c.edit);
    // Restoring the code keeps the next row's failure limited to its own field.
    screen().type(c.edit, c.typed).leave();
  }
}

TEST_F(HeaderChecksTest, ConfirmRefusesAnEmptySellerAndThePostAnEmptyValidity) {
  AlterQuote();
  struct Case {
    const char* edit;
    const char* error;
    const char* restore;
  };
  // The validity is restored to a date far ahead, so it also passes the rule that refuses past
  // dates.
  const Case cases[] = {{"dbeVendedor", "Código do vendedor deve ser informado.", "5"},
                        {"depDataValidade", "Data de validade deve ser informada.", "01012099"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    screen().type(c.edit, "").leave();
    screen().click("sbtConfirmar");
    screen().expectError(c.error);
    screen().expectFocus(c.edit);
    EXPECT_TRUE(form().QuoteEditing());
    // A refused confirm keeps the quote in editing and never makes the SetConfirmar call.
    EXPECT_EQ(calls().Count("SetConfirmar"), 0u);
    screen().type(c.edit, c.restore).leave();
  }
}

// A refused code is still padded, so the edit shows 0099 and not 99.
TEST_F(HeaderChecksTest, TypingAnUnknownSellerKeepsTheFocusThere) {
  AlterQuote();
  screen().type("dbeVendedor", "99").leave();
  screen().expectError("Vendedor não cadastrado.");
  screen().expectFocus("dbeVendedor");
  screen().expectText("dbeVendedor", "0099");
}

TEST_F(HeaderChecksTest, SellerLookupListsTheSellersAndCopiesSupervisorAndManager) {
  AlterQuote();
  // pick sets the row to choose before click opens the list, so the lookup ends as if 0005 were
  // chosen.
  screen().pick("0005").click("btnVend");
  EXPECT_EQ(ui().ListTitles().back(), "Vendedor");
  screen().expectText("dbeVendedor", "0005");
  screen().expectText("edtVendedor", "Juliana Ribeiro");
  // Choosing a seller also copies its supervisor and manager codes and names into the quote.
  EXPECT_EQ(Column("CDSUPVENDEDOR"), "0003");
  EXPECT_EQ(Column("NMFANSUP"), "Ricardo Santos");
  EXPECT_EQ(Column("CDGERVENDEDOR"), "0001");
  EXPECT_EQ(Column("NMFANGER"), "Marcos Oliveira");
  screen().expectText("dbeNmSupervisor", "Ricardo Santos");

  // Seller 0009 has no chain, so picking it must blank the supervisor and manager left over from
  // 0005 instead of keeping them.
  screen().pick("0009").click("btnVend");
  EXPECT_EQ(Column("CDVENDEDOR"), "0009");
  EXPECT_EQ(Column("CDSUPVENDEDOR"), "") << "a seller without a chain leaves it empty";
  EXPECT_EQ(Column("NMFANGER"), "");
  // The last GetPesqVendedor call got an empty string as its first argument, so the list is not
  // narrowed.
  const fw::CallRecord* call = calls().Last("GetPesqVendedor");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->args[0], Variant(std::string())) << "the list asks for every seller";
}

TEST_F(HeaderChecksTest, TypedSellerAlsoBringsItsChain) {
  AlterQuote();
  // A typed 8 is padded to 0008 and brings the same chain fields as the lookup does.
  screen().type("dbeVendedor", "8").leave();
  EXPECT_EQ(Column("CDSUPVENDEDOR"), "0004");
  EXPECT_EQ(Column("NMFANSUP"), "Fernanda Costa");
  EXPECT_EQ(Column("CDGERVENDEDOR"), "0002");
  EXPECT_EQ(Column("NMFANGER"), "Patrícia Almeida");
}

TEST_F(HeaderChecksTest, ConfirmedQuoteKeepsTheNewSellerWithChainAndNames) {
  Db().Execute("UPDATE PARAMORCA SET CDINDICE = NULL");  // no readjustment question
  const std::string number = AlterQuote();
  screen().type("dbeVendedor", "8").leave();
  screen().type("dbeTipoServ", "5").leave();
  screen().click("sbtConfirmar");
  screen().expectNoError();
  // Reads the saved main row, sequence 00, from the table itself, so the values are shown to have
  // reached the database and not just the dataset.
  DataPacket saved = Rows("SELECT CDVENDEDOR, NMFANVEN, CDSUPVENDEDOR, NMFANSUP, CDGERVENDEDOR, NMFANGER, "
                          "CDTPSERVEVEN, NMTPSERVEVEN FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND "
                          "NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00'",
                          {{"P_N", number}});
  ASSERT_EQ(saved.RowCount(), 1u);
  const std::pair<const char*, const char*> expected[] = {
      {"CDVENDEDOR", "0008"},    {"NMFANVEN", "Thiago Martins"},   {"CDSUPVENDEDOR", "0004"},
      {"NMFANSUP", "Fernanda Costa"}, {"CDGERVENDEDOR", "0002"},  {"NMFANGER", "Patrícia Almeida"},
      {"CDTPSERVEVEN", "005"},   {"NMTPSERVEVEN", "Churrasco"}};
  // Each mismatch is reported with its column name.
  for (const auto& [column, value] : expected) EXPECT_EQ(saved.Value(0, column).AsString(), value) << column;
}

TEST_F(HeaderChecksTest, ReceiptAndTypeLookupsFillCodeAndName) {
  AlterQuote();
  screen().pick("03").click("btnTipoRece");
  EXPECT_EQ(ui().ListTitles().back(), "Tipo de Recebimento do Orçamento");
  EXPECT_EQ(Column("CDTPRECEOREV"), "03");
  screen().expectText("edtNmTipoRece", "Permuta comercial");

  screen().pick("005").click("btnTipoEven");
  EXPECT_EQ(ui().ListTitles().back(), "Tipo de Evento");
  screen().expectText("dbeTipoEvento", "005");
  screen().expectText("edtTipoEvento", "Festa de 15 anos");
  // Choosing event type 005 also sets NRDIASALTCONVORE on the quote to 10.
  EXPECT_EQ(form().cdsOrcaFesta.FieldByName("NRDIASALTCONVORE").AsFloat(), 10);

  // The service type list opens from BtnPesquisa2.
  screen().pick("004").click("BtnPesquisa2");
  EXPECT_EQ(ui().ListTitles().back(), "Tipo de Serviço");
  screen().expectText("dbeTipoServ", "004");
  screen().expectText("edtTipoServ", "Jantar servido à francesa");
}

TEST_F(HeaderChecksTest, LookupListsSayWhenTheRegisterIsEmpty) {
  // Emptying these four tables leaves every list with no rows.
  for (const char* table : {"TPRECEOREV", "ESCOLA", "CURSO", "TIPOCONT"}) Db().Execute(std::string("DELETE FROM ") + table);
  AlterQuote();
  const std::pair<const char*, const char*> cases[] = {
      {"btnTipoRece", "Não há tipo de recebimento cadastrado."},
      {"btnEscola", "Não há faculdade cadastrada."},
      {"btnCurso", "Não há curso cadastrado."},
      {"btnTipoCont", "Não há Tipo de Contato cadastrado."},
  };
  for (const auto& [button, text] : cases) {
    SCOPED_TRACE(button);
    // Only the receipt type button is on the form page; the other three are on tshDadosAdic.
    if (std::string(button) != "btnTipoRece") screen().selectPage("tshDadosAdic");
    screen().click(button);
    // An empty register gives an information message, not an error.
    screen().expectInfo(text);
  }
}

TEST_F(HeaderChecksTest, RegisteredClientByTaxNumber) {
  AlterQuote();
  struct Case {
    std::string typed;
    std::string error;  // empty: accepted
    std::string name;
  };
  const std::string cpf = db::CpfFromBase("111444777");
  // The same number is accepted bare and with dots and a dash inserted after the third, sixth and
  // ninth digits; an unregistered number is refused, and an empty one passes on leaving.
  const Case cases[] = {
      {cpf, "", "Carlos Eduardo Lima"},
      {cpf.substr(0, 3) + "." + cpf.substr(3, 3) + "." + cpf.substr(6, 3) + "-" + cpf.substr(9), "",
       "Carlos Eduardo Lima"},
      {"12345678900", "Cliente não cadastrado.", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    screen().type("dbeCliente", c.typed).leave();
    if (!c.error.empty()) {
      screen().expectError(c.error);
      screen().expectFocus("dbeCliente");
      // After an error the next case types over the same edit, which still has focus.
      continue;
    }
    screen().expectNoError();
    if (!c.name.empty()) {
      screen().expectText("edtCliente", c.name);
      // Both forms of the number are stored in NRINSJURCLIE without punctuation, equal to the bare
      // value.
      EXPECT_EQ(Column("CDCLIENTE"), "000002");
      EXPECT_EQ(Column("NRINSJURCLIE"), cpf);
      EXPECT_EQ(Column("IDTPIJURCLIE"), "F");
    }
  }
  // The empty client left by the last case passes on leaving and is refused only by the strict
  // check.
  Confirming([&] { header().Vd_Cliente(true); });
  screen().expectError("Cliente deve ser informado.");
  screen().expectFocus("dbeCliente");
}

TEST_F(HeaderChecksTest, ChoosingAClientWithObservationsShowsThemOnce) {
  AlterQuote();
  screen().type("dbeCliente", db::CpfFromBase("111444777")).leave();
  // This client has no observations, so no information dialog appears.
  EXPECT_TRUE(ui().Texts(fw::MsgDlgType::Information).empty()) << "a client without observations";
  screen().type("dbeCliente", db::CpfFromBase("529982247")).leave();
  // Observations are shown as a line with a time stamp and author, followed by the text.
  screen().expectInfo("05/03/2024 14:20:00 Administrador do Sistema\n"
                      "Noiva com alergia a frutos do mar: não oferecer canapés de salmão.");
  EXPECT_EQ(Column("CDCLIENTE"), "000001");
  // Counting the dialogs before and after shows that the strict check on the same client does not
  // show the observations again.
  const size_t shown = ui().Texts(fw::MsgDlgType::Information).size();
  Confirming([&] { header().Vd_Cliente(true); });
  EXPECT_EQ(ui().Texts(fw::MsgDlgType::Information).size(), shown) << "the same client asks nothing again";
}

TEST_F(HeaderChecksTest, BranchCodeIsRequiredAndMustExist) {
  // The branch edit is checked on the browsing screen, so the quotes are opened without altering
  // one.
  OpenWithQuotes();
  struct Case {
    const char* typed;
    const char* error;
  };
  const Case cases[] = {{"", "Filial deve ser informada."}, {"9", "Filial não cadastrada."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Focus is set first so that leaving runs the branch check.
    screen().focus("medCdFilial").type("medCdFilial", c.typed).leave();
    screen().expectError(c.error);
    screen().expectFocus("medCdFilial");
  }
  screen().pick("0002").click("btnFilial");
  EXPECT_EQ(ui().ListTitles().back(), "Filial");
  screen().expectText("medCdFilial", "0002");
  screen().expectText("edtNmFilial", "Campinas - Cambuí");
  // The filter answer is set before leaving the branch edit; leaving must then raise no error and
  // load the quotes of branch 0002.
  AnswerFilter(AllSituations());
  screen().leave();
  screen().expectNoError();
  EXPECT_EQ(form().cdsOrcaFesta.FieldByName("CDFILIAL").AsString(), "0002");
}

TEST_F(HeaderChecksTest, RealisedPercentageAndContractingPartiesFilterTheirKeys) {
  AlterQuote();
  // Signs, exponent letters and the second comma are dropped, so the text reads 125,50.
  screen().type("dbeRealizado", "-1e2+5,5,0").leave();
  screen().expectText("dbeRealizado", "125,50");
  screen().type("dbeContratantes", "-3,5e+").leave();
  // Here the comma is dropped too, so 3 and 5 join into 35.
  EXPECT_EQ(form().cdsOrcaFesta.FieldByName("QTCONTRATANTE").AsFloat(), 35);
}

TEST_F(HeaderChecksTest, ProductRestrictedForTheClientIsConfirmedByTheUser) {
  AlterQuote();
  screen().type("dbeCliente", db::CpfFromBase("529982247")).leave();
  ASSERT_EQ(Column("CDCLIENTE"), "000001");
  // The product is found by the tree code that the restriction question is expected to flag for
  // client 000001.
  DataPacket product = Rows("SELECT CDPRODUTO, NMPRODUTO FROM PRODUTO WHERE CDARVPROD = '1010201001'");
  fw::ClientDataSet& item = form().cdsItemOrca;
  const std::string question = "Produto informado com restrições para o cliente. Deseja continuar?";
  // Answering yes keeps the product on the item; answering no clears its product and tree codes.
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "yes" : "no");
    Confirming([&] {
      // The first pass appends an item and the second pass reuses it, because it is not in Browse
      // state then.
      if (item.State() == fw::DataSetState::Browse) item.Append();
      item.FieldByName("CDPRODUTO").SetValue(product.Value(0, "CDPRODUTO"));
      item.FieldByName("CDARVPROD").SetAsString("1010201001");
      item.FieldByName("NMPRODUTO").SetValue(product.Value(0, "NMPRODUTO"));
    });
    // The answer is set before Vd_Restricao asks the question.
    screen().answer(keep, question);
    Confirming([&] { header().Vd_Restricao(); });
    EXPECT_EQ(item.FieldByName("CDARVPROD").AsString(), keep ? "1010201001" : "");
    EXPECT_EQ(item.FieldByName("CDPRODUTO").AsString(), keep ? product.Value(0, "CDPRODUTO").AsString() : "");
  }
  // Cancel drops the appended item so it is not left pending.
  item.Cancel();
}

TEST_F(HeaderChecksTest, NegativeRealisedPercentageIsRefused) {
  AlterQuote();
  // The negative value is put into the field directly, because typed minus signs are dropped from
  // this edit.
  form().cdsOrcaFesta.FieldByName("VRPEREALOREV").SetAsFloat(-5);
  screen().focus("dbeRealizado").leave();
  screen().expectError("Percentual realizado deve ser maior ou igual a zero.");
  screen().expectFocus("dbeRealizado");
}

}  // namespace
}  // namespace qev::module
