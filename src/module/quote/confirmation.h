#pragma once

#include <string>

#include "core/variant.h"

namespace qev::module {

class TfrmOrcaFesta;

// Confirm: the checks of the header, the completion of the quote record, the
// optional readjustment by a financial index, and the save of the quote with
// its eight detail lists in one SetConfirmar call.
//   confirm_checks.cpp     sbtConfirmarClick, the first half of the confirmation
//   confirm_record.cpp     cdsOrcaFestaBeforePost
//   confirm_readjust.cpp   index movements, question and compounding
//   confirm_hooks.cpp      named checks of lists still to come (they pass)
//   saving.cpp             change sets, SetConfirmar, follow-ups, verdict, reload
class Confirmation {
 public:
  explicit Confirmation(TfrmOrcaFesta& screen) : f(screen) {}

  // The Confirm button: checks, record completion and save.
  void sbtConfirmarClick();
  // Before-post of the quote: its checks and the columns completed from the screen.
  void cdsOrcaFestaBeforePost();

  // ---- Named checks and steps of lists still to come: they pass / do nothing ----
  void Vd_NrConvidados(bool obrigatorio);       // guests
  void Vd_PrecoBase(bool obrigatorio);          // price base
  void Vd_PreBaseMO(bool obrigatorio);          // labour price base
  void Vd_Degustacao();                         // tasting check
  void Vd_VrParcelas(const std::string& modo);  // installments equal to the payment base
  void InsereMaoObra();                         // default labour of the service type
  void InsereProdSalao();                       // hall products into the items
  void Vd_CustoDepto(const Variant& itens);     // department cost check of the saved items
  void Vd_Limite();                             // discount limit

 private:
  TfrmOrcaFesta& f;
};

}  // namespace qev::module
