#pragma once

#include <string>
#include <vector>

#include "core/variant.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_navigator.h"

namespace qev::fw {
class ClientDataSet;
class Field;
}  // namespace qev::fw

namespace qev::module {

class TfrmOrcaFesta;

// Colours of a cell of the quote list.
struct CellColours {
  fw::TColor brush = fw::TColor::InfoBk;
  fw::TColor font = fw::TColor::WindowText;
};

// Loading and browsing quotes: the list by the filter criteria, the header
// and the detail lists of the current quote, and the pages by the state of
// the quote. It never writes quote data to the server.
//   quote_list.cpp     DadosOrcamento, filter, refresh, search, list colours
//   record_change.cpp  cdsOrcaFestaAfterScroll, navigator, data change, guest entry
//   page_changes.cpp   pgcPadraoChange, pgcPadraoChanging, dtsPadraoStateChange
//   detail_loads.cpp   the detail lists from the server
class QuoteBrowsing {
 public:
  explicit QuoteBrowsing(TfrmOrcaFesta& screen) : f(screen) {}

  // The load of the list. Empty arguments keep the current quote current.
  void DadosOrcamento(std::string branch = {}, std::string number = {}, std::string sequence = {});
  // The 28 arguments of GetOrcamento for the criteria (builds stFiltSituacoes).
  std::vector<Variant> GetOrcamentoArgs();
  void sbtFiltroClick();
  void sbtVerificarClick();
  void sbtProcurarClick();

  void cdsOrcaFestaAfterScroll();
  void dbnPadraoClick(fw::NavigateBtn button);
  void dtsPadraoDataChange(fw::Field* field);
  // Entry of the guest count: a lone "-" is refused on a child quote.
  void cdsOrcaFestaQTCONVORCEVESetText(fw::Field& field, const std::string& text);

  void pgcPadraoChange();
  void pgcPadraoChanging(bool& allowChange);
  void dtsPadraoStateChange();

  // Colours of the list: any row (recNo of the view, 1-based), for the host.
  CellColours QuoteListColours(int recNo, bool selected) const;
  void dbgPadraoDrawColumnCell(fw::DBGrid& grid, fw::GridCell& cell);
  // The totals grids run the list's key handling and ignore Delete.
  void TotalsGridKeyDown(int& key, unsigned shift);

  // Detail loads of the current quote (detail_loads.cpp).
  void GetItemProd();                        // items, totals, labour, costs, departments
  void GetGeralMaoObra();                    // labour
  void GetGeralObservacoes();                // internal and external observations
  void GetSalao();                           // halls
  void GetPrazoPgto();                       // installments
  void GetVerifDtEvenOrc();                  // main quote of a child
  void getCustoFixo();                       // fixed cost of the quote number
  // The radio of the payment mode from IDTPFORMPGTOREV; "V" loads the
  // installments when loadInstallments.
  void MostraFormaPgto(bool loadInstallments);

  std::string stFiltSituacoes;  // the situations of the last load

 private:
  // The pending quote with commercial approval shows in blue.
  bool ApprovedPending(const std::string& situation, const std::string& approver) const;
  void ColoursAfterLoad();
  void ShowRecord();
  void SummaryLabels();
  void DisableRecordHallButtons();
  void ItemPageLayout();

  TfrmOrcaFesta& f;
};

}  // namespace qev::module
