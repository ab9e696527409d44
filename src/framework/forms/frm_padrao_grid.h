#pragma once

#include "framework/controls/db_grid.h"
#include "framework/dataset/client_data_set.h"
#include "framework/forms/frm_roti_geral.h"

namespace qev::fw {

// Base of a grid dialog: the grid dbgPadrao on the data source dtsPadrao (the
// dialog sets its dataset), confirm sbtConfirma, cancel sbtCancel.
class TfrmPadraoGrid : public TfrmRotiGeral {
 public:
  TfrmPadraoGrid(std::string name, std::string className)
      : TfrmRotiGeral(std::move(name), std::move(className)), dbgPadrao(Add<DBGrid>("dbgPadrao")) {
    dbgPadrao.Align = TAlign::Client;
    dbgPadrao.SetDataSource(&dtsPadrao);
  }

  DataSource dtsPadrao{"dtsPadrao"};
  DBGrid& dbgPadrao;
};

}  // namespace qev::fw
