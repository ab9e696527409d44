#pragma once

#include <string>

namespace qev::module {

class TfrmOrcaFesta;

// Payment terms and installments (money/payment_*, money/installment*). Its
// detail list is InstallmentList (money/installment_list.h).
class PaymentTerms {
 public:
  explicit PaymentTerms(TfrmOrcaFesta& screen) : f(screen) {}

  void ValorTotalPgto();                        // payment base on entering the payment page
  void AjustaFormPgto();                        // payment controls by the stored mode
  void HabGerAuto();                            // automatic installment button
  void Vd_FormaPgto(bool obrigatorio);          // payment form check
  void Vd_VerifPrazo();                         // installments present when required
  void Vd_Prazo(bool obrigatorio);              // installment day count check
  void Vd_VrParcelas(const std::string& modo);  // installments add up to the payment base

 private:
  [[maybe_unused]] TfrmOrcaFesta& f;
};

}  // namespace qev::module
