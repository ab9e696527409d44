// Confirming a quote as a user does: a new quote typed and confirmed, the
// checks that stop a confirmation, the columns the record gets on its way to
// the server, and the readjustment by a financial index.
#include <algorithm>

#include "confirm_fixture.h"
#include "framework/login/login_context.h"
#include "framework/modules/module_registry.h"
#include "framework/routines/utf8.h"
#include "framework/ui/app_context.h"
#include "module/quote/confirmation.h"

namespace qev::module {
namespace {

// Fixture for driving a quote through the screen the way a user would. It adds helpers that type a
// new quote's header and address and that read whether the quote is still in edit.
class ConfirmQuoteTest : public ConfirmFixture {
 protected:
  // Takes the lowest registration number among CLIENTE rows with IDTPIJURCLIE 'F'. The saved row's
  // NRINSJURCLIE is checked against this same query, so the typed client and the expected client
  // come from one source.
  std::string PersonClient() {
    return Rows("SELECT MIN(NRINSJURCLIE) AS NR FROM CLIENTE WHERE IDTPIJURCLIE = 'F'").Value(0, "NR").AsString();
  }

  // Include, then the header typed field by field.
  void TypeNewHeader(DateTime event, const std::string& hour = "2030") {
    // Include comes first so the fields are typed into a new record. The values typed here come
    // back from the database: the hour "2030" as 20:30 in DTEVENTO, the duration "0400" as
    // QTHREVENTO 4.0 and the service start "1930" as HORAINISERV 19.5.
    screen().click("sbtIncluir");
    screen()
        .type("dbeVendedor", "1")
        .type("dbeCdTipoRece", "1")
        .type("dbeCliente", PersonClient())
        .type("dbeTipoEvento", "3")
        .type("depData", DateDigits(event))
        .type("medHora", hour)
        .type("medDuracao", "0400")
        .type("medIniServico", "1930")
        .type("dbeTipoServ", "1")
        .type("dbeNrConvidados", "120");
  }
  // Without these fields Confirm stops with "Endereço deve ser informado." The municipality typed
  // as "1" is stored as "0001" in CDMUNICIPIO.
  void TypeAddress() {
    screen()
        .type("dbeEndereco", "Rua das Flores, 100")
        .type("dbePaisNorm", "1058")
        .type("dbeEstado", "SP")
        .type("dbeCdMuniClie", "1");
  }

  // Tells whether a confirmation left the quote in edit or returned it to browse.
  bool Editing() { return form().QuoteEditing(); }
};

TEST_F(ConfirmQuoteTest, ANewQuoteTypedByTheUserIsSavedWithItsHeaderAndListed) {
  // The first confirmation stops on the missing address. Everything typed must survive it: the
  // record stays in Insert and no SetConfirmar is sent.
  OpenWithQuotes();
  const DateTime event = DateTime::Today().AddDays(60);
  TypeNewHeader(event);

  // The address is required on this branch: the first confirmation stops there.
  screen().click("sbtConfirmar");
  screen().expectError("Endereço deve ser informado.");
  EXPECT_EQ(form().cdsOrcaFesta.State(), fw::DataSetState::Insert);
  // The seller typed as "1" reads back as "0001", so the code is padded on entry and kept through
  // the failed confirmation.
  EXPECT_EQ(Current("CDVENDEDOR"), "0001") << "what was typed stays";
  // A busy depth of zero shows the busy state was released even though the confirmation stopped
  // with an error.
  EXPECT_EQ(ui().BusyDepth(), 0);
  EXPECT_EQ(calls().Count("SetConfirmar"), 0u);

  TypeAddress();
  screen().click("sbtConfirmar");
  screen().expectNoError();
  ASSERT_FALSE(Editing());
  // The number is only assigned at confirmation. Its value depends on the server's counter, so
  // only its ten-character length is checked.
  const std::string number = Current("NRORCAEVENTO");
  ASSERT_EQ(number.size(), 10u);
  EXPECT_EQ(Current("NRSEQORCAEVE"), "00") << "the reloaded list has the new quote current";
  EXPECT_EQ(ui().BusyDepth(), 0);
  const auto methods = calls().Methods();
  // The search runs backwards through the call log, so saved points at the last SetConfirmar.
  const auto saved = std::find(methods.rbegin(), methods.rend(), "SetConfirmar");
  ASSERT_NE(saved, methods.rend());
  // The second search runs from the end of the log back to saved. It therefore finds a
  // GetOrcamento only if one came after the save.
  EXPECT_NE(std::find(methods.rbegin(), saved, "GetOrcamento"), saved) << "the list is reloaded after the save";

  DataPacket row = Stored(number);
  ASSERT_EQ(row.RowCount(), 1u);
  // For a registered client NMCLIEORCEVE holds "*" and IDSITCLIOREV holds "C". CDALTEORCEVE
  // repeats the quote's own number, and codes are stored padded, e.g. event type "3" becomes
  // "003".
  const std::pair<const char*, std::string> texts[] = {
      {"IDSITUORCEVE", "1"},          {"IDTPORCAEVEN", "O"},   {"CDVENDEDOR", "0001"},
      {"CDTPRECEOREV", "01"},         {"IDSITCLIOREV", "C"},   {"NMCLIEORCEVE", "*"},
      {"NRINSJURCLIE", PersonClient()}, {"CDTIPOEVENTO", "003"}, {"CDTPSERVEVEN", "001"},
      {"CDALTEORCEVE", number},       {"CDOPEJUSTORC", "000000000001"}, {"CDOPEINCOREV", "000000000001"},
      {"IDENDENTOREV", "T"},          {"IDTPFORMPGTOREV", "E"}, {"DSENDENTOREV", "Rua das Flores, 100"},
      {"CDPAIS", "1058"},             {"SGESTADO", "SP"},      {"CDMUNICIPIO", "0001"},
      {"CDPRECOBASE", "01"},          {"CDPREBAMOBRA", "03"},
  };
  // Each failing comparison is labelled with its column name.
  for (const auto& [column, value] : texts) EXPECT_EQ(row.Value(0, column).AsString(), value) << column;
  EXPECT_FALSE(row.Value(0, "CDCLIENTE").AsString().empty());
  ASSERT_FALSE(fw::Login().NomeOperador.empty());
  EXPECT_EQ(row.Value(0, "NMOPERADOR").AsString(), fw::Login().NomeOperador) << "the typist is stored";
  screen().expectText("edtDigitador", fw::Login().NomeOperador);  // and still shown after the save
  // The event date typed as digits, combined with the hour "2030", gives 20:30 on that day.
  EXPECT_EQ(row.Value(0, "DTEVENTO").AsDateTime(), event.WithTime(20, 30));
  EXPECT_EQ(row.Value(0, "DTVALIORCEVE").AsDateTime(), DateTime::Today().AddDays(30));
  // Minutes are stored as a fraction of an hour: "1930" is 19 + 30/60 = 19.5. Counts not typed are
  // stored as 0, and VRPEJUROSEVENTO as -1.
  const std::pair<const char*, double> numbers[] = {{"QTHREVENTO", 4.0},   {"HORAINISERV", 19.5},
                                                    {"QTCONVORCEVE", 120}, {"QTADULORCEVE", 0},
                                                    {"QTCRIAORCEVE", 0},   {"VRPEREALOREV", 0},
                                                    {"VRSALAORCEVE", 0},   {"VRPEJUROSEVENTO", -1}};
  for (const auto& [column, value] : numbers) EXPECT_DOUBLE_EQ(row.Value(0, column).AsFloat(), value) << column;

  // Altered from the list and confirmed again without a change: nothing travels.
  screen().selectPage("tshFolhaDados");
  // Alter followed by Confirm with nothing changed still calls SetConfirmar, but with nine
  // arguments that are all null. The loop checks each one.
  screen().click("sbtAlterar");
  screen().click("sbtConfirmar");
  const fw::CallRecord* unchanged = calls().Last("SetConfirmar");
  ASSERT_NE(unchanged, nullptr);
  ASSERT_EQ(unchanged->args.size(), 9u);
  for (size_t i = 0; i < unchanged->args.size(); ++i) EXPECT_TRUE(unchanged->args[i].IsNull()) << "change set " << i + 1;
  EXPECT_FALSE(Editing());

  // A change of the title is saved.
  screen().selectPage("tshFolhaDados");
  screen().click("sbtAlterar");
  screen().type("dbeTitulo", "Aniversário de 40 anos");
  screen().click("sbtConfirmar");
  EXPECT_EQ(Stored(number).Value(0, "DSTITUORCEVE").AsString(), "Aniversário de 40 anos");
  EXPECT_EQ(Current("DSTITUORCEVE"), "Aniversário de 40 anos");
}

TEST_F(ConfirmQuoteTest, AMidnightEventKeepsOneSecondAndTheGraduationTitleIsComposed) {
  OpenWithQuotes();
  const DateTime event = DateTime::Today().AddDays(45);
  // Hour "0000" is typed to check how a midnight event is stored.
  TypeNewHeader(event, "0000");
  screen().click("sbtConfirmar");
  screen().expectError("Endereço deve ser informado.");
  TypeAddress();
  // leave() runs each field's exit handler, so the school and course codes bring the names the
  // composed title uses.
  screen().type("dbeEscola", "1").leave().type("dbeCurso", "2").leave();
  screen().click("sbtConfirmar");
  screen().expectNoError();
  DataPacket row = Stored(Current("NRORCAEVENTO"));
  ASSERT_EQ(row.RowCount(), 1u);
  // Midnight is stored one second past midnight, the same rule Confirmation::EventDateTime follows
  // in the rules test below.
  EXPECT_EQ(row.Value(0, "DTEVENTO").AsDateTime(), event.WithTime(0, 0, 1));
  // The title joins fixed words, the course name and the school name, with two spaces before the
  // school.
  EXPECT_EQ(row.Value(0, "DSTITUORCEVE").AsString(),
            "FORMATURA DO CURSO DE Direito DA FACULDADE  Faculdade Paulista de Medicina");
}

// The new client's address is required on this branch: without a street the
// confirmation sends the user back to the new-client screen and saves nothing.
TEST_F(ConfirmQuoteTest, ANewClientWithoutAddressIsSentBackToItAndSavedOnceItHasOne) {
  int opened = 0;
  bool typesStreet = false;
  // The handler for module QEV00105 counts how often it opens. Once typesStreet is set, it writes
  // a street and country into the dataset passed at index 5.
  fw::AppContext::Current().Modules().Register("QEV00105", [&](const fw::BplParams& params) {
    ++opened;
    if (!typesStreet) return;
    fw::ClientDataSet& addresses = *params.at(5).AsDataSource()->DataSet();
    // A browsing dataset is put into edit before the values are written; in insert or edit it is
    // written as it stands.
    if (addresses.State() == fw::DataSetState::Browse) addresses.Edit();
    addresses.FieldByName("DSENDECLIORE").SetValue("Rua Nova, 5");
    addresses.FieldByName("CDPAIS").SetValue("1058");
  });
  OpenWithQuotes();
  TypeNewHeader(DateTime::Today().AddDays(50));
  // Choosing a new client and leaving the name field opens the new-client screen once.
  screen().click("rbtNovoClie");
  screen().type("dbeNovoClie", "Carla Mendes").leave();
  EXPECT_EQ(opened, 1);
  screen().click("sbtConfirmar");
  screen().expectError("Endereço deve ser informado.");
  TypeAddress();

  // The street is only written when the screen opens again. So this confirmation stops, reopens
  // the module (opened becomes 2), sends nothing and keeps the quote in edit with the one address
  // record.
  typesStreet = true;
  screen().click("sbtConfirmar");
  screen().expectError("Endereço do cliente deve ser informado.");
  EXPECT_EQ(opened, 2) << "the new-client screen opens again";
  EXPECT_EQ(calls().Count("SetConfirmar"), 0u);
  EXPECT_EQ(ui().BusyDepth(), 0);
  EXPECT_TRUE(Editing());
  ASSERT_EQ(form().cdsEndeNovoClie.RecordCount(), 1);

  // The next confirmation finds the street written by the module and saves.
  screen().click("sbtConfirmar");
  screen().expectNoError();
  ASSERT_FALSE(Editing());
  const std::string number = Current("NRORCAEVENTO");
  DataPacket row = Stored(number);
  ASSERT_EQ(row.RowCount(), 1u);
  // A new client is stored as "N", with "*" as its client code and the typed name in NMCLIEORCEVE.
  // This is the reverse of the registered client in the first test.
  EXPECT_EQ(row.Value(0, "IDSITCLIOREV").AsString(), "N");
  EXPECT_EQ(row.Value(0, "CDCLIENTE").AsString(), "*");
  EXPECT_EQ(row.Value(0, "NMCLIEORCEVE").AsString(), "Carla Mendes");
  // The new client's address is stored in its own table, keyed by branch, quote number and
  // sequence "00".
  DataPacket addresses = Rows(
      "SELECT DSENDECLIORE FROM ENDNOVOCLIORE WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR AND NRSEQORCAEVE = '00'",
      {{"P_NR", number}});
  ASSERT_EQ(addresses.RowCount(), 1u);
  EXPECT_EQ(addresses.Value(0, "DSENDECLIORE").AsString(), "Rua Nova, 5");
}

TEST_F(ConfirmQuoteTest, AChildOnItsMainQuotesDateMustLastAsLongAsTheMainQuote) {
  // Finds children (sequence other than "00") in situation '1', not marked with
  // IDORCAFILHODISTRATO, whose main quote's event is more than two days ahead.
  DataPacket children = Rows(
      "SELECT C.NRORCAEVENTO, C.NRSEQORCAEVE, M.DTEVENTO FROM ORCAEVENTO C JOIN ORCAEVENTO M ON M.CDFILIAL = C.CDFILIAL "
      "AND M.NRORCAEVENTO = C.NRORCAEVENTO AND M.NRSEQORCAEVE = '00' WHERE C.CDFILIAL = '0001' "
      "AND C.NRSEQORCAEVE <> '00' AND C.IDSITUORCEVE = '1' AND C.IDORCAFILHODISTRATO = 'N' AND M.DTEVENTO > :P_HOJE "
      "ORDER BY C.NRORCAEVENTO, C.NRSEQORCAEVE",
      {{"P_HOJE", DateTime::Today().AddDays(2)}});
  // The test depends on the database holding at least one such child.
  ASSERT_GT(children.RowCount(), 0u);
  const std::string number = children.Value(0, "NRORCAEVENTO").AsString();
  const std::string sequence = children.Value(0, "NRSEQORCAEVE").AsString();
  const db::Params key = {{"P_NR", number}, {"P_SEQ", sequence}};
  // The main quote is set to last 5 hours.
  Db().Execute("UPDATE ORCAEVENTO SET QTHREVENTO = 5 WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR AND NRSEQORCAEVE = '00'",
               key);
  // The child is put on the main quote's date at 11:00 with 3 hours. The dates now match while the
  // durations differ.
  Db().Execute("UPDATE ORCAEVENTO SET QTHREVENTO = 3, DTEVENTO = :P_DT WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR "
               "AND NRSEQORCAEVE = :P_SEQ",
               {{"P_DT", children.Value(0, "DTEVENTO").AsDateTime().DatePart().WithTime(11, 0)},
                {"P_NR", number},
                {"P_SEQ", sequence}});
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote(number, sequence));
  screen().click("sbtAlterar");
  screen().click("sbtConfirmar");
  // The message quotes the main quote's duration as "05:00". The focus moves to the duration field
  // and nothing is sent.
  screen().expectError(
      "O orçamento possui a mesma data de evento do orçamento original. Duração deve ser igual a do orçamento "
      "original (05:00).");
  screen().expectFocus("medDuracao");
  EXPECT_TRUE(Editing());
  EXPECT_EQ(calls().Count("SetConfirmar"), 0u);

  // "0500" equals the main quote's 5 hours, so the confirmation goes through.
  screen().type("medDuracao", "0500");
  screen().click("sbtConfirmar");
  screen().expectNoError();
  EXPECT_DOUBLE_EQ(Stored(number, sequence).Value(0, "QTHREVENTO").AsFloat(), 5);
}

// A value still in the focused field when Confirm is pressed gets its exit
// handler: the event type brings its interest percentage.
TEST_F(ConfirmQuoteTest, TheFieldStillBeingTypedIsCheckedAsIfLeft) {
  const std::string number = DemoQuote();
  Alter(number);
  // Always picks a type different from the current one: "001" when the current type is "005",
  // otherwise "005".
  const std::string type = Current("CDTIPOEVENTO") == "005" ? "001" : "005";
  // The type is typed but the field is not left, so only Confirm can run its exit handler.
  screen().type("dbeTipoEvento", type);
  screen().click("sbtConfirmar");
  screen().expectNoError();
  DataPacket row = Stored(number);
  EXPECT_EQ(row.Value(0, "CDTIPOEVENTO").AsString(), type);
  // The interest percentage expected follows the chosen type: 1.5 for "001", 1.0 for "005".
  EXPECT_DOUBLE_EQ(row.Value(0, "VRPEJUROSEVENTO").AsFloat(), type == "001" ? 1.5 : 1.0);
}

TEST(ConfirmationRules, EventDateTitleAndCompounding) {
  const DateTime day = DateTime::FromDate(2031, 3, 9);
  struct Hour {
    const char* hhmm;
    DateTime expected;
  };
  // The time already on the base date (9:00) is dropped. An empty hour gives the bare date, "0000"
  // gives 00:00:01, and other hours are taken as typed.
  for (const Hour& c : {Hour{"", day}, Hour{"0000", day.WithTime(0, 0, 1)}, Hour{"2359", day.WithTime(23, 59)},
                        Hour{"0730", day.WithTime(7, 30)}}) {
    EXPECT_EQ(Confirmation::EventDateTime(day.WithTime(9, 0), c.hhmm), c.expected) << c.hhmm;
  }
  // A zero date stays zero whatever hour is given.
  EXPECT_TRUE(Confirmation::EventDateTime(DateTime(), "1000").IsZero());

  // An overlong title is cut to the column's 100 characters, never in the middle of a letter.
  const std::string school(90, 'E');
  const std::string title = Confirmation::TituloFormatura("FORMATURA DO CURSO DE", "Educação Física", "DA FACULDADE", school);
  // Length is counted in UTF-8 characters, not bytes: "ç" and "ã" take two bytes each.
  EXPECT_EQ(fw::Utf8Length(title), 100u);
  // rfind at position 0 returning 0 means the title starts with this text.
  EXPECT_EQ(title.rfind("FORMATURA DO CURSO DE Educação Física DA FACULDADE  EEE", 0), 0u);

  // Each rate is applied in turn: 100 × 1.10 = 110, then 110 × 1.10 = 121. An empty list returns
  // the base unchanged.
  EXPECT_NEAR(Confirmation::Compound(100, {10, 10}), 121, 1e-9);
  EXPECT_DOUBLE_EQ(Confirmation::Compound(100, {}), 100);
}

}  // namespace
}  // namespace qev::module
