// Event date and hour, start of service, duration and the notice of another
// quote of the same client at the same date and hour.
#include "header_fixture.h"

namespace qev::module {
namespace {

class HeaderDateHourTest : public HeaderFixture {};

TEST_F(HeaderDateHourTest, HourTextsFromMidnightToOneMinuteBeforeIt) {
  AlterQuote();
  struct Case {
    const char* typed;
    const char* error;  // empty: accepted
  };
  // Accepted hours run from 0000 to 2359; a minute above 59 or an hour of 24 or more is refused,
  // and the error shows the text as hh:mm.
  const Case cases[] = {
      {"2359", ""},
      {"0000", ""},
      {"2400", "'24:00' não é uma hora válida."},
      {"1275", "'12:75' não é uma hora válida."},
      {"3000", "'30:00' não é uma hora válida."},
  };
  // Both hour edits follow the same rule.
  for (const char* edit : {"medHora", "medIniServico"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(edit) + " " + c.typed);
      screen().type(edit, c.typed).leave();
      if (*c.error) {
        screen().expectError(c.error);
        screen().expectFocus(edit);
      } else {
        screen().expectNoError();
        screen().expectText(edit, c.typed);
      }
    }
    // Puts back a valid hour before the next edit is tried.
    screen().type(edit, "1900").leave();
  }
}

TEST_F(HeaderDateHourTest, ShortHourIsCompletedAndCopiedIntoTheStartOfService) {
  AlterQuote();
  screen().type("medIniServico", "1700").leave();
  // A single 9 is completed to 0900, and the event hour overwrites the start of service typed
  // before it.
  screen().type("medHora", "9").leave();
  screen().expectText("medHora", "0900");
  screen().expectText("medIniServico", "0900");  // the service starts at the event hour
  // The start of service can then be changed on its own without being pulled back to the event
  // hour.
  screen().type("medIniServico", "0930").leave();
  screen().expectText("medIniServico", "0930");
}

TEST_F(HeaderDateHourTest, EventDateMustBeARealDateNotBeforeToday) {
  AlterQuote();
  // The 31st of February is not a real date; the error shows the typed digits with slashes.
  screen().type("depData", "31022030").leave();
  screen().expectError("'31/02/2030' não é uma data válida.");
  screen().expectFocus("depData");

  // Yesterday is refused and today passes, so today itself is allowed.
  screen().type("depData", DateTime::Today().AddDays(-1).ToBrDate()).leave();
  screen().expectError("Data deve ser maior ou igual a data de processamento.");
  screen().expectFocus("depData");

  screen().type("depData", DateTime::Today().ToBrDate()).leave();
  screen().expectNoError();
}

TEST_F(HeaderDateHourTest, EmptyDateOrHourIsRefusedByTheHallsPageAndTheConfirmation) {
  AlterQuote();
  struct Case {
    const char* edit;
    const char* error;
  };
  const Case cases[] = {{"depData", "Data do evento deve ser informada."}, {"medHora", "Hora do evento deve ser informada."}};
  const std::string date = Text("depData");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    const std::string before = Text(c.edit);
    // Clearing passes on leaving; the refusal comes only on opening tshDadosAdic or from the
    // strict check.
    screen().type(c.edit, "").leave();
    screen().expectNoError();
    screen().selectPage("tshDadosAdic");  // the halls need the event's date and hour
    screen().expectError(c.error);
    EXPECT_EQ(ActivePage(), "tshFormulario");
    screen().expectFocus(c.edit);
    Confirming([&] { header().Vd_DataHrEvento(true); });
    screen().expectError(c.error);
    screen().type(c.edit, before).leave();
  }
  // The start of service is refused only by the strict check, and its message ends with a space.
  screen().type("medIniServico", "").leave();
  screen().expectNoError();
  Confirming([&] { header().Vd_HrIniServ(true); });
  screen().expectError("A hora de início dos serviços deve ser informada. ");
  screen().expectFocus("medIniServico");
}

TEST_F(HeaderDateHourTest, ValidityDateOnLeavingPostingAndConfirming) {
  AlterQuote();
  struct Case {
    const char* typed;
    bool strict;
    const char* error;  // empty: accepted
  };
  const std::string past = DateTime::Today().AddDays(-3).ToBrDate();
  // A blank validity passes on leaving but not under the strict check; impossible and past dates
  // are refused even on leaving.
  const Case cases[] = {
      {"", false, ""},
      {"", true, "Data de validade deve ser informada."},
      {"31022030", false, "'31/02/2030' não é uma data válida."},
      {past.c_str(), false, "Data deve ser maior ou igual a data de processamento."},
      {"01012099", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.strict ? " strict" : ""));
    // Typing without leaving lets each branch choose what follows; the strict branch moves to
    // tshItens before running the check.
    screen().focus("depDataValidade").type("depDataValidade", c.typed);
    if (!c.strict) {
      screen().leave();
    } else {
      screen().leave();
      screen().selectPage("tshItens");
      Confirming([&] { header().Vd_DataValidade(true); });
    }
    if (*c.error) {
      screen().expectError(c.error);
      screen().expectFocus("depDataValidade");
      EXPECT_EQ(ActivePage(), "tshFormulario");
    } else {
      screen().expectNoError();
      // Returns to the form page, where the next case starts.
      if (c.strict) screen().selectPage("tshFormulario");
    }
  }
}

TEST_F(HeaderDateHourTest, ChildQuoteKeepsItsPastDates) {
  // Child quote 01 is given an event two days ago and a validity five days ago directly in the
  // database.
  Db().Execute("UPDATE ORCAEVENTO SET DTEVENTO = :P_D, DTVALIORCEVE = :P_V WHERE CDFILIAL = '0001' AND "
               "NRORCAEVENTO = '0000000001' AND NRSEQORCAEVE = '01'",
               {{"P_D", DateTime::Today().AddDays(-2).WithTime(10, 0)}, {"P_V", DateTime::Today().AddDays(-5)}});
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote("0000000001", "01"));
  screen().click("sbtAlterar");
  // Both strict checks accept these past dates on this child quote.
  Confirming([&] {
    header().Vd_DataValidade(true);
    header().Vd_DataHrEvento(true);
  });
  screen().expectNoError();
}

TEST_F(HeaderDateHourTest, DurationIsRequiredOnConfirmation) {
  AlterQuote();
  screen().type("medDuracao", "0").leave();
  // Zero is padded to 0000 and counts as empty for the strict check.
  screen().expectText("medDuracao", "0000");
  Confirming([&] { header().Vd_Duracao(); });
  screen().expectError("Duração do evento deve ser informada.");
  screen().expectFocus("medDuracao");

  screen().type("medDuracao", "0430").leave();
  Confirming([&] { header().Vd_Duracao(); });
  screen().expectNoError();
  // 0430 is four hours and thirty minutes, stored as 4.5 hours.
  EXPECT_DOUBLE_EQ(form().cdsOrcaFesta.FieldByName("QTHREVENTO").AsFloat(), 4.5);
}

TEST_F(HeaderDateHourTest, RepeatedQuoteNoticeShowsOnceUntilTheDateOrHourChanges) {
  const std::string number = AlterQuote();
  // Another quote of the same client at the same date and hour.
  DataPacket mine = Rows("SELECT CDCLIENTE, DTEVENTO FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N "
                         "AND NRSEQORCAEVE = '00'", {{"P_N", number}});
  // The highest other main quote number becomes the twin, and it is given this quote's client and
  // event date and hour.
  DataPacket other = Rows("SELECT NRORCAEVENTO FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRSEQORCAEVE = '00' AND "
                          "NRORCAEVENTO <> :P_N ORDER BY NRORCAEVENTO DESC", {{"P_N", number}});
  const std::string twin = other.Value(0, "NRORCAEVENTO").AsString();
  Db().Execute("UPDATE ORCAEVENTO SET CDCLIENTE = :P_C, DTEVENTO = :P_D WHERE CDFILIAL = '0001' AND "
               "NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00'",
               {{"P_C", mine.Value(0, "CDCLIENTE")}, {"P_D", mine.Value(0, "DTEVENTO")}, {"P_N", twin}});
  const std::string notice =
      "Já existe o orçamento (" + twin + ") cadastrado para o cliente e data do evento informados.";

  // Leaving the date shows the notice naming the twin; leaving the hour and the client afterwards
  // adds no second one.
  screen().focus("depData").leave();
  screen().expectInfo(notice);
  EXPECT_EQ(ui().Texts(fw::MsgDlgType::Information).size(), 1u);
  screen().focus("medHora").leave();
  screen().focus("dbeCliente").leave();
  EXPECT_EQ(ui().Texts(fw::MsgDlgType::Information).size(), 1u) << "shown once";

  const std::string hour = Text("medHora");
  // Changing the hour and then putting it back makes the notice show a second time.
  screen().type("medHora", "0101").leave();
  screen().type("medHora", hour).leave();
  screen().expectInfo(notice);
  EXPECT_EQ(ui().Texts(fw::MsgDlgType::Information).size(), 2u);
}

TEST_F(HeaderDateHourTest, TheQuoteIsNoRepetitionOfItself) {
  AlterQuote();
  screen().focus("depData").leave();
  screen().focus("medHora").leave();
  EXPECT_TRUE(ui().Texts(fw::MsgDlgType::Information).empty());
  // GetOrcaRepete is still called, but the quote being altered is not reported as a repetition of
  // itself.
  EXPECT_GE(calls().Count("GetOrcaRepete"), 1u);
}

}  // namespace
}  // namespace qev::module
