/*
 * Builds the shared dialog frame: a bottom button panel with cancel and a confirm button whose
 * name the base gives, both wired to virtual handlers that set the modal result. KeyPreview lets
 * FormKeyDown turn Enter and Escape into presses of those buttons.
 */
#include "framework/forms/dialog_form.h"

#include "framework/controls/keys.h"
#include "framework/controls/memo.h"
#include "framework/messages/catalogue.h"

namespace qev::fw {

namespace {

// A button counts as pressable only when a user could click it: showing and enabled through its
// whole parent chain.
bool Pressable(const Control& button) { return button.Showing() && button.EnabledInTree(); }

}  // namespace

DialogForm::DialogForm(std::string name, std::string className, const std::string& confirmName,
                       const std::string& confirmCaption)
    : Form(std::move(name), std::move(className)),
      panBotoes(Add<Panel>("panBotoes")),
      sbtCancel(Add<SpeedButton>("sbtCancel", &panBotoes)),
      confirmButton_(Add<SpeedButton>(confirmName, &panBotoes)) {
  KeyPreview = true;
  panBotoes.Align = TAlign::Bottom;
  confirmButton_.SetCaption(confirmCaption);
  confirmButton_.Hint = confirmCaption;
  sbtCancel.SetCaption("Cancelar");
  sbtCancel.Hint = "Cancelar";
  confirmButton_.OnClick = [this](Control&) { ConfirmClick(); };
  sbtCancel.OnClick = [this](Control&) { sbtCancelClick(); };
  msgMensagensPadroes.Load("msgMensagensPadroes");
  if (FindCatalogue(ClassName())) msgPadrao.Load(ClassName());
}

void DialogForm::ConfirmClick() { SetModalResult(mrOk); }

void DialogForm::sbtCancelClick() { SetModalResult(mrCancel); }

void DialogForm::FormKeyDown(int& key, unsigned shift) {
  Form::FormKeyDown(key, shift);
  if (shift != ssNone) return;
  // Only unmodified keys count, and the inherited handler runs first and may zero the key. A memo
  // keeps Enter for itself. The key is consumed even when the button cannot be pressed.
  if (key == VK_RETURN && !dynamic_cast<Memo*>(ActiveControl())) {
    key = 0;
    if (Pressable(confirmButton_)) confirmButton_.Click();
  } else if (key == VK_ESCAPE) {
    key = 0;
    if (Pressable(sbtCancel)) sbtCancel.Click();
  }
}

void DialogForm::FormClose(CloseAction& action) {
  // Free is set first, so OnClose handlers may still change it.
  action = CloseAction::Free;
  Form::FormClose(action);
}

}  // namespace qev::fw
