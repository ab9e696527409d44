// The branch panel above the pages: entering it starts a new choice of
// branch, leaving it runs the quote filter and opens the pages.
#include "framework/events/abort.h"
#include "framework/routines/control_routines.h"
#include "framework/ui/results.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

const char* const kTotalBoxes[] = {"nedTotalItem", "nedVrMaoObra", "nedSalao",    "nedDesconto", "nedAcrescimo",
                                   "nedCustoFixo", "nedTotLiq",    "nedTotReali", "nedTotalGeral", "nedVrPessoa"};

// Every toolbar button of the screen besides the base's record buttons.
const char* const kToolButtons[] = {
    "sbtFiltro",      "sbtProcOrca",        "sbtPesqIngred",    "sbtPesqKit",       "sbtImpOrca",
    "sbtDescGeral",   "sbtIncOrcFilho",     "sbtCadAuto",       "sbtCalcular",      "sbtConsultaProdVuz",
    "sbtImpCliente",  "sbtImpLancPadrao",   "sbtImpProd",       "sbtParamOrcPadrao", "sbtManuProdKitOrca",
    "sbtMultGrupProd", "sbtOrdenarProd",    "sbtRateioQtde",    "sbtTrocaGrupo",    "sbtTpEvenServ",
    "btnListaConv",   "btnContrato",
};

}  // namespace

// The code edit is the only control of the panel that takes the focus, so
// entering the panel always lands in it.
void TfrmOrcaFesta::panFilialEnter() {
  Globals().boFiltro = true;
  for (const char* name : kTotalBoxes) Get<fw::NumberEdit>(name).SetNumber(0, fw::Notify::No);
}

void TfrmOrcaFesta::medCdFilialEnter() {
  cdsOrcaFesta.Close();
  ShowPage(tshFolhaDados);
  for (fw::TabSheet* page : {&tshFormulario, &tshItens, &tshMaoObra, &tshDadosAdic, &tshObservacao, &tshFormaPgto}) {
    page->SetEnabled(false);
  }
  for (fw::SpeedButton* button : {&sbtIncluir, &sbtAlterar, &sbtExcluir, &sbtConfirmar, &sbtCancelar, &sbtProcurar,
                                  &sbtVerificar, &sbtImprimir}) {
    button->SetEnabled(false);
  }
  for (const char* name : kToolButtons) Get<fw::Control>(name).SetEnabled(false);
  HabilitaBotoes();
}

void TfrmOrcaFesta::panFilialExit() {
  if (Globals().boFiltro) sbtFiltroClick();
  if (inResultFiltro == DialogResult::kCancel) {
    if (medCdFilial.CanFocus()) FocusControl(medCdFilial);
    fw::Abort();
  }
  const bool hasQuotes = cdsOrcaFesta.HasRows();
  for (fw::TabSheet* page : {&tshFormulario, &tshItens, &tshMaoObra, &tshDadosAdic, &tshObservacao, &tshFormaPgto}) {
    page->SetEnabled(hasQuotes);
  }
  if (dbgPadrao.CanFocus()) FocusControl(dbgPadrao);
  if (cdsParamOrca.FieldByName("IDORIGPRUNITORE").AsString() != "A") {
    fw::DestroiColuna(dbgItensOrca, "VRCUSTOTAL");
    cdsItemOrca.FieldByName("VRCUSTOTAL").Visible = false;
  }
}

}  // namespace qev::module
