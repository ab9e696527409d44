#pragma once

#include <string>

#include "framework/controls/button.h"
#include "framework/controls/panel.h"
#include "framework/forms/form.h"
#include "framework/messages/messages.h"

namespace qev::fw {

// What every dialog base shares: a button panel with a confirm button (named
// by the base) and the cancel button sbtCancel, the modal results OK (1) and
// Cancel (2), Enter pressing confirm (but in a memo) and Escape pressing
// cancel, the catalogues msgPadrao (the dialog's own, by class name, when
// there is one) and msgMensagensPadroes, and release on close.
class DialogForm : public Form {
 public:
  // Runs on the confirm button; by default closes with OK.
  virtual void ConfirmClick();
  // sbtCancel; by default closes with Cancel.
  virtual void sbtCancelClick();

  void FormKeyDown(int& key, unsigned shift) override;
  void FormClose(CloseAction& action) override;

  Messages msgPadrao;
  Messages msgMensagensPadroes;
  Panel& panBotoes;
  SpeedButton& sbtCancel;

 protected:
  DialogForm(std::string name, std::string className, const std::string& confirmName,
             const std::string& confirmCaption);
  SpeedButton& confirmButton_;
};

}  // namespace qev::fw
