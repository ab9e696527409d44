#pragma once

#include <string>

#include "framework/controls/db_grid.h"
#include "framework/controls/memo.h"
#include "framework/controls/button.h"
#include "framework/dataset/client_data_set.h"
#include "framework/forms/form.h"

namespace qev::module {

// "Atenção": a message above a read-only list of products that were not
// handled as expected (without price, cost or group). It shows the rows of the
// dataset it is given, in their order, and leaves them untouched.
class TfrmErroLanOrca : public fw::Form {
 public:
  TfrmErroLanOrca(fw::ClientDataSet& products, const std::string& message);

  void FormKeyDown(int& key, unsigned shift) override;
  void btnOKClick();

  fw::DataSource dtsProduto;
  fw::Memo& memInforma;
  fw::DBGrid& dbgMensagem;
  fw::Button& btnOK;
};

// Shows the list modally; the caller keeps the dataset and empties it afterwards.
int CriaErroProd(fw::ClientDataSet& products, const std::string& message);

}  // namespace qev::module
