// Pages: what a page change loads and shows, leaving the payment page, and
// the pages each state of the quote allows.
#include "framework/events/abort.h"
#include "framework/login/login_context.h"
#include "framework/ui/app_context.h"
#include "framework/ui/ui.h"
#include "module/header/client_address.h"
#include "module/header/header_checks.h"
#include "module/items/items.h"
#include "module/money/payment_terms.h"
#include "module/money/totals.h"
#include "module/quote/browsing.h"
#include "module/shell/layout.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// Height of the totals panel below the pages.
constexpr int kTotalsHeight = 60;

}  // namespace

// Runs the base page change first, then ticks the menu item of the new page, loads that page's
// detail data by the quote's state, and finally sets the seller controls and the toolbar.
void QuoteBrowsing::pgcPadraoChange() {
  f.fw::TfrmPadrao::pgcPadraoChange();
  fw::TabSheet* page = f.pgcPadrao.ActivePage();
  const std::pair<fw::MenuItem*, fw::TabSheet*> items[] = {{&f.mnuItens, &f.tshItens},
                                                           {&f.mnuMaoOBra, &f.tshMaoObra},
                                                           {&f.mnuDadosAdic, &f.tshDadosAdic},
                                                           {&f.mnuObser, &f.tshObservacao},
                                                           {&f.mnuFormaPgto, &f.tshFormaPgto}};
  // Each menu item is checked only when its own page is active, so at most one stays ticked.
  for (const auto& [item, itemPage] : items) item->Checked = itemPage == page;

  fw::ClientDataSet& q = f.cdsOrcaFesta;
  const fw::DataSetState state = q.State();
  if (state == fw::DataSetState::Browse) f.Address().EnderecoDoCliente();
  const bool totals = page != &f.tshFormulario;
  f.panPaiValores.SetVisible(totals);
  // Hiding the totals on the form page gives their height to the pages: with totals the height is
  // kPagesHeightWithTotals, without them it is that plus 60.
  f.pgcPadrao.Height = layout::kPagesHeightWithTotals + (totals ? 0 : kTotalsHeight);

  if (page == &f.tshItens) {
    if (f.dbgItensOrca.CanFocus()) f.FocusControl(f.dbgItensOrca);
    ItemPageLayout();
    if (state == fw::DataSetState::Edit || state == fw::DataSetState::Insert) f.Items().Cabecalho_Itens();
    // Items are reloaded in browse, or in edit only while the item list is still empty, so rows
    // already being edited are not replaced.
    if (state == fw::DataSetState::Browse || (state == fw::DataSetState::Edit && f.cdsItemOrca.IsEmpty())) {
      GetItemProd();
      f.Totals().VrTotalMaoObra("");
    }
    if (state == fw::DataSetState::Edit) {
      f.cdsItemOrca.Edit();
      f.sbtIncluir.SetEnabled(false);
    }
    if (state == fw::DataSetState::Insert && f.cdsItemOrca.IsEmpty()) f.cdsItemOrca.Append();
  } else if (page == &f.tshMaoObra) {
    if (f.dbgMaoObra.CanFocus()) f.FocusControl(f.dbgMaoObra);
    if (state == fw::DataSetState::Browse || (state == fw::DataSetState::Edit && f.cdsMaoObra.IsEmpty())) {
      GetGeralMaoObra();
      f.Totals().VrTotalMaoObra("");
    }
    if (state == fw::DataSetState::Edit) f.sbtIncluir.SetEnabled(false);
  } else if (page == &f.tshObservacao) {
    // Observations are fetched again only when the external observation set is not being edited,
    // so unsaved text is kept.
    if (!f.cdsObsExt.Editing()) GetGeralObservacoes();
    auto& internal = f.Get<fw::RichEdit>("memObsInt");
    internal.SetDataSource(&f.dtsObsInt);
    if (f.pgcObservacao.ActivePage() == &f.tshObsInt && internal.CanFocus()) f.FocusControl(internal);
  } else if (page == &f.tshFormaPgto) {
    // Outside edit the payment value is worked out again by ValorTotalPgto; while the quote is
    // edited VrTotalMaoObra runs instead.
    if (!f.QuoteEditing()) {
      f.PaymentTerms().ValorTotalPgto();
    } else {
      f.Totals().VrTotalMaoObra("");
    }
    for (const char* name : {"edtQtParcelas", "edtPrazoDias", "edtDesc"}) f.Get<fw::Edit>(name).Clear(fw::Notify::No);
    f.PaymentTerms().HabGerAuto();
    MostraFormaPgto(!f.QuoteEditing());
    f.PaymentTerms().AjustaFormPgto();
  } else if (page == &f.tshDadosAdic) {
    f.Header().Vd_DataHrEvento(true);
    // Halls are fetched only when their set is browsing with no pending changes, so unsaved hall
    // rows survive a page change.
    if (f.cdsSalaoEven.State() == fw::DataSetState::Browse && !f.cdsSalaoEven.HasChanges()) {
      GetSalao();
      f.AttachHallColExit();
      if (f.dbgSalaoOrca.CanFocus()) f.FocusControl(f.dbgSalaoOrca);
    }
    if (state == fw::DataSetState::Edit) {
      f.cdsSalaoEven.Edit();
      f.sbtIncluir.SetEnabled(false);
    }
    if (state == fw::DataSetState::Insert && f.cdsSalaoEven.IsEmpty()) f.cdsSalaoEven.Append();
  }

  const bool pending = q.Active() && !q.IsEmpty() && q.FieldByName("IDSITUORCEVE").AsString() == "1";
  // The seller edit and its search button are enabled on every page but the form, and on the form
  // only for an active, non-empty quote whose situation is "1".
  const bool seller = page != &f.tshFormulario || pending;
  f.Get<fw::DBEdit>("dbeVendedor").SetEnabled(seller);
  f.Get<fw::BtnPesquisa>("btnVend").SetEnabled(seller);
  f.HabilitaBotoes();
}

// The tall layout shows the item price base; prices from cost ("C") use the short one.
void QuoteBrowsing::ItemPageLayout() {
  // Any origin other than "C", an empty one included, gives the tall layout: Panel3 100 high,
  // panDados filling the client area and the price-base controls shown.
  const bool tall = f.cdsParamOrca.FieldByName("IDORIGPRUNITORE").AsString() != "C";
  f.Get<fw::Panel>("Panel3").Height = tall ? 100 : 68;
  f.Get<fw::Panel>("panDados").Align = tall ? fw::TAlign::Client : fw::TAlign::None;
  for (const char* name : {"panPrecoBase", "dbePrecoBase", "btnPrcBase", "edtPrcBase", "lblPrecoBase"}) {
    f.Get<fw::Control>(name).SetVisible(tall);
  }
}

void QuoteBrowsing::pgcPadraoChanging(bool& allowChange) {
  // Checks only a change away from the payment page while QuoteEditing holds; every other page
  // change passes untouched.
  if (f.pgcPadrao.ActivePage() != &f.tshFormaPgto || !f.QuoteEditing()) return;
  try {
    fw::ClientDataSet& q = f.cdsOrcaFesta;
    // MostraFormaPgto fills the spinners from these fields by hand, so for the fixed mode "F"
    // their values are copied back into the record before leaving.
    if (q.FieldByName("IDTPFORMPGTOREV").AsString() == "F") {
      q.FieldByName("NRDIAPGTOREV").SetAsFloat(f.speDiaFixo.Value());
      q.FieldByName("QTPARCPGTOREV").SetAsFloat(f.speParcela.Value());
    }
    // Item 2 is the mode "V" of MostraFormaPgto: its terms are checked, and a payment value of
    // zero or less drops the choice back to item 0 instead of checking the term.
    if (f.drgFormPgto.ItemIndex() == 2) {
      f.PaymentTerms().Vd_FormaPgto(true);
      f.PaymentTerms().Vd_VerifPrazo();
      if (f.Get<fw::NumberEdit>("nedValorPgto").GetNumber() <= 0) {
        f.drgFormPgto.SetItemIndex(0);
      } else if (f.boValidaPrazo) {
        f.PaymentTerms().Vd_Prazo(true);
      }
    }
  } catch (const fw::EAbort&) {
    allowChange = false;
  } catch (const std::exception& e) {
    fw::CurrentUi().ShowError(e.what());
    allowChange = false;
  }
}

void QuoteBrowsing::dtsPadraoStateChange() {
  if (!f.dtsPadrao.DataSet()) return;
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  f.HabilitaBotoesPadrao();
  const fw::DataSetState state = q.State();
  const bool active = q.Active();
  if (active && !q.IsEmpty()) f.Address().ClienteJaCad(q.FieldByName("IDSITCLIOREV").AsString() == "C");

  fw::TabSheet* const details[] = {&f.tshItens, &f.tshMaoObra, &f.tshDadosAdic, &f.tshObservacao, &f.tshFormaPgto};
  // Every page opens only in browse with a non-empty quote and an item set also in browse; an
  // empty quote in browse leaves the pages as they were.
  if (state == fw::DataSetState::Browse && !q.IsEmpty() && f.cdsItemOrca.State() == fw::DataSetState::Browse) {
    f.tshFolhaDados.SetEnabled(true);
    f.tshFormulario.SetEnabled(true);
    for (fw::TabSheet* page : details) page->SetEnabled(true);
  } else if (state == fw::DataSetState::Insert) {
    f.tshFolhaDados.SetEnabled(false);
    f.tshFormulario.SetEnabled(true);
    for (fw::TabSheet* page : details) page->SetEnabled(false);
    f.doPercJurosAnterior = f.Get<fw::NumberEdit>("nedPercentJuros").GetNumber();
  } else if (state == fw::DataSetState::Edit) {
    f.tshFolhaDados.SetEnabled(false);
    // Editing the payment terms keeps the user on the payment page.
    const bool onPayment = f.pgcPadrao.ActivePage() == &f.tshFormaPgto;
    f.tshFormulario.SetEnabled(!onPayment);
    for (fw::TabSheet* page : details) page->SetEnabled(!onPayment);
    f.tshFormaPgto.SetEnabled(onPayment);
    f.doPercJurosAnterior = f.Get<fw::NumberEdit>("nedPercentJuros").GetNumber();
    stDBEDESCENDERECO = f.Get<fw::DBEdit>("dbeEndereco").Text();
    stDBECOMPLEMENTO = f.Get<fw::DBEdit>("dbeComplemento").Text();
    stDBECDPAIS = f.Get<fw::DBEdit>("dbePaisNorm").Text();
    stDBESGESTADO = f.Get<fw::DBEdit>("dbeEstado").Text();
    stDBEMUNICIPIO = f.Get<fw::DBEdit>("dbeCdMuniClie").Text();
    stDBEBAIRRO = f.Get<fw::DBEdit>("dbeCdBairClie").Text();
    stDBEPTOREFE = f.Get<fw::DBEdit>("dbePontoRef").Text();
  }

  if (active && state != fw::DataSetState::Insert && !f.Get<fw::MaskEdit>("medNrOrcamento").Text().empty()) {
    getCustoFixo();
    const std::string fixed = f.cdsCtFixo.IsEmpty() ? "" : f.cdsCtFixo.FieldByName("IDUTILCUSTOFIXOORCA").AsString();
    // A fixed-cost value "S" closes the labour page; another non-empty value opens it unless the
    // payment page is active, and an empty one leaves it unchanged.
    if (fixed == "S") {
      f.tshMaoObra.SetEnabled(false);
    } else if (!fixed.empty() && f.pgcPadrao.ActivePage() != &f.tshFormaPgto) {
      f.tshMaoObra.SetEnabled(true);
    }
  }
  f.HabilitaBotoes();
  // The branch panel is enabled only when the quote is not being edited and, with an application
  // context installed, the login's ModuFili is not set.
  const bool bound = fw::AppContext::Installed() && fw::Login().ModuFili;
  f.panFilial.SetEnabled(!q.Editing() && !bound);
}

}  // namespace qev::module
