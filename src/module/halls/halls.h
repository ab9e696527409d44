#pragma once

namespace qev::module {

class TfrmOrcaFesta;

// The event halls of the quote on the additional-data page (halls/). Its
// detail list is HallList (halls/hall_list.h).
class Halls {
 public:
  explicit Halls(TfrmOrcaFesta& screen) : f(screen) {}

  void InsereProdSalao();  // hall products into the items

 private:
  [[maybe_unused]] TfrmOrcaFesta& f;
};

}  // namespace qev::module
