// The hand-over of the current quote to the sibling modules. Every parameter
// is read from the record or the screen at the moment of the click; nothing
// is saved first. A module that is not installed or fails stops the handler
// (LoadBPL aborts), so the reload after it does not run.
#include "module/quote/sibling_modules.h"

#include <cstdlib>

#include "framework/login/login_context.h"
#include "framework/modules/module_registry.h"
#include "module/quote/browsing.h"
#include "module/shell/orca_festa_form.h"

namespace qev::module {

namespace {

const char* const kThisModule = "QEV00100";

}  // namespace

void SiblingModules::sbtProcOrcaClick() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  if (q.State() == fw::DataSetState::Browse) {
    const std::string situation = q.CurrentText("IDSITUORCEVE");
    fw::LoadBPL("QEV06400", {static_cast<int64_t>(std::atoi(situation.c_str())), q.CurrentText("CDFILIAL"),
                             q.CurrentText("NRORCAEVENTO"), q.CurrentText("NRSEQORCAEVE"), fw::Login().Operador,
                             std::string(kThisModule)});
  }
  f.Browsing().DadosOrcamento();
}

void SiblingModules::sbtImprimirClick() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  fw::LoadBPL("QEV02500", {q.CurrentText("NRORCAEVENTO"), q.CurrentText("IDSITUORCEVE"), f.medCdFilial.Text(),
                           f.edtNmFilial.Text(), q.CurrentText("NRSEQORCAEVE"), int64_t{0}});
}

void SiblingModules::btnListaConvClick() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  fw::LoadBPL("QEV07800",
              {f.medCdFilial.Text(), f.edtNmFilial.Text(), q.CurrentText("NRORCAEVENTO"), q.CurrentText("NRSEQORCAEVE")});
}

void SiblingModules::btnContratoClick() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  fw::LoadBPL("QEV05800",
              {f.medCdFilial.Text(), f.edtNmFilial.Text(), q.CurrentText("NRORCAEVENTO"), q.CurrentText("NRSEQORCAEVE")});
}

// The number and sequence as the header shows them, not the record's fields.
void SiblingModules::sbtManuProdKitOrcaClick() {
  fw::LoadBPL("QEV12300", {f.medCdFilial.Text(), f.edtNmFilial.Text(), f.Get<fw::Control>("medNrOrcamento").Text(),
                           f.Get<fw::Control>("dbeSeq").Text(), f.Get<fw::Control>("dbePrecoBase").Text(),
                           f.Get<fw::Control>("dbeTipoServ").Text(), f.doQtConvCalc});
  f.sbtVerificarClick();
}

void SiblingModules::sbtImpClienteClick() {
  CadastroCliente("", true);
  f.Browsing().DadosOrcamento();
}

void SiblingModules::CadastroCliente(const std::string& origem, bool importa) {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  fw::LoadBPL("QEV00105", {origem, q.CurrentText("CDFILIAL"), q.CurrentText("NRORCAEVENTO"), q.CurrentText("NRSEQORCAEVE"), importa,
                           &f.dtsEndeNovoClie, &f.dtsInteclieOrev});
}

void SiblingModules::ListaProdutos(fw::ClientDataSet& rows, const std::string& textKey) {
  fw::LoadBPL("QEV00610", {&rows, f.Msg(textKey)});
}

void SiblingModules::ParamOrcaPadrao() {
  fw::ClientDataSet& q = f.cdsOrcaFesta;
  fw::LoadBPL("QEV03302", {q.CurrentText("CDFILIAL"), q.CurrentText("NRORCAEVENTO"), q.CurrentText("NRSEQORCAEVE")});
}

}  // namespace qev::module
