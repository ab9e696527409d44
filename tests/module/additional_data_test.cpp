// School, course, contact type and the client's interlocutor.
#include "header_fixture.h"

namespace qev::module {
namespace {

class AdditionalDataTest : public HeaderFixture {};

TEST_F(AdditionalDataTest, CodesAreNormalisedAndLookedUp) {
  AlterQuote();
  struct Case {
    const char* edit;
    const char* nameBox;
    const char* nameColumn;
    const char* typed;
    const char* code;    // as written back; empty when refused
    const char* result;  // the name, or the error
  };
  // Accepted codes come back zero-padded to the field's width: "3" becomes "03" and "2" becomes
  // "0002". Refused codes show the error, keep focus on the edit and stay on the page.
  const Case cases[] = {
      {"dbeEscola", "edtEscola", "NMESCOLA", "3", "03", "Instituto Tecnológico do Vale"},
      {"dbeEscola", "edtEscola", "NMESCOLA", "9", "", "Faculdade não cadastrada."},
      {"dbeCurso", "edtCurso", "NMCURSO", "2", "0002", "Direito"},
      {"dbeCurso", "edtCurso", "NMCURSO", "77", "", "Curso não cadastrado."},
      {"dbeCdTipoCont", "edtNmTipoCont", "NMTIPOCONT", "4", "04", "Feira de noivas"},
      {"dbeCdTipoCont", "edtNmTipoCont", "NMTIPOCONT", "66", "", "Tipo de contato não cadastrado."},
  };
  screen().selectPage("tshDadosAdic");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
    screen().type(c.edit, c.typed).leave();
    // An empty code marks a refused case.
    if (*c.code) {
      screen().expectNoError();
      screen().expectText(c.edit, c.code);
      screen().expectText(c.nameBox, c.result);
      // The name is written to the record's column, not only to the box beside the code.
      EXPECT_EQ(Column(c.nameColumn), c.result);
    } else {
      screen().expectError(c.result);
      screen().expectFocus(c.edit);
      EXPECT_EQ(ActivePage(), "tshDadosAdic");
      // Clearing the refused code must also leave the name column empty.
      screen().type(c.edit, "").leave();
      EXPECT_EQ(Column(c.nameColumn), "") << "no name is kept without its code";
    }
  }
}

TEST_F(AdditionalDataTest, EmptyCodesPassEveryCheck) {
  AlterQuote();
  screen().selectPage("tshDadosAdic");
  // Every code on both pages is emptied before the four validations run.
  for (const char* edit : {"dbeEscola", "dbeCurso", "dbeCdTipoCont"}) screen().type(edit, "").leave();
  screen().selectPage("tshFormulario");
  screen().type("dbeCdInterlocutor", "").leave();
  // The validations are called directly inside Confirming, and none may raise an error when its
  // code is empty.
  Confirming([&] {
    additional().Vd_Escola();
    additional().Vd_Curso();
    additional().Vd_TipoCont();
    additional().Vd_Interlocutor();
  });
  screen().expectNoError();
}

TEST_F(AdditionalDataTest, LookupsOfSchoolCourseAndContactType) {
  AlterQuote();
  screen().selectPage("tshDadosAdic");
  struct Case {
    const char* button;
    const char* key;
    const char* title;
    const char* edit;
    const char* nameBox;
    const char* name;
  };
  const Case cases[] = {
      {"btnEscola", "05", "Faculdade", "dbeEscola", "edtEscola", "Centro Universitário Moema"},
      {"btnCurso", "0006", "Curso", "dbeCurso", "edtCurso", "Psicologia"},
      {"btnTipoCont", "01", "Tipo de Contato", "dbeCdTipoCont", "edtNmTipoCont", "Indicação"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // pick sets the key the next lookup will choose, and the click opens that lookup. The title of
    // the list shown is the last one in ListTitles.
    screen().pick(c.key).click(c.button);
    EXPECT_EQ(ui().ListTitles().back(), c.title);
    screen().expectText(c.edit, c.key);
    screen().expectText(c.nameBox, c.name);
  }
  // A course chosen through the lookup writes both the code and the name into the record.
  EXPECT_EQ(Column("CDCURSO"), "0006");
  EXPECT_EQ(Column("NMCURSO"), "Psicologia");
}

TEST_F(AdditionalDataTest, InterlocutorIsOneOfTheClientsOwn) {
  AlterQuote(/*company=*/true);
  // "2" is padded to "02" and resolved to that interlocutor's name, which is also written to the
  // record.
  screen().type("dbeCdInterlocutor", "2").leave();
  screen().expectText("dbeCdInterlocutor", "02");
  screen().expectText("edtNmInterlocutor", "Paulo Henrique Dias");
  EXPECT_EQ(Column("NMINTECLIE"), "Paulo Henrique Dias");

  screen().pick("01").click("btnInterlocutor");
  EXPECT_EQ(ui().ListTitles().back(), "Interlocutor");
  screen().expectText("dbeCdInterlocutor", "01");
  screen().expectText("edtNmInterlocutor", "Sandra Vieira");

  // "3" is padded like the others but finds no interlocutor, so the error is shown and focus stays
  // on the edit.
  screen().type("dbeCdInterlocutor", "3").leave();
  screen().expectError("Interlocutor não cadastrado.");
  screen().expectFocus("dbeCdInterlocutor");
}

TEST_F(AdditionalDataTest, AnotherClientsInterlocutorIsRefused) {
  AlterQuote(/*company=*/false);
  screen().type("dbeCdInterlocutor", "01").leave();
  screen().expectError("Interlocutor não cadastrado.");
  screen().expectFocus("dbeCdInterlocutor");
  const fw::CallRecord* call = calls().Last("GetInterlocutor");
  ASSERT_NE(call, nullptr);
  // GetInterlocutor receives the record's client code first, so the same interlocutor code is
  // looked up per client. Here "01" is refused under the quote that AlterQuote(false) chooses.
  EXPECT_EQ(call->args[0], Variant(Column("CDCLIENTE")));
}

}  // namespace
}  // namespace qev::module
