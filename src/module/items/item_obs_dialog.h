#pragma once

#include "framework/controls/memo.h"
#include "framework/dataset/client_data_set.h"
#include "framework/forms/frm_roti_geral.h"

namespace qev::module {

// "Observação do Item" (QEV00114): writes or changes the observation of the
// current item of the item list. An empty text is refused, so an observation
// cannot be removed here. The text reaches the server with the item's change
// set when the quote is confirmed.
class TfrmObsItOrca : public fw::TfrmRotiGeral {
 public:
  explicit TfrmObsItOrca(fw::ClientDataSet& items);

  void FormActivate() override;
  void sbtConfirmaClick() override;
  void dbmObsItOrcaChange();

  fw::ClientDataSet cdsObsItOrca{"cdsObsItOrca"};
  fw::DataSource dtsObsItOrca{"dtsObsItOrca", &cdsObsItOrca};
  fw::Memo& dbmObsItOrca;

 private:
  fw::ClientDataSet& items_;  // the main screen's cdsItemOrca
};

// Opens the dialog modally over the current item; gives its modal result.
int CriaObsItOrca(fw::ClientDataSet& items);

}  // namespace qev::module
