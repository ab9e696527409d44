#pragma once

#include "core/variant.h"

namespace qev::module {

class TfrmOrcaFesta;

// The item list of the quote and what the rest of the screen asks of it
// (items/). Its detail list is ItemList (items/item_list.h).
class Items {
 public:
  explicit Items(TfrmOrcaFesta& screen) : f(screen) {}

  void Cabecalho_Itens();                    // headings of the items page
  void cdsItemOrcaAfterScroll();             // item record change
  void Vd_NrConvidados(bool obrigatorio);    // guest count check of the confirmation
  void Vd_PrecoBase(bool obrigatorio);       // item price base check of the confirmation
  void Vd_CustoDepto(const Variant& itens);  // department cost check of the saved items

 private:
  [[maybe_unused]] TfrmOrcaFesta& f;
};

}  // namespace qev::module
