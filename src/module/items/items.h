#pragma once

#include <string>

#include "core/decimal.h"
#include "framework/controls/db_grid.h"
#include "framework/dataset/client_data_set.h"

namespace qev::fw {
class Control;
}

namespace qev::module {

class TfrmOrcaFesta;

// The item list of a quote (cdsItemOrca in dbgItensOrca on tshItens), the
// entry of its products and what the rest of the screen asks of it. Its
// detail list is ItemList (items/item_list.h).
//   items.cpp           numbering, defaults, before-post, the items page headings
//   item_totals.cpp     totals per totalization group and per option
//   item_grid.cpp       the grid's column rules, keys, check columns, drawing
//   item_checks.cpp     totalization group, supplier, report group, quantity
//   product_entry.cpp   product, price, stock cost, duplicates, release deadline, minimum price
//   item_lookups.cpp    the grid's ellipsis lookups
// Every line counts by the one line rule of core/line_total.h.
class Items {
 public:
  explicit Items(TfrmOrcaFesta& screen);

  // ---- The list (item_list.cpp) ----
  void cdsItemOrcaBeforeInsert();
  void cdsItemOrcaAfterInsert();
  void cdsItemOrcaAfterEdit();
  void cdsItemOrcaAfterOpen();
  void cdsItemOrcaBeforePost();
  void cdsItemOrcaAfterPost();
  void cdsItemOrcaAfterScroll();
  void dtsItemOrcaStateChange();
  void Cabecalho_Itens();
  // The quote is open for marking: pending, and approved by no seller where approval is in use.
  bool MarcacaoAberta() const;
  void Vd_NrConvidados(bool obrigatorio);    // guest count check of the confirmation
  void Vd_PrecoBase(bool obrigatorio);       // item price base check of the confirmation
  void Vd_CustoDepto(const Variant& itens);  // department cost check of the saved items

  // ---- Totals (item_totals.cpp) ----
  // Rebuilds the totals per group and option from every item (and the working
  // copy cdsItemOrcaAux); bulk insertions run it once they are done.
  void Totaliza();
  // After one item's post: moves its line between the totals, or rebuilds
  // them when its group or option changed.
  void TotalizaLinha();

  // ---- Grid (item_grid.cpp) ----
  void dbgItensOrcaColEnter();
  void dbgItensOrcaColExit();
  void dbgItensOrcaEnter();
  void dbgItensOrcaKeyPress(char32_t& key);
  void dbgItensOrcaKeyDown(int& key, unsigned shift);
  void dbgItensOrcaCellClick();
  void dbgItensOrcaTitleClick(int column);
  void dbgItensOrcaDrawColumnCell(fw::DBGrid& grid, fw::GridCell& cell);
  void habilitaColCheckGrid();
  void TrocaFornecedor();

  // ---- Checks (item_checks.cpp) ----
  void Vd_GrTotaProd(bool comMensagem);
  void Vd_Fornecedor();
  void Vd_SubGrupo(bool comMensagem);
  void Vd_Quantidade(bool comMensagem);

  // ---- Product entry (product_entry.cpp) ----
  void CalculaQtConv();
  void Vd_CdProduto(bool comMensagem);
  void Vd_VrUnit(bool abortar);
  void Vd_InformacoesProd(bool comMensagem);
  // The stock cost of a product in the quote's branch (Produto_Compra).
  double Produto_Compra(const std::string& branch, const std::string& product);
  // The supplier's price for the current item (PrecoFornecedor, form "S").
  double PrecoFornecedor(const std::string& supplier, const std::string& product);

  // ---- Ellipsis lookups (item_lookups.cpp) ----
  void dbgItensOrcaEditButtonClick();

  // ---- Lookup datasets loaded from the server ----
  fw::ClientDataSet& cdsPesqProd;
  fw::ClientDataSet& cdsPesqGrupProd;
  fw::ClientDataSet& cdsVerifQtItem;
  fw::ClientDataSet& cdsProdutoCompra;
  fw::ClientDataSet& cdsVrAcreTpServ;
  fw::ClientDataSet& cdsPrazoProd;
  fw::ClientDataSet& cdsProdOrca;
  fw::ClientDataSet& cdsVd_FornecedIt;
  // Lookup lists of the grid.
  fw::ClientDataSet& qryFornecedorIt;
  fw::ClientDataSet& qrySubGrupProd;
  fw::ClientDataSet& qryPesqTota;

 private:
  // Shows the text, makes the items page active, selects the column and aborts.
  [[noreturn]] void Refuse(const char* column, const std::string& text);
  void FocusColumn(const char* column);
  bool ItemEditing() const;
  bool ItemInserting() const;
  fw::Field& Item(const char* name) const;
  std::string Param(const char* name) const;
  std::string Quote(const char* name) const;
  // Puts a browsing item into edit (a lookup choice).
  void EditItem();
  // The product of cdsPesqProd or cdsCustoPesqProd for the item's tree code.
  bool LocateProduct(bool fromCost, const std::string& tree);
  void CopyProduct(bool fromCost);
  void vd_InclItemOrcaFechado();
  // The quote's event moment for the stock check.
  Variant EventMoment();
  // The line as it was when the current item went into edit (none for an insert).
  void RememberLine();
  Decimal CommonItemsTotal();
  void AddToTotal(fw::ClientDataSet& totals, const char* keyField, const std::string& key, Decimal amount);
  std::string PrazoProd();
  void GrupoDoProduto(bool overwrite);
  void LoadCostCatalogue();
  void ClickBilling();
  void ClickMark();
  void ClickFixedCost();
  void SendItemChanges();
  void ProductLookup();
  void SupplierLookup();

  TfrmOrcaFesta& f;
  bool produtoValidadoPesquisa_ = false;  // the lookup has just validated the product
  bool selectingColumn_ = false;          // a column change from code: no column rules
  bool costCatalogueLoaded_ = false;      // cdsCustoPesqProd holds the cost catalogue
  struct Line {
    bool stored = false;
    std::string group, option;
    Decimal total;
  };
  Line editedLine_;  // the current item's line before its edit
};

// Attaches the handlers of the item list, its grid and its fields.
void WireItems(TfrmOrcaFesta& screen, Items& items);

}  // namespace qev::module
