#pragma once

#include <string>

namespace qev::module {

class TfrmOrcaFesta;

// Include, Alter and Cancel by the active page, and a new quote's defaults.
// On a detail page each button acts on that page's list (items, labour,
// halls, observations); elsewhere it acts on the quote itself.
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

 private:
  TfrmOrcaFesta& f;
};

}  // namespace qev::module
