// Event type: the interest percentage it brings, the fixed-cost question and
// the days for changing the guest count.
#include "header_fixture.h"

namespace qev::module {
namespace {

// Adds a way to give the pending quote a chosen event type before it is opened for change.
class HeaderEventTest : public HeaderFixture {
 protected:
  // A quote stored with the given event type, altered.
  std::string AlterQuoteOfType(const std::string& type) {
    // The update runs before AlterQuote opens the screen, so the form loads the altered row. Type
    // "004" gets IDUTILCUSTOFIXOORCA = S and every other type gets N.
    Db().Execute("UPDATE ORCAEVENTO SET CDTIPOEVENTO = :P_T, IDUTILCUSTOFIXOORCA = :P_F WHERE CDFILIAL = '0001' AND "
                 "NRORCAEVENTO = :P_N",
                 {{"P_T", type}, {"P_F", type == "004" ? "S" : "N"}, {"P_N", PendingQuote()}});
    // PendingQuote's query does not filter on the columns just updated, so AlterQuote opens the
    // same quote.
    return AlterQuote();
  }
};

TEST_F(HeaderEventTest, LeavingTheEventTypeReplacesTheInterestPercentage) {
  AlterQuote();
  // 7.25 is set first so that each expectation can pass only if leaving the type replaced it; type
  // "3" replaces it with 0.
  form().cdsOrcaFesta.FieldByName("VRPEJUROSEVENTO").SetAsFloat(7.25);
  struct Case {
    const char* type;
    double interest;
  };
  for (const Case& c : {Case{"1", 1.5}, Case{"3", 0}, Case{"5", 1.0}}) {
    SCOPED_TRACE(c.type);
    screen().type("dbeTipoEvento", c.type).leave();
    EXPECT_DOUBLE_EQ(form().cdsOrcaFesta.FieldByName("VRPEJUROSEVENTO").AsFloat(), c.interest);
    EXPECT_DOUBLE_EQ(form().Get<fw::NumberEdit>("nedPercentJuros").GetNumber(), c.interest);
  }
}

TEST_F(HeaderEventTest, EmptyDaysForGuestChangesComeFromTheType) {
  AlterQuote();
  // Only empty days are filled from the type: type 2 gives 15. The days typed as "3," stay 3 after
  // the type changes.
  screen().type("edtNrDias", "").leave();
  screen().type("dbeTipoEvento", "2").leave();
  EXPECT_DOUBLE_EQ(form().cdsOrcaFesta.FieldByName("NRDIASALTCONVORE").AsFloat(), 15);
  screen().type("edtNrDias", "3,").leave();
  screen().type("dbeTipoEvento", "1").leave();
  EXPECT_DOUBLE_EQ(form().cdsOrcaFesta.FieldByName("NRDIASALTCONVORE").AsFloat(), 3) << "typed days stay";
}

TEST_F(HeaderEventTest, FixedCostTypeIsConfirmedByTheUser) {
  AlterQuoteOfType("001");
  ASSERT_EQ(Column("IDUTILCUSTOFIXOORCA"), "N");
  const std::string question = "O tipo de evento utiliza custo fixo. Deseja prosseguir?";

  // Refusing keeps focus on dbeTipoEvento and the flag at N. The same question is answered yes on
  // the next exit.
  screen().answer(false, question).type("dbeTipoEvento", "4").leave();
  screen().expectFocus("dbeTipoEvento");
  EXPECT_EQ(Column("IDUTILCUSTOFIXOORCA"), "N") << "No leaves the flag";

  screen().answer(true, question).leave();
  EXPECT_EQ(Column("IDUTILCUSTOFIXOORCA"), "S");
  screen().focus("dbeTipoEvento").leave();  // accepted once: no second question

  screen().type("dbeTipoEvento", "2").leave();
  EXPECT_EQ(Column("IDUTILCUSTOFIXOORCA"), "N");
}

TEST_F(HeaderEventTest, TheTypeTheQuoteAlreadyHadAsksNothing) {
  AlterQuoteOfType("004");
  // Counting before typing isolates the one GetVd_TipoEvento read made on exit. No question
  // follows, because the quote was stored with type 004.
  const size_t asked = calls().Count("GetVd_TipoEvento");
  screen().type("dbeTipoEvento", "4").leave();
  EXPECT_EQ(calls().Count("GetVd_TipoEvento"), asked + 1);
  screen().expectNoError();
}

TEST_F(HeaderEventTest, GuestCountIsFrozenInsideTheDaysBeforeTheEvent) {
  const std::string number = AlterQuote();
  // Cancel drops the open edit before the direct update. The quote is then reopened so that the
  // form reads an event 5 days ahead, inside its 10-day limit.
  form().cdsOrcaFesta.Cancel();
  Db().Execute("UPDATE ORCAEVENTO SET DTEVENTO = :P_D, NRDIASALTCONVORE = 10 WHERE CDFILIAL = '0001' AND "
               "NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00'",
               {{"P_D", DateTime::Today().AddDays(5).WithTime(20, 0)}, {"P_N", number}});
  screen().click("sbtVerificar");
  ASSERT_TRUE(GoToQuote(number));
  screen().click("sbtAlterar");
  Confirming([&] { header().Vd_NrDiasAltConv(); });
  screen().expectNoError() ;

  // One more guest is what turns the same check into a refusal.
  form().cdsOrcaFesta.FieldByName("QTCONVORCEVE").SetAsFloat(form().cdsOrcaFesta.FieldByName("QTCONVORCEVE").AsFloat() + 1);
  Confirming([&] { header().Vd_NrDiasAltConv(); });
  screen().expectError(
      "Não é possível alterar a quantidade de convidados, pois o prazo limite para alteração foi ultrapassado.");
  screen().expectFocus("dbeNrConvidados");
  EXPECT_EQ(calls().Last("GetVdNrDias")->args[1], Variant(number));
}

}  // namespace
}  // namespace qev::module
