// Checks and steps of the confirmation that belong to lists still to come:
// each passes or does nothing until its list is built and moves it there.
#include "framework/controls/control.h"
#include "module/header/client_address.h"
#include "module/quote/confirmation.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

void Confirmation::Vd_NrConvidados(bool) {}
void Confirmation::Vd_PrecoBase(bool) {}
void Confirmation::Vd_PreBaseMO(bool) {}
void Confirmation::InsereMaoObra() {}
void Confirmation::InsereProdSalao() {}
void Confirmation::Vd_CustoDepto(const Variant&) {}
void Confirmation::Vd_Limite() {}

// A delivery address changed since the quote went into edit is refused while
// a tasting is scheduled for the quote.
void Confirmation::Vd_Degustacao() {
  const std::pair<const char*, const std::string*> edits[] = {
      {"dbeEndereco", &stDBEDESCENDERECO}, {"dbeComplemento", &stDBECOMPLEMENTO}, {"dbePaisNorm", &stDBECDPAIS},
      {"dbeEstado", &stDBESGESTADO},       {"dbeCdMuniClie", &stDBEMUNICIPIO},     {"dbeCdBairClie", &stDBEBAIRRO},
      {"dbePontoRef", &stDBEPTOREFE}};
  for (const auto& [name, snapshot] : edits) {
    if (f.Get<fw::Control>(name).Text() != *snapshot) {
      f.Address().existeDegustacao("EDIT");
      return;
    }
  }
}

}  // namespace qev::module
