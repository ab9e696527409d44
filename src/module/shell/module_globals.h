#pragma once

#include <string>
#include <vector>

namespace qev::module {

class TfrmOrcaFesta;

// The single screen instance (owned by the module).
extern TfrmOrcaFesta* frmOrcaFesta;

// Module-wide state of the quote screen, as the screen's documents name it.
// A fresh load of the module starts from a default value; booleans start
// false, strings empty and numbers 0, and FormCreate and the first
// activation set the ones they own.
struct ModuleState {
  bool boIdCriado = false;             // the screen was created by CriaLancOrcaFesta
  bool boFiltro = false;               // the filter must run before quotes are shown
  bool boOrcFilho = false;             // installments travel with the confirmation
  bool boOrcaPadrao = false;           // the quote being inserted gets no number from the server
  bool boInsere = false;               // a number was generated for the quote being inserted
  bool boLancPad = false;              // a standard launch was imported into the new quote
  bool boInsereParc = false;           // installment generation state
  bool boRecalcParc = false;           // the installment check regenerated the installments
  bool boDelSalao = false;             // hall and delivery-address removal state
  bool boCalculaReajuste = false;      // readjustment by a financial index in progress
  bool boTesta = false;                // guard while the client radio buttons switch
  bool boVerifica = false;             // item already editing when a flag was toggled
  bool boPrimVez = false;              // the first activation is still pending
  double doVrTotaOrca = 0;             // working realised total of the billing flag
  int inContOrcaChecado = 0;           // items marked for deletion
  int inContMObraChecado = 0;          // labour lines marked for deletion
  int inEndeCliente = 0;               // address choice last applied
  std::string stNrItem;                // number of the next inserted item
  std::string stNrSeq;                 // next free sequence of the current quote number
  std::string stOrigGlobal;            // last installment column entered ("DIAS"/"DATA")
  std::string stTSaloesOrca;           // hall working text
  std::string stVdTpEvento;            // event type last accepted by the fixed-cost rule
  std::string stOrcLancPad;            // standard quote whose launch was imported
  std::string stAntigo;                // day count when an installment edit began
  std::string stAuxQtParcelas;         // installment count forced by recalculation
  std::string stAuxQtVdParc;           // installment count forced by the installment check
  std::vector<std::string> vtObsParc;  // installment notes kept for the confirmation
  std::string stAuxNrRetroativo;       // retroactive-quote authorisation state
  std::string stPrecoBase;             // base-price code when its edit was entered
  std::string stGridTextItens;
  std::string stGridTotaItem;
  // Delivery-address texts remembered when the quote goes into edit.
  std::string stDBECDPAIS;
  std::string stDBESGESTADO;
  std::string stDBEMUNICIPIO;
  std::string stDBEBAIRRO;
  std::string stDBEDESCENDERECO;
  std::string stDBECOMPLEMENTO;
  std::string stDBEPTOREFE;
};

// The module's state, one value for the module's life.
ModuleState& Globals();

// The no-restriction flag of a filter argument: bost[false] = "", bost[true] = "T".
extern const std::string bost[2];

// Destroys the screen (when there is one) and puts every module global back
// to its initial value, as a fresh load of the module would. Tests only.
void ResetModuleForTesting();

}  // namespace qev::module
