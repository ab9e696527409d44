// Hooks the screen calls whose behaviour belongs to subsystems still to be
// built. Each is empty until its subsystem defines it in its own file and
// removes it from here.
#include "module/shell/orca_festa_form.h"

namespace qev::module {

// Labour and quote totals.
void TfrmOrcaFesta::VrTotalMaoObra(const std::string&) {}

// Payment terms.
void TfrmOrcaFesta::ValorTotalPgto() {}
void TfrmOrcaFesta::AjustaFormPgto() {}
void TfrmOrcaFesta::HabGerAuto() {}
void TfrmOrcaFesta::Vd_FormaPgto(bool) {}
void TfrmOrcaFesta::Vd_VerifPrazo() {}
void TfrmOrcaFesta::Vd_Prazo(bool) {}
void TfrmOrcaFesta::Vd_VrParcelas(const std::string&) {}

}  // namespace qev::module
