#pragma once

#include "framework/forms/dialog_form.h"

namespace qev::fw {

// Base of a general routine dialog: confirm sbtConfirma, cancel sbtCancel.
class TfrmRotiGeral : public DialogForm {
 public:
  TfrmRotiGeral(std::string name, std::string className)
      : DialogForm(std::move(name), std::move(className), "sbtConfirma", "Confirmar"),
        sbtConfirma(confirmButton_) {}

  // By default closes with OK.
  virtual void sbtConfirmaClick() { DialogForm::ConfirmClick(); }
  void ConfirmClick() override { sbtConfirmaClick(); }

  SpeedButton& sbtConfirma;
};

// Base of an import or export dialog: confirm sbtImportExport, cancel
// sbtCancel, the progress bar pgbProgresso.
class TfrmPadrImportExport : public DialogForm {
 public:
  TfrmPadrImportExport(std::string name, std::string className)
      : DialogForm(std::move(name), std::move(className), "sbtImportExport", "Importar"),
        sbtImportExport(confirmButton_),
        pgbProgresso(Add<ProgressBar>("pgbProgresso", &panBotoes)) {}

  virtual void sbtImportExportClick() { DialogForm::ConfirmClick(); }
  void ConfirmClick() override { sbtImportExportClick(); }

  SpeedButton& sbtImportExport;
  ProgressBar& pgbProgresso;
};

}  // namespace qev::fw
