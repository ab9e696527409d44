#pragma once

#include <string>

namespace qev::module {

class TfrmOrcaFesta;

// The conditions of the current quote and the enabling of every button and
// field of the screen by them.
class Enabling {
 public:
  explicit Enabling(TfrmOrcaFesta& screen) : f(screen) {}

  // New, or pending ("1") and not approved commercially.
  bool Changeable() const;
  // Changeable with the situation "1" (a quote without situation is not open).
  bool Open() const;
  // Open, main sequence "00" and no child quote being inserted (boCabecEditavel).
  bool HeaderOpen() const;
  // Neither in edit nor insert, not empty and changeable; on tshDadosAdic a
  // child quote also needs an event date of its own.
  bool Actionable() const;
  // The hall grid is the active control.
  bool HallFocus() const;

  // Toolbar buttons and menu items.
  void HabilitaBotoes();
  // Header, additional data, observation, hall, guest and price fields.
  void HabilitaCampos();
  // The installment grid by the payment value and form.
  void SaidaCampos();

 private:
  std::string Situation() const;
  std::string Sequence() const;
  // depData differs from the main quote's event date (cdsVerifDtEvenOrc).
  bool OwnEventDate() const;
  // Include on the halls of the additional-data page (rule H).
  bool HallRule() const;
  // Include: the first of its rules that applies.
  bool IncludeEnabled() const;
  // Alter and Delete.
  bool AlterEnabled() const;
  void PaymentControls(bool changeable);

  TfrmOrcaFesta& f;
};

}  // namespace qev::module
