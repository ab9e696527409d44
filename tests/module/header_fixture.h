#pragma once

// A quote of the demo company opened for change, for the header's tests.
#include <functional>
#include <string>

#include "framework/ui/dispatch.h"
#include "module/header/additional_data.h"
#include "module/header/header_checks.h"
#include "screen_fixture.h"

namespace qev::module {

class HeaderFixture : public ScreenFixture {
 protected:
  // A pending main quote of branch 0001 with an event ahead, of a company
  // client when company is set.
  std::string PendingQuote(bool company = false) {
    DataPacket quotes = Rows(
        "SELECT Q.NRORCAEVENTO FROM ORCAEVENTO Q JOIN CLIENTE C ON C.CDCLIENTE = Q.CDCLIENTE "
        "WHERE Q.CDFILIAL = '0001' AND Q.NRSEQORCAEVE = '00' AND Q.IDSITUORCEVE = '1' AND "
        "Q.IDORCAPADRAO = 'N' AND Q.IDORCAFILHODISTRATO = 'N' AND (Q.CDVENDAPROVCOM IS NULL OR Q.CDVENDAPROVCOM = '') AND "
        "Q.DTEVENTO > :P_HOJE AND C.IDTPIJURCLIE = :P_TIPO ORDER BY Q.NRORCAEVENTO",
        {{"P_HOJE", DateTime::Today().AddDays(2)}, {"P_TIPO", company ? "J" : "F"}});
    if (quotes.RowCount() == 0) throw std::runtime_error("the demo has no pending quote to alter");
    return quotes.Value(0, "NRORCAEVENTO").AsString();
  }

  // Opens the list of branch 0001 and alters that quote; its number.
  std::string AlterQuote(bool company = false) {
    const std::string number = PendingQuote(company);
    OpenWithQuotes();
    if (!GoToQuote(number)) throw std::runtime_error("quote " + number + " is not listed");
    screen().click("sbtAlterar");
    return number;
  }

  // Runs a check as the confirmation does, through the event dispatcher.
  void Confirming(const std::function<void()>& check) { fw::Dispatch(check); }

  HeaderChecks& header() { return form().Header(); }
  AdditionalData& additional() { return form().Additional(); }
  std::string Column(const char* name) { return form().cdsOrcaFesta.FieldByName(name).AsString(); }
  std::string Text(const char* control) { return form().Get<fw::Control>(control).Text(); }
  std::string ActivePage() {
    fw::TabSheet* page = form().pgcPadrao.ActivePage();
    return page ? page->Name() : "<none>";
  }
};

}  // namespace qev::module
