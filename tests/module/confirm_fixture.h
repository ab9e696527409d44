#pragma once

// The quote screen set up for confirmations: demo quotes valid from today
// on, no readjustment index and no margin levels unless a test sets them.
#include <string>

#include "screen_fixture.h"

namespace qev::module {

class ConfirmFixture : public ScreenFixture {
 protected:
  void SetUp() override {
    Db().Execute("UPDATE ORCAEVENTO SET DTVALIORCEVE = :P_DT", {{"P_DT", DateTime::Today().AddDays(30)}});
    Db().Execute("UPDATE PARAMORCA SET CDINDICE = NULL, VRPEMARLUCAVISO = NULL, VRPEMARLUCBLOQ = NULL");
  }

  static std::string DateDigits(DateTime date) {
    std::string out;
    for (char c : date.ToBrDate()) {
      if (c != '/') out += c;
    }
    return out;
  }

  // A pending main quote of branch 0001 for a registered person, with billed
  // items and labour, an event ahead, no hall and no tasting.
  std::string DemoQuote() {
    DataPacket quotes = Rows(
        "SELECT Q.NRORCAEVENTO FROM ORCAEVENTO Q JOIN CLIENTE C ON C.CDCLIENTE = Q.CDCLIENTE "
        "WHERE Q.CDFILIAL = '0001' AND Q.NRSEQORCAEVE = '00' AND Q.IDSITUORCEVE = '1' AND Q.IDORCAPADRAO = 'N' "
        "AND Q.IDORCAFILHODISTRATO = 'N' AND (Q.CDVENDAPROVCOM IS NULL OR Q.CDVENDAPROVCOM = '') "
        "AND (Q.CDSALAOEVEN IS NULL OR Q.CDSALAOEVEN = '') AND Q.DTEVENTO > :P_HOJE AND C.IDTPIJURCLIE = 'F' "
        "AND EXISTS (SELECT 1 FROM ITORCAEVENTO I WHERE I.CDFILIAL = Q.CDFILIAL AND I.NRORCAEVENTO = Q.NRORCAEVENTO "
        "AND I.NRSEQORCAEVE = Q.NRSEQORCAEVE AND I.IDFATUITEMOREV = 'S') "
        "AND EXISTS (SELECT 1 FROM MOBRAORCAEVE M WHERE M.CDFILIAL = Q.CDFILIAL AND M.NRORCAEVENTO = Q.NRORCAEVENTO "
        "AND M.NRSEQORCAEVE = Q.NRSEQORCAEVE) "
        "AND NOT EXISTS (SELECT 1 FROM DEGUSTACAO D WHERE D.CDFILIAL = Q.CDFILIAL AND D.NRORCAEVENTO = Q.NRORCAEVENTO) "
        "ORDER BY Q.NRORCAEVENTO",
        {{"P_HOJE", DateTime::Today().AddDays(2)}});
    if (quotes.RowCount() == 0) throw std::runtime_error("the demo has no quote to alter");
    return quotes.Value(0, "NRORCAEVENTO").AsString();
  }

  // Opens the list and alters the quote from the list page.
  void Alter(const std::string& number) {
    OpenWithQuotes();
    ASSERT_TRUE(GoToQuote(number)) << number;
    screen().click("sbtAlterar");
  }

  DataPacket Stored(const std::string& number, const std::string& sequence = "00") {
    return Rows("SELECT * FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR AND NRSEQORCAEVE = :P_SEQ",
                {{"P_NR", number}, {"P_SEQ", sequence}});
  }
  std::string StoredText(const std::string& number, const char* column) {
    return Stored(number).Value(0, column).AsString();
  }
  std::string Current(const char* field) { return form().cdsOrcaFesta.FieldByName(field).AsString(); }
};

}  // namespace qev::module
