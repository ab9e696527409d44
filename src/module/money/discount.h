#pragma once

namespace qev::module {

class TfrmOrcaFesta;

// The general discount and its authorisation (money/discount*).
class Discount {
 public:
  explicit Discount(TfrmOrcaFesta& screen) : f(screen) {}

  void Vd_Limite();  // discount limit after a save

 private:
  [[maybe_unused]] TfrmOrcaFesta& f;
};

}  // namespace qev::module
