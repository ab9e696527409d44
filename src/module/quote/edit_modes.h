#pragma once

#include <string>

#include "framework/dataset/client_data_set.h"

namespace qev::fw {
class Control;
class Messages;
}  // namespace qev::fw

namespace qev::module {

class TfrmOrcaFesta;

// Include, Alter and Cancel by the active page, and a new quote's defaults.
// On a detail page each button acts on the registered detail list shown
// there (quote/detail_list.h); elsewhere it acts on the quote itself. The
// lists' own rules run from their datasets' events.
//   edit_modes.cpp         Include, Alter, a new quote, its number
//   edit_modes_cancel.cpp  Cancel, the quote's after-cancel
class EditModes {
 public:
  explicit EditModes(TfrmOrcaFesta& screen) : f(screen) {}

  void sbtIncluirClick();
  void sbtAlterarClick();
  void sbtCancelarClick();

  // A new quote: the next free sequence before the insert, the defaults after.
  void cdsOrcaFestaBeforeInsert();
  void cdsOrcaFestaAfterInsert();
  // Pending observation changes go with the quote's cancel.
  void cdsOrcaFestaAfterCancel();

  // The number of the quote being inserted (run by the confirmation).
  void GeraPrxNrOrca();

  // The highest sequence of the current quote number (GetMaiorSeqOrca).
  fw::ClientDataSet cdsMaiorSeqOrca{"cdsMaiorSeqOrca"};

 private:
  bool HasParams() const;

  void ClearDisplays();
  void EmptyDetails();
  void NewQuoteDefaults();

  void AlterQuote();
  void LoadNewClientLists();

  static bool Ask(const fw::Messages& catalogue, const std::string& key);
  void CancelQuote();
  void RestoreInstallments();

  TfrmOrcaFesta& f;
};

}  // namespace qev::module
