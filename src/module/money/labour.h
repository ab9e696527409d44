#pragma once

namespace qev::module {

class TfrmOrcaFesta;

// The labour list of the quote and what the rest of the screen asks of it
// (money/labour*). Its detail list is LabourList (money/labour_list.h).
class Labour {
 public:
  explicit Labour(TfrmOrcaFesta& screen) : f(screen) {}

  void Vd_PreBaseMO(bool obrigatorio);  // labour price base check of the confirmation
  void InsereMaoObra();                 // default labour of the service type

 private:
  [[maybe_unused]] TfrmOrcaFesta& f;
};

}  // namespace qev::module
