// The client of the quote: registered or new, the client list, and the new
// client's hand-over to its registration screen with the payment terms it
// starts with.
#include <gtest/gtest.h>

#include "framework/controls/check_box.h"
#include "framework/modules/module_registry.h"
#include "framework/ui/app_context.h"
#include "screen_fixture.h"

namespace qev::module {
namespace {

// Pads the quote number to ten digits, for example 8 gives "0000000008".
std::string Nr(int n) {
  std::string digits = std::to_string(n);
  return std::string(10 - digits.size(), '0') + digits;
}

// Tests drive the client radios and edits, and stand in for the new-client registration module so
// they can record what it is handed.
class ClientModeTest : public ScreenFixture {
 protected:
  std::string Field(const char* name) { return form().cdsOrcaFesta.FieldByName(name).AsString(); }
  std::string Text(const char* control) { return form().Get<fw::Control>(control).Text(); }
  bool Checked(const char* radio) { return form().Get<fw::RadioButton>(radio).Checked(); }
  // Checks that the branch shown is the one expected before moving to the quote. Branch 0002 needs
  // the login of the test that uses it.
  void ShowQuote(int number, const std::string& branch = "0001") {
    OpenWithQuotes();
    ASSERT_EQ(form().medCdFilial.Text(), branch);
    ASSERT_TRUE(GoToQuote(Nr(number))) << number;
    screen().selectPage("tshFormulario");
  }

  // The new client's registration screen: it gets the quote and the screen's
  // lists, and fills an address.
  struct Opened {
    std::vector<Variant> values;
    fw::DataSource* addresses = nullptr;
    fw::DataSource* interlocutors = nullptr;
  };
  void RegisterNewClientScreen() {
    fw::AppContext::Current().Modules().Register("QEV00105", [this](const fw::BplParams& params) {
      Opened o;
      for (size_t i = 0; i < 5 && i < params.size(); ++i) o.values.push_back(params[i].Value());
      if (params.size() == 7) {
        o.addresses = params[5].AsDataSource();
        o.interlocutors = params[6].AsDataSource();
        o.addresses->DataSet()->FieldByName("DSENDECLIORE").SetAsString("Rua das Acácias, 45");
      }
      // Each opening is appended, so tests can count how often the name change handed over the
      // client.
      opened.push_back(o);
    });
  }
  std::vector<Opened> opened;
};

using NewClientTest = ClientModeTest;

TEST_F(ClientModeTest, SwitchingToANewClientAndBack) {
  RegisterNewClientScreen();
  ShowQuote(13);  // a company client with an interlocutor
  ASSERT_TRUE(Checked("rbtClieJaCad"));
  ASSERT_FALSE(Field("NRINSJURCLIE").empty());

  // A click on the new-client radio puts the quote into editing by itself.
  screen().click("rbtNovoClie");  // the user's click alters the quote
  EXPECT_TRUE(form().QuoteEditing());
  EXPECT_TRUE(Checked("rbtNovoClie"));
  EXPECT_FALSE(Checked("rbtClieJaCad"));
  for (const char* interlocutor : {"dbeCdInterlocutor", "btnInterlocutor"}) screen().expectEnabled(interlocutor, false);
  screen().expectEnabled("dbeCliente", false);
  screen().expectEnabled("btnCliente", false);
  screen().expectEnabled("dbeNovoClie", true);
  EXPECT_EQ(Text("dbeCliente"), "");
  EXPECT_EQ(Text("edtCliente"), "");
  EXPECT_EQ(Field("NRINSJURCLIE"), "");
  EXPECT_EQ(form().Get<fw::Control>("dbeNovoClie").Color, fw::TColor::InfoBk);
  EXPECT_EQ(form().Get<fw::Control>("dbeCliente").Color, fw::TColor::BtnFace);
  // Choosing a new client starts an address record in Insert.
  EXPECT_EQ(form().cdsEndeNovoClie.State(), fw::DataSetState::Insert) << "the new client's address is started";

  screen().type("dbeNovoClie", "Cliente Provisório");
  // Going back to the registered client empties the typed name and its column.
  screen().click("rbtClieJaCad");
  for (const char* interlocutor : {"dbeCdInterlocutor", "btnInterlocutor"}) screen().expectEnabled(interlocutor, true);
  screen().expectEnabled("dbeCliente", true);
  screen().expectEnabled("dbeNovoClie", false);
  EXPECT_EQ(Text("dbeNovoClie"), "");
  EXPECT_EQ(Field("NMCLIEORCEVE"), "");
  EXPECT_EQ(form().Get<fw::Control>("dbeCliente").Color, fw::TColor::InfoBk);
  // Switching back and forth keeps a single address record.
  EXPECT_EQ(form().cdsEndeNovoClie.RecordCount(), 1) << "one address, however often the name is typed";
}

TEST_F(ClientModeTest, TheClientListShowsTheCorporateNameAndEmptiesTheDeliveryAddress) {
  // The first client, by code, that is not quote 2's client.
  const DataPacket other = Rows(
      "SELECT CDCLIENTE, NRINSJURCLIE, NMRAZSOCCLIE FROM CLIENTE WHERE CDCLIENTE <> "
      "(SELECT CDCLIENTE FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR) ORDER BY CDCLIENTE",
      {{"P_NR", Nr(2)}});
  ShowQuote(2);
  ASSERT_FALSE(Field("DSENDENTOREV").empty());
  screen().pick(other.Value(0, "NRINSJURCLIE").AsString()).click("btnCliente");
  EXPECT_EQ(ui().ListTitles().back(), "Cliente");
  // The client list is queried with "PE" as its first argument.
  EXPECT_EQ(calls().Last("GetClie")->args.at(0), Variant("PE"));
  EXPECT_TRUE(form().QuoteEditing());
  EXPECT_EQ(Text("edtCliente"), other.Value(0, "NMRAZSOCCLIE").AsString());
  EXPECT_EQ(Field("CDCLIENTE"), other.Value(0, "CDCLIENTE").AsString());
  EXPECT_EQ(Field("NRINSJURCLIE"), other.Value(0, "NRINSJURCLIE").AsString());
  // Choosing another client empties the delivery address and the new client's name.
  for (const char* column : {"DSENDENTOREV", "CDPAIS", "SGESTADO", "CDMUNICIPIO", "CDBAIRRO", "NMCLIEORCEVE"}) {
    EXPECT_EQ(Field(column), "") << column;
  }
  EXPECT_EQ(Text("edtNmMuniClie"), "");
}

TEST_F(ClientModeTest, TypingAClientNumberClearsTheDeliveryAddressLoadingDoesNot) {
  ShowQuote(2);
  const std::string street = Field("DSENDENTOREV");
  ASSERT_FALSE(street.empty());
  // Moving to another quote and back reloads quote 2 without clearing its address.
  ASSERT_TRUE(GoToQuote(Nr(13)));
  ASSERT_TRUE(GoToQuote(Nr(2)));
  EXPECT_EQ(Field("DSENDENTOREV"), street);
  EXPECT_EQ(Text("edtCliente"), Field("NMFANTCLIE"));
  screen().click("sbtAlterar");
  const std::string number = Field("NRINSJURCLIE");
  // Dropping the last digit changes the client number, which empties the delivery address. Typing
  // it back whole raises no error.
  screen().type("dbeCliente", number.substr(0, number.size() - 1));
  EXPECT_EQ(Field("DSENDENTOREV"), "");
  EXPECT_EQ(Text("dbeEndereco"), "");
  EXPECT_EQ(Field("CDPAIS"), "");
  screen().type("dbeCliente", number);
  screen().expectNoError();
}

TEST_F(NewClientTest, OnlyAChangedNameOpensTheRegistrationAndEmptiesThePaymentTerms) {
  // Quote 8 belongs to branch 0002, so the test logs in on that branch.
  LoginAs(DemoLogin{"000000000001", "admin123", "0002"});
  RegisterNewClientScreen();
  ShowQuote(8, "0002");  // a new client paying by a payment form, with installments
  // The payment page is visited first, so its installments are loaded before the quote is altered.
  screen().selectPage("tshFormaPgto").selectPage("tshFormulario").click("sbtAlterar");
  ASSERT_EQ(Field("IDTPFORMPGTOREV"), "V");
  ASSERT_GT(form().cdsPrazoPgto.RecordCount(), 0);

  // Leaving the name unchanged opens nothing and keeps form "01".
  screen().focus("dbeNovoClie").leave();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(Field("CDFORMPGTO"), "01") << "passing through the name keeps the payment terms";

  screen().type("dbeNovoClie", "Fernanda Lopes Martins").leave();
  ASSERT_EQ(opened.size(), 1u);
  const Opened& o = opened[0];
  // The values are the caller's tag, branch, quote number, sequence and false.
  EXPECT_EQ(o.values, (std::vector<Variant>{"Orcamento", "0002", Nr(8), "00", false}));
  EXPECT_EQ(o.addresses, &form().dtsEndeNovoClie);
  EXPECT_EQ(o.interlocutors, &form().dtsInteclieOrev);
  fw::ClientDataSet& addresses = form().cdsEndeNovoClie;
  EXPECT_EQ(addresses.State(), fw::DataSetState::Browse) << "posted after the registration";
  EXPECT_EQ(addresses.FieldByName("DSENDECLIORE").AsString(), "Rua das Acácias, 45");
  EXPECT_EQ(addresses.FieldByName("NRORCAEVENTO").AsString(), Nr(8));
  // After the handover the payment terms restart at 'E' and 'I' with no form. The installments are
  // deleted but remain as pending changes.
  EXPECT_EQ(Field("IDTPFORMPGTOREV"), "E");
  EXPECT_EQ(Field("IDMESINIPGTOREV"), "I");
  EXPECT_EQ(Field("CDFORMPGTO"), "");
  EXPECT_EQ(Field("NMFORMPGTO"), "");
  EXPECT_EQ(form().cdsPrazoPgto.RecordCount(), 0);
  EXPECT_GT(form().cdsPrazoPgto.ChangeCount(), 0) << "the stored installments go with the confirmation";

  // Leaving again with the same name does not reopen the registration.
  screen().focus("dbeNovoClie").leave();
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(NewClientTest, ANewQuotesClientGetsItsAddressRecordWithTheQuoteKey) {
  RegisterNewClientScreen();
  ShowQuote(2);
  // A new quote is in Insert, yet its key is already handed to the registration.
  screen().click("sbtIncluir");
  ASSERT_EQ(form().cdsOrcaFesta.State(), fw::DataSetState::Insert);
  screen().click("rbtNovoClie");
  screen().type("dbeNovoClie", "Joana Prado").leave();
  ASSERT_EQ(opened.size(), 1u);
  // The third value is the number shown for the new quote.
  EXPECT_EQ(opened[0].values.at(2), Variant(Text("medNrOrcamento")));
  fw::ClientDataSet& addresses = form().cdsEndeNovoClie;
  EXPECT_EQ(addresses.RecordCount(), 1);
  // The address record carries the quote's branch, number and sequence.
  for (const char* key : {"CDFILIAL", "NRORCAEVENTO", "NRSEQORCAEVE"}) {
    EXPECT_EQ(addresses.FieldByName(key).AsString(), Field(key)) << key;
  }
  EXPECT_EQ(addresses.FieldByName("DSENDECLIORE").AsString(), "Rua das Acácias, 45");

  // A changed name reopens the registration with the same single address record.
  screen().type("dbeNovoClie", "Joana Prado Reis").leave();
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(addresses.RecordCount(), 1) << "the same address record is handed over again";
  screen().expectNoError();
}

}  // namespace
}  // namespace qev::module
