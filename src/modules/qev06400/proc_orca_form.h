#pragma once

#include <string>

#include "framework/controls/db_grid.h"
#include "framework/controls/label.h"
#include "framework/controls/memo.h"
#include "framework/controls/panel.h"
#include "framework/dataset/client_data_set.h"
#include "framework/forms/dialog_form.h"
#include "framework/net/net_connection.h"

namespace qev::modules {

// The quote processed: its key as the caller hands it over.
struct ProcOrcaKey {
  std::string branch;    // CDFILIAL
  std::string number;    // NRORCAEVENTO
  std::string sequence;  // NRSEQORCAEVE
};

// Processing of a quote: the moves its situation allows (by the server's
// rules, marked by the operator's rights), the reason a move asks for, and
// the history of the moves made. Each move is a server call; the dialog
// stays open on the quote's new situation until the user closes it.
class TfrmProcOrca : public fw::DialogForm {
 public:
  explicit TfrmProcOrca(ProcOrcaKey key);

  void FormShow() override;
  // sbtProcessar: makes the chosen move after the user confirms it.
  void ConfirmClick() override;

  // Reads the quote, its moves and its history from the server.
  void Carrega();
  // The situation code of the quote as last read.
  std::string Situacao();

  fw::Label& lblOrcamento;
  fw::GroupBox& grbMovimentos;
  fw::DBGrid& dbgMovimentos;
  fw::GroupBox& grbMotivo;
  fw::Memo& memMotivo;
  fw::GroupBox& grbHistorico;
  fw::DBGrid& dbgHistorico;

  fw::ClientDataSet cdsOrcamento{"cdsOrcamento"};
  fw::ClientDataSet cdsMovimentos{"cdsMovimentos"};
  fw::ClientDataSet cdsHistorico{"cdsHistorico"};
  fw::DataSource dtsMovimentos{"dtsMovimentos", &cdsMovimentos};
  fw::DataSource dtsHistorico{"dtsHistorico", &cdsHistorico};
  fw::NetConnection netProcOrca;

 private:
  std::string SituacaoTexto(const std::string& code) const;
  void ShowSituationNames(fw::ClientDataSet& cds, const char* field);
  void MontaColunas();

  ProcOrcaKey key_;
};

// Opens the processing of a quote modally.
void ProcessaOrcamento(const ProcOrcaKey& key);

}  // namespace qev::modules
