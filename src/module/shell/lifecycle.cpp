// Creation, first activation and closing of the screen.
#include "framework/events/abort.h"
#include "framework/login/login_context.h"
#include "framework/routines/masks.h"
#include "framework/routines/strings.h"
#include "framework/ui/busy_animation.h"
#include "module/shell/module_globals.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

// Runs the screen's lifecycle. FormCreate sets the module flags, opens connections and creates
// each work data set empty. FormActivate does its setup only on the first activation, guarded by
// the boPrimVez flag that FormCreate raises. That setup fills the branch from the login, applies
// edit masks and tags to item fields, loads permissions through CarregaPermissoes and then lets
// HabilitaProcOrca enable the processing button. FormClose closes the connections before the base
// form's close handling.
const char* const kProcessingNone = "SEMACESSO";
const char* const kDateMask = "99/99/9999;1; ";

}  // namespace

void TfrmOrcaFesta::FormCreate() {
  fw::TfrmPadrao::FormCreate();
  Globals().boOrcaPadrao = false;
  // Raising boPrimVez makes the next FormActivate run its one-time setup.
  Globals().boPrimVez = true;
  boDescVerificado = false;
  Globals().boOrcFilho = true;
  Globals().boFiltro = true;
  boSalaoEditado = false;
  AbreConexoes();
  ShowPage(tshFolhaDados);
  Globals().stOrigGlobal.clear();
  // Work lists and the detail lists start empty, so that every grid of an
  // empty screen shows no rows.
  for (fw::ClientDataSet* cds :
       {&cdsTotalizacao, &cdsOpcao, &cdsCurso, &cdsErroProd, &cdsEndeNovoClieAux, &cdsPrecoZero, &cdsMaoObraZero,
        &cdsErro, &cdsCustoPesqProd, &cdsLogAltIt, &cdsItemOrca, &cdsItemOrcaAux, &cdsSalaoEvenAux, &cdsMaoObraAux,
        &cdsMaoObra, &cdsObsExt, &cdsObsInt, &cdsEndeNovoClie, &cdsInteclieOrev, &cdsSalaoEven, &cdsBloqInc,
        &cdsPesqSalaoVuz, &cdsCalcCusto, &cdsPrazoPgto}) {
    // CreateDataSet gives each list its structure with no rows.
    cds->CreateDataSet();
  }
  criteria = FilterCriteria{};
  cdsSalaoEven.FieldByName("CDSALAOEVEN").Tag = 1;
  lstDiasParcelas.clear();
}

void TfrmOrcaFesta::FormActivate() {
  fw::TfrmPadrao::FormActivate();
  // Later activations do nothing beyond what the base form does.
  if (!Globals().boPrimVez) return;
  const fw::LoginContext& login = fw::Login();
  medCdFilial.SetText(login.FiliProc);
  edtNmFilial.SetText(login.NomeFiliProc);
  // With ModuFili set, the branch comes from the login: focus moves to the list, the branch field
  // is entered and the branch panel left as if by the user, and the panel is then disabled.
  // Without ModuFili, focus goes to the branch code and Include is disabled.
  if (login.ModuFili) {
    if (dbgPadrao.CanFocus()) FocusControl(dbgPadrao);
    medCdFilialEnter();
    panFilial.SetEnabled(false);
    // A cancelled filter leaves the list empty; the rest of the first
    // activation still runs, so that the permissions are in place.
    try {
      panFilialExit();
    } catch (const fw::EAbort&) {
    }
  } else {
    if (medCdFilial.CanFocus()) FocusControl(medCdFilial);
    sbtIncluir.SetEnabled(false);
  }
  Globals().boInsereParc = true;
  // Installment due dates get the date mask defined above.
  cdsPrazoPgto.FieldByName("DTVENCPARCOREV").EditMask = kDateMask;
  for (fw::ClientDataSet* cds : {&cdsItemOrca, &cdsItemOrcaAux, &cdsMaoObra, &cdsMaoObraAux, &cdsErroProd, &cdsErro,
                                 &cdsPrecoZero, &cdsMaoObraZero, &cdsCustoPesqProd, &cdsBloqInc}) {
    cds->FieldByName("CDARVPROD").EditMask = fw::DBPict(fw::PictType::Produto);
  }
  for (fw::ClientDataSet* cds : {&cdsItemOrca, &cdsMaoObra}) {
    cds->FieldByName("CDARVPROD").Tag = 1;
  }
  cdsItemOrca.FieldByName("CDSUBGRPRODREL").Tag = 1;
  cdsItemOrca.FieldByName("CDGRTOTAPROD").Tag = 1;
  cdsMaoObra.FieldByName("NRTURNO").Tag = 1;
  CarregaPermissoes();
  // Cleared only after the permissions load, so if CarregaPermissoes throws, the next activation
  // runs the whole setup again.
  Globals().boPrimVez = false;
  HabilitaProcOrca();
  Globals().stVdTpEvento.clear();
}

// Decides whether the processing button is shown. An operator right of kProcessingNone hides it,
// and any other non-empty right shows it. An empty right falls back to the module default, which
// shows the button only when non-empty; for example, operator "" with default "X" shows it.
void TfrmOrcaFesta::CarregaPermissoes() {
  fw::BusyAnimation busy;
  Variant result = netProcOrca.Call("GetOperControle", {fw::Login().Operador});
  // Element 0 of the result fills the operator control list, and element 1 fills the parameter
  // list.
  LoadElement(cdsOperControle, result[0]);
  LoadElement(cdsParamControle, result[1]);
  const std::string operatorRight = cdsOperControle.FieldByName("CDPROCHABLANOPE").AsString();
  const std::string moduleDefault = cdsParamControle.FieldByName("CDPROCHABLANORE").AsString();
  bool visible;
  if (operatorRight == kProcessingNone) {
    visible = false;
  } else if (!operatorRight.empty()) {
    visible = true;
  } else {
    visible = !moduleDefault.empty();
  }
  sbtProcOrca.SetVisible(visible);
}

void TfrmOrcaFesta::HabilitaProcOrca() {
  // The button is enabled only when the quote list has rows and no edit is in progress. Situations
  // 7, 8, 9 and 0 then disable it, as does any IDORCAFILHODISTRATO other than "N". Example:
  // situation "3" with "N" is enabled, while "3" with "S" is disabled.
  bool enabled = cdsOrcaFesta.HasRows() && !QuoteEditing();
  if (enabled) {
    const std::string situation = cdsOrcaFesta.FieldByName("IDSITUORCEVE").AsString();
    const bool closed = situation == "7" || situation == "8" || situation == "9" || situation == "0";
    enabled = !closed && cdsOrcaFesta.FieldByName("IDORCAFILHODISTRATO").AsString() == "N";
  }
  sbtProcOrca.SetEnabled(enabled);
}

std::string TfrmOrcaFesta::RecordCaption() {
  fw::ClientDataSet& q = cdsOrcaFesta;
  if (!q.Active() || q.IsEmpty()) return {};
  // Number and sequence are joined with a dash, so 120 and 2 give "120-2", which is put into the
  // Orca_Registro message.
  return fw::Format(Msg("Orca_Registro"), {q.FieldByName("NRORCAEVENTO").AsString() + "-" +
                                               q.FieldByName("NRSEQORCAEVE").AsString()});
}

void TfrmOrcaFesta::FormClose(fw::CloseAction& action) {
  // The connections close before the base form's close handling runs.
  FechaConexoes();
  fw::TfrmPadrao::FormClose(action);
  // released_ is set only when the close action frees the form.
  if (action == fw::CloseAction::Free) released_ = true;
}

}  // namespace qev::module
