// The payment terms' answers to the rest of the screen. Each passes or does
// nothing until the payment terms are built here.
#include "module/money/payment_terms.h"

namespace qev::module {

void PaymentTerms::ValorTotalPgto() {}
void PaymentTerms::AjustaFormPgto() {}
void PaymentTerms::HabGerAuto() {}
void PaymentTerms::Vd_FormaPgto(bool) {}
void PaymentTerms::Vd_VerifPrazo() {}
void PaymentTerms::Vd_Prazo(bool) {}
void PaymentTerms::Vd_VrParcelas(const std::string&) {}

}  // namespace qev::module
