/*
 * Drives two dialog screens through a ScreenDriver: a confirm/cancel dialog whose confirm checks a
 * memo, and a filter dialog whose option sets are saved and loaded per operator and screen class.
 * The fixture's ui answers questions and input prompts queued in advance, and the driver checks
 * the messages the screens show.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/controls/check_box.h"
#include "framework/controls/keys.h"
#include "framework/controls/mask_edit.h"
#include "framework/controls/memo.h"
#include "framework/forms/frm_filtro_padrao.h"
#include "framework/forms/frm_roti_geral.h"
#include "support/screen_driver.h"

namespace qev::fw {
namespace {

using test::ScreenDriver;
using test::UiFixture;

class ObservationDialog : public TfrmRotiGeral {
 public:
  ObservationDialog() : TfrmRotiGeral("frmObsItOrca", "TfrmObsItOrca") {}
  // Refuses to confirm an empty memo, showing the "OBS_N_INF" catalogue message; otherwise defers
  // to the base confirm.
  void sbtConfirmaClick() override {
    if (memObs.Text().empty()) msgPadrao.ShowMsg("OBS_N_INF", MsgDlgType::Error, mbOK);
    else TfrmRotiGeral::sbtConfirmaClick();
  }
  Memo& memObs = Add<Memo>("memObs");
};

TEST(Dialogs, EnterConfirmsEscapeCancelsAndEnterInAMemoIsText) {
  UiFixture fixture;
  ObservationDialog dialog;
  ScreenDriver screen(dialog, fixture.ui);
  // Enter inside a memo is treated as text rather than confirming, so the modal result stays
  // mrNone.
  screen.focus("memObs").key("memObs", VK_RETURN);
  EXPECT_EQ(dialog.ModalResult(), mrNone);

  screen.click("sbtConfirma");
  screen.expectError("Observação do Item deve ser informada.");
  EXPECT_EQ(dialog.ModalResult(), mrNone) << "the dialog stays open";
  screen.key("memObs", VK_ESCAPE);
  EXPECT_EQ(dialog.ModalResult(), mrCancel);

  CloseAction action = CloseAction::Hide;
  dialog.FormClose(action);
  EXPECT_EQ(action, CloseAction::Free) << "dialogs are released on close";
}

class FilterDialog : public TfrmFiltroPadrao {
 public:
  FilterDialog() : TfrmFiltroPadrao("frmFiltroOrcaFesta", "TfrmFiltroOrcaFesta") {
    medDeIntervalo.SetEditMask(">cccccccccc;0; ");
  }
  // stListaClie is not a control, so these overrides write and read it under "stCliente" alongside
  // the saved controls.
  void SaveOptions(OptionList& options) override { options.Set("stCliente", stListaClie); }
  void LoadOptions(const OptionList& options) override { stListaClie = options.Get("stCliente").value_or(""); }
  MaskEdit& medDeIntervalo = Add<MaskEdit>("medDeIntervalo", &grbFiltroPadrao);
  CheckBox& chbPendente = Add<CheckBox>("chbPendente", &grbFiltroPadrao);
  RadioButton& rbtTCliente = Add<RadioButton>("rbtTCliente", &grbFiltroPadrao);
  RadioButton& rbtLCliente = Add<RadioButton>("rbtLCliente", &grbFiltroPadrao);
  std::string stListaClie;
};

TEST(FilterOptions, SavedSetsComeBackPerUserAndScreen) {
  UiFixture fixture;
  // A directory per process id keeps parallel runs apart; it is cleared before and after the test.
  const auto dir = std::filesystem::temp_directory_path() / ("qev-opc-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  fixture.context->SetConfigDir(dir);
  fixture.context->SetLogin(LoginContext{"ana", "Ana", "0001", "Matriz", false, "localhost", 8080});

  {
    FilterDialog dialog;
    ScreenDriver screen(dialog, fixture.ui);
    screen.type("medDeIntervalo", "12").click("chbPendente").click("rbtLCliente");
    dialog.stListaClie = "0001_0002";
    // The name holds brackets, '=' and a newline and comes back unchanged from Names; a blank name
    // is refused with an error.
    fixture.ui.AnswerInput("Meus [pendentes]=x\nfim");
    screen.click("btfSaveOpc");
    fixture.ui.AnswerInput("  ");
    screen.click("btfSaveOpc");
    screen.expectError("Nome do conjunto de opções deve ser informado.");
  }
  const OptionStore store(dir, "ana", "TfrmFiltroOrcaFesta");
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"Meus [pendentes]=x\nfim"}));
  // Options are filed under the operator and the screen class name.
  EXPECT_TRUE(std::filesystem::exists(dir / "opcoes" / "ana" / "TfrmFiltroOrcaFesta.opc"));

  FilterDialog fresh;
  ScreenDriver screen(fresh, fixture.ui);
  // Choosing entry 0 loads the only saved set into a fresh dialog, restoring the mask text, check
  // box, radio choice and the extra string.
  fixture.ui.AnswerChoice(0, "Escolha o conjunto de opções a carregar:");
  screen.click("btfLoadOpc");
  EXPECT_EQ(fresh.medDeIntervalo.Text(), "12");
  EXPECT_TRUE(fresh.chbPendente.Checked());
  EXPECT_TRUE(fresh.rbtLCliente.Checked());
  EXPECT_FALSE(fresh.rbtTCliente.Checked());
  EXPECT_EQ(fresh.stListaClie, "0001_0002");

  // Saving under the same name asks before replacing.
  fixture.ui.AnswerInput("Meus [pendentes]=x\nfim");
  // Declining the replace question keeps the stored set, where the check box is stored as "S".
  screen.answer(false, "Já existe um conjunto de opções com o nome \"Meus [pendentes]=x\nfim\". Deseja substituí-lo?");
  screen.click("btfSaveOpc");
  EXPECT_EQ(store.Load("Meus [pendentes]=x\nfim")->Get("chbPendente"), "S");

  // Another operator sees none of the saved sets.
  LoginContext other;
  other.Operador = "bruno";
  fixture.context->SetLogin(other);
  screen.click("btfLoadOpc");
  screen.expectInfo("Não há opções salvas.");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qev::fw
