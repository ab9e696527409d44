// Every handler of TfrmOrcaFesta is attached here, by subsystem.
#include "framework/controls/keys.h"
#include "module/quote/browsing.h"
#include "module/quote/edit_modes.h"
#include "module/quote/sibling_modules.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

void TfrmOrcaFesta::Wire() {
  // Lifecycle and branch panel.
  panFilial.OnEnter = [this](fw::Control&) { panFilialEnter(); };
  medCdFilial.OnEnter = [this](fw::Control&) { medCdFilialEnter(); };
  AttachPanFilialExit();

  // Page menu items act as a click on the page's tab.
  const std::pair<fw::MenuItem*, fw::TabSheet*> pageItems[] = {{&mnuItens, &tshItens},
                                                               {&mnuMaoOBra, &tshMaoObra},
                                                               {&mnuDadosAdic, &tshDadosAdic},
                                                               {&mnuObser, &tshObservacao},
                                                               {&mnuFormaPgto, &tshFormaPgto}};
  for (const auto& [item, page] : pageItems) {
    item->OnClick = [this, page = page](fw::Control&) { pgcPadrao.UserSelectPage(*page); };
  }

  // Quote record and list (loading and browsing).
  cdsOrcaFesta.AfterScroll = [this](fw::ClientDataSet&) { browsing_->cdsOrcaFestaAfterScroll(); };
  cdsOrcaFesta.FieldByName("QTCONVORCEVE").OnSetText = [this](fw::Field& field, const std::string& text) {
    browsing_->cdsOrcaFestaQTCONVORCEVESetText(field, text);
  };
  dbgPadrao.OnDrawColumnCell = [this](fw::DBGrid& grid, fw::GridCell& cell) {
    browsing_->dbgPadraoDrawColumnCell(grid, cell);
  };
  for (fw::DBGrid* grid : {&dbgOpcao, &dbgTotalizacao}) {
    grid->OnKeyDown = [this](fw::Control&, int& key, unsigned shift) { browsing_->TotalsGridKeyDown(key, shift); };
  }
  AttachHallColExit();

  // Edit modes and sibling modules (each menu item follows its button).
  cdsOrcaFesta.BeforeInsert = [this](fw::ClientDataSet&) { modes_->cdsOrcaFestaBeforeInsert(); };
  cdsOrcaFesta.AfterInsert = [this](fw::ClientDataSet&) { modes_->cdsOrcaFestaAfterInsert(); };
  cdsOrcaFesta.AfterCancel = [this](fw::ClientDataSet&) { modes_->cdsOrcaFestaAfterCancel(); };
  sbtProcOrca.OnClick = [this](fw::Control&) { siblings_->sbtProcOrcaClick(); };
  Get<fw::Control>("btnListaConv").OnClick = [this](fw::Control&) { siblings_->btnListaConvClick(); };
  Get<fw::Control>("btnContrato").OnClick = [this](fw::Control&) { siblings_->btnContratoClick(); };
  Get<fw::Control>("sbtManuProdKitOrca").OnClick = [this](fw::Control&) { siblings_->sbtManuProdKitOrcaClick(); };
  Get<fw::Control>("sbtImpCliente").OnClick = [this](fw::Control&) { siblings_->sbtImpClienteClick(); };
}

void TfrmOrcaFesta::AttachPanFilialExit() {
  panFilial.OnExit = [this](fw::Control&) { panFilialExit(); };
}

// The hall grid has no column-exit handler yet (event halls).
void TfrmOrcaFesta::AttachHallColExit() { dbgSalaoOrca.OnColExit = nullptr; }

// The base screen's handlers this screen overrides, delegated by subsystem.
void TfrmOrcaFesta::sbtIncluirClick() { modes_->sbtIncluirClick(); }
void TfrmOrcaFesta::sbtAlterarClick() { modes_->sbtAlterarClick(); }
void TfrmOrcaFesta::sbtCancelarClick() { modes_->sbtCancelarClick(); }
void TfrmOrcaFesta::sbtImprimirClick() { siblings_->sbtImprimirClick(); }
void TfrmOrcaFesta::sbtFiltroClick() { browsing_->sbtFiltroClick(); }
void TfrmOrcaFesta::sbtVerificarClick() { browsing_->sbtVerificarClick(); }
void TfrmOrcaFesta::sbtProcurarClick() { browsing_->sbtProcurarClick(); }
void TfrmOrcaFesta::pgcPadraoChanging(bool& allowChange) { browsing_->pgcPadraoChanging(allowChange); }
void TfrmOrcaFesta::pgcPadraoChange() { browsing_->pgcPadraoChange(); }
void TfrmOrcaFesta::dtsPadraoStateChange() { browsing_->dtsPadraoStateChange(); }
void TfrmOrcaFesta::dtsPadraoDataChange(fw::Field* field) { browsing_->dtsPadraoDataChange(field); }
void TfrmOrcaFesta::dbnPadraoClick(fw::NavigateBtn button) { browsing_->dbnPadraoClick(button); }

void TfrmOrcaFesta::Primeiro1Click() {
  fw::TfrmPadrao::Primeiro1Click();
  dbnPadraoClick(fw::NavigateBtn::First);
}
void TfrmOrcaFesta::Anterior1Click() {
  fw::TfrmPadrao::Anterior1Click();
  dbnPadraoClick(fw::NavigateBtn::Prior);
}
void TfrmOrcaFesta::Proximo1Click() {
  fw::TfrmPadrao::Proximo1Click();
  dbnPadraoClick(fw::NavigateBtn::Next);
}
void TfrmOrcaFesta::Ultimo1Click() {
  fw::TfrmPadrao::Ultimo1Click();
  dbnPadraoClick(fw::NavigateBtn::Last);
}

}  // namespace qev::module
