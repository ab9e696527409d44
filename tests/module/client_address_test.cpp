// The delivery address: its sources, the tasting that freezes it, the checks
// of its places, the fields that depend on them, the lists and the removal
// with the last hall.
#include <gtest/gtest.h>

#include <optional>

#include "framework/controls/radio_group.h"
#include "framework/ui/dispatch.h"
#include "module/header/client_address.h"
#include "module/shell/module_globals.h"
#include "screen_fixture.h"

namespace qev::module {
namespace {

// Left-pads the quote number with zeros to ten digits, so Nr(16) gives "0000000016", the form the
// quote key takes in queries and in GoToQuote.
std::string Nr(int n) {
  std::string digits = std::to_string(n);
  return std::string(10 - digits.size(), '0') + digits;
}

// Each test alters demo quotes through their header and reads the result back from the quote
// dataset, the controls, the recorded calls and the module globals.
class ClientAddressTest : public ScreenFixture {
 protected:
  // Alters the quote from its header and goes to the additional data.
  void Alter(int number) {
    // Only the first Alter of a test opens the screen. Tests that loop over quotes therefore rely
    // on each iteration cancelling its edit, so that GoToQuote can move to the next quote.
    if (!screenOpen_) OpenWithQuotes();
    screenOpen_ = true;
    // The streamed number names the quote that could not be reached. Because ASSERT returns from
    // this void helper, the caller goes on running and fails on its own checks.
    ASSERT_TRUE(GoToQuote(Nr(number))) << number;
    screen().selectPage("tshFormulario");
    screen().click("sbtAlterar");
    ASSERT_TRUE(form().QuoteEditing());
    // The address controls live on the additional data page, so the page switch is checked before
    // any test touches them.
    screen().selectPage("tshDadosAdic");
    ASSERT_EQ(form().pgcPadrao.ActivePage(), &form().tshDadosAdic);
  }
  std::string Field(const char* name) { return form().cdsOrcaFesta.FieldByName(name).AsString(); }
  std::string Text(const char* control) { return form().Get<fw::Control>(control).Text(); }
  // From the cases below: index 0 is the address typed by hand, 1 is the client's address and 2 is
  // a hall's address.
  int Source() { return form().Get<fw::ComboBox>("cbbEndeCliente").ItemIndex(); }
  // The branch's stage at which the delivery address must be informed.
  void SetStage(const std::string& stage) {
    // The stage is written into the in-memory parameters through Edit and Post. The database is
    // not changed, so only the open screen sees it.
    fw::ClientDataSet& params = form().cdsParamOrca;
    params.Edit();
    params.FieldByName("IDETAPENDENTINF").SetAsString(stage);
    params.Post();
  }
  // A check run with the mandatory flag, as the confirmation runs it.
  void Mandatory(void (ClientAddress::*check)(bool)) {
    // The member pointer is applied to the form's ClientAddress with true. This is the same route
    // the hall deletion check takes at the end of the file.
    fw::Dispatch([&] { (form().Address().*check)(true); });
  }
  void AddHall(int number, const char* hall, const char* name) {
    // Adds a hall to sequence '00' of branch 0001 for the given quote, so that choosing source 2
    // on it has more than one hall to offer.
    Db().Execute(
        "INSERT INTO SALAOORCAEVE (CDFILIAL, NRORCAEVENTO, NRSEQORCAEVE, CDSALAOEVEN, NMSALAOEVEN, VRCOBAGENSALAO, "
        "IDSITAGENSAL, NRVERSAO) VALUES ('0001', :P_NR, '00', :P_HALL, :P_NAME, 100, 'A', 1)",
        {{"P_NR", Nr(number)}, {"P_HALL", hall}, {"P_NAME", name}});
  }

 private:
  // Stays false until the first Alter of each test.
  bool screenOpen_ = false;
};

TEST_F(ClientAddressTest, EachSourceFillsTheAddressWithItsNames) {
  struct Step {
    int source;
    // std::nullopt picks nothing when the halls list is shown.
    std::optional<std::string> pick;  // a hall chosen from the list
  };
  struct Case {
    const char* name;
    int quote;
    std::vector<Step> steps;
    const char* street;
    const char* city;
    const char* district;
    // The test requires at least one call by this name after the steps.
    const char* call;  // the call that brought the address
  };
  // The street of the client's 'P' address for quote 2 is read from the database, so the
  // expectation follows the demo data.
  const std::string clientStreet =
      Rows("SELECT E.DSENDECLIE FROM ENDECLIE E, ORCAEVENTO O WHERE O.CDFILIAL = '0001' AND O.NRORCAEVENTO = :P_NR "
           "AND E.CDCLIENTE = O.CDCLIENTE AND E.IDTPENDECLIE = 'P'",
           {{"P_NR", Nr(2)}})
          .Value(0, "DSENDECLIE")
          .AsString();
  AddHall(16, "005", "Terraço Itaim");  // quote 16 has hall 002 and now 005
  // Quotes 2 and 16 start on sources 1 and 2. A leading step to source 0 makes the next choice a
  // real change. Typed by hand, and a halls list left without a pick, both end with empty street,
  // city and district.
  const Case cases[] = {
      {"typed by hand", 2, {{0, {}}}, "", "", "", "getExisteDegustacao"},
      {"the registered client's", 2, {{0, {}}, {1, {}}}, clientStreet.c_str(), "São Paulo", "Pinheiros", "GetCliente"},
      {"the new client's", 12, {{1, {}}}, "Rua Barão de Jaguara, 1481", "Campinas", "Centro", "GetGeral"},
      {"one of several halls", 16, {{0, {}}, {2, "005"}}, "Rua Joaquim Floriano, 150", "São Paulo", "Itaim Bibi",
       "GetEndSalao"},
      {"no hall chosen from several", 16, {{0, {}}, {2, std::nullopt}}, "", "", "", "getExisteDegustacao"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Alter(c.quote);
    // Clears the log so that the check at the end counts only the calls made by this case's steps.
    calls().Clear();
    for (const Step& step : c.steps) {
      // The pick is queued before the choice so that the halls list opened by source 2 consumes
      // it.
      if (step.source == 2) screen().pick(step.pick);
      screen().choose("cbbEndeCliente", step.source);
    }
    EXPECT_EQ(Field("DSENDENTOREV"), c.street);
    EXPECT_EQ(Text("dbeEndereco"), c.street);
    EXPECT_EQ(Text("edtNmMuniClie"), c.city);
    EXPECT_EQ(Text("edtNmBairClie"), c.district);
    EXPECT_EQ(Field("NMMUNICIPIO"), c.city);
    // Both the combo and the global inEndeCliente must hold the last source chosen, including the
    // hall source after an empty pick.
    EXPECT_EQ(Source(), c.steps.back().source);
    EXPECT_EQ(Globals().inEndeCliente, c.steps.back().source);
    EXPECT_GE(calls().Count(c.call), 1u);
    // The yes answer is queued for the cancel question, which leaves the quote out of editing for
    // the next Alter.
    screen().answer(true);
    screen().click("sbtCancelar");
  }
  // The last list opened in the loop is the halls list from the empty-pick case.
  ASSERT_FALSE(ui().ListTitles().empty());
  EXPECT_EQ(ui().ListTitles().back(), "Salão");
}

// Without AddHall, quote 16 has only hall 002, so source 2 copies its street, neighbourhood code
// and name, and reference point directly.
TEST_F(ClientAddressTest, OneHallIsTakenWithoutAList) {
  Alter(16);
  // Quote 16 starts on source 2, so it first goes through 0 to make the hall choice a change.
  screen().choose("cbbEndeCliente", 0);
  screen().choose("cbbEndeCliente", 2);
  EXPECT_EQ(Field("DSENDENTOREV"), "Rua Cardeal Arcoverde, 900");
  EXPECT_EQ(Field("CDBAIRRO"), "0000000002");
  EXPECT_EQ(Text("edtNmBairClie"), "Pinheiros");
  EXPECT_EQ(Field("DSREFENDOREV"), "Portão principal");
  // Passes if no list was opened, or if the last one opened was not the halls list.
  EXPECT_TRUE(ui().ListTitles().empty() || ui().ListTitles().back() != "Salão");
}

// Quote 2 has no hall. The combo returns to source 1 and the street stays as it was.
TEST_F(ClientAddressTest, AQuoteWithoutHallKeepsItsSourceAndTheFocusOnTheChoice) {
  Alter(2);
  const std::string street = Field("DSENDENTOREV");
  screen().choose("cbbEndeCliente", 2);
  screen().expectError("Não há salão cadastrado.");
  screen().expectFocus("cbbEndeCliente");
  EXPECT_EQ(Source(), 1);
  EXPECT_EQ(Field("DSENDENTOREV"), street);
}

// Sources 0 and 1 are both refused while a tasting exists, so the combo stays on 2 and the street
// is unchanged.
TEST_F(ClientAddressTest, AScheduledTastingRefusesEveryChangeOfSource) {
  Alter(1);  // hall 001 gives its address; a tasting is scheduled
  const std::string street = Field("DSENDENTOREV");
  for (int source : {0, 1}) {
    screen().choose("cbbEndeCliente", source);
    screen().expectError("Não é possível alterar o endereço, pois existe degustação agendada.");
    EXPECT_EQ(Source(), 2) << source;
    EXPECT_EQ(Field("DSENDENTOREV"), street) << source;
  }
}

TEST_F(ClientAddressTest, AReferencePointFromASourceIsCutToFiftyCharacters) {
  // A register written before the reference point had its width.
  const std::string reference = "Ao lado da padaria São João, em frente à praça da matriz, portão azul";
  Db().Execute("PRAGMA ignore_check_constraints = ON");
  Db().Execute(
      "UPDATE ENDECLIE SET DSPTOREFECLI = :P_REF WHERE IDTPENDECLIE = 'P' AND CDCLIENTE = "
      "(SELECT CDCLIENTE FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR AND NRSEQORCAEVE = '00')",
      {{"P_REF", reference}, {"P_NR", Nr(2)}});
  Alter(2);
  // Going through source 0 makes source 1 a fresh choice, and that choice copies the over-long
  // reference.
  screen().choose("cbbEndeCliente", 0);
  screen().choose("cbbEndeCliente", 1);
  // The trailing space is kept, so the cut value is not trimmed.
  const std::string expected = "Ao lado da padaria São João, em frente à praça da ";
  EXPECT_EQ(Field("DSREFENDOREV"), expected);
  EXPECT_EQ(Text("dbePontoRef"), expected);
}

TEST_F(ClientAddressTest, ChoosingFromTheClientsAddressesAndTheHalls) {
  const std::string client = Rows("SELECT CDCLIENTE FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR",
                                  {{"P_NR", Nr(13)}})
                                 .Value(0, "CDCLIENTE")
                                 .AsString();
  // Address type 'C' is the billing address, and exactly one is required for the pick below.
  const DataPacket billing = Rows(
      "SELECT DSENDECLIE FROM ENDECLIE WHERE CDCLIENTE = :P_C AND IDTPENDECLIE = 'C'", {{"P_C", client}});
  ASSERT_EQ(billing.RowCount(), 1u) << "a company client with a billing address";
  Alter(13);  // the client's address
  // With quote 13 on the client's source, the button lists the client's addresses, and row 002
  // gives the billing street.
  screen().pick("002").click("sbtEndeClie");
  EXPECT_EQ(ui().ListTitles().back(), "Endereço do Cliente");
  EXPECT_EQ(Field("DSENDENTOREV"), billing.Value(0, "DSENDECLIE").AsString());
  EXPECT_EQ(Field("NMBAIENTOREV"), Field("NMBAIRRO"));
  // The first argument of the last GetEndeClie call is the quote's client code.
  EXPECT_EQ(calls().Last("GetEndeClie")->args.at(0), Variant(client));
  // Cancel the whole quote, not only the hall line the hall grid would cancel.
  screen().focus("cbbEndeCliente").answer(true).click("sbtCancelar");
  ASSERT_FALSE(form().QuoteEditing());

  // On the hall source, the same button opens the halls list instead.
  Alter(16);  // the hall's address
  screen().pick("002").click("sbtEndeClie");
  EXPECT_EQ(ui().ListTitles().back(), "Salão");
  EXPECT_EQ(Field("DSENDENTOREV"), "Rua Cardeal Arcoverde, 900");
}

TEST_F(ClientAddressTest, EmptyPlacesFollowTheStageOfTheBranch) {
  struct Check {
    const char* edit;
    void (ClientAddress::*routine)(bool);
    const char* text;
    bool byStage;  // the neighbourhood is required whatever the stage
  };
  const Check checks[] = {
      {"dbeEndereco", &ClientAddress::Vd_Endereco, "Endereço deve ser informado.", true},
      {"dbePaisNorm", &ClientAddress::Vd_Pais, "País deve ser informado.", true},
      {"dbeEstado", &ClientAddress::Vd_Estado, "Estado deve ser informado.", true},
      {"dbeCdMuniClie", &ClientAddress::Vd_Municipio, "Município deve ser informado.", true},
      {"dbeCdBairClie", &ClientAddress::Vd_Bairro, "Bairro deve ser informado.", false},
  };
  // The stages are "L", empty and "O". Only "O" relaxes the checks.
  for (const char* stage : {"L", "", "O"}) {
    SCOPED_TRACE(std::string("stage '") + stage + "'");
    Alter(12);  // an address typed by hand
    // The stage is set after Alter, so every check below sees it.
    SetStage(stage);
    const bool required = std::string(stage) != "O";
    for (const Check& check : checks) {
      SCOPED_TRACE(check.edit);
      screen().type(check.edit, "").leave();  // leaving an empty field passes
      screen().expectNoError();
      // Leaving the field does not complain; the mandatory run does, as confirming the quote
      // would.
      Mandatory(check.routine);
      // The neighbourhood check fails on every stage. For example, on stage "O" only Vd_Bairro
      // raises its error.
      if (required || !check.byStage) {
        screen().expectError(check.text);
        screen().expectFocus(check.edit);
        // A failed check brings back the additional data page and the field's focus.
        EXPECT_EQ(form().pgcPadrao.ActivePage(), &form().tshDadosAdic);
      }
    }
    screen().expectNoError();
    // Cancels with a yes so that the next stage can alter quote 12 again.
    screen().answer(true).click("sbtCancelar");
  }
}

TEST_F(ClientAddressTest, TypedPlacesAreCheckedAndNamed) {
  struct Case {
    const char* edit;
    const char* typed;
    const char* error;   // nullptr: accepted
    const char* column;  // what the quote holds afterwards
    const char* stored;
    const char* nameBox;
    const char* name;
  };
  // Cases run in order on one quote, each relying on the one before. Country 1058 enables state
  // RJ, RJ enables municipality 6, and 6 enables neighbourhood 18. Codes are padded to four or ten
  // digits even when refused. A refused state keeps its lower case, while an accepted one is
  // upper-cased.
  const Case cases[] = {
      {"dbePaisNorm", "9", "País não cadastrado.", "CDPAIS", "0009", nullptr, nullptr},
      {"dbePaisNorm", "1058", nullptr, "CDPAIS", "1058", "edtNmPais", "Brasil"},
      {"dbeEstado", "xx", "Estado não cadastrado.", "SGESTADO", "xx", nullptr, nullptr},
      {"dbeEstado", "rj", nullptr, "SGESTADO", "RJ", nullptr, nullptr},
      {"dbeCdMuniClie", "99", "Município não cadastrado.", "CDMUNICIPIO", "0099", nullptr, nullptr},
      {"dbeCdMuniClie", "6", nullptr, "CDMUNICIPIO", "0006", "edtNmMuniClie", "Rio de Janeiro"},
      {"dbeCdBairClie", "1", "Bairro não cadastrado.", "CDBAIRRO", "0000000001", nullptr, nullptr},  // Moema is in São Paulo
      {"dbeCdBairClie", "18", nullptr, "CDBAIRRO", "0000000018", "edtNmBairClie", "Copacabana"},
  };
  Alter(12);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " '" + c.typed + "'");
    screen().type(c.edit, c.typed).leave();
    if (c.error) {
      screen().expectError(c.error);
      screen().expectFocus(c.edit);
      EXPECT_EQ(form().pgcPadrao.ActivePage(), &form().tshDadosAdic);
    } else {
      screen().expectNoError();
    }
    // The typed code stays in the quote even after an error.
    EXPECT_EQ(Field(c.column), c.stored);
    if (c.nameBox) {
      EXPECT_EQ(Text(c.nameBox), c.name);
    }
  }
  // Accepting a code also writes its name into the quote's own column.
  EXPECT_EQ(Field("NMMUNICIPIO"), "Rio de Janeiro");
  EXPECT_EQ(Field("NMBAIRRO"), "Copacabana") << "the names travel with the codes";
}

TEST_F(ClientAddressTest, OnlyTypingTheCountryClearsWhatDependsOnIt) {
  Alter(12);  // 1058 / SP / São Paulo / Moema typed by hand
  ASSERT_EQ(Field("CDBAIRRO"), "0000000001");
  // Typing another country empties state, municipality and neighbourhood, along with their names.
  screen().type("dbePaisNorm", "6076");
  EXPECT_EQ(Field("SGESTADO"), "");
  EXPECT_EQ(Field("CDMUNICIPIO"), "");
  EXPECT_EQ(Field("CDBAIRRO"), "");
  EXPECT_EQ(Text("edtNmMuniClie"), "");
  EXPECT_EQ(Text("edtNmBairClie"), "");

  // A source writes every code, the country first, and keeps them all.
  screen().choose("cbbEndeCliente", 1);
  EXPECT_EQ(Field("CDPAIS"), "1058");
  EXPECT_EQ(Field("SGESTADO"), "SP");
  EXPECT_EQ(Field("CDMUNICIPIO"), "0002");
  EXPECT_EQ(Field("CDBAIRRO"), "0000000011");
  EXPECT_EQ(Text("edtNmBairClie"), "Centro");

  // The state typed clears municipality and neighbourhood, the municipality the neighbourhood.
  screen().choose("cbbEndeCliente", 0);
  screen().type("dbePaisNorm", "1058").type("dbeEstado", "SP").type("dbeCdMuniClie", "2").type("dbeCdBairClie", "7");
  // Leaving the last field makes the neighbourhood code resolve to its name.
  screen().leave();
  EXPECT_EQ(Text("edtNmBairClie"), "Cambuí");
  // A new municipality empties only the neighbourhood.
  screen().type("dbeCdMuniClie", "1");
  EXPECT_EQ(Field("CDBAIRRO"), "");
  EXPECT_EQ(Text("edtNmBairClie"), "");
  // A new state empties the municipality.
  screen().type("dbeEstado", "RJ");
  EXPECT_EQ(Field("CDMUNICIPIO"), "");
  // Clearing dependent codes raises no error.
  screen().expectNoError();
}

TEST_F(ClientAddressTest, PlaceListsFollowTheCodesAbove) {
  Alter(12);
  // Each pick is queued before its list button. Choosing from a list fills the same names as
  // typing the code.
  screen().pick("1058").click("btpPaisNorm");
  EXPECT_EQ(Text("edtNmPais"), "Brasil");
  screen().pick("RJ").click("btpEstado");
  EXPECT_EQ(Field("SGESTADO"), "RJ");
  screen().pick("0006").click("btpMunicipiClie");
  EXPECT_EQ(Text("edtNmMuniClie"), "Rio de Janeiro");
  screen().pick("0000000018").click("btnBairro");
  EXPECT_EQ(Field("CDBAIRRO"), "0000000018");
  EXPECT_EQ(Text("edtNmBairClie"), "Copacabana");
  EXPECT_EQ(Field("NMBAIRRO"), "Copacabana");
  const std::vector<std::string> titles = ui().ListTitles();
  ASSERT_GE(titles.size(), 4u);
  // The four lists were opened in this order, each one filtered by the code chosen above it.
  EXPECT_EQ(std::vector<std::string>(titles.end() - 4, titles.end()),
            (std::vector<std::string>{"País", "Estado", "Município", "Bairro"}));

  screen().pick("0639").click("btpPaisNorm");  // a country without states
  screen().click("btpEstado");
  // With no states for the country, the state button shows information instead of a list.
  screen().expectInfo("Não há estado cadastrado para o país informado.");
}

TEST_F(ClientAddressTest, DeletingTheLastHallAsksBeforeTheAddressGoes) {
  // Quote 16 is shown but not altered. It has one hall and starts on the hall source.
  OpenWithQuotes();
  ASSERT_TRUE(GoToQuote(Nr(16)));
  screen().selectPage("tshDadosAdic");
  ASSERT_EQ(form().cdsSalaoEven.RecordCount(), 1);
  ASSERT_EQ(Source(), 2);
  const char* question = "O endereço de entrega será excluído, pois não haverá salão cadastrado. Deseja continuar?";

  // Answering no makes the check return false and leaves everything as it was, with no update call
  // and boDelSalao still false.
  screen().answer(false, question);
  EXPECT_FALSE(fw::Dispatch([&] { form().Address().Vd_EndSalaoDel(); }));
  EXPECT_EQ(calls().Count("SetUpdEndCliEnt"), 0u);
  EXPECT_EQ(Source(), 2);
  EXPECT_FALSE(Globals().boDelSalao);

  // Answering yes makes the check return true. It makes one SetUpdEndCliEnt call, switches the
  // source and the global to 0, and sets boDelSalao.
  screen().answer(true, question);
  EXPECT_TRUE(fw::Dispatch([&] { form().Address().Vd_EndSalaoDel(); }));
  EXPECT_EQ(calls().Count("SetUpdEndCliEnt"), 1u);
  EXPECT_EQ(Source(), 0);
  EXPECT_EQ(Globals().inEndeCliente, 0);
  EXPECT_TRUE(Globals().boDelSalao);
  const DataPacket stored = Rows(
      "SELECT IDENDENTOREV, DSENDENTOREV FROM ORCAEVENTO WHERE CDFILIAL = '0001' AND NRORCAEVENTO = :P_NR",
      {{"P_NR", Nr(16)}});
  // The stored quote already holds 'T' and an empty street, with no confirmation of the quote.
  EXPECT_EQ(stored.Value(0, "IDENDENTOREV").AsString(), "T");
  EXPECT_TRUE(stored.Value(0, "DSENDENTOREV").AsString().empty());
}

}  // namespace
}  // namespace qev::module
