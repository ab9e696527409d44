#pragma once

#include <string>

namespace qev::module {

class TfrmOrcaFesta;

// The quote totals: items, labour, halls, discount, surcharge, interest and
// the realised percentage, shown below the pages and given to the payment
// terms as their base (money/totals*).
class Totals {
 public:
  explicit Totals(TfrmOrcaFesta& screen) : f(screen) {}

  void VrTotalMaoObra(const std::string& modo);  // recomputes the totals

 private:
  [[maybe_unused]] TfrmOrcaFesta& f;
};

}  // namespace qev::module
