/*
 * Checks the message catalogues that screens read their texts from. A Messages object is opened by
 * a form class name and looks texts up by key. SituacaoTexto maps short codes through whichever
 * catalogue it is given, and Catalogue::Parse enforces the line format that every embedded
 * catalogue must keep. Lookup failures throw CatalogueError naming both the key and the catalogue.
 * ShowMsg goes through UiFixture's scripted UI, so the answers must be queued before the calls, in
 * the order the calls are made.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/messages/framework_messages.h"
#include "framework/messages/messages.h"
#include "framework/messages/situacao.h"
#include "support/screen_driver.h"

namespace qev::fw {
namespace {

// A null text only checks that the key exists. The trailing blanks in some expected texts belong
// to the stored message and must stay.
TEST(Messages, MainScreenCatalogueTexts) {
  const Messages msgPadrao("TfrmOrcaFesta");
  struct Case {
    const char* key;
    const char* text;
  } cases[] = {
      {"FILIAL", "Filial deve ser informada."},
      {"DT_INV", "não é uma data válida."},
      {"ORCA_REPETE", "Já existe o orçamento (%s) cadastrado para o cliente e data do evento informados."},
      {"MaoObra_Nao_Cad", "Mão de obra não cadastrada. "},
      {"HR_INI_SERV", "A hora de início dos serviços deve ser informada. "},
      {"ERRO_FORM2", "está com o seguinte erro: "},
      {"Desj_Excl_+Item", "Deseja excluir todos os itens selecionados?"},
      {"QTPRODCALCINSU",
       "Os seguintes produtos não tiveram quantidade alterada no orçamento pois  não possuem quantidade suficiente em "
       "estoque para atender o orçamento:"},
      {"SUCESS_CALC_VRUNIT", nullptr},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(msgPadrao.Has(c.key)) << c.key;
    if (c.text) {
      EXPECT_EQ(msgPadrao.Msg(c.key), c.text) << c.key;
    }
  }
  EXPECT_FALSE(msgPadrao.Has("filial")) << "keys are case-sensitive";
}

// The same code can read differently, or be blank, in each catalogue, so each case gives both
// texts. Unknown, empty and two-character codes are expected to give an empty text, not an
// exception.
TEST(Messages, SituationCodesThroughTheCatalogue) {
  const Messages msgPadrao("TfrmOrcaFesta");
  const Messages copyDialog("TfrmImportaOrca");
  struct Case {
    const char* code;
    const char* main;
    const char* copy;
  } cases[] = {
      {"1", "Pendente", "Pendente"},
      {"4", "Executado pela Produção", "Executado Produção"},
      {"5", "Executado por Materiais", "Executado Materias"},
      {"8", "Cancelado", "Cancelado"},
      {"9", "Adiado", ""},
      {"0", "Distrato", ""},
      {"X", "", ""},
      {"", "", ""},
      {"12", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SituacaoTexto(msgPadrao, c.code), c.main) << "code " << c.code;
    EXPECT_EQ(SituacaoTexto(copyDialog, c.code), c.copy) << "code " << c.code << " in the copy dialog";
  }
}

// The error text must name both the missing key and the catalogue, so it can be traced from a log
// alone.
TEST(Messages, AnUnknownKeyOrCatalogueFailsLoudlyWithItsName) {
  const Messages msgPadrao("TfrmOrcaFesta");
  try {
    msgPadrao.Msg("NAO_EXISTE");
    FAIL() << "no error";
  } catch (const CatalogueError& e) {
    EXPECT_NE(std::string(e.what()).find("NAO_EXISTE"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("TfrmOrcaFesta"), std::string::npos);
  }
  EXPECT_THROW(Messages("TfrmNaoExiste"), CatalogueError);
  // A default-constructed Messages names no catalogue, so even a key that other catalogues hold
  // throws.
  EXPECT_THROW(Messages().Msg("FILIAL"), CatalogueError);
}

TEST(Messages, EveryEmbeddedCatalogueIsWellFormed) {
  const auto names = CatalogueNames();
  EXPECT_GE(names.size(), 18u);
  for (const auto& name : names) EXPECT_NO_THROW(Messages{name}) << name;
  // The entry count pins the main screen's catalogue exactly, so adding or removing a line there
  // means changing this number. FwMsg reads the framework's own catalogue.
  EXPECT_EQ(FindCatalogue("TfrmOrcaFesta")->Entries().size(), 191u);
  EXPECT_EQ(FwMsg("Canc"), "Deseja cancelar as alterações?");
  EXPECT_EQ(FwMsg("Excl"), "Deseja excluir o registro?");
}

TEST(Catalogue, ParsingRules) {
  // Traced: the comment and blank lines are skipped and the CR before each LF is dropped. A splits
  // at its first bar only, and B keeps an empty text, which gives two entries.
  const Catalogue parsed = Catalogue::Parse("t", "# comment\r\nA|um|dois \r\n\nB|\n");
  ASSERT_EQ(parsed.Entries().size(), 2u);
  EXPECT_EQ(*parsed.Find("A"), "um|dois ") << "the text runs past later bars and keeps its trailing blank";
  EXPECT_EQ(*parsed.Find("B"), "");
  // A repeated key, a line with no bar and a line whose key is empty each fail the whole parse.
  EXPECT_THROW(Catalogue::Parse("t", "A|1\nA|2\n"), CatalogueError);
  EXPECT_THROW(Catalogue::Parse("t", "sem barra\n"), CatalogueError);
  EXPECT_THROW(Catalogue::Parse("t", "|texto\n"), CatalogueError);
}

TEST(Messages, ShowMsgAsksThroughTheUiAndReturnsTheButton) {
  test::UiFixture fixture;
  const Messages msgPadrao("TfrmOrcaFesta");
  fixture.ui.Answer(true, "Deseja cancelar o item?");
  fixture.ui.Answer(false);
  // The first queued answer is true and is checked against the exact question, and it comes back
  // as 6. The second, false, comes back as 7. The OK box needs no queued answer and returns 1.
  EXPECT_EQ(msgPadrao.ShowMsg("CANC_ITEM", MsgDlgType::Confirmation, mbYesNo), 6);
  EXPECT_EQ(msgPadrao.ShowMsg("CANC_MOBRA", MsgDlgType::Confirmation, mbYesNo), 7);
  EXPECT_EQ(MensagensPadroes().ShowMsg("Canc", MsgDlgType::Information, mbOK), 1);
}

}  // namespace
}  // namespace qev::fw
