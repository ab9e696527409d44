// Every handler of TfrmOrcaFesta is attached here, by subsystem.
#include "framework/controls/keys.h"
#include "module/header/additional_data.h"
#include "module/header/client_address.h"
#include "module/header/header_checks.h"
#include "module/quote/browsing.h"
#include "module/quote/confirmation.h"
#include "module/quote/edit_modes.h"
#include "module/quote/sibling_modules.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

// Each event gets its own lambda, and most lambdas capture only this, so they must not outlive the
// form. Some controls are split across owners: dbeCliente's enter and change events go to address_
// while its exit goes to header_, and medCdFilial's enter goes to the form itself while its exit
// and change go to header_.
void TfrmOrcaFesta::Wire() {
  // Lifecycle and branch panel.
  panFilial.OnEnter = [this](fw::Control&) { panFilialEnter(); };
  // The panel's exit handler is set in AttachPanFilialExit rather than here.
  medCdFilial.OnEnter = [this](fw::Control&) { medCdFilialEnter(); };
  AttachPanFilialExit();

  // Page menu items act as a click on the page's tab.
  const std::pair<fw::MenuItem*, fw::TabSheet*> pageItems[] = {{&mnuItens, &tshItens},
                                                               {&mnuMaoOBra, &tshMaoObra},
                                                               {&mnuDadosAdic, &tshDadosAdic},
                                                               {&mnuObser, &tshObservacao},
                                                               {&mnuFormaPgto, &tshFormaPgto}};
  // The pairs tie each page menu item to its tab sheet, so the menu and a click on the tab both go
  // through pgcPadrao.UserSelectPage.
  for (const auto& [item, page] : pageItems) {
    // The init-capture copies the TabSheet pointer into the lambda. pageItems is a local array
    // that is gone once Wire returns, so the handler must not refer to it.
    item->OnClick = [this, page = page](fw::Control&) { pgcPadrao.UserSelectPage(*page); };
  }

  // Quote record and list (loading and browsing).
  cdsOrcaFesta.AfterScroll = [this](fw::ClientDataSet&) { browsing_->cdsOrcaFestaAfterScroll(); };
  // The handler is attached to the field object found when Wire runs, and it receives both the
  // field and the raw text the user typed.
  cdsOrcaFesta.FieldByName("QTCONVORCEVE").OnSetText = [this](fw::Field& field, const std::string& text) {
    browsing_->cdsOrcaFestaQTCONVORCEVESetText(field, text);
  };
  dbgPadrao.OnDrawColumnCell = [this](fw::DBGrid& grid, fw::GridCell& cell) {
    browsing_->dbgPadraoDrawColumnCell(grid, cell);
  };
  // Both grids share a single key handler, and the grid is not passed on, so TotalsGridKeyDown
  // cannot tell which grid fired. The key is passed by reference so the handler can change it.
  for (fw::DBGrid* grid : {&dbgOpcao, &dbgTotalizacao}) {
    grid->OnKeyDown = [this](fw::Control&, int& key, unsigned shift) { browsing_->TotalsGridKeyDown(key, shift); };
  }

  // Client and delivery address.
  {
    // The dataset handlers below bind to the object address_ holds at this moment, while the
    // control handlers call address_.get() each time they fire. address_ must therefore keep
    // pointing at the same object for as long as the form lives.
    ClientAddress& a = *address_;
    // Looks up the control by name and assigns a lambda to the chosen event member. For example,
    // on("dbeEstado", &fw::Control::OnExit, &ClientAddress::dbeEstadoExit) makes leaving dbeEstado
    // call address_->dbeEstadoExit().
    auto on = [this](const char* name, fw::NotifyEvent fw::Control::*event, void (ClientAddress::*handler)()) {
      Get<fw::Control>(name).*event = [this, handler](fw::Control&) { (address_.get()->*handler)(); };
    };
    // Wires a search button's before-search and after-search events to ClientAddress members.
    auto lookup = [this](const char* name, void (ClientAddress::*before)(), void (ClientAddress::*after)()) {
      auto& button = Get<fw::BtnPesquisa>(name);
      // When before is null, OnBeforePesq is left as it was. Every call below passes both
      // handlers, though.
      if (before) button.OnBeforePesq = [this, before](fw::BtnPesquisa&) { (address_.get()->*before)(); };
      button.OnAfterPesq = [this, after](fw::BtnPesquisa&) { (address_.get()->*after)(); };
    };
    on("rbtClieJaCad", &fw::Control::OnClick, &ClientAddress::rbtClieJaCadClick);
    on("rbtNovoClie", &fw::Control::OnClick, &ClientAddress::rbtNovoClieClick);
    on("dbeCliente", &fw::Control::OnEnter, &ClientAddress::dbeClienteEnter);
    on("dbeCliente", &fw::Control::OnChange, &ClientAddress::dbeClienteChange);
    on("dbeNovoClie", &fw::Control::OnEnter, &ClientAddress::dbeNovoClieEnter);
    on("dbeNovoClie", &fw::Control::OnChange, &ClientAddress::dbeNovoClieChange);
    on("dbeNovoClie", &fw::Control::OnExit, &ClientAddress::dbeNovoClieExit);
    on("cbbEndeCliente", &fw::Control::OnClick, &ClientAddress::cbbEndeClienteClick);
    on("dbeEndereco", &fw::Control::OnExit, &ClientAddress::dbeEnderecoExit);
    on("dbePaisNorm", &fw::Control::OnExit, &ClientAddress::dbePaisNormExit);
    on("dbeEstado", &fw::Control::OnExit, &ClientAddress::dbeEstadoExit);
    on("dbeCdMuniClie", &fw::Control::OnExit, &ClientAddress::dbeCdMuniClieExit);
    on("dbeCdBairClie", &fw::Control::OnExit, &ClientAddress::dbeCdBairClieExit);
    on("dbePaisNorm", &fw::Control::OnChange, &ClientAddress::dbePaisNormChange);
    on("dbeEstado", &fw::Control::OnChange, &ClientAddress::dbeEstadoChange);
    on("dbeCdMuniClie", &fw::Control::OnChange, &ClientAddress::dbeCdMuniClieChange);
    on("dbeCdBairClie", &fw::Control::OnChange, &ClientAddress::dbeCdBairClieChange);
    lookup("btnCliente", &ClientAddress::btnClienteBeforePesq, &ClientAddress::btnClienteAfterPesq);
    lookup("sbtEndeClie", &ClientAddress::sbtEndeClieBeforePesq, &ClientAddress::sbtEndeClieAfterPesq);
    lookup("btpPaisNorm", &ClientAddress::btpPaisNormBeforePesq, &ClientAddress::btpPaisNormAfterPesq);
    lookup("btpEstado", &ClientAddress::btpEstadoBeforePesq, &ClientAddress::btpEstadoAfterPesq);
    lookup("btpMunicipiClie", &ClientAddress::btpMunicipiClieBeforePesq, &ClientAddress::btpMunicipiClieAfterPesq);
    lookup("btnBairro", &ClientAddress::btnBairroBeforePesq, &ClientAddress::btnBairroAfterPesq);
    cdsEndeNovoClie.BeforePost = [&a](fw::ClientDataSet&) { a.cdsEndeNovoClieBeforePost(); };
    cdsEndeNovoClie.AfterCancel = [&a](fw::ClientDataSet&) { a.cdsEndeNovoClieAfterCancel(); };
    cdsInteclieOrev.BeforePost = [&a](fw::ClientDataSet&) { a.cdsInteclieOrevBeforePost(); };
  }

  // Header checks.
  {
    // The same helpers as in the address section, but routed to header_. This lookup sets both
    // OnBeforePesq and OnAfterPesq without checking for null.
    auto on = [this](const char* name, fw::NotifyEvent fw::Control::*event, void (HeaderChecks::*handler)()) {
      Get<fw::Control>(name).*event = [this, handler](fw::Control&) { (header_.get()->*handler)(); };
    };
    auto lookup = [this](const char* name, void (HeaderChecks::*before)(), void (HeaderChecks::*after)()) {
      auto& button = Get<fw::BtnPesquisa>(name);
      button.OnBeforePesq = [this, before](fw::BtnPesquisa&) { (header_.get()->*before)(); };
      button.OnAfterPesq = [this, after](fw::BtnPesquisa&) { (header_.get()->*after)(); };
    };
    // The branch code's exit and change events are checked here, while its enter event goes to the
    // form's own medCdFilialEnter.
    on("medCdFilial", &fw::Control::OnExit, &HeaderChecks::medCdFilialExit);
    on("medCdFilial", &fw::Control::OnChange, &HeaderChecks::medCdFilialChange);
    // The control depDataValidade is handled by the member named dbeDataValidadeExit.
    on("depDataValidade", &fw::Control::OnExit, &HeaderChecks::dbeDataValidadeExit);
    on("dbeVendedor", &fw::Control::OnExit, &HeaderChecks::dbeVendedorExit);
    on("dbeVendedor", &fw::Control::OnChange, &HeaderChecks::dbeVendedorChange);
    on("dbeCdTipoRece", &fw::Control::OnExit, &HeaderChecks::dbeCdTipoReceExit);
    on("dbeCdTipoRece", &fw::Control::OnChange, &HeaderChecks::dbeCdTipoReceChange);
    on("dbeCliente", &fw::Control::OnExit, &HeaderChecks::dbeClienteExit);
    on("dbeTipoEvento", &fw::Control::OnExit, &HeaderChecks::dbeTipoEventoExit);
    on("dbeTipoEvento", &fw::Control::OnChange, &HeaderChecks::dbeTipoEventoChange);
    on("depData", &fw::Control::OnExit, &HeaderChecks::depDataExit);
    on("medHora", &fw::Control::OnExit, &HeaderChecks::medHoraExit);
    on("medDuracao", &fw::Control::OnExit, &HeaderChecks::medDuracaoExit);
    on("medIniServico", &fw::Control::OnExit, &HeaderChecks::medIniServicoExit);
    // The date, start time, duration, service start and validity date all share one change
    // handler, depDataChange, while their exit handlers stay separate.
    for (const char* name : {"depData", "medHora", "medDuracao", "medIniServico", "depDataValidade"}) {
      on(name, &fw::Control::OnChange, &HeaderChecks::depDataChange);
    }
    on("dbeTipoServ", &fw::Control::OnExit, &HeaderChecks::dbeTipoServExit);
    on("dbeTipoServ", &fw::Control::OnChange, &HeaderChecks::dbeTipoServChange);
    on("dbeRealizado", &fw::Control::OnExit, &HeaderChecks::dbeRealizadoExit);
    lookup("btnFilial", &HeaderChecks::btnFilialBeforePesq, &HeaderChecks::btnFilialAfterPesq);
    lookup("btnVend", &HeaderChecks::btnVendBeforePesq, &HeaderChecks::btnVendAfterPesq);
    lookup("btnTipoRece", &HeaderChecks::btnTipoReceBeforePesq, &HeaderChecks::btnTipoReceAfterPesq);
    lookup("btnTipoEven", &HeaderChecks::btnTipoEvenBeforePesq, &HeaderChecks::btnTipoEvenAfterPesq);
    lookup("BtnPesquisa2", &HeaderChecks::BtnPesquisa2BeforePesq, &HeaderChecks::BtnPesquisa2AfterPesq);
    // The key is passed by reference as a char32_t, so the handler sees the whole code point and
    // can replace it.
    Get<fw::Control>("dbeRealizado").OnKeyPress = [this](fw::Control&, char32_t& key) {
      header_->dbeRealizadoKeyPress(key);
    };
    Get<fw::Control>("dbeContratantes").OnKeyPress = [this](fw::Control&, char32_t& key) {
      header_->dbeContratantesKeyPress(key);
    };
    Get<fw::Control>("edtNrDias").OnKeyPress = [this](fw::Control&, char32_t& key) { header_->edtNrDiasKeyPress(key); };
  }

  // Additional data.
  {
    // The same pair of helpers again, this time calling through additional_ at the moment each
    // event fires.
    auto on = [this](const char* name, fw::NotifyEvent fw::Control::*event, void (AdditionalData::*handler)()) {
      Get<fw::Control>(name).*event = [this, handler](fw::Control&) { (additional_.get()->*handler)(); };
    };
    auto lookup = [this](const char* name, void (AdditionalData::*before)(), void (AdditionalData::*after)()) {
      auto& button = Get<fw::BtnPesquisa>(name);
      button.OnBeforePesq = [this, before](fw::BtnPesquisa&) { (additional_.get()->*before)(); };
      button.OnAfterPesq = [this, after](fw::BtnPesquisa&) { (additional_.get()->*after)(); };
    };
    on("dbeEscola", &fw::Control::OnExit, &AdditionalData::dbeEscolaExit);
    on("dbeEscola", &fw::Control::OnChange, &AdditionalData::dbeEscolaChange);
    on("dbeCurso", &fw::Control::OnExit, &AdditionalData::dbeCursoExit);
    on("dbeCurso", &fw::Control::OnChange, &AdditionalData::dbeCursoChange);
    on("depDtConclCurso", &fw::Control::OnChange, &AdditionalData::depDtConclCursoChange);
    on("depDtConclCurso", &fw::Control::OnExit, &AdditionalData::depDtConclCursoExit);
    on("dbeCdTipoCont", &fw::Control::OnExit, &AdditionalData::dbeCdTipoContExit);
    on("dbeCdTipoCont", &fw::Control::OnChange, &AdditionalData::dbeCdTipoContChange);
    on("dbeCdInterlocutor", &fw::Control::OnExit, &AdditionalData::dbeCdInterlocutorExit);
    on("dbeCdInterlocutor", &fw::Control::OnChange, &AdditionalData::dbeCdInterlocutorChange);
    // btnInterlocutor is wired as a plain click, not as a search button with before and after
    // events.
    on("btnInterlocutor", &fw::Control::OnClick, &AdditionalData::btnInterlocutorClick);
    lookup("btnEscola", &AdditionalData::btnEscolaBeforePesq, &AdditionalData::btnEscolaAfterPesq);
    lookup("btnCurso", &AdditionalData::btnCursoBeforePesq, &AdditionalData::btnCursoAfterPesq);
    lookup("btnTipoCont", &AdditionalData::btnTipoContBeforePesq, &AdditionalData::btnTipoContAfterPesq);
  }
  // Runs after the additional data section and leaves the hall grid's column exit handler set to
  // null.
  AttachHallColExit();

  // Edit modes and sibling modules (each menu item follows its button).
  cdsOrcaFesta.BeforeInsert = [this](fw::ClientDataSet&) { modes_->cdsOrcaFestaBeforeInsert(); };
  // Insert and cancel on the quote dataset go to modes_, while its BeforePost below goes to
  // confirm_.
  cdsOrcaFesta.AfterInsert = [this](fw::ClientDataSet&) { modes_->cdsOrcaFestaAfterInsert(); };
  cdsOrcaFesta.AfterCancel = [this](fw::ClientDataSet&) { modes_->cdsOrcaFestaAfterCancel(); };
  // sbtProcOrca is a member of the form; the other sibling buttons are found by name through Get.
  sbtProcOrca.OnClick = [this](fw::Control&) { siblings_->sbtProcOrcaClick(); };
  Get<fw::Control>("btnListaConv").OnClick = [this](fw::Control&) { siblings_->btnListaConvClick(); };
  Get<fw::Control>("btnContrato").OnClick = [this](fw::Control&) { siblings_->btnContratoClick(); };
  Get<fw::Control>("sbtManuProdKitOrca").OnClick = [this](fw::Control&) { siblings_->sbtManuProdKitOrcaClick(); };
  Get<fw::Control>("sbtImpCliente").OnClick = [this](fw::Control&) { siblings_->sbtImpClienteClick(); };

  // Confirmation: the quote's before-post completes the record.
  cdsOrcaFesta.BeforePost = [this](fw::ClientDataSet&) { confirm_->cdsOrcaFestaBeforePost(); };
}

// Sets the panel's exit event to the form's own panFilialExit.
void TfrmOrcaFesta::AttachPanFilialExit() {
  panFilial.OnExit = [this](fw::Control&) { panFilialExit(); };
}

// The hall grid has no column-exit handler yet (event halls).
void TfrmOrcaFesta::AttachHallColExit() { dbgSalaoOrca.OnColExit = nullptr; }

// The base screen's handlers this screen overrides, delegated by subsystem.
void TfrmOrcaFesta::sbtIncluirClick() { modes_->sbtIncluirClick(); }
// Editing buttons go to modes_, printing to siblings_, confirming to confirm_, and filtering,
// searching, paging and navigation go to browsing_.
void TfrmOrcaFesta::sbtAlterarClick() { modes_->sbtAlterarClick(); }
void TfrmOrcaFesta::sbtCancelarClick() { modes_->sbtCancelarClick(); }
void TfrmOrcaFesta::sbtImprimirClick() { siblings_->sbtImprimirClick(); }
void TfrmOrcaFesta::sbtConfirmarClick() { confirm_->sbtConfirmarClick(); }
void TfrmOrcaFesta::sbtFiltroClick() { browsing_->sbtFiltroClick(); }
void TfrmOrcaFesta::sbtVerificarClick() { browsing_->sbtVerificarClick(); }
void TfrmOrcaFesta::sbtProcurarClick() { browsing_->sbtProcurarClick(); }
// allowChange is passed by reference so browsing_ can refuse the page switch.
void TfrmOrcaFesta::pgcPadraoChanging(bool& allowChange) { browsing_->pgcPadraoChanging(allowChange); }
void TfrmOrcaFesta::pgcPadraoChange() { browsing_->pgcPadraoChange(); }
void TfrmOrcaFesta::dtsPadraoStateChange() { browsing_->dtsPadraoStateChange(); }
void TfrmOrcaFesta::dtsPadraoDataChange(fw::Field* field) { browsing_->dtsPadraoDataChange(field); }
// The navigator's clicks and the four menu navigation items below all arrive here.
void TfrmOrcaFesta::dbnPadraoClick(fw::NavigateBtn button) { browsing_->dbnPadraoClick(button); }

// The base class's menu handler runs first, and then the navigator handler is called with First.
// browsing_ therefore reacts to menu navigation the same way as to a click on the navigator.
void TfrmOrcaFesta::Primeiro1Click() {
  fw::TfrmPadrao::Primeiro1Click();
  dbnPadraoClick(fw::NavigateBtn::First);
}
// Same order as Primeiro1Click, with Prior as the button.
void TfrmOrcaFesta::Anterior1Click() {
  fw::TfrmPadrao::Anterior1Click();
  dbnPadraoClick(fw::NavigateBtn::Prior);
}
// Same order, with Next as the button.
void TfrmOrcaFesta::Proximo1Click() {
  fw::TfrmPadrao::Proximo1Click();
  dbnPadraoClick(fw::NavigateBtn::Next);
}
// Same order, with Last as the button.
void TfrmOrcaFesta::Ultimo1Click() {
  fw::TfrmPadrao::Ultimo1Click();
  dbnPadraoClick(fw::NavigateBtn::Last);
}

}  // namespace qev::module
