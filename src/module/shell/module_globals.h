#pragma once

#include <string>
#include <vector>

namespace qev::module {

class TfrmOrcaFesta;

// Module-wide state of the quote screen, as the screen's documents name it.
// Booleans start false, strings empty and numbers 0; FormCreate and the first
// activation set the ones they own.
extern TfrmOrcaFesta* frmOrcaFesta;  // the single screen instance (owned by the module)
extern bool boIdCriado;              // the screen was created by CriaLancOrcaFesta
extern bool boFiltro;                // the filter must run before quotes are shown
extern bool boOrcFilho;              // installments travel with the confirmation
extern bool boOrcaPadrao;            // the quote being inserted gets no number from the server
extern bool boInsere;                // a number was generated for the quote being inserted
extern bool boLancPad;               // a standard launch was imported into the new quote
extern bool boInsereParc;            // installment generation state
extern bool boRecalcParc;            // the installment check regenerated the installments
extern bool boDelSalao;              // hall and delivery-address removal state
extern bool boCalculaReajuste;       // readjustment by a financial index in progress
extern bool boTesta;                 // guard while the client radio buttons switch
extern bool boVerifica;              // item already editing when a flag was toggled
extern bool boPrimVez;               // the first activation is still pending
extern double doVrTotaOrca;          // working realised total of the billing flag
extern int inContOrcaChecado;        // items marked for deletion
extern int inContMObraChecado;       // labour lines marked for deletion
extern int inEndeCliente;            // address choice last applied
extern std::string stNrItem;         // number of the next inserted item
extern std::string stNrSeq;          // next free sequence of the current quote number
extern std::string stOrigGlobal;     // last installment column entered ("DIAS"/"DATA")
extern std::string stTSaloesOrca;    // hall working text
extern std::string stVdTpEvento;     // event type last accepted by the fixed-cost rule
extern std::string stOrcLancPad;     // standard quote whose launch was imported
extern std::string stAntigo;         // day count when an installment edit began
extern std::string stAuxQtParcelas;  // installment count forced by recalculation
extern std::string stAuxQtVdParc;    // installment count forced by the installment check
extern std::vector<std::string> vtObsParc;  // installment notes kept for the confirmation
extern std::string stAuxNrRetroativo;       // retroactive-quote authorisation state
extern std::string stPrecoBase;             // base-price code when its edit was entered
extern std::string stGridTextItens;
extern std::string stGridTotaItem;
// Delivery-address texts remembered when the quote goes into edit.
extern std::string stDBECDPAIS;
extern std::string stDBESGESTADO;
extern std::string stDBEMUNICIPIO;
extern std::string stDBEBAIRRO;
extern std::string stDBEDESCENDERECO;
extern std::string stDBECOMPLEMENTO;
extern std::string stDBEPTOREFE;

// The no-restriction flag of a filter argument: bost[false] = "", bost[true] = "T".
extern const std::string bost[2];

// Destroys the screen (when there is one) and puts every module global back
// to its initial value, as a fresh load of the module would. Tests only.
void ResetModuleForTesting();

}  // namespace qev::module
