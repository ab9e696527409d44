/*
 * Builds cdsOrcaFesta's fields through DefineOrcaFestaFields and checks what its calculated and
 * display fields show, with no screen. SetUp gives the definition a QuoteRecordTexts and then
 * creates the data set. Its situation text comes from the TfrmOrcaFesta message catalogue, and its
 * tax-number mask comes from PictPess. Each test appends rows through AddQuote and reads
 * DisplayText, AsString or Visible.
 */
#include <gtest/gtest.h>

#include "framework/messages/situacao.h"
#include "framework/routines/masks.h"
#include "module/quote/quote_record.h"

namespace qev::module {
namespace {

// cdsOrcaFesta alone, with the screen's catalogue behind its display handlers.
class QuoteRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QuoteRecordTexts texts;
    texts.situationText = [this](const std::string& code) { return fw::SituacaoTexto(catalogue_, code); };
    texts.maskedTaxNumber = [](const std::string& kind, const std::string& digits) {
      return fw::FormatMaskText(fw::PictPess(kind), digits);
    };
    DefineOrcaFestaFields(cds_, texts);
    cds_.CreateDataSet();
  }

  // Every row has branch 0001 and number 0000000012, so only the sequence, IDSITCLIOREV and the
  // two names vary between rows.
  void AddQuote(const std::string& sequence, const std::string& idSit, const std::string& tradeName,
                const std::string& newName) {
    cds_.Append();
    cds_.FieldByName("CDFILIAL").SetValue("0001");
    cds_.FieldByName("NRORCAEVENTO").SetValue("0000000012");
    cds_.FieldByName("NRSEQORCAEVE").SetValue(sequence);
    cds_.FieldByName("IDSITCLIOREV").SetValue(idSit);
    cds_.FieldByName("NMFANTCLIE").SetValue(tradeName);
    cds_.FieldByName("NMCLIEORCEVE").SetValue(newName);
    cds_.Post();
  }

  fw::Messages catalogue_{"TfrmOrcaFesta"};
  fw::ClientDataSet cds_{"cdsOrcaFesta"};
};

TEST_F(QuoteRecordTest, DisplayNumberAndClientFollowTheSequenceAndTheKindOfClient) {
  struct Case {
    const char* sequence;
    const char* idSit;
    const char* client;
    const char* nmorca;
  };
  const Case cases[] = {
      {"00", "C", "Buffet Alegria", "0000000012 - Buffet Alegria"},
      {"02", "C", "Buffet Alegria", "0000000012/02 - Buffet Alegria"},
      // A new client shows the typed name even when a trade name is stored.
      {"00", "N", "Maria Souza", "0000000012 - Maria Souza"},
  };
  // Each case appends a new row and reads it as the current one. With sequence 02, NMORCA becomes
  // "0000000012/02 - " plus the client. With IDSITCLIOREV N, the client is taken from NMCLIEORCEVE
  // instead of NMFANTCLIE.
  for (const Case& c : cases) {
    AddQuote(c.sequence, c.idSit, "Buffet Alegria", "Maria Souza");
    EXPECT_EQ(cds_.FieldByName("CLIENTE").AsString(), c.client) << c.sequence << c.idSit;
    EXPECT_EQ(cds_.FieldByName("NMORCA").AsString(), c.nmorca);
  }
}

TEST_F(QuoteRecordTest, SituationPaymentKindAndTaxNumberShowThroughTheirHandlers) {
  AddQuote("00", "C", "Buffet Alegria", "");
  struct Case {
    const char* code;
    const char* text;
  };
  // Unknown and empty codes display an empty text.
  const Case situations[] = {{"1", "Pendente"}, {"6", "Executado Totalmente"}, {"0", "Distrato"}, {"X", ""}, {"", ""}};
  for (const Case& c : situations) {
    cds_.Edit();
    cds_.FieldByName("IDSITUORCEVE").SetValue(c.code);
    cds_.Post();
    EXPECT_EQ(cds_.FieldByName("IDSITUORCEVE").DisplayText(), c.text) << c.code;
  }

  cds_.Edit();
  // A cleared IDTPFORMPGTOREV displays E, while an unlisted value such as X displays as stored.
  cds_.FieldByName("IDTPFORMPGTOREV").Clear();
  EXPECT_EQ(cds_.FieldByName("IDTPFORMPGTOREV").DisplayText(), "E");
  cds_.FieldByName("IDTPFORMPGTOREV").SetValue("X");
  EXPECT_EQ(cds_.FieldByName("IDTPFORMPGTOREV").DisplayText(), "X");

  // The mask follows the IDTPIJURCLIE set just before it: F formats 11 digits as 123.456.789-09,
  // and J formats 14 digits as 11.222.333/0001-81.
  cds_.FieldByName("IDTPIJURCLIE").SetValue("F");
  cds_.FieldByName("NRINSJURCLIE").SetValue("12345678909");
  EXPECT_EQ(cds_.FieldByName("NRINSJURCLIE").DisplayText(), "123.456.789-09");
  cds_.FieldByName("IDTPIJURCLIE").SetValue("J");
  cds_.FieldByName("NRINSJURCLIE").SetValue("11222333000181");
  EXPECT_EQ(cds_.FieldByName("NRINSJURCLIE").DisplayText(), "11.222.333/0001-81");
  cds_.Post();
}

TEST_F(QuoteRecordTest, OnlyTheListColumnsShowInTheListGrid) {
  for (const char* shown : {"NRORCAEVENTO", "CLIENTE", "IDSITUORCEVE", "DTEVENTO", "DSTITUORCEVE"}) {
    EXPECT_TRUE(cds_.FieldByName(shown).Visible) << shown;
  }
  // NMORCA and NMFANTCLIE are read by the tests above but are hidden from the list grid.
  for (const char* hidden : {"CDFILIAL", "NMFANTCLIE", "VRTOTALOREV", "NMORCA"}) {
    EXPECT_FALSE(cds_.FieldByName(hidden).Visible) << hidden;
  }
  EXPECT_EQ(cds_.FieldByName("NRORCAEVENTO").DisplayLabel, "Nr. Orçamento");
}

TEST_F(QuoteRecordTest, TheListShowsTheEventDayAndHourAndTheDayOfInclusion) {
  AddQuote("00", "C", "Buffet Alegria", "");
  cds_.Edit();
  // One second past midnight shows as 00:00, with minutes only, while the inclusion date drops its
  // time.
  cds_.FieldByName("DTEVENTO").SetValue(DateTime::FromDateTime(2027, 4, 11, 0, 0, 1));
  cds_.FieldByName("DTINCLORCEVE").SetValue(DateTime::FromDateTime(2026, 12, 12, 10, 15, 30));
  cds_.Post();
  EXPECT_EQ(cds_.FieldByName("DTEVENTO").DisplayText(), "11/04/2027 00:00");
  EXPECT_EQ(cds_.FieldByName("DTINCLORCEVE").DisplayText(), "12/12/2026");
}

}  // namespace
}  // namespace qev::module
