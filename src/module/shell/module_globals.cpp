#include "module/shell/module_globals.h"

#include <memory>

#include "module/shell/orca_festa_form.h"
#include "module/shell/screen_owner.h"

namespace qev::module {

TfrmOrcaFesta* frmOrcaFesta = nullptr;
bool boIdCriado = false;
bool boFiltro = false;
bool boOrcFilho = false;
bool boOrcaPadrao = false;
bool boInsere = false;
bool boLancPad = false;
bool boInsereParc = false;
bool boRecalcParc = false;
bool boDelSalao = false;
bool boCalculaReajuste = false;
bool boTesta = false;
bool boVerifica = false;
bool boPrimVez = false;
double doVrTotaOrca = 0;
int inContOrcaChecado = 0;
int inContMObraChecado = 0;
int inEndeCliente = 0;
std::string stNrItem;
std::string stNrSeq;
std::string stOrigGlobal;
std::string stTSaloesOrca;
std::string stVdTpEvento;
std::string stOrcLancPad;
std::string stAntigo;
std::string stAuxQtParcelas;
std::string stAuxQtVdParc;
std::vector<std::string> vtObsParc;
std::string stAuxNrRetroativo;
std::string stPrecoBase;
std::string stGridTextItens;
std::string stGridTotaItem;
std::string stDBECDPAIS;
std::string stDBESGESTADO;
std::string stDBEMUNICIPIO;
std::string stDBEBAIRRO;
std::string stDBEDESCENDERECO;
std::string stDBECOMPLEMENTO;
std::string stDBEPTOREFE;

const std::string bost[2] = {"", "T"};

namespace {

std::unique_ptr<TfrmOrcaFesta>& Owner() {
  static std::unique_ptr<TfrmOrcaFesta> owner;
  return owner;
}

}  // namespace

void AdoptScreen(std::unique_ptr<TfrmOrcaFesta> screen) {
  Owner() = std::move(screen);
  frmOrcaFesta = Owner().get();
}

void ReleaseScreen() {
  // The pointer goes first: the screen's destruction must not find itself.
  std::unique_ptr<TfrmOrcaFesta> old = std::move(Owner());
  frmOrcaFesta = nullptr;
  old.reset();
}

void ResetModuleForTesting() {
  ReleaseScreen();
  boIdCriado = boFiltro = boOrcFilho = boOrcaPadrao = boInsere = boLancPad = false;
  boInsereParc = boRecalcParc = boDelSalao = boCalculaReajuste = boTesta = boVerifica = boPrimVez = false;
  doVrTotaOrca = 0;
  inContOrcaChecado = inContMObraChecado = inEndeCliente = 0;
  for (std::string* s : {&stNrItem, &stNrSeq, &stOrigGlobal, &stTSaloesOrca, &stVdTpEvento, &stOrcLancPad, &stAntigo,
                         &stAuxQtParcelas, &stAuxQtVdParc, &stAuxNrRetroativo, &stPrecoBase, &stGridTextItens,
                         &stGridTotaItem, &stDBECDPAIS, &stDBESGESTADO, &stDBEMUNICIPIO, &stDBEBAIRRO,
                         &stDBEDESCENDERECO, &stDBECOMPLEMENTO, &stDBEPTOREFE}) {
    s->clear();
  }
  vtObsParc.clear();
}

}  // namespace qev::module
