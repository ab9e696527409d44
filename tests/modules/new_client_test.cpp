// The new client's registration: the dialog on the screen's own lists, its
// checks and look-ups, and what reaches the database.
#include <gtest/gtest.h>

#include "modules/qev00105/cad_novo_clie_form.h"
#include "modules_fixture.h"

namespace qev::modules::test {
namespace {

using ::qev::test::ScreenDriver;

constexpr const char* kSqlAddresses =
    "SELECT DSENDECLIORE, NMBAIRCLIORE, NRCEPCLIEORE, SGESTADO, CDMUNICIPIO, NMMUNICIPIO FROM ENDNOVOCLIORE "
    "WHERE CDFILIAL = :P_F AND NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00' ORDER BY NRENDNOVOCLI";
constexpr const char* kSqlInterlocutors =
    "SELECT CDINTECLIEOREV, NMINTECLIEOREV, DSCARGINCLOREV, DSEMAILICLOREV FROM INTECLIEOREV "
    "WHERE CDFILIAL = :P_F AND NRORCAEVENTO = :P_N AND NRSEQORCAEVE = '00' ORDER BY CDINTECLIEOREV";

class NewClientTest : public ModulesFixture {
 protected:
  void SetUp() override {
    Db().Execute("UPDATE ORCAEVENTO SET DTVALIORCEVE = :P_DT", {{"P_DT", DateTime::Today().AddDays(30)}});
    Db().Execute("UPDATE PARAMORCA SET CDINDICE = NULL, VRPEMARLUCAVISO = NULL, VRPEMARLUCBLOQ = NULL");
  }
  // The user types a new interlocutor and confirms.
  static void AddInterlocutor(ScreenDriver& user) {
    user.click("sbtIncInterlocutor");
    user.type("dbeNmInterlocutor", "Marina Costa").type("dbeCargo", "Noiva");
    user.type("dbeEmailInterlocutor", "marina@exemplo.com.br");
  }
};

// From the new-client exit of a quote being edited: the dialog edits the
// screen's address record and adds an interlocutor; the quote takes the
// client's address for the event, and its confirmation saves both lists.
TEST_F(NewClientTest, ANewClientsQuoteGetsAnAddressAndAnInterlocutorAndIsSaved) {
  const std::string number = "0000000012";
  // The event takes place at the client's address ("Endereço do Cliente").
  Db().Execute("UPDATE ORCAEVENTO SET IDENDENTOREV = 'C' WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N",
               {{"P_N", number}});
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote(number));
  screen().selectPage("tshFormulario").click("sbtAlterar");
  ui().OnModal("TfrmCadNovoClie", [&](fw::Form& dialog) {
    ScreenDriver user(dialog, ui());
    // The postal code brings a registered address into the fields left empty.
    user.type("dbeEndereco", "").type("dbeBairro", "").type("dbeEstado", "").type("dbeMunicipio", "");
    user.type("dbeCep", "04517000").leave();
    EXPECT_EQ(user.control("dbeCep").Text(), "04517-000");
    EXPECT_EQ(user.control("dbeEndereco").Text(), "Rua Normandia, 210");
    EXPECT_EQ(user.control("dbeBairro").Text(), "Moema");
    EXPECT_EQ(user.control("dbeEstado").Text(), "SP");
    EXPECT_EQ(user.control("dbeNmMunicipio").Text(), "São Paulo");
    AddInterlocutor(user);
    user.click("sbtConfirma");
  });
  screen().type("dbeNovoClie", "Marina Costa e Rafael Dias").leave();
  ASSERT_EQ(ui().ShownForms().back(), "TfrmCadNovoClie");
  // Changing the name emptied the event's address: the client's is taken again.
  screen().selectPage("tshDadosAdic").choose("cbbEndeCliente", 0).choose("cbbEndeCliente", 1);
  EXPECT_EQ(form().cdsOrcaFesta.FieldByName("DSENDENTOREV").AsString(), "Rua Normandia, 210");
  screen().click("sbtConfirmar");
  screen().expectNoError();
  ASSERT_FALSE(form().QuoteEditing());

  DataPacket addresses = Rows(kSqlAddresses, {{"P_F", "0001"}, {"P_N", number}});
  ASSERT_EQ(addresses.RowCount(), 1u);
  EXPECT_EQ(addresses.Value(0, "DSENDECLIORE").AsString(), "Rua Normandia, 210");
  EXPECT_EQ(addresses.Value(0, "NRCEPCLIEORE").AsString(), "04517-000");
  EXPECT_EQ(addresses.Value(0, "NMMUNICIPIO").AsString(), "São Paulo");
  DataPacket people = Rows(kSqlInterlocutors, {{"P_F", "0001"}, {"P_N", number}});
  ASSERT_EQ(people.RowCount(), 2u);
  EXPECT_EQ(people.Value(1, "CDINTECLIEOREV").AsString(), "02");
  EXPECT_EQ(people.Value(1, "NMINTECLIEOREV").AsString(), "Marina Costa");
  EXPECT_EQ(people.Value(1, "DSEMAILICLOREV").AsString(), "marina@exemplo.com.br");
  EXPECT_EQ(Rows("SELECT DSENDENTOREV FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_N",
                 {{"P_N", number}})
                .Value(0, "DSENDENTOREV")
                .AsString(),
            "Rua Normandia, 210");
}

// What the dialog refuses, each with the focus on the field to mend; nothing
// is saved until every address passes.
TEST_F(NewClientTest, TheChecksOfAnAddressAndAnInterlocutor) {
  OpenWithQuotes();
  const std::string number = "0000000012";
  ASSERT_TRUE(GoToQuote(number));
  struct Case {
    const char* field;
    const char* text;
    bool leaves;  // the check runs on leaving the field, else on confirming
    const char* error;
  };
  const Case cases[] = {
      {"dbeEndereco", "", false, "Endereço deve ser informado."},
      {"dbeBairro", "", false, "Bairro deve ser informado."},
      {"dbeCep", "1234", true, "CEP inválido: informe os 8 dígitos."},
      {"dbeEstado", "ZZ", true, "Estado não cadastrado."},
      {"dbeMunicipio", "9999", true, "Município não cadastrado para o estado informado."},
      {"dbeEmail", "sem-arroba", false, "E-mail inválido."},
  };
  const std::string before =
      Rows(kSqlAddresses, {{"P_F", "0001"}, {"P_N", number}}).Value(0, "DSENDECLIORE").AsString();
  ui().OnModal("TfrmCadNovoClie", [&](fw::Form& dialog) {
    auto& form = static_cast<TfrmCadNovoClie&>(dialog);
    ScreenDriver user(dialog, ui());
    for (const Case& c : cases) {
      const std::string kept = user.control(c.field).Text();
      user.type(c.field, c.text);
      if (c.leaves) {
        user.leave();
      } else {
        user.click("sbtConfirma");
      }
      user.expectError(c.error);
      EXPECT_EQ(form.ActiveControl(), &user.control(c.field)) << c.field;
      EXPECT_EQ(form.ModalResult(), fw::mrNone) << c.field;
      user.type(c.field, kept);
      if (c.leaves) user.leave();
    }
    // An interlocutor needs a name.
    user.click("sbtIncInterlocutor");
    user.click("sbtConfirma");
    user.expectError("Nome do interlocutor deve ser informado.");
    user.click("sbtExcInterlocutor");  // the new one goes away
    user.click("sbtCancel");
  });
  screen().click("sbtImpCliente");
  for (const Case& c : cases) screen().expectError(c.error);
  screen().expectError("Nome do interlocutor deve ser informado.");
  EXPECT_EQ(calls().Count("SetConfirmar"), 0u);
  EXPECT_EQ(Rows(kSqlAddresses, {{"P_F", "0001"}, {"P_N", number}}).Value(0, "DSENDECLIORE").AsString(), before);
}

// From the "Cadastrar Cliente" button the quote is browsed: the dialog reads
// the lists and saves what the user confirms itself.
TEST_F(NewClientTest, TheRegistrationButtonSavesTheConfirmedLists) {
  OpenWithQuotes();
  const std::string number = "0000000012";
  ASSERT_TRUE(GoToQuote(number));
  ui().OnModal("TfrmCadNovoClie", [&](fw::Form& dialog) {
    ScreenDriver user(dialog, ui());
    user.click("sbtIncEndereco");
    user.type("dbeCep", "13025-001").leave();
    user.type("dbeComplemento", "Casa 2");
    AddInterlocutor(user);
    user.click("sbtConfirma");
  });
  calls().Clear();
  screen().click("sbtImpCliente");
  EXPECT_EQ(calls().Count("SetConfirmar"), 1u);
  EXPECT_EQ(calls().Count("GetOrcamento"), 1u) << "the screen reloads its list";
  DataPacket addresses = Rows(kSqlAddresses, {{"P_F", "0001"}, {"P_N", number}});
  ASSERT_EQ(addresses.RowCount(), 2u);
  EXPECT_EQ(addresses.Value(1, "DSENDECLIORE").AsString(), "Rua Coronel Quirino, 640");
  EXPECT_EQ(addresses.Value(1, "NMMUNICIPIO").AsString(), "Campinas");
  EXPECT_EQ(Rows(kSqlInterlocutors, {{"P_F", "0001"}, {"P_N", number}}).RowCount(), 2u);
}

}  // namespace
}  // namespace qev::modules::test
