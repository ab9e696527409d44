/*
 * Tests the UI layer under UiFixture's ScriptedUi. Dispatch runs an event handler and shows what
 * it throws. BusyAnimation and the explicit show/hide pair keep a busy depth and a show count. The
 * scripted UI answers questions, choices and modal dialogs from queues the test fills beforehand.
 * Anything asked without a script throws UiScriptError, which Dispatch lets through so the test
 * fails instead of merely showing an error.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/controls/button.h"
#include "framework/events/abort.h"
#include "framework/forms/form.h"
#include "framework/routines/mens_erro.h"
#include "framework/ui/busy_animation.h"
#include "framework/ui/dispatch.h"
#include "support/screen_driver.h"

namespace qev::fw {
namespace {

using test::ScreenDriver;
using test::UiFixture;

TEST(Dispatch, SwallowsTheAbortShowsOtherErrorsAndLetsScriptFailuresThrough) {
  UiFixture fixture;
  bool after = false;
  // Dispatch returns false when the handler ends by an exception. MensErro with abort shows its
  // text and ends the handler there, while without abort it shows the text and returns normally.
  EXPECT_FALSE(Dispatch([&] {
    MensErro("Vendedor não cadastrado.", true);
    after = true;
  }));
  EXPECT_FALSE(after) << "MensErro with abort stops the handler";
  EXPECT_EQ(fixture.ui.Errors(), (std::vector<std::string>{"Vendedor não cadastrado."}));

  EXPECT_TRUE(Dispatch([] { MensErro("Só um aviso.", false); }));
  EXPECT_FALSE(Dispatch([] { throw std::runtime_error("Falha de comunicação com o servidor."); }));
  // A thrown value that is not an exception is shown with one fixed general text.
  EXPECT_FALSE(Dispatch([] { throw 42; }));
  EXPECT_EQ(fixture.ui.Errors(), (std::vector<std::string>{"Vendedor não cadastrado.", "Só um aviso.",
                                                            "Falha de comunicação com o servidor.",
                                                            "Ocorreu um erro inesperado."}));

  EXPECT_THROW(Dispatch([] { CurrentUi().Ask("Deseja continuar?"); }), UiScriptError)
      << "an unscripted question ends the test instead of being shown as an error";
}

TEST(BusyAnimation, IsHiddenOnEveryWayOut) {
  UiFixture fixture;
  // Nested shows keep the depth at one, and leaving the scope by an exception still brings the
  // depth back to zero.
  EXPECT_THROW(
      {
        BusyAnimation busy(1);
        BusyAnimation nested(6);
        EXPECT_EQ(fixture.ui.BusyDepth(), 1) << "nested shows keep one animation";
        throw std::runtime_error("falha");
      },
      std::runtime_error);
  EXPECT_EQ(fixture.ui.BusyDepth(), 0);

  // A handler that shows it with the explicit pair and fails before hiding it.
  Dispatch([] {
    ActiveShowAvi(1);
    throw std::runtime_error("falha no servidor");
  });
  EXPECT_EQ(fixture.ui.BusyDepth(), 0) << "the dispatcher hides what the handler left showing";
  DeactiveShowAvi();  // a hide without a show does nothing
  // Two shows are counted, the outer BusyAnimation and ActiveShowAvi, so the nested one adds none.
  EXPECT_EQ(fixture.ui.BusyShows(), 2);
  fixture.ui.ClearMessages();
}

TEST(ScriptedUi, AnswersInOrderAndChecksTheQuestionAsked) {
  UiFixture fixture;
  Ui& ui = fixture.ui;
  // An answer queued with a text checks the question it meets, and one without a text accepts any
  // question. Asking once the queue is empty throws.
  fixture.ui.Answer(true, "Deseja excluir o registro?");
  fixture.ui.Answer(false);
  EXPECT_TRUE(ui.Ask("Deseja excluir o registro?"));
  EXPECT_FALSE(ui.Ask("Deseja cancelar as alterações?"));
  EXPECT_THROW(ui.Ask("Mais uma?"), UiScriptError);

  fixture.ui.Answer(true, "Deseja excluir o item?");
  EXPECT_THROW(ui.Ask("Deseja cancelar o item?"), UiScriptError) << "the script expected another question";

  EXPECT_EQ(ui.MessageDlg("Cadastro realizado.", MsgDlgType::Information, mbOK), mrOk) << "an OK box needs no script";
  fixture.ui.AnswerChoice(1);
  // The scripted index picks the choice: the test expects 11 for index 1 and mrCancel for -1. Both
  // queued choices are used up, so Unused is empty afterwards.
  EXPECT_EQ(AskChoices("Informe a forma de cálculo.", {"Todos produtos", "Produtos com Zero"}), 11);
  fixture.ui.AnswerChoice(-1);
  EXPECT_EQ(AskChoices("Informe a forma de cálculo.", {"Todos produtos", "Produtos com Zero"}), mrCancel);
  EXPECT_TRUE(fixture.ui.Unused().empty());
  fixture.ui.Answer(true);
  EXPECT_EQ(fixture.ui.Unused().size(), 1u) << "an answer nobody asked for is reported";
}

class Dialog : public Form {
 public:
  Dialog() : Form("frmDialogo", "TfrmDialogo") {
    // A click on sbtConfirma is expected to close the modal dialog with this result. OnActivate
    // counts each showing.
    sbtConfirma.ModalResult = mrOk;
    OnActivate = [this](Form&) { ++activations; };
  }
  Button& sbtConfirma = Add<Button>("sbtConfirma");
  int activations = 0;
};

TEST(ScriptedUi, FillsDialogsThroughTheirScriptAndFailsOnOneLeftOpenOrUnscripted) {
  UiFixture fixture;
  Dialog dialog;
  // Each OnModal script serves one showing. A second ShowModal with no script throws, and so does
  // a script that leaves the dialog open. Closing the form from the script yields mrCancel.
  fixture.ui.OnModal("TfrmDialogo", [](Form& form) {
    ScreenDriver screen(form, dynamic_cast<ScriptedUi&>(CurrentUi()));
    screen.click("sbtConfirma");
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(dialog.activations, 1);

  EXPECT_THROW(dialog.ShowModal(), UiScriptError) << "no script for a second showing";
  fixture.ui.OnModal("TfrmDialogo", [](Form&) {});
  EXPECT_THROW(dialog.ShowModal(), UiScriptError) << "a dialog its script leaves open";

  fixture.ui.OnModal("TfrmDialogo", [](Form& form) { form.Close(); });
  EXPECT_EQ(dialog.ShowModal(), mrCancel) << "closing the window cancels";
}

}  // namespace
}  // namespace qev::fw
